/*
 * Tests CalendarView alone and inside SearchTab: selecting a day and listing its entries, stepping
 * between months, the per-day counts the grid holds, opening a listed entry in the editor, and the
 * reset when the calendar is shown again. Entries are stored at chosen times through
 * InsightFixture's putEntry before show() builds the view from the fixture's snapshot. Days are
 * clicked at the centre of the grid's own cell rectangle, so the tests do not depend on cell
 * sizes.
 */
#include "ui/insights/calendar_view.h"

#include "ui/insights/insight_fixture.h"
#include "providers/entry_provider.h"
#include "providers/selected_tab_provider.h"
#include "ui/insights/day_entry_list.h"
#include "ui/insights/month_grid.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/round_icon_button.h"
#include "ui/search/search_tab.h"
#include "ui/theme/themed_label.h"

#include <QListView>
#include <QStackedWidget>

namespace penwick {
namespace {

// The clock reads 15 December 2026, 09:30.
class CalendarViewTest : public InsightFixture {
protected:
    void show()
    {
        window = std::make_unique<QWidget>();
        // The view is a child of window, which owns and deletes it when the test ends.
        view = new CalendarView(scope, *snapshot, window.get());
        view->setGeometry(0, 0, 900, 760);
        showActive(*window);
        // Once the window is shown, the view is resized to fill it so the day list has room to
        // appear.
        view->resize(window->size());
    }

    MonthGrid* grid() const { return view->findChild<MonthGrid*>(); }
    QListView* list() const { return view->findChild<QListView*>(QStringLiteral("dayEntryList")); }
    QWidget* dayList() const { return view->findChild<QStackedWidget*>(QStringLiteral("dayList")); }
    QString title() const { return view->findChild<ThemedLabel*>(QStringLiteral("monthTitle"))->fullText(); }
    void click(const char* name) { QTest::mouseClick(view->findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton); }
    void clickDay(QDate day) { QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(day).center()); }

    // Each row becomes "time title mood"; an entry without a mood leaves a trailing space, as in
    // "09:05 Early ".
    QStringList listedRows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            rows.append(index.data(DayEntryModel::TimeRole).toString() + u' ' + index.data().toString() + u' ' +
                        index.data(DayEntryModel::MoodFaceRole).toString());
        }
        return rows;
    }

    std::unique_ptr<QWidget> window;
    CalendarView* view = nullptr;
};

TEST_F(CalendarViewTest, ClickingADayListsItsEntriesOldestFirstAndClickingAgainHidesThem)
{
    const QString journal = addJournal(QStringLiteral("Diary"));
    EntryChanges sad;
    sad.mood = EntryMood::bad;
    // Late is stored first but listed after Early, so the day list orders entries by time, not by
    // storing order.
    putEntry(journal, QStringLiteral("Late"), LocalDateTime::fromParts(2026, 12, 3, 23, 59), sad);
    putEntry(journal, QStringLiteral("Early"), LocalDateTime::fromParts(2026, 12, 3, 9, 5));
    // An entry at exactly midnight belongs to 4 December, not 3 December.
    putEntry(journal, QStringLiteral("Midnight"), LocalDateTime::fromParts(2026, 12, 4, 0, 0));
    show();
    EXPECT_EQ(title(), QStringLiteral("December 2026"));
    EXPECT_FALSE(dayList()->isVisible()) << "nothing selected at first";

    clickDay(QDate(2026, 12, 3));
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(listedRows(), (QStringList{QStringLiteral("09:05 Early "), QStringLiteral("23:59 Late \U0001F61E")}));

    clickDay(QDate(2026, 12, 4));
    EXPECT_EQ(listedRows(), (QStringList{QStringLiteral("00:00 Midnight ")}));

    // Clicking the selected day again clears the selection and hides the list.
    clickDay(QDate(2026, 12, 4));
    EXPECT_FALSE(view->selectedDay().has_value());
    EXPECT_FALSE(dayList()->isVisible()) << "the selected day clicked again hides the list";

    clickDay(QDate(2026, 12, 5));
    // A selected day without entries shows the "noEntriesOnDay" note instead of an empty list.
    EXPECT_TRUE(view->findChild<ThemedLabel*>(QStringLiteral("noEntriesOnDay"))->isVisible());
}

TEST_F(CalendarViewTest, TheArrowsStepMonthsAndClearTheSelectionAndTodaySelectsToday)
{
    show();
    clickDay(QDate(2026, 12, 10));
    ASSERT_TRUE(view->selectedDay());
    // Twenty-three steps back from December 2026 reach January 2025; any month step clears the
    // selected day.
    for (int i = 0; i < 23; ++i)
        click("previousMonth");
    EXPECT_EQ(title(), QStringLiteral("January 2025"));
    EXPECT_FALSE(view->selectedDay().has_value());
    click("previousMonth");
    EXPECT_EQ(title(), QStringLiteral("December 2024"));
    click("nextMonth");
    click("nextMonth");
    EXPECT_EQ(title(), QStringLiteral("February 2025"));
    // With weeks starting on Monday, the first row holds only 1 and 2 February, and the remaining
    // 26 days fill three full rows and part of a fifth.
    EXPECT_EQ(grid()->month().rows(), 5) << "February 2025 starts on a Saturday";

    // Today returns to the clock's month and selects 15 December, which shows the day list again.
    click("todayButton");
    EXPECT_EQ(title(), QStringLiteral("December 2026"));
    EXPECT_EQ(view->selectedDay(), QDate(2026, 12, 15));
    EXPECT_TRUE(dayList()->isVisible());
}

TEST_F(CalendarViewTest, TheGridShowsTheMonthsEntryCounts)
{
    const QString journal = addJournal(QStringLiteral("Diary"));
    // Seven entries on 8 December, one per hour from 08:00 to 14:00.
    for (int i = 0; i < 7; ++i)
        putEntry(journal, QStringLiteral("Busy %1").arg(i), LocalDateTime::fromParts(2026, 12, 8, 8 + i));
    // The 30 November entry must not show up in December's grid, even though the grid may show
    // that date.
    putEntry(journal, QStringLiteral("Other month"), LocalDateTime::fromParts(2026, 11, 30, 12));
    show();
    const QList<CalendarCell>& cells = grid()->month().cells();
    int written = 0;
    for (const CalendarCell& cell : cells) {
        if (cell.entries > 0) {
            ++written;
            EXPECT_EQ(cell.date, QDate(2026, 12, 8));
            EXPECT_EQ(CalendarMonth::dots(cell.entries), 4);
            EXPECT_DOUBLE_EQ(grid()->month().shade(cell.entries), 0.33);
        }
    }
    EXPECT_EQ(written, 1);
}

TEST_F(CalendarViewTest, ARowOpensItsEntryInTheEditorByClickOrEnter)
{
    const QString journal = addJournal(QStringLiteral("Diary"));
    const QString other = addJournal(QStringLiteral("Other"));
    const JournalEntry first = putEntry(journal, QStringLiteral("First"), LocalDateTime::fromParts(2026, 12, 2, 8));
    const JournalEntry second = putEntry(other, QStringLiteral("Second"), LocalDateTime::fromParts(2026, 12, 2, 9));
    // Starting on the search tab makes the switch to the editor tab observable.
    scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
    show();
    clickDay(QDate(2026, 12, 2));
    ASSERT_EQ(list()->model()->rowCount(), 2);

    // Row 1 is Second at 09:00 in the other journal; opening it also selects that journal.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(list()->model()->index(1, 0)).center());
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(scope.entries().state().selectedEntryId(), second.id());
    EXPECT_EQ(scope.journals().state().selectedJournalId(), other);

    // The tab is reset so the Return key can be shown to open an entry as well.
    scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(0, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(scope.entries().state().selectedEntryId(), first.id());
}

TEST_F(CalendarViewTest, ChoosingTheCalendarAgainStartsAtTheCurrentMonthAndSeesNewEntries)
{
    // Inside SearchTab, showing the calendar again must reset the month and selection and pick up
    // entries stored while another view was showing.
    SearchTab tab(scope);
    tab.resize(900, 760);
    tab.show();
    tab.showSubView(SearchTab::calendar);
    CalendarView* calendar = tab.calendarView();
    // Moves to November and selects a day there so the reset has something to undo.
    calendar->showPreviousMonth();
    calendar->toggleDay(QDate(2026, 11, 3));

    tab.showSubView(SearchTab::statistics);
    putEntry(addJournal(QStringLiteral("Diary")), QStringLiteral("New"), LocalDateTime::fromParts(2026, 12, 1, 7));
    tab.showSubView(SearchTab::calendar);
    EXPECT_EQ(calendar->currentMonth(), QDate(2026, 12, 1));
    EXPECT_FALSE(calendar->selectedDay().has_value());
    // Cell 1 holding 1 December, a Tuesday, shows the grid's weeks start on Monday.
    EXPECT_EQ(calendar->findChild<MonthGrid*>()->month().cells()[1].entries, 1) << "1 December 2026 is a Tuesday";
}

} // namespace
} // namespace penwick
