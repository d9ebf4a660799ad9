#pragma once
// SearchTab: the shell's second tab: a bar choosing among the search view, the calendar and the
// statistics, over the chosen one.

#include <QList>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace penwick {

class AppScope;
class CalendarView;
class InsightSnapshot;
class StatisticsPanel;
class SearchView;
class UnderlinedTab;

// Contract: builds its three sub-views once and keeps them, so switching keeps each one's
// state, except that the calendar starts again at the current month whenever it is chosen; starts
// on the search view. The bar lies on the surface colour above a 1 px border line; the tab's
// ground is the background colour. The calendar and the statistics share one snapshot of the
// entries.
class SearchTab final : public QWidget {
public:
    enum SubView { search, calendar, statistics };

    explicit SearchTab(AppScope& scope, QWidget* parent = nullptr);
    ~SearchTab() override;

    SubView subView() const { return subView_; }
    void showSubView(SubView subView);
    SearchView* searchView() const { return searchView_; }
    CalendarView* calendarView() const { return calendarView_; }
    StatisticsPanel* statisticsPanel() const { return statisticsPanel_; }

    // Shows the search view and puts the focus in its query field, the text selected (Ctrl+F).
    void focusQuery();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBar();

    QStackedWidget* views_ = nullptr;
    SearchView* searchView_ = nullptr;
    std::unique_ptr<InsightSnapshot> insights_;
    CalendarView* calendarView_ = nullptr;
    StatisticsPanel* statisticsPanel_ = nullptr;
    QList<UnderlinedTab*> buttons_;
    SubView subView_ = search;
};

} // namespace penwick
