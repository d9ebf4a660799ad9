/*
 * Builds the entry list's fixed English strings from counts, sort orders and creation times. Dates
 * and times all pass through one English (United States) QLocale, so they come out the same on
 * every system locale.
 */
#include "ui/entries/entry_list_texts.h"

#include <QLocale>
#include <QTime>

namespace penwick::entry_list_texts {
namespace {

// Built once on the first call and shared after that; C++ makes that first construction of a
// function-local static thread-safe.
const QLocale& unitedStates()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

QString sortLabel(JournalSortOrder order)
{
    switch (order) {
    case JournalSortOrder::dateDesc:
        return QStringLiteral("Newest");
    case JournalSortOrder::dateAsc:
        return QStringLiteral("Oldest");
    case JournalSortOrder::titleAsc:
        return QStringLiteral("A-Z");
    case JournalSortOrder::titleDesc:
        return QStringLiteral("Z-A");
    case JournalSortOrder::modified:
        return QStringLiteral("Modified");
    }
    // Reached only by a value outside the listed enumerators, which gets an empty label.
    return {};
}

QString shownCount(qsizetype shown)
{
    // Only exactly 1 takes the singular: 0 gives "0 entries" and 1 gives "1 entry".
    return QString::number(shown) + (shown == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

QString selectedOfShown(qsizetype selected, qsizetype shown)
{
    return QString::number(selected) + QStringLiteral(" of ") + QString::number(shown) + QStringLiteral(" selected");
}

QString selectedCount(qsizetype selected) { return QString::number(selected) + QStringLiteral(" selected"); }

QString bulkDeleteTitle(qsizetype count)
{
    return QStringLiteral("Delete ") + QString::number(count) + QStringLiteral(" Entries?");
}

QString bulkDeleteText(qsizetype count)
{
    return QStringLiteral("Delete ") + QString::number(count) + QStringLiteral(" selected ") +
           (count == 1 ? QStringLiteral("entry") : QStringLiteral("entries")) +
           QStringLiteral("? This cannot be undone.");
}

QString entryDate(const LocalDateTime& time)
{
    return unitedStates().toString(time.date(), QStringLiteral("MMM d, yyyy"));
}

QString entryTime(const LocalDateTime& time)
{
    // Microseconds into the day divided by 1000 give milliseconds: 9:30 is 34,200,000,000 µs, so
    // 34,200,000 ms, and a whole day (86,400,000 ms) fits in an int.
    const QTime clock = QTime::fromMSecsSinceStartOfDay(int(time.microsOfDay() / 1000));
    // "h:mm a" with the locale's own day-half marker ("AM", "PM"): Qt spells that marker "Ap";
    // its "a" would write the marker in small letters.
    return unitedStates().toString(clock, QStringLiteral("h:mm Ap"));
}

} // namespace penwick::entry_list_texts
