#pragma once
// StatisticsPanel: the statistics sub-view of the search tab: the summary cards, entries per
// journal, the mood distribution and trend, the top tags and the activity heatmap of every entry
// of every journal.

#include "services/activity_heatmap.h"
#include "services/entry_statistics.h"

#include <QWidget>

#include <optional>

class QScrollArea;

namespace penwick {

class AppScope;
class ChartView;
class InsightSnapshot;
class SummaryCards;
class ThemedLabel;
class TopTagRows;

// Contract: shows computeStats over the snapshot's entries, the scope's journals and the clock's
// today. It reads them anew each time it is shown and, while shown, whenever the journals or
// the entries change; it changes nothing. A failed read goes to the user's message bar and the
// figures shown stay as they were. The mood, trend and tag sections show only when they have
// something to show (the trend from two days on); the heatmap always shows.
class StatisticsPanel final : public QWidget {
public:
    static constexpr int kJournalChartHeight = 180;
    static constexpr int kMoodChartHeight = 180;
    static constexpr int kTrendChartHeight = 160;
    static constexpr int kHeatmapHeight = 140;

    // scope and snapshot must outlive the panel.
    StatisticsPanel(AppScope& scope, InsightSnapshot& snapshot, QWidget* parent = nullptr);
    ~StatisticsPanel() override;

    void refresh();
    const Stats& stats() const { return stats_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showFigures();
    void refreshIfShown();

    AppScope& scope_;
    InsightSnapshot& snapshot_;
    Stats stats_;
    std::optional<ActivityHeatmap> heatmap_;
    SummaryCards* cards_ = nullptr;
    ChartView* journalChart_ = nullptr;
    QWidget* moodSection_ = nullptr;
    ChartView* moodChart_ = nullptr;
    QWidget* trendSection_ = nullptr;
    ChartView* trendChart_ = nullptr;
    QWidget* tagSection_ = nullptr;
    TopTagRows* tagRows_ = nullptr;
    ChartView* heatmapChart_ = nullptr;
    QScrollArea* heatmapScroll_ = nullptr;
};

} // namespace penwick
