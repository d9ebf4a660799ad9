/*
 * Drives the EntryListPanel with clicks, long presses and direct calls on scope.entries(), then
 * checks both the widgets and the entry list state behind them. Tests select a journal first
 * unless they check the no-journal hint. In multi-select mode the panel hides its cards and shows
 * "selectionRow" widgets instead, which shownRows collects. Dialogs, menus and controls are found
 * among the panel's children by object name, so those names are part of what the tests rely on.
 */
#include "entry_panel_fixture.h"

#include "providers/entry_opener.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollArea>
#include <QStyleHints>

namespace penwick {
namespace {

class EntryListPanelTest : public EntryPanelFixture {
protected:
    // findChildren gives no layout order, so visible rows are sorted by y to make index 0 the top
    // row.
    QList<QWidget*> shownRows() const
    {
        QList<QWidget*> out;
        for (QWidget* row : panel->findChildren<QWidget*>(QStringLiteral("selectionRow")))
            if (row->isVisible())
                out.append(row);
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return out;
    }

    // Holding for the platform's press-and-hold interval plus 150 ms lets the hold register before
    // the release; releasing sooner would be taken as a plain click.
    void longPress(QWidget* target)
    {
        const QPoint at = target->rect().center();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 150);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }

    // Titles of the visible cards, top to bottom, used to check sort orders.
    QStringList cardTitles() const
    {
        QStringList titles;
        for (EntryCard* card : shownCards())
            titles.append(card->content().title);
        return titles;
    }
};

TEST_F(EntryListPanelTest, WithoutASelectedJournalOnlyTheHintShows)
{
    // A loaded entry list does not matter while no journal is selected.
    EXPECT_TRUE(child("selectJournalHint")->isVisible());
    EXPECT_EQ(child<QLabel>("selectJournalHint")->text(), QStringLiteral("Select a journal"));
    EXPECT_FALSE(child("header")->isVisible());
    EXPECT_FALSE(child("footer")->isVisible());
    EXPECT_FALSE(child("emptyView")->isVisible());

    // Selecting the "Travel" journal swaps the hint for the header carrying the journal's title.
    const QString id = selectJournal();
    EXPECT_FALSE(child("selectJournalHint")->isVisible());
    EXPECT_TRUE(child("header")->isVisible());
    EXPECT_EQ(child<QLabel>("journalTitle")->text(), QStringLiteral("Travel"));

    // Deleting the selected journal clears the selection.
    scope.journals().deleteJournal(id);
    // With the journal gone the panel falls back to the hint and hides the footer again.
    EXPECT_TRUE(child("selectJournalHint")->isVisible());
    EXPECT_FALSE(child("footer")->isVisible());
}

TEST_F(EntryListPanelTest, FooterCountsShownEntriesAndTheEmptyNoteShowsWhenFiltersHideAll)
{
    selectJournal();
    // The footer counts entries left after filtering, using "entry" only for exactly one.
    EXPECT_EQ(footer(), QStringLiteral("0 entries"));
    EXPECT_TRUE(child("emptyView")->isVisible());

    addEntry({QStringLiteral("Lisbon")});
    EXPECT_EQ(footer(), QStringLiteral("1 entry"));
    EXPECT_FALSE(child("emptyView")->isVisible());
    EXPECT_EQ(shownCards().size(), 1);

    addEntry({QStringLiteral("Porto")});
    EXPECT_EQ(footer(), QStringLiteral("2 entries"));

    // No entry is pinned: the pinned filter hides both.
    QTest::mouseClick(child("pinnedFilter"), Qt::LeftButton);
    EXPECT_TRUE(scope.entries().state().showPinnedOnly());
    EXPECT_EQ(footer(), QStringLiteral("0 entries"));
    EXPECT_TRUE(child("emptyView")->isVisible());
    // The empty note keeps the same text when entries exist but the filter hides them all.
    EXPECT_EQ(child<QLabel>("emptyNote")->text(), QStringLiteral("No entries yet"));
    EXPECT_TRUE(shownCards().isEmpty());

    // Each filter click toggles its flag; turning pinned off and bookmarked on and then off again
    // leaves no filter, so both entries count again.
    QTest::mouseClick(child("bookmarkedFilter"), Qt::LeftButton);
    EXPECT_TRUE(scope.entries().state().showBookmarkedOnly());
    QTest::mouseClick(child("pinnedFilter"), Qt::LeftButton);
    QTest::mouseClick(child("bookmarkedFilter"), Qt::LeftButton);
    EXPECT_EQ(footer(), QStringLiteral("2 entries"));
}

TEST_F(EntryListPanelTest, WriteFirstEntryAndNewEntryCreateAndSelectAnEntry)
{
    selectJournal();
    // The empty view's button creates an "Untitled Entry" and selects it, without any entry having
    // existed before.
    QTest::mouseClick(child("writeFirstEntryButton"), Qt::LeftButton);
    ASSERT_EQ(scope.entries().state().entries().size(), 1);
    const JournalEntry first = scope.entries().state().entries().first();
    EXPECT_EQ(first.title(), QStringLiteral("Untitled Entry"));
    EXPECT_EQ(scope.entries().state().selectedEntryId(), first.id());

    auto* add = child<QAbstractButton>("newEntryButton");
    EXPECT_EQ(add->toolTip(), QStringLiteral("New Entry"));
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(scope.entries().state().entries().size(), 2);
    EXPECT_EQ(footer(), QStringLiteral("2 entries"));
    // The newly created entry becomes the selected one, and its card is drawn as selected.
    ASSERT_NE(cardFor(*scope.entries().state().selectedEntryId()), nullptr);
    EXPECT_TRUE(cardFor(*scope.entries().state().selectedEntryId())->isSelected());
}

TEST_F(EntryListPanelTest, TappingACardSelectsItsEntry)
{
    selectJournal();
    const JournalEntry lisbon = addEntry({QStringLiteral("Lisbon")});
    const JournalEntry porto = addEntry({QStringLiteral("Porto")});
    // addEntry leaves the most recently created entry selected, so the tap has something to move
    // away from.
    ASSERT_EQ(scope.entries().state().selectedEntryId(), porto.id());

    EntryCard* card = cardFor(lisbon.id());
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    EXPECT_EQ(scope.entries().state().selectedEntryId(), lisbon.id());
    EXPECT_TRUE(cardFor(lisbon.id())->isSelected());
    EXPECT_FALSE(cardFor(porto.id())->isSelected());
    // A plain tap selects one entry and never starts multi-select mode.
    EXPECT_FALSE(scope.entries().state().isMultiSelectMode());
}

// Opening an entry from elsewhere (a search result) selects a card that may be far down the list.
TEST_F(EntryListPanelTest, AnEntrySelectedFromElsewhereIsScrolledIntoView)
{
    selectJournal();
    QList<JournalEntry> added;
    // Forty cards make the list much taller than the 700-pixel panel, so some cards start outside
    // the viewport.
    for (int i = 0; i < 40; ++i)
        added.append(addEntry({QStringLiteral("Day %1").arg(i + 1)}));
    auto* viewport = child<QScrollArea>("entryList")->viewport();
    // Maps the card's top-left corner into viewport coordinates and requires the whole card
    // rectangle to lie inside the viewport; a partly visible card fails.
    const auto inView = [&](const QString& id) {
        EntryCard* card = cardFor(id);
        const QRect shown(card->mapTo(viewport, QPoint(0, 0)), card->size());
        return viewport->rect().contains(shown);
    };

    // The first, a middle and the last entry cover scrolling towards both ends of the list.
    for (const JournalEntry& entry : {added.first(), added[20], added.last()}) {
        scope.entryOpener().openEntry(entry.id());
        // The scroll to the selected card may be queued, so pending events are run before the
        // card's position is checked.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(inView(entry.id())) << entry.title().toStdString();
    }
}

TEST_F(EntryListPanelTest, LongPressPicksTheEntryWithoutOpeningIt)
{
    selectJournal();
    // The fifth field pins Lisbon, which later puts its row at the top.
    const JournalEntry lisbon = addEntry({QStringLiteral("Lisbon"), {}, std::nullopt, std::nullopt, true});
    addEntry({QStringLiteral("Porto")});
    const JournalEntry faro = addEntry({QStringLiteral("Faro")});
    // Faro is made the single selection so the test can show that the long press leaves it
    // unchanged.
    scope.entries().selectEntry(faro.id());

    longPress(cardFor(lisbon.id()));
    const EntryListState& state = scope.entries().state();
    EXPECT_TRUE(state.isMultiSelectMode());
    EXPECT_EQ(state.selectedEntryIds(), QStringList{lisbon.id()});
    EXPECT_EQ(state.selectedEntryId(), faro.id()) << "a long press is not also a tap";

    // In multi-select mode the footer reads picked entries out of shown entries.
    EXPECT_EQ(footer(), QStringLiteral("1 of 3 selected"));
    EXPECT_EQ(child<QLabel>("selectedCount")->text(), QStringLiteral("1 selected"));
    EXPECT_FALSE(child("header")->isVisible());
    EXPECT_TRUE(child("multiSelectHeader")->isVisible());
    // Cards are hidden while rows stand in for them, so card lookups find nothing here.
    EXPECT_TRUE(shownCards().isEmpty());
    const QList<QWidget*> rows = shownRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->accessibleName(), QStringLiteral("Lisbon"));  // pinned first
}

// A 30-pixel move during the press cancels both outcomes: no multi-select mode, and the earlier
// selection stays.
TEST_F(EntryListPanelTest, MovingAwayDuringAPressNeitherTapsNorLongPresses)
{
    selectJournal();
    const JournalEntry lisbon = addEntry({QStringLiteral("Lisbon")});
    const JournalEntry porto = addEntry({QStringLiteral("Porto")});
    EntryCard* card = cardFor(lisbon.id());
    const QPoint start = card->rect().center();
    QTest::mousePress(card, Qt::LeftButton, {}, start);
    QTest::mouseMove(card, start + QPoint(0, 30));
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 150);
    QTest::mouseRelease(card, Qt::LeftButton, {}, start + QPoint(0, 30));
    EXPECT_FALSE(scope.entries().state().isMultiSelectMode());
    // Porto was added last, so it is still the selected entry.
    EXPECT_EQ(scope.entries().state().selectedEntryId(), porto.id());
}

TEST_F(EntryListPanelTest, MultiSelectHeaderPicksAllTogglesRowsAndCancels)
{
    selectJournal();
    const JournalEntry lisbon = addEntry({QStringLiteral("Lisbon")});
    const JournalEntry porto = addEntry({QStringLiteral("Porto")});
    // Multi-select mode starts with Lisbon as the only picked entry.
    scope.entries().enterMultiSelectMode(lisbon.id());

    auto* cancel = child<QAbstractButton>("cancelSelectionButton");
    EXPECT_EQ(cancel->toolTip(), QStringLiteral("Cancel selection"));
    EXPECT_EQ(child<QAbstractButton>("deleteSelectedButton")->toolTip(), QStringLiteral("Delete selected"));

    // Select All picks every shown entry, here both.
    QTest::mouseClick(child("selectAllButton"), Qt::LeftButton);
    EXPECT_EQ(scope.entries().state().selectedEntryIds().size(), 2);
    EXPECT_EQ(footer(), QStringLiteral("2 of 2 selected"));

    // Tapping a picked row unpicks it.
    QWidget* portoRow = shownRows()[0];
    // Newest first puts Porto, added last, in the top row.
    ASSERT_EQ(portoRow->accessibleName(), QStringLiteral("Porto"));
    QTest::mouseClick(portoRow, Qt::LeftButton, {}, QPoint(10, portoRow->height() / 2));
    EXPECT_EQ(scope.entries().state().selectedEntryIds(), QStringList{lisbon.id()});
    EXPECT_EQ(child<QLabel>("selectedCount")->text(), QStringLiteral("1 selected"));

    // Cancelling ends multi-select mode and brings the cards back in place of the rows.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(scope.entries().state().isMultiSelectMode());
    EXPECT_EQ(footer(), QStringLiteral("2 entries"));
    EXPECT_EQ(shownCards().size(), 2);
    EXPECT_NE(cardFor(porto.id()), nullptr);
}

TEST_F(EntryListPanelTest, DeleteIsDisabledWithNothingPicked)
{
    selectJournal();
    addEntry({QStringLiteral("Lisbon")});
    // The pinned filter hides the only entry, so "Select All" picks nothing.
    scope.entries().togglePinnedFilter();
    scope.entries().selectAll();
    ASSERT_TRUE(scope.entries().state().isMultiSelectMode());
    auto* remove = child<QAbstractButton>("deleteSelectedButton");
    EXPECT_TRUE(remove->isVisible());
    // With nothing picked the delete button stays visible but disabled, and the footer reads "0 of
    // 0 selected".
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(footer(), QStringLiteral("0 of 0 selected"));
    // Clicking the disabled button must not open the confirmation dialog.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(panel->findChild<QDialog*>(), nullptr);

    // Once the filter is off, Select All picks the entry and the button is enabled again.
    scope.entries().togglePinnedFilter();
    scope.entries().selectAll();
    EXPECT_TRUE(remove->isEnabled());
}

// The dialog title always uses "Entries" while its text chooses "entry" or "entries" by count; for
// one pick this gives "Delete 1 Entries?" over "Delete 1 selected entry?".
TEST_F(EntryListPanelTest, BulkDeleteAsksWithPluralTitleAndSingularTextAndDeletes)
{
    selectJournal();
    const JournalEntry lisbon = addEntry({QStringLiteral("Lisbon")});
    const JournalEntry porto = addEntry({QStringLiteral("Porto")});
    scope.entries().enterMultiSelectMode(lisbon.id());

    // Cancel closes the dialog and deletes nothing.
    QTest::mouseClick(child("deleteSelectedButton"), Qt::LeftButton);
    // The confirmation is looked up by the object name "bulkDeleteDialog" among the panel's
    // children.
    auto* dialog = panel->findChild<QDialog*>(QStringLiteral("bulkDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Delete 1 Entries?"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
              QStringLiteral("Delete 1 selected entry? This cannot be undone."));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // QTRY_COMPARE keeps running events until the dialog is gone from the panel's children, so a
    // closing that finishes later still passes.
    QTRY_COMPARE(panel->findChild<QDialog*>(), nullptr);
    EXPECT_EQ(scope.entries().state().entries().size(), 2);
    // Cancelling keeps the picks and stays in multi-select mode.
    EXPECT_TRUE(scope.entries().state().isMultiSelectMode());

    QTest::mouseClick(child("deleteSelectedButton"), Qt::LeftButton);
    dialog = panel->findChild<QDialog*>(QStringLiteral("bulkDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
    QTRY_COMPARE(panel->findChild<QDialog*>(), nullptr);

    const EntryListState& state = scope.entries().state();
    ASSERT_EQ(state.entries().size(), 1);
    EXPECT_EQ(state.entries().first().id(), porto.id());
    EXPECT_FALSE(state.isMultiSelectMode());
    // Deletion reaches storage too: the entry's key is gone from the entries box, and multi-select
    // mode has ended.
    EXPECT_FALSE(storage.entriesBox().contains(StoreKey(lisbon.id())));
    EXPECT_EQ(footer(), QStringLiteral("1 entry"));
    EXPECT_EQ(cardFor(lisbon.id()), nullptr);
}

TEST_F(EntryListPanelTest, BulkDeleteOfSeveralUsesThePluralInItsText)
{
    selectJournal();
    addEntry({QStringLiteral("Lisbon")});
    addEntry({QStringLiteral("Porto")});
    addEntry({QStringLiteral("Faro")});
    scope.entries().selectAll();
    QTest::mouseClick(child("deleteSelectedButton"), Qt::LeftButton);
    auto* dialog = panel->findChild<QDialog*>(QStringLiteral("bulkDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Delete 3 Entries?"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
              QStringLiteral("Delete 3 selected entries? This cannot be undone."));
    // Rejecting closes the dialog without deleting, so nothing is left open after the test.
    dialog->reject();
}

TEST_F(EntryListPanelTest, SortMenuListsTheFiveOrdersAndChoosingOneSorts)
{
    selectJournal();
    addEntry({QStringLiteral("banana")});
    addEntry({QStringLiteral("Zebra")});
    addEntry({QStringLiteral("apple")});
    // Each addEntry is a minute later than the last, so the default newest-first order lists them
    // in reverse order of adding.
    EXPECT_EQ(cardTitles(), (QStringList{"apple", "Zebra", "banana"}));  // newest first

    auto* sortButton = child<QAbstractButton>("sortButton");
    EXPECT_EQ(sortButton->text(), QStringLiteral("Newest"));
    QTest::mouseClick(sortButton, Qt::LeftButton);
    auto* menu = panel->findChild<QMenu*>(QStringLiteral("sortMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList labels;
    for (QAction* action : menu->actions())
        labels.append(action->text());
    EXPECT_EQ(labels, (QStringList{"Newest", "Oldest", "A-Z", "Z-A", "Modified"}));

    // Action 2 is "A-Z"; its order puts "Zebra" before "apple" and "banana", so uppercase letters
    // sort ahead of lowercase ones.
    menu->actions()[2]->trigger();
    menu->hide();
    EXPECT_EQ(scope.entries().state().sortOrder(), JournalSortOrder::titleAsc);
    EXPECT_EQ(sortButton->text(), QStringLiteral("A-Z"));
    EXPECT_EQ(cardTitles(), (QStringList{"Zebra", "apple", "banana"}));

    // "Oldest" can be triggered without reopening the menu; it lists entries in the order they
    // were added.
    menu->actions()[1]->trigger();
    EXPECT_EQ(scope.entries().state().sortOrder(), JournalSortOrder::dateAsc);
    EXPECT_EQ(cardTitles(), (QStringList{"banana", "Zebra", "apple"}));
}

// The number of card widgets must stay one per entry through a re-sort, the pinned filter turned
// on and off, and a new entry, so no card is duplicated along the way.
TEST_F(EntryListPanelTest, CardsAreReusedAcrossChanges)
{
    selectJournal();
    for (int i = 0; i < 30; ++i)
        addEntry({QStringLiteral("Entry %1").arg(i)});
    const QList<EntryCard*> before = panel->findChildren<EntryCard*>();
    ASSERT_EQ(before.size(), 30);
    scope.entries().setSortOrder(JournalSortOrder::titleDesc);
    scope.entries().togglePinnedFilter();
    scope.entries().togglePinnedFilter();
    addEntry({QStringLiteral("One more")});
    EXPECT_EQ(panel->findChildren<EntryCard*>().size(), 31);
    EXPECT_EQ(shownCards().size(), 31);
}

} // namespace
} // namespace penwick
