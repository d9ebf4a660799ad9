/*
 * Titles an entry written from a prompt and hands the storing and opening of it to EntryOpener.
 */
#include "providers/prompt_entry.h"

#include "providers/entry_opener.h"

namespace penwick {
namespace {

constexpr qsizetype kTitleTextLength = 40;

} // namespace

QString promptEntryTitle(const QString& promptText)
{
    // A 50-character text keeps its first 40 and gains "..."; a text of 40 or fewer stays whole.
    const QString text =
        promptText.size() > kTitleTextLength ? promptText.left(kTitleTextLength) + QStringLiteral("...") : promptText;
    return QStringLiteral("Prompt: ") + text;
}

std::optional<JournalEntry> writeEntryFromPrompt(EntryOpener& opener, const JournalPrompt& prompt)
{
    return opener.writeNewEntry(promptEntryTitle(prompt.text()));
}

} // namespace penwick
