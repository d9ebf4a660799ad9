/*
 * Holds a day's entries in a flat list model that exposes title, id, time, tags and mood face
 * through roles. The delegate paints each row from those roles alone. setEntries resets the whole
 * model. The delegate's sizeHint picks the taller height when the tags role is non-empty. paint
 * lays out the time, an elided title, the tag chips that fit on one line, and a mood face at the
 * right.
 */
#include "ui/insights/day_entry_list.h"

#include "ui/insights/chart_ink.h"
#include "ui/theme/current_theme.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>

namespace penwick {

namespace {

constexpr int kPadH = 16;
constexpr int kTimeWidth = 52;
constexpr int kMoodWidth = 32;
constexpr int kChipHeight = 20;

// The colour emoji font first: the face is the only text drawn with it, and the UI font's own
// faces are black and white.
QFont emojiFont(int pixelSize)
{
    QFont font = chartFont(pixelSize);
    // The emoji family comes first, and the family the UI font actually resolves to is the
    // fallback for any other character.
    font.setFamilies({QStringLiteral("Noto Color Emoji"), QFontInfo(font).family()});
    return font;
}

} // namespace

QString dayListTime(const LocalDateTime& time)
{
    // Hour and minute are zero-padded to two digits, so 9:05 becomes "09:05".
    return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString dayListMoodFace(EntryMood mood)
{
    switch (mood) {
    case EntryMood::great: return QStringLiteral("\U0001F60A");
    case EntryMood::good: return QStringLiteral("\U0001F642");
    case EntryMood::neutral: return QStringLiteral("\U0001F610");
    case EntryMood::bad: return QStringLiteral("\U0001F61E");
    case EntryMood::terrible: return QStringLiteral("\U0001F622");
    }
    // A value outside the five moods gives an empty face, and the delegate then reserves no mood
    // column.
    return {};
}

void DayEntryModel::setEntries(QList<JournalEntry> entries)
{
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int DayEntryModel::rowCount(const QModelIndex& parent) const
{
    // This is a flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant DayEntryModel::data(const QModelIndex& index, int role) const
{
    // The row bound is checked as well, since a stale index may point past a shrunken list.
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const JournalEntry& entry = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return entry.title();
    case EntryIdRole: return entry.id();
    case TimeRole: return dayListTime(entry.createdAt());
    case TagsRole: return entry.tags();
    // An entry without a mood gives an empty string rather than a null variant.
    case MoodFaceRole: return entry.mood() ? dayListMoodFace(*entry.mood()) : QString();
    default: return {};
    }
}

QSize DayEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool tagged = !index.data(DayEntryModel::TagsRole).toStringList().isEmpty();
    return {option.rect.width(), tagged ? kRowWithTagsHeight : kRowHeight};
}

void DayEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // A selected row is tinted like a pressed one. The lighter hover tint only applies when the
    // row is neither pressed nor selected.
    const bool pressed = (option.state & QStyle::State_Sunken) || (option.state & QStyle::State_Selected);
    if (pressed)
        painter->fillRect(row, withOpacity(roles.accent(), 0.12));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, withOpacity(roles.text(), 0.05));
    if (option.state & QStyle::State_HasFocus)
        painter->fillRect(QRect(row.left(), row.top(), 3, row.height()), roles.accent());
    // The last row gets no divider. Others get a 1 px line on their bottom edge, inset by the
    // horizontal padding.
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left() + kPadH, row.bottom(), row.width() - 2 * kPadH, 1),
                          withOpacity(roles.border(), 0.6));

    const QStringList tags = index.data(DayEntryModel::TagsRole).toStringList();
    const QString face = index.data(DayEntryModel::MoodFaceRole).toString();
    const QRect content = row.adjusted(kPadH, 0, -kPadH, 0);
    // With tags, the title sits in a 22 px band at top + 10, and the chips start at 10 + 22 + 4 =
    // 36 and end at 56, inside the 68 px row. Without tags, the title is centred in the whole 48
    // px.
    const int titleTop = tags.isEmpty() ? content.top() : content.top() + 10;
    const int titleHeight = tags.isEmpty() ? content.height() : 22;

    const QFont timeFont = chartFont(13);
    painter->setFont(timeFont);
    painter->setPen(roles.textMuted());
    painter->drawText(QRect(content.left(), titleTop, kTimeWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(DayEntryModel::TimeRole).toString());

    const int textLeft = content.left() + kTimeWidth;
    // For a 360 px row, content is 328 px wide, and with a face the title gets 328 - 52 - 40 = 236
    // px.
    const int textWidth = content.width() - kTimeWidth - (face.isEmpty() ? 0 : kMoodWidth + 8);
    const QFont titleFont = chartFont(14, QFont::Medium);
    painter->setFont(titleFont);
    painter->setPen(roles.text());
    painter->drawText(QRect(textLeft, titleTop, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight, textWidth));

    if (!tags.isEmpty()) {
        const QFont chipFont = chartFont(11, QFont::Medium);
        const QFontMetrics metrics(chipFont);
        painter->setFont(chipFont);
        int x = textLeft;
        const int top = titleTop + titleHeight + 4;
        for (const QString& tag : tags) {
            // Each chip is the tag's text advance plus 8 px of padding on each side.
            const int width = metrics.horizontalAdvance(tag) + 16;
            // Chips stop at the first one that overflows, so any later tag is dropped even if it
            // is shorter.
            if (x + width > textLeft + textWidth)
                break;
            const QRect chip(x, top, width, kChipHeight);
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(roles.accent(), 0.1));
            painter->drawRoundedRect(chip, kChipHeight / 2.0, kChipHeight / 2.0);
            painter->setPen(roles.accent());
            painter->drawText(chip, Qt::AlignCenter, tag);
            x += width + 6;
        }
    }

    if (!face.isEmpty()) {
        painter->setFont(emojiFont(20));
        // The rect starts at content.right() - 31 and is 32 wide, so its last pixel is
        // content.right().
        painter->drawText(QRect(content.right() - kMoodWidth + 1, content.top(), kMoodWidth, content.height()),
                          Qt::AlignCenter, face);
    }
    painter->restore();
}

} // namespace penwick
