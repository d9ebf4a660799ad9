/*
 * Hosts the search view and two insight views in a stack under a strip of tab buttons, and
 * switches between them through showSubView. The calendar and statistics views are given the same
 * InsightSnapshot, which the tab owns and builds from the search service. Both the tab and its
 * strip repaint when the theme changes, so their fills follow it.
 */
#include "ui/search/search_tab.h"

#include "providers/app_scope.h"
#include "services/insight_snapshot.h"
#include "ui/insights/calendar_view.h"
#include "ui/insights/statistics_panel.h"
#include "ui/kit/underlined_tab.h"
#include "ui/search/search_view.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/divider.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kSubViewBarHeight = 40;

// The strip the sub-view buttons sit on, in the surface colour.
class SubViewBar final : public QWidget {
public:
    SubViewBar()
    {
        setFixedHeight(kSubViewBarHeight);
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::surface)); }
};

} // namespace

SearchTab::SearchTab(AppScope& scope, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());
    column->addWidget(new Divider(Qt::Horizontal));

    views_ = new QStackedWidget;
    searchView_ = new SearchView(scope, scope.search());
    views_->addWidget(searchView_);
    // The calendar and statistics views are both built on this one snapshot.
    insights_ = std::make_unique<InsightSnapshot>(scope.searchService());
    calendarView_ = new CalendarView(scope, *insights_);
    views_->addWidget(calendarView_);
    statisticsPanel_ = new StatisticsPanel(scope, *insights_);
    views_->addWidget(statisticsPanel_);
    column->addWidget(views_, 1);
    // Starts on the search view, so the first later switch to the calendar resets it to the
    // current month.
    showSubView(search);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

QWidget* SearchTab::buildBar()
{
    auto* bar = new SubViewBar;
    bar->setObjectName(QStringLiteral("subViewBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    const struct {
        char16_t icon;
        const char* label;
        SubView view;
    } choices[] = {{MaterialIcons::search, "Search", search},
                   {MaterialIcons::calendarMonth, "Calendar", calendar},
                   {MaterialIcons::barChart, "Statistics", statistics}};
    // The order of choices is the order of buttons_. showSubView uses the SubView value both as
    // the stack index and as the button index, so choices, the stack and SubView must list the
    // three views in the same order.
    for (const auto& choice : choices) {
        auto* button = new UnderlinedTab(choice.icon, QString::fromLatin1(choice.label), kSubViewBarHeight);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        button->setObjectName(QStringLiteral("subView") + QString::fromLatin1(choice.label));
        connect(button, &QAbstractButton::clicked, this, [this, view = choice.view] { showSubView(view); });
        buttons_.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

SearchTab::~SearchTab() = default;

void SearchTab::showSubView(SubView subView)
{
    // The calendar opens on the current month each time it is chosen again.
    if (subView == calendar && subView_ != calendar)
        calendarView_->startAtCurrentMonth();
    subView_ = subView;
    // The enum value is used directly as the stack index.
    views_->setCurrentIndex(subView);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelected(i == subView);
}

void SearchTab::focusQuery()
{
    showSubView(search);
    searchView_->focusQuery();
}

void SearchTab::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::background));
}

} // namespace penwick
