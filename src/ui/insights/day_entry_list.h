#pragma once
// The entries of the day picked in the calendar: a list model over them and the delegate that
// draws a row (time, title, tag chips, mood).

#include "models/entry.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace penwick {

// The time of day as two-digit 24-hour hour and minute ("09:05").
QString dayListTime(const LocalDateTime& time);
// The face shown for a mood in the day list.
QString dayListMoodFace(EntryMood mood);

class DayEntryModel final : public QAbstractListModel {
public:
    enum Role { EntryIdRole = Qt::UserRole + 1, TimeRole, TagsRole, MoodFaceRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<JournalEntry> entries);
    const QList<JournalEntry>& entries() const { return entries_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<JournalEntry> entries_;
};

// Contract: a row is kRowHeight high, or kRowWithTagsHeight when the entry has tags; a thin
// divider lies between rows; hover and press tint the row.
class DayEntryDelegate final : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 48;
    static constexpr int kRowWithTagsHeight = 68;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace penwick
