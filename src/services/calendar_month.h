#pragma once
// CalendarMonth: one month laid out as the calendar shows it: Monday-first weeks of seven cells,
// blank cells around the month's days, and each day's number of entries with the shade and dots
// that count earns.

#include <QDate>
#include <QList>

#include <functional>

namespace penwick {

struct CalendarCell {
    QDate date;       // invalid for a blank cell before the first or after the last day
    int entries = 0;  // entries created on that day
};

// Contract: month is any day of the month shown. rows is the number of weeks the month touches
// (4 to 6); cells holds rows * 7 cells, row by row, Monday first. maxEntries is the largest
// count of any day of the month, at least 1.
class CalendarMonth {
public:
    static constexpr int kMaxDots = 4;

    CalendarMonth(QDate month, const std::function<int(QDate)>& entriesOn);

    QDate firstDay() const { return first_; }
    int rows() const { return int(cells_.size() / 7); }
    const QList<CalendarCell>& cells() const { return cells_; }
    int maxEntries() const { return max_; }

    // The accent opacity behind a day with entries: 0.08 + 0.25 * entries / maxEntries; 0 without entries.
    double shade(int entries) const;
    // One dot per entry, at most kMaxDots.
    static int dots(int entries);

    // The first days of the months before and after the one holding month.
    static QDate previousMonth(QDate month);
    static QDate nextMonth(QDate month);

private:
    QDate first_;
    QList<CalendarCell> cells_;
    int max_ = 1;
};

} // namespace penwick
