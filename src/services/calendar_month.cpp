/*
 * Lays out a month grid by padding the first week with blank cells up to the month's first
 * weekday, giving each day a cell with its entry count, and keeping the largest count for shading.
 */
#include "services/calendar_month.h"

#include <algorithm>

namespace penwick {

CalendarMonth::CalendarMonth(QDate month, const std::function<int(QDate)>& entriesOn)
    : first_(month.year(), month.month(), 1)
{
    const int leading = first_.dayOfWeek() - 1;  // Qt counts Monday as 1
    const int days = first_.daysInMonth();
    // Rounds up to whole weeks. For example, a month that starts on a Sunday has 6 leading cells,
    // and with 31 days it needs (6 + 31 + 6) / 7 = 6 rows.
    const int rows = (leading + days + 6) / 7;
    cells_.resize(rows * 7);
    for (int day = 0; day < days; ++day) {
        CalendarCell& cell = cells_[leading + day];
        cell.date = first_.addDays(day);
        cell.entries = entriesOn(cell.date);
        max_ = std::max(max_, cell.entries);
    }
}

double CalendarMonth::shade(int entries) const
{
    return entries > 0 ? 0.08 + 0.25 * entries / max_ : 0.0;
}

int CalendarMonth::dots(int entries)
{
    return std::clamp(entries, 0, kMaxDots);
}

QDate CalendarMonth::previousMonth(QDate month)
{
    return QDate(month.year(), month.month(), 1).addMonths(-1);
}

QDate CalendarMonth::nextMonth(QDate month)
{
    return QDate(month.year(), month.month(), 1).addMonths(1);
}

} // namespace penwick
