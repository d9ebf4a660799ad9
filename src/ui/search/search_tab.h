#pragma once
// SearchTab: the shell's second tab: a bar choosing among the search view, the calendar and the
// statistics, over the chosen one.

#include <QList>
#include <QWidget>

class QStackedWidget;

namespace penwick {

class AppScope;
class SearchView;
class UnderlinedTab;

// Contract: builds its three sub-views once and keeps them, so switching keeps each one's
// state; starts on the search view. The bar lies on the surface colour above a 1 px border
// line; the tab's ground is the background colour. The calendar and the statistics stand as
// labelled placeholders until they are built.
class SearchTab final : public QWidget {
public:
    enum SubView { search, calendar, statistics };

    explicit SearchTab(AppScope& scope, QWidget* parent = nullptr);

    SubView subView() const { return subView_; }
    void showSubView(SubView subView);
    SearchView* searchView() const { return searchView_; }

    // Shows the search view and puts the focus in its query field, the text selected (Ctrl+F).
    void focusQuery();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBar();

    QStackedWidget* views_ = nullptr;
    SearchView* searchView_ = nullptr;
    QList<UnderlinedTab*> buttons_;
    SubView subView_ = search;
};

} // namespace penwick
