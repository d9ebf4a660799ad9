/*
 * Drives the search view end to end over the real stores from ShellFixture. Journals and entries
 * are created through the providers, and a SearchNotifier is built with a debounce timer the test
 * fires by hand. The tests type, click and press keys, then check the notifier's state, the list
 * model and the filter chips. The helpers keep a fixed order: data is added first, show() then
 * builds the notifier and waits for its index, and each search runs only when fireAndWait() fires
 * the debounce and the notifier stops searching. Dialogs opened by the chips are found as children
 * of the view.
 */
#include "ui/search/search_view.h"

#include "core/storage/value.h"
#include "core/time/one_shot_timer.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/search_provider.h"
#include "providers/selected_tab_provider.h"
#include "providers/tag_provider.h"
#include "services/search_service.h"
#include "support/run_events_until.h"
#include "ui/search/query_field.h"
#include "ui/search/recent_searches_card.h"
#include "ui/search/search_filter_chip.h"
#include "ui/search/search_pickers.h"
#include "ui/search/search_result_delegate.h"
#include "ui/search/search_result_model.h"
#include "ui/kit/round_icon_button.h"
#include "ui/shell/shell_fixture.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>

#include <memory>

namespace penwick {
namespace {

using testing::runEventsUntil;

// The search view over real stores, its holder with a debounce the test fires.
class SearchViewTest : public ShellFixture {
protected:
    // Creates a journal with only a title and returns its id; the three optional arguments are
    // left unset.
    QString addJournal(const QString& title)
    {
        return scope.journals().createJournal(title, std::nullopt, std::nullopt, std::nullopt).id();
    }

    // Stores an entry with this text in journalId (which need not be listed), created at the clock's now.
    QString addEntry(const QString& journalId, const QString& title, const QString& text, const QStringList& tags = {})
    {
        // The entry is first created empty, then its text and tags are applied through copyWith
        // with the fixture's clock and stored with updateEntry.
        const JournalEntry created = scope.entries().createEntry(journalId, title);
        EntryChanges changes;
        changes.plainText = text;
        changes.tags = tags;
        scope.entries().updateEntry(created.copyWith(changes, clock));
        return created.id();
    }

    void show(const QStringList& history = {})
    {
        // History is written to the settings store under search_history before the notifier is
        // built. An empty list writes nothing, so the card has no rows to offer.
        if (!history.isEmpty())
            storage.settingsBox().put(QStringLiteral("search_history"), Value(history));
        // The notifier takes ownership of the timer. timer keeps a raw pointer to it, which is
        // valid only while holder lives.
        auto debounce = std::make_unique<ManualOneShotTimer>();
        timer = debounce.get();
        holder = std::make_unique<SearchNotifier>(scope.searchService(), storage, std::move(debounce));
        // Waits for the notifier to report its index as built, so searches made by the test can
        // reach every entry added before show().
        ASSERT_TRUE(runEventsUntil([this] { return holder->state().indexBuilt(); }));
        window = std::make_unique<QWidget>();
        // The view is a child of window, which deletes it. holder is declared before window, so it
        // is destroyed after the view that refers to it.
        view = new SearchView(scope, *holder, window.get());
        view->setGeometry(0, 0, 1000, 700);
        showActive(*window);
        // The view is sized to the window once the window is shown, so the list and chips are laid
        // out at that size.
        view->resize(window->size());
    }

    void fireAndWait()
    {
        // Fires the debounce by hand, then waits until the notifier leaves its searching state, so
        // the results are in place when this returns.
        timer->fire();
        ASSERT_TRUE(runEventsUntil([this] { return !holder->state().isSearching(); }));
    }

    void searchFor(const QString& text)
    {
        // keyClicks types one character at a time into the query field, as a user would, before
        // the debounce is fired.
        QTest::keyClicks(edit(), text);
        fireAndWait();
    }

    // These lookups go by object name, and each returns null if the view has no child of that
    // name.
    QLineEdit* edit() const { return view->findChild<QLineEdit*>(QStringLiteral("queryEdit")); }
    QListView* list() const { return view->findChild<QListView*>(QStringLiteral("resultList")); }
    SearchFilterChip* chip(const char* name) const { return view->findChild<SearchFilterChip*>(QString::fromLatin1(name)); }
    QList<QAbstractButton*> recentRows() const
    {
        // Only buttons named recentSearch inside the recent searches card count as rows, in the
        // order the card holds them.
        return view->findChild<RecentSearchesCard*>()->findChildren<QAbstractButton*>(QStringLiteral("recentSearch"));
    }
    template <class Dialog>
    Dialog* openedDialog() const
    {
        // Returns the first child dialog of the given type, or null when none is open. The tests
        // wait for a closed dialog to go before reopening, so an old one is not found.
        return view->findChild<Dialog*>();
    }

    std::unique_ptr<SearchNotifier> holder;
    // Owned by holder; null until show() runs.
    ManualOneShotTimer* timer = nullptr;
    std::unique_ptr<QWidget> window;
    SearchView* view = nullptr;
};

TEST_F(SearchViewTest, TheRecentSearchesCardFollowsFocusAndTyping)
{
    show({QStringLiteral("harbour"), QStringLiteral("rain")});
    QLineEdit* field = edit();
    ASSERT_TRUE(field->hasFocus()) << "the field takes the focus when the view is shown";
    EXPECT_TRUE(view->isHistoryShown());

    // One typed letter hides the card, and erasing back to empty shows it again while the field
    // keeps the focus.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_FALSE(view->isHistoryShown()) << "typing closes it";
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(view->isHistoryShown()) << "erasing while focused opens it again";

    QTest::keyClicks(field, QStringLiteral("ab"));
    // The clear button empties the field but leaves the card closed until the focus leaves and
    // comes back.
    QTest::mouseClick(view->findChild<RoundIconButton*>(QStringLiteral("clearQuery")), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(view->isHistoryShown()) << "the clear button leaves it closed";

    field->clearFocus();
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(view->isHistoryShown()) << "until the focus changes";
    field->clearFocus();
    EXPECT_FALSE(view->isHistoryShown());

    // "Clear" empties the history and closes the card.
    field->setFocus(Qt::MouseFocusReason);
    // Clearing the history also empties the notifier's list and keeps the focus in the field.
    QTest::mouseClick(view->findChild<QAbstractButton*>(QStringLiteral("clearHistory")), Qt::LeftButton);
    EXPECT_FALSE(view->isHistoryShown());
    EXPECT_TRUE(holder->state().searchHistory().isEmpty());
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(SearchViewTest, WithoutHistoryTheCardStaysClosed)
{
    show();
    ASSERT_TRUE(edit()->hasFocus());
    EXPECT_FALSE(view->isHistoryShown());
}

TEST_F(SearchViewTest, APickedRecentSearchFillsTheFieldAndSearchesAfterTheDebounce)
{
    const QString journal = addJournal(QStringLiteral("Travel"));
    const QString harbour = addEntry(journal, QStringLiteral("Quay"), QStringLiteral("boats in the harbour"));
    // History is passed as rain then harbour, so the second row is harbour.
    show({QStringLiteral("rain"), QStringLiteral("harbour")});
    ASSERT_EQ(recentRows().size(), 2);

    QTest::mouseClick(recentRows()[1], Qt::LeftButton);
    EXPECT_EQ(edit()->text(), QStringLiteral("harbour"));
    // The caret sits after the seven letters of harbour.
    EXPECT_EQ(edit()->cursorPosition(), 7);
    EXPECT_FALSE(view->isHistoryShown());
    // Picking a row marks the search as running and starts the debounce at
    // SearchNotifier::kDebounce, but no result exists until the timer fires.
    EXPECT_TRUE(holder->state().isSearching());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->delay(), SearchNotifier::kDebounce);
    EXPECT_TRUE(holder->state().results().isEmpty()) << "nothing is searched before the pause";

    fireAndWait();
    ASSERT_EQ(holder->state().results().size(), 1);
    EXPECT_EQ(holder->state().results()[0].entryId(), harbour);
    EXPECT_EQ(list()->model()->rowCount(), 1);
    // After the search, harbour moves to the front of the history even though it was second.
    EXPECT_EQ(holder->state().searchHistory().first(), QStringLiteral("harbour"));
}

TEST_F(SearchViewTest, TheChipsNameTheirFilters)
{
    const QString travel = addJournal(QStringLiteral("Travel"));
    show();
    const auto at = [](int y, int m, int d) { return LocalDateTime::fromParts(y, m, d); };
    // Each row sets the filters directly on the notifier. It lists the three chip labels and
    // whether the clear button shows, and a chip is active exactly when its part of the filters is
    // set.
    const struct {
        const char* name;
        SearchFilters filters;
        QString journal, date, tags;
        bool clearShown;
    } cases[] = {
        {"none", SearchFilters(), "Journal", "Date Range", "Tags", false},
        {"listed journal", SearchFilters(travel, {}, {}, {}), "Travel", "Date Range", "Tags", true},
        {"journal gone", SearchFilters(QStringLiteral("gone"), {}, {}, {}), "Journal", "Date Range", "Tags", true},
        {"both dates", SearchFilters({}, at(2024, 1, 1), at(2024, 1, 31), {}), "Journal", "2024-01-01 - 2024-01-31",
         "Tags", true},
        {"from only", SearchFilters({}, at(2024, 1, 1), {}, {}), "Journal", "2024-01-01 - ...", "Tags", true},
        {"to only", SearchFilters({}, {}, at(2024, 1, 31), {}), "Journal", "... - 2024-01-31", "Tags", true},
        {"two tags in order", SearchFilters({}, {}, {}, {QStringLiteral("work"), QStringLiteral("art")}), "Journal",
         "Date Range", "work, art", true},
    };
    // An unknown journal id still counts as active and shows the clear button, but its chip falls
    // back to the Journal label. An open end of the date range shows as "...".
    for (const auto& c : cases) {
        holder->setFilters(c.filters);
        EXPECT_EQ(chip("journalChip")->label(), c.journal) << c.name;
        EXPECT_EQ(chip("journalChip")->isActive(), c.filters.journalId().has_value()) << c.name;
        EXPECT_EQ(chip("dateChip")->label(), c.date) << c.name;
        EXPECT_EQ(chip("dateChip")->isActive(), c.filters.dateFrom() || c.filters.dateTo()) << c.name;
        EXPECT_EQ(chip("tagsChip")->label(), c.tags) << c.name;
        EXPECT_EQ(chip("tagsChip")->isActive(), !c.filters.tags().isEmpty()) << c.name;
        // isVisibleTo reads the button's visibility relative to the view, whatever the state of
        // the window itself.
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("clearFilters"))->isVisibleTo(view), c.clearShown) << c.name;
    }
}

TEST_F(SearchViewTest, AResultOfAJournalNotListedShowsUnknownJournal)
{
    const QString travel = addJournal(QStringLiteral("Travel"));
    addEntry(travel, QStringLiteral("Listed"), QStringLiteral("lighthouse keeper"));
    // This entry is stored under a journal id that was never created, so no listed journal gives
    // it a title.
    addEntry(QStringLiteral("journal-gone"), QStringLiteral("Orphan"), QStringLiteral("lighthouse beam"));
    show();
    searchFor(QStringLiteral("lighthouse"));

    QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Rows are keyed by their display text, the entry title, so the check does not depend on the
    // order of the results.
    QMap<QString, QString> badges;
    for (int row = 0; row < 2; ++row)
        badges.insert(model->index(row, 0).data().toString(),
                      model->index(row, 0).data(SearchResultModel::JournalTitleRole).toString());
    EXPECT_EQ(badges.value(QStringLiteral("Listed")), QStringLiteral("Travel"));
    EXPECT_EQ(badges.value(QStringLiteral("Orphan")), QStringLiteral("Unknown Journal"));
}

TEST_F(SearchViewTest, AClickOrEnterOnAResultOpensItsEntryInTheEditor)
{
    const QString home = addJournal(QStringLiteral("Home"));
    const QString away = addJournal(QStringLiteral("Away"));
    const QString found = addEntry(away, QStringLiteral("Ferry"), QStringLiteral("the ferry crossing"));
    addEntry(home, QStringLiteral("Kitchen"), QStringLiteral("bread"));
    show();
    searchFor(QStringLiteral("ferry"));
    ASSERT_EQ(list()->model()->rowCount(), 1);

    // The click and the Enter path both start from the same state: home selected with its entries
    // loaded, the search tab shown, no current row and the focus in the field.
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Enter" : "click");
        scope.journals().selectJournal(home);
        scope.entries().loadEntries(home);
        scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
        list()->setCurrentIndex(QModelIndex());
        edit()->setFocus();

        if (byKeys) {
            // Enter with no current row must open nothing. Down first makes row 0 current, and the
            // next Enter opens it.
            QTest::keyClick(edit(), Qt::Key_Return);
            EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kSearchTab) << "no current result yet";
            QTest::keyClick(edit(), Qt::Key_Down);
            QTest::keyClick(edit(), Qt::Key_Return);
        } else {
            // Clicks the centre of the first row inside the list's viewport, which is where an
            // item view takes mouse input.
            const QRect row = list()->visualRect(list()->model()->index(0, 0));
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
        }
        // Opening a result selects its own journal and entry and switches to the editor tab, even
        // though home was selected.
        EXPECT_EQ(scope.journals().state().selectedJournalId(), away);
        EXPECT_EQ(scope.entries().state().selectedEntryId(), found);
        EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    }
}

TEST_F(SearchViewTest, EscapeClearsTheQueryAndUpDownMoveThroughTheResults)
{
    const QString journal = addJournal(QStringLiteral("Travel"));
    for (const char* title : {"One", "Two", "Three"})
        addEntry(journal, QString::fromLatin1(title), QStringLiteral("pebble beach"));
    show();
    searchFor(QStringLiteral("pebble"));
    ASSERT_EQ(list()->model()->rowCount(), 3);

    // row() of an invalid index is -1, which means no row is current.
    const auto currentRow = [this] { return list()->currentIndex().row(); };
    EXPECT_EQ(currentRow(), -1);
    // Down and Up are sent to the field, not the list. They move the current row while the field
    // keeps the focus, and Up stops at row 0.
    QTest::keyClick(edit(), Qt::Key_Down);
    QTest::keyClick(edit(), Qt::Key_Down);
    EXPECT_EQ(currentRow(), 1);
    QTest::keyClick(edit(), Qt::Key_Up);
    QTest::keyClick(edit(), Qt::Key_Up);
    EXPECT_EQ(currentRow(), 0) << "stays on the first";
    EXPECT_TRUE(edit()->hasFocus());

    // Escape clears the field and also resets the notifier's query and results.
    QTest::keyClick(edit(), Qt::Key_Escape);
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_TRUE(holder->state().query().isEmpty());
    EXPECT_TRUE(holder->state().results().isEmpty());
}

TEST_F(SearchViewTest, TheDatePickerAppliesTheWholeLastDay)
{
    const QString journal = addJournal(QStringLiteral("Travel"));
    // The clock is moved before each entry, so one is made on the evening of 31 January and the
    // other the next morning. The clock is then set to the day that counts as today.
    clock.set(LocalDateTime::fromParts(2024, 1, 31, 18, 0));
    const QString evening = addEntry(journal, QStringLiteral("Evening"), QStringLiteral("sunset walk"));
    clock.set(LocalDateTime::fromParts(2024, 2, 1, 9, 0));
    addEntry(journal, QStringLiteral("Next morning"), QStringLiteral("sunset photos"));
    clock.set(LocalDateTime::fromParts(2026, 12, 15, 9, 30));
    show();
    QTest::keyClicks(edit(), QStringLiteral("sunset"));
    fireAndWait();
    ASSERT_EQ(holder->state().results().size(), 2);

    QTest::mouseClick(chip("dateChip"), Qt::LeftButton);
    auto* picker = openedDialog<DateRangePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The calendar runs from a fixed 2020-01-01 up to the clock's current date, here 2026-12-15.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 12, 15));
    // The first pick sets the start of the range and the second sets its last day.
    picker->pick(QDate(2024, 1, 1));
    picker->pick(QDate(2024, 1, 31));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("saveRange")), Qt::LeftButton);
    // Saving the range starts a new search, which is waited for here.
    ASSERT_TRUE(runEventsUntil([this] { return !holder->state().isSearching(); }));

    EXPECT_EQ(chip("dateChip")->label(), QStringLiteral("2024-01-01 - 2024-01-31"));
    // Only the 18:00 entry on 31 January matches, so the range covers the whole of its last day
    // while the 09:00 entry on 1 February stays out.
    ASSERT_EQ(holder->state().results().size(), 1);
    EXPECT_EQ(holder->state().results()[0].entryId(), evening);

    // Reopened, it shows that range; cancelling changes nothing.
    QTest::mouseClick(chip("dateChip"), Qt::LeftButton);
    // The reopened dialog is waited for before it is used.
    ASSERT_TRUE(runEventsUntil([this] { return openedDialog<DateRangePickerDialog>() != nullptr; }));
    picker = openedDialog<DateRangePickerDialog>();
    EXPECT_EQ(picker->first(), QDate(2024, 1, 1));
    EXPECT_EQ(picker->last(), QDate(2024, 1, 31));
    // A new pick followed by Cancel must leave the applied range and the chip label as they were.
    picker->pick(QDate(2023, 5, 5));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EQ(chip("dateChip")->label(), QStringLiteral("2024-01-01 - 2024-01-31"));
}

TEST_F(SearchViewTest, TheTagPickerAppliesItsWorkingSelectionInOrder)
{
    const QString journal = addJournal(QStringLiteral("Travel"));
    // The three tags are created before show(), so the picker shows a chip for each one in this
    // order.
    for (const char* name : {"alps", "beach", "city"})
        scope.tags().createTag(QString::fromLatin1(name));
    show();

    QTest::mouseClick(chip("tagsChip"), Qt::LeftButton);
    auto* picker = openedDialog<TagPickerDialog>();
    ASSERT_NE(picker, nullptr);
    const QList<SearchFilterChip*> chips = picker->findChildren<SearchFilterChip*>(QStringLiteral("tagChip"));
    ASSERT_EQ(chips.size(), 3);
    QTest::mouseClick(chips[2], Qt::LeftButton);  // city
    QTest::mouseClick(chips[0], Qt::LeftButton);  // alps
    QTest::mouseClick(chips[1], Qt::LeftButton);  // beach
    QTest::mouseClick(chips[1], Qt::LeftButton);  // beach again: off
    EXPECT_TRUE(chips[2]->isActive());
    EXPECT_FALSE(chips[1]->isActive());
    EXPECT_TRUE(holder->state().filters().tags().isEmpty()) << "nothing applies before a button";
    // Apply takes the working selection in the order the chips were turned on: city, then alps,
    // with beach dropped by its second click.
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("applyTags")), Qt::LeftButton);
    EXPECT_EQ(holder->state().filters().tags(), (QStringList{QStringLiteral("city"), QStringLiteral("alps")}));
    EXPECT_EQ(chip("tagsChip")->label(), QStringLiteral("city, alps"));

    // "Clear" leaves no tag filter.
    ASSERT_TRUE(runEventsUntil([this] { return openedDialog<TagPickerDialog>() == nullptr; }));
    // When reopened, the picker starts from the applied tags.
    QTest::mouseClick(chip("tagsChip"), Qt::LeftButton);
    picker = openedDialog<TagPickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selection(), (QStringList{QStringLiteral("city"), QStringLiteral("alps")}));
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("clearTags")), Qt::LeftButton);
    EXPECT_TRUE(holder->state().filters().tags().isEmpty());
    EXPECT_EQ(chip("tagsChip")->label(), QStringLiteral("Tags"));
}

TEST_F(SearchViewTest, TheJournalPickerSetsAndClearsTheJournal)
{
    const QString travel = addJournal(QStringLiteral("Travel"));
    addJournal(QStringLiteral("Work"));
    show();
    QTest::mouseClick(chip("journalChip"), Qt::LeftButton);
    auto* picker = openedDialog<JournalPickerDialog>();
    ASSERT_NE(picker, nullptr);
    QAbstractButton* travelRow = nullptr;
    // Rows are found by their text, so the test does not depend on the order of the rows.
    for (QAbstractButton* row : picker->findChildren<QAbstractButton*>(QStringLiteral("journalRow")))
        if (row->text() == QStringLiteral("Travel"))
            travelRow = row;
    ASSERT_NE(travelRow, nullptr);
    // A row click sets the filter at once, with no separate apply step.
    QTest::mouseClick(travelRow, Qt::LeftButton);
    EXPECT_EQ(holder->state().filters().journalId(), travel);
    EXPECT_EQ(chip("journalChip")->label(), QStringLiteral("Travel"));

    // Waits for the picker to close after the pick, so the next lookup finds the new dialog.
    ASSERT_TRUE(runEventsUntil([this] { return openedDialog<JournalPickerDialog>() == nullptr; }));
    QTest::mouseClick(chip("journalChip"), Qt::LeftButton);
    picker = openedDialog<JournalPickerDialog>();
    ASSERT_NE(picker, nullptr);
    // allJournals removes the journal filter altogether rather than choosing a journal.
    QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("allJournals")), Qt::LeftButton);
    EXPECT_FALSE(holder->state().filters().journalId().has_value());
    EXPECT_EQ(chip("journalChip")->label(), QStringLiteral("Journal"));
}

} // namespace
} // namespace penwick
