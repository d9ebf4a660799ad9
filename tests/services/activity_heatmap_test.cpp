/*
 * Checks ActivityHeatmap's week grid and its shading. A parameterised suite builds a heatmap with
 * no entries for several todays. For each, it checks the first Monday, the fixed 53 columns, the
 * month labels, and that every day sits at firstMonday plus seven days per column plus its row,
 * with Monday as row 0. A second test feeds entry counts and checks that the maximum and the shade
 * come from all entries, not only the weeks on show.
 */
#include "services/activity_heatmap.h"

#include <gtest/gtest.h>

#include <ostream>

namespace penwick {
namespace {

// One expected layout: the day the heatmap is built for, the Monday its first column must start
// on, how many days the final column holds, and the month labels as column/text pairs.
struct HeatmapCase {
    const char* what;
    QDate today;
    QDate firstMonday;
    int lastColumnDays;
    QList<HeatmapMonthLabel> labels;
};

// Lets gtest name each parameterised case by its description instead of dumping the struct's
// bytes.
void PrintTo(const HeatmapCase& c, std::ostream* os) { *os << c.what; }

class HeatmapLayout : public ::testing::TestWithParam<HeatmapCase> {};

// Builds the expected label list from column and Latin-1 month-text pairs, so the cases below stay
// one line per month.
QList<HeatmapMonthLabel> labels(std::initializer_list<std::pair<int, const char*>> pairs)
{
    QList<HeatmapMonthLabel> list;
    for (const auto& [column, text] : pairs)
        list.append({column, QString::fromLatin1(text)});
    return list;
}

TEST_P(HeatmapLayout, WeeksRunFromTheMondayBeforeAYearAgoUpToToday)
{
    const HeatmapCase& c = GetParam();
    const ActivityHeatmap heatmap(c.today, {});
    EXPECT_EQ(heatmap.firstMonday(), c.firstMonday);
    EXPECT_EQ(heatmap.columns(), 53);
    EXPECT_EQ(heatmap.monthLabels(), c.labels);

    const QList<HeatmapDay>& days = heatmap.days();
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(days.first().date, c.firstMonday);
    EXPECT_EQ(days.last().date, c.today);
    int inLastColumn = 0;
    for (const HeatmapDay& day : days) {
        // Together with the row check below, this fixes the layout: a date's column is its week
        // offset from firstMonday and its row is its weekday, Monday being 0.
        EXPECT_EQ(day.date, c.firstMonday.addDays(7 * day.column + day.row));
        EXPECT_EQ(day.row, day.date.dayOfWeek() - 1);
        // The bool adds 1 for each day in the final column: a Tuesday today gives 2 (Monday and
        // Tuesday), and a Sunday gives a whole week of 7.
        inLastColumn += day.column == heatmap.columns() - 1;
    }
    EXPECT_EQ(inLastColumn, c.lastColumnDays);
}

INSTANTIATE_TEST_SUITE_P(
    Todays, HeatmapLayout,
    ::testing::Values(
        HeatmapCase{"a Tuesday", QDate(2026, 12, 15), QDate(2025, 12, 15), 2,
                    labels({{0, "Dec"}, {3, "Jan"}, {7, "Feb"}, {11, "Mar"}, {16, "Apr"}, {20, "May"}, {24, "Jun"},
                            {29, "Jul"}, {33, "Aug"}, {38, "Sep"}, {42, "Oct"}, {46, "Nov"}, {51, "Dec"}})},
        HeatmapCase{"a Sunday: the last week is whole", QDate(2026, 12, 20), QDate(2025, 12, 15), 7,
                    labels({{0, "Dec"}, {3, "Jan"}, {7, "Feb"}, {11, "Mar"}, {16, "Apr"}, {20, "May"}, {24, "Jun"},
                            {29, "Jul"}, {33, "Aug"}, {38, "Sep"}, {42, "Oct"}, {46, "Nov"}, {51, "Dec"}})},
        HeatmapCase{"the first two columns in different months", QDate(2024, 3, 1), QDate(2023, 2, 27), 5,
                    labels({{0, "Feb"}, {1, "Mar"}, {5, "Apr"}, {9, "May"}, {14, "Jun"}, {18, "Jul"}, {23, "Aug"},
                            {27, "Sep"}, {31, "Oct"}, {36, "Nov"}, {40, "Dec"}, {44, "Jan"}, {49, "Feb"}})}));

TEST(ActivityHeatmapTest, ShadesScaleWithTheBusiestDayEverNotOnlyTheShownYear)
{
    const QDate today(2026, 12, 15);
    const ActivityHeatmap heatmap(today, {{QDate(2020, 1, 1), 10}, {today, 5}});
    EXPECT_EQ(heatmap.maxEntries(), 10);
    EXPECT_EQ(heatmap.days().last().entries, 5);
    // Half the maximum is expected to shade to 0.6, not 0.5, so the scale is not a plain ratio;
    // the maximum itself shades to 1.0.
    EXPECT_DOUBLE_EQ(heatmap.shade(5), 0.6);
    EXPECT_DOUBLE_EQ(heatmap.shade(10), 1.0);
    // With no entries the maximum is reported as 1 rather than 0.
    EXPECT_EQ(ActivityHeatmap(today, {}).maxEntries(), 1);
}

} // namespace
} // namespace penwick
