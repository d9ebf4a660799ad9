#pragma once
// CalendarView: the calendar sub-view of the search tab: a month of days shaded by how much was
// written on each, and the entries of a picked day, which open in the editor.

#include <QDate>
#include <QWidget>

#include <optional>

class QListView;
class QModelIndex;
class QStackedWidget;

namespace penwick {

class AppScope;
class DayEntryModel;
class InsightSnapshot;
class MonthGrid;
class ThemedLabel;

// Contract: shows the month of currentMonth() over the snapshot's entries, read anew whenever
// the view is shown and, while it is shown, whenever the month, the selection, the entries or
// the journals change; hidden, it reads nothing. The arrows step a month and clear the selection; "Today" shows this month
// and selects today; a click on a day selects it, or clears the selection when it was selected.
// While a day is selected its entries are listed oldest first, or "No entries on this day.";
// a click on a row, or Enter on the current row, opens the entry through the scope's
// EntryOpener. A failed read goes to the user's message bar with the last figures kept.
class CalendarView final : public QWidget {
public:
    // scope and snapshot must outlive the view.
    CalendarView(AppScope& scope, InsightSnapshot& snapshot, QWidget* parent = nullptr);
    ~CalendarView() override;

    // The current month with nothing selected, as when the view is first opened.
    void startAtCurrentMonth();
    void showPreviousMonth();
    void showNextMonth();
    void showToday();
    void toggleDay(QDate day);

    QDate currentMonth() const { return currentMonth_; }
    std::optional<QDate> selectedDay() const { return selected_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    void rebuild();
    void openEntry(const QModelIndex& index);

    AppScope& scope_;
    InsightSnapshot& snapshot_;
    QDate currentMonth_;
    std::optional<QDate> selected_;
    ThemedLabel* monthTitle_ = nullptr;
    MonthGrid* grid_ = nullptr;
    QStackedWidget* dayList_ = nullptr;
    QListView* list_ = nullptr;
    DayEntryModel* model_ = nullptr;
};

} // namespace penwick
