/*
 * Tests the month grid that CalendarMonth builds, its shade and dot scales, and stepping between
 * months. Every grid starts on a Monday and is padded with invalid dates before day 1 and after
 * the last day to whole rows of seven. Each day's entry count comes from the callback passed in,
 * and shades are scaled to the busiest day of that month only.
 */
#include "services/calendar_month.h"

#include <QHash>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Entry-count callback for tests that ignore counts: every day has zero entries.
int none(QDate) { return 0; }

TEST(CalendarMonthTest, WeeksStartOnMondayAndTheGridHasTheRowsTheMonthTouches)
{
    const struct {
        QDate month;
        int leadingBlanks;
        int rows;
    } cases[] = {
        {QDate(2021, 2, 14), 0, 4},  // starts on a Monday, 28 days
        {QDate(2026, 3, 1), 6, 6},   // 31 days starting on a Sunday
        {QDate(2025, 3, 31), 5, 6},  // 31 days starting on a Saturday
        {QDate(2026, 6, 1), 0, 5},   // 30 days starting on a Monday
        {QDate(2024, 2, 1), 3, 5},   // leap February starting on a Thursday
    };
    // Rows are blanks plus days rounded up to whole weeks: 6 + 31 = 37 cells give 6 rows, and 0 +
    // 30 = 30 cells give 5.
    for (const auto& c : cases) {
        const CalendarMonth month(c.month, none);
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(month.rows(), c.rows);
        ASSERT_EQ(month.cells().size(), c.rows * 7);
        const QList<CalendarCell>& cells = month.cells();
        for (int i = 0; i < c.leadingBlanks; ++i)
            EXPECT_FALSE(cells[i].date.isValid());
        EXPECT_EQ(cells[c.leadingBlanks].date, QDate(c.month.year(), c.month.month(), 1));
        const int last = c.leadingBlanks + c.month.daysInMonth() - 1;
        EXPECT_EQ(cells[last].date.day(), c.month.daysInMonth());
        for (qsizetype i = last + 1; i < cells.size(); ++i)
            EXPECT_FALSE(cells[i].date.isValid());
    }
}

TEST(CalendarMonthTest, ShadesScaleWithTheBusiestDayOfTheMonthOnly)
{
    const QHash<QDate, int> counts{{QDate(2025, 4, 3), 4}, {QDate(2025, 4, 20), 1}, {QDate(2025, 5, 1), 40}};
    const CalendarMonth april(QDate(2025, 4, 1), [&](QDate day) { return counts.value(day); });
    EXPECT_EQ(april.maxEntries(), 4) << "May's busy day does not count";
    // shade(n) is 0.08 + 0.25 * n / max for a written day: with max 4, shade(4) = 0.08 + 0.25 =
    // 0.33 and shade(1) = 0.1425.
    EXPECT_DOUBLE_EQ(april.shade(4), 0.33);
    EXPECT_DOUBLE_EQ(april.shade(1), 0.08 + 0.25 / 4);
    EXPECT_DOUBLE_EQ(april.shade(0), 0.0);

    const CalendarMonth lonely(QDate(2025, 4, 1), [](QDate day) { return day.day() == 9 ? 7 : 0; });
    // This month has one leading blank, so day 9 sits at index 1 + 8.
    EXPECT_DOUBLE_EQ(lonely.shade(lonely.cells()[1 + 8].entries), 0.33) << "the only written day gets the strongest shade";

    const CalendarMonth empty(QDate(2025, 4, 1), none);
    // A month with no entries still reports 1 as its busiest count, not 0.
    EXPECT_EQ(empty.maxEntries(), 1);
}

TEST(CalendarMonthTest, DotsStopAtFourAndMonthsStepAcrossYears)
{
    EXPECT_EQ(CalendarMonth::dots(0), 0);
    EXPECT_EQ(CalendarMonth::dots(3), 3);
    // Dot counts are capped at four.
    EXPECT_EQ(CalendarMonth::dots(7), 4);
    // Stepping always returns the first of the month and rolls the year at both ends.
    EXPECT_EQ(CalendarMonth::previousMonth(QDate(2025, 1, 17)), QDate(2024, 12, 1));
    EXPECT_EQ(CalendarMonth::nextMonth(QDate(2024, 12, 31)), QDate(2025, 1, 1));
    EXPECT_EQ(CalendarMonth::nextMonth(QDate(2025, 1, 31)), QDate(2025, 2, 1));
}

} // namespace
} // namespace penwick
