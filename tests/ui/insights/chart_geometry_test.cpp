/*
 * Pins the widget-free helpers behind the statistics charts: compact number text, cut bar labels,
 * the four summary cards, and the rectangles and points computed for the journal bars, mood bars,
 * mood trend and heatmap. Each helper takes sizes and counts and returns strings or geometry, so
 * every expected value here can be worked out by hand.
 */
#include "ui/insights/heatmap_chart.h"
#include "ui/insights/journal_bar_chart.h"
#include "ui/insights/mood_charts.h"
#include "ui/insights/statistics_texts.h"
#include "ui/insights/summary_cards.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(StatisticsTextsTest, WordTotalsTurnCompactFromAThousand)
{
    // Values from a thousand up keep one decimal, so 1,500 gives "1.5K" and 999,949 gives
    // "999.9K".
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1.0K"}, {1500, "1.5K"}, {999'949, "999.9K"},
                 {1'000'000, "1.0M"}, {2'340'000, "2.3M"}};
    for (const auto& c : cases)
        EXPECT_EQ(compactCount(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(StatisticsTextsTest, LongBarLabelsAreCutToEightCharacters)
{
    // Labels of up to ten characters stay whole; longer ones keep their first eight characters
    // plus "..", so "Work and Projects" becomes "Work and..".
    EXPECT_EQ(barLabel(QStringLiteral("Work and Projects")), QStringLiteral("Work and.."));
    EXPECT_EQ(barLabel(QStringLiteral("Ten chars!")), QStringLiteral("Ten chars!"));
    EXPECT_EQ(barLabel(QStringLiteral("Eleven char")), QStringLiteral("Eleven c.."));
}

TEST(StatisticsSummaryTest, TheFourCardsInOrder)
{
    Stats stats;
    stats.totalEntries = 12;
    stats.totalWords = 1500;
    stats.avgWords = 125;
    stats.streak = 1;
    const QList<SummaryFigure> figures = summaryFigures(stats);
    ASSERT_EQ(figures.size(), 4);
    EXPECT_EQ(figures[0].value + u'|' + figures[0].caption, QStringLiteral("12|Total Entries"));
    EXPECT_EQ(figures[1].value + u'|' + figures[1].caption, QStringLiteral("1.5K|Total Words"));
    EXPECT_EQ(figures[2].value + u'|' + figures[2].caption, QStringLiteral("125|Avg. Words/Entry"));
    // The streak uses "days" even for a streak of 1.
    EXPECT_EQ(figures[3].value + u'|' + figures[3].caption, QStringLiteral("1 days|Writing Streak"));
}

TEST(JournalBarChartTest, JournalsWithoutEntriesGetFlatBarsAndGridLabelsRoundHalvesUp)
{
    const JournalBarGeometry geometry =
        journalBarGeometry(QSizeF(440, 180), {{QStringLiteral("A"), 0}, {QStringLiteral("Work and Projects"), 0}});
    EXPECT_EQ(geometry.gridLabels, (QStringList{"0", "0", "1", "1", "1"}));
    EXPECT_EQ(geometry.gridY, (QList<double>{140, 107.5, 75, 42.5, 10}));
    ASSERT_EQ(geometry.bars.size(), 2);
    // Slots of (440 - 40) / 2 = 200, bars 120 wide centred in them, standing on y = 140.
    EXPECT_EQ(geometry.bars[0], QRectF(80, 140, 120, 0));
    EXPECT_EQ(geometry.bars[1], QRectF(280, 140, 120, 0));
    EXPECT_EQ(geometry.barLabels[1], QStringLiteral("Work and.."));
}

TEST(JournalBarChartTest, BarsRiseInProportionToTheLargestCount)
{
    const JournalBarGeometry geometry = journalBarGeometry(
        QSizeF(340, 180), {{QStringLiteral("A"), 4}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 2}});
    // The largest count, 4, sets the scale: over the 130-pixel plot height, 4 rises 130, 1 rises
    // 32.5 and 2 rises 65. Slots are (340 - 40) / 3 = 100 wide, each bar 60 of it, starting 20 in.
    EXPECT_EQ(geometry.gridLabels, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(geometry.bars[0], QRectF(40 + 20, 10, 60, 130));
    EXPECT_EQ(geometry.bars[1], QRectF(140 + 20, 140 - 32.5, 60, 32.5));
    EXPECT_EQ(geometry.bars[2], QRectF(240 + 20, 75, 60, 65));
}

TEST(MoodChartsTest, MoodBarsShareTheHeightAndScaleToTheLargestCount)
{
    const QList<QRectF> bars = moodBarGeometry(QSizeF(310, 180), {{EntryMood::great, 2}, {EntryMood::bad, 1}});
    // Rows of (180 - 20) / 2 = 80 from y = 10; bars 48 high from x = 70, up to 310 - 110 = 200 long.
    EXPECT_EQ(bars, (QList<QRectF>{QRectF(70, 26, 200, 48), QRectF(70, 106, 100, 48)}));
}

TEST(MoodChartsTest, TrendPointsSpreadByPositionBetweenTheScoreLines)
{
    const QSizeF size(370, 160);
    EXPECT_EQ(moodTrendY(160, 5), 10);
    // Score 5 maps to y 10 and score 1 to 140, so score 3 falls halfway at 75.
    EXPECT_EQ(moodTrendY(160, 1), 140);
    EXPECT_TRUE(moodTrendPoints(size, {{QDate(2026, 1, 1), 4}}).isEmpty()) << "one point draws nothing";
    const QList<QPointF> points =
        moodTrendPoints(size, {{QDate(2026, 1, 1), 5}, {QDate(2026, 1, 20), 3}, {QDate(2026, 1, 21), 1}});
    // Points are spaced by their position in the list: x runs from 60 to 360 in equal steps of
    // 150, although the dates are 19 days apart and then 1.
    EXPECT_EQ(points, (QList<QPointF>{{60, 10}, {210, 75}, {360, 140}})) << "dates leave no gaps";
}

TEST(HeatmapChartTest, CellsSitOnAFourteenPixelPitch)
{
    // The first argument steps x and the second steps y, each by 14 pixels from the corner at (28,
    // 16), and each 12-pixel cell leaves a 2-pixel gap.
    EXPECT_EQ(heatmapCellRect(0, 0), QRectF(28, 16, 12, 12));
    EXPECT_EQ(heatmapCellRect(52, 6), QRectF(28 + 14 * 52, 16 + 14 * 6, 12, 12));
}

} // namespace
} // namespace penwick
