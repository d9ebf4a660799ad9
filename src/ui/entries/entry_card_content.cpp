#include "ui/entries/entry_card_content.h"

#include "ui/entries/entry_list_texts.h"

namespace penwick {
namespace {

constexpr qsizetype kShownTags = 2;
// Two lines of a 300 px card never hold more; a long entry's text is not laid out whole.
constexpr qsizetype kPreviewChars = 200;

QString previewOf(const QString& plainText)
{
    QString text = plainText.left(kPreviewChars);
    // Line breaks stay line breaks in the preview; the ones that end the text only cost a line.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.isEmpty())
        text = QStringLiteral(" ");  // a text of blanks still has its (empty-looking) line
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

EntryCardContent EntryCardContent::of(const JournalEntry& entry)
{
    EntryCardContent content;
    content.title = entry.title();
    content.pinned = entry.isPinned();
    content.bookmarked = entry.isBookmarked();
    if (entry.mood())
        content.moodSymbol = entryMoodSymbol(*entry.mood());
    if (entry.plainText() && !entry.plainText()->isEmpty())
        content.preview = previewOf(*entry.plainText());
    content.date = entry_list_texts::entryDate(entry.createdAt());
    content.time = entry_list_texts::entryTime(entry.createdAt());
    content.shownTags = entry.tags().mid(0, kShownTags);
    if (entry.tags().size() > kShownTags)
        content.moreTags = QStringLiteral("+") + QString::number(entry.tags().size() - kShownTags);
    return content;
}

} // namespace penwick
