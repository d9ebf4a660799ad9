/*
 * Builds a scrolling column of the summary cards, four charts and the top tags, each chart a
 * ChartView whose paint callback reads the panel's current stats_ and heatmap_. Figures flow one
 * way: refresh rereads the snapshot, computes Stats for today and, when they differ, stores them,
 * rebuilds the heatmap and calls showFigures. showFigures pushes the figures into the cards and
 * tags, shows or hides the optional sections and redraws every chart. refresh runs on each show
 * and, while visible, on any journal or entry change.
 */
#include "ui/insights/statistics_panel.h"

#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/user_message_provider.h"
#include "services/insight_snapshot.h"
#include "ui/insights/chart_ink.h"
#include "ui/insights/chart_view.h"
#include "ui/insights/heatmap_chart.h"
#include "ui/insights/journal_bar_chart.h"
#include "ui/insights/mood_charts.h"
#include "ui/insights/summary_cards.h"
#include "ui/insights/top_tag_rows.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/themed_label.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace penwick {

namespace {

constexpr int kMargin = 24;
constexpr int kHeatmapColumns = 53;

// A section: its title over its content, hidden as a whole when it has nothing to show.
QWidget* section(const QString& title, QWidget* content, const char* name)
{
    // The box is created without a parent; adding it to the panel's layout reparents it.
    auto* box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(10);
    column->addWidget(new ThemedLabel(title, 16, ColorRole::text, QFont::DemiBold));
    column->addWidget(content);
    return box;
}

} // namespace

StatisticsPanel::StatisticsPanel(AppScope& scope, InsightSnapshot& snapshot, QWidget* parent)
    : QWidget(parent), scope_(scope), snapshot_(snapshot)
{
    setObjectName(QStringLiteral("statisticsPanel"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("statisticsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kMargin, 20, kMargin, kMargin);
    column->setSpacing(12);

    column->addWidget(new ThemedLabel(QStringLiteral("Statistics"), 22, ColorRole::text, QFont::Bold));
    cards_ = new SummaryCards;
    cards_->setObjectName(QStringLiteral("summaryCards"));
    column->addWidget(cards_);

    // The callback reads stats_ when it paints, so a redraw after stats_ changes shows the new
    // figures.
    journalChart_ = new ChartView(kJournalChartHeight, [this](QPainter& p, const QSizeF& size, const TesselThemeExtension& roles) {
        // Without journals this chart stays visible and writes a centred "No data", whereas the
        // mood, trend and tag sections are hidden when empty.
        if (!stats_.entriesPerJournal.isEmpty()) {
            paintJournalBars(p, size, stats_.entriesPerJournal, roles);
            return;
        }
        p.setPen(roles.textMuted());
        p.setFont(chartFont(13));
        p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QStringLiteral("No data"));
    });
    journalChart_->setObjectName(QStringLiteral("journalChart"));
    column->addWidget(section(QStringLiteral("Entries per Journal"), journalChart_, "journalSection"));

    moodChart_ = new ChartView(kMoodChartHeight, [this](QPainter& p, const QSizeF& size, const TesselThemeExtension& roles) {
        // There is no empty check here: showFigures hides this section when moodCounts is empty.
        paintMoodBars(p, size, stats_.moodCounts, roles);
    });
    moodSection_ = section(QStringLiteral("Mood Distribution"), moodChart_, "moodSection");
    column->addWidget(moodSection_);

    trendChart_ = new ChartView(kTrendChartHeight, [this](QPainter& p, const QSizeF& size, const TesselThemeExtension& roles) {
        paintMoodTrend(p, size, stats_.moodTrend, roles);
    });
    trendSection_ = section(QStringLiteral("Mood Trends (Last 30 Days)"), trendChart_, "trendSection");
    column->addWidget(trendSection_);

    tagRows_ = new TopTagRows;
    tagSection_ = section(QStringLiteral("Top Tags"), tagRows_, "tagSection");
    column->addWidget(tagSection_);

    heatmapChart_ = new ChartView(kHeatmapHeight, [this](QPainter& p, const QSizeF&, const TesselThemeExtension& roles) {
        // The check skips painting while heatmap_ is unset.
        if (heatmap_)
            paintHeatmap(p, *heatmap_, roles);
    });
    heatmapChart_->setObjectName(QStringLiteral("heatmapChart"));
    // The right edge of the last of 53 week columns plus 2: heatmapCellRect(52, 0) ends at x =
    // 768, so the chart is 770 wide.
    heatmapChart_->setFixedWidth(int(heatmapCellRect(kHeatmapColumns - 1, 0).right()) + 2);
    // Narrower than a year of weeks, the heatmap scrolls by itself, starting at the latest weeks.
    heatmapScroll_ = new QScrollArea;
    heatmapScroll_->setFrameShape(QFrame::NoFrame);
    heatmapScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    heatmapScroll_->setWidget(heatmapChart_);
    heatmapScroll_->setFixedHeight(kHeatmapHeight + 10);
    useClearBackground(*heatmapScroll_);
    useThinScrollBar(*heatmapScroll_->horizontalScrollBar(), 6);
    // Each range change, such as a panel resize, moves the view to its right end again, dropping
    // any scroll position the user set.
    connect(heatmapScroll_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int max) { heatmapScroll_->horizontalScrollBar()->setValue(max); });
    column->addWidget(section(QStringLiteral("Activity (Last 12 Months)"), heatmapScroll_, "heatmapSection"));
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width; only vertical scrolling is offered.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->verticalScrollBar(), 8, 2);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Changes that arrive while the panel is hidden are ignored; the refresh in showEvent picks
    // them up.
    connect(&scope_.journals(), &NotifierBase::changed, this, &StatisticsPanel::refreshIfShown);
    connect(&scope_.entries(), &NotifierBase::changed, this, &StatisticsPanel::refreshIfShown);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    // Fills the widgets from the still empty stats_, which also builds a heatmap and sets section
    // visibility before the first show.
    showFigures();
}

StatisticsPanel::~StatisticsPanel() = default;

void StatisticsPanel::refresh()
{
    // If a read fails before the assignments below, stats_ and heatmap_ keep their values and the
    // charts stay as drawn.
    scope_.userMessages().attempt(QStringLiteral("read the entries for the statistics"), [this] {
        snapshot_.refresh();
        const QDate today = scope_.clock().today();
        const Stats& stats = snapshot_.stats(scope_.journals().state().journals(), today);
        // The update is skipped only when the figures are equal and the heatmap already ends on
        // today; on a new day equal figures still rebuild the heatmap so its last day moves.
        if (stats == stats_ && heatmap_ && heatmap_->days().last().date == today)
            return;  // the same figures: the charts stay as drawn
        stats_ = stats;
        heatmap_.emplace(today, stats_.dailyCounts);
        showFigures();
    });
}

void StatisticsPanel::refreshIfShown()
{
    if (isVisible())
        refresh();
}

void StatisticsPanel::showFigures()
{
    // Only the call from the constructor finds no heatmap; refresh builds one before calling here.
    if (!heatmap_)
        heatmap_.emplace(scope_.clock().today(), stats_.dailyCounts);
    cards_->setFigures(summaryFigures(stats_));
    moodSection_->setVisible(!stats_.moodCounts.isEmpty());
    // The trend needs two points, as moodTrendPoints yields none below two.
    trendSection_->setVisible(stats_.moodTrend.size() > 1);
    tagSection_->setVisible(!stats_.topTags.isEmpty());
    tagRows_->setTags(stats_.topTags);
    // Every chart is redrawn, including the journal chart, whose section is never hidden.
    for (ChartView* chart : {journalChart_, moodChart_, trendChart_, heatmapChart_})
        chart->redraw();
}

void StatisticsPanel::showEvent(QShowEvent* event)
{
    // The base handler runs first; then each show rereads the figures.
    QWidget::showEvent(event);
    refresh();
}

void StatisticsPanel::paintEvent(QPaintEvent*)
{
    // The panel paints its own background in the theme's background colour.
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::background));
}

} // namespace penwick
