/*
 * Drives the journal list panel the way a user does, through the fixture's helpers, and checks
 * both the widgets and the stores behind them. Creating, editing and deleting go through the
 * dialogs the panel opens, and their results show in the journal provider's state, in the journals
 * and entries boxes, and in the cards. Cards are found by title, so titles stay unique within each
 * test. The newest journal leads the list unless a favourite outranks it. Tapping a card selects
 * its journal, and the selected journal decides which entries the entry provider holds.
 */
#include "ui/journals/journal_list_panel.h"

#include "core/theme/color_role.h"
#include "journals_fixture.h"
#include "ui/journals/color_swatch.h"
#include "ui/journals/delete_journal_dialog.h"
#include "ui/journals/streak_widget.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QLabel>
#include <QLineEdit>

namespace penwick {
namespace {

using JournalListPanelTest = JournalsFixture;

TEST_F(JournalListPanelTest, WithoutJournalsShowsTheEmptyStateAndStillTheStreakAtTheFoot)
{
    showPanel();
    auto* text = panel->findChild<QLabel*>(QStringLiteral("emptyText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "No journals yet");
    auto* create = panel->findChild<QPushButton*>(QStringLiteral("createFirstJournal"));
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isVisible());
    EXPECT_EQ(create->text(), "Create your first journal");
    EXPECT_TRUE(panel->cards().isEmpty());

    StreakWidget* streak = panel->streakView();
    ASSERT_TRUE(streak->isVisible());
    EXPECT_EQ(streak->findChild<QLabel*>(QStringLiteral("streakCount"))->text(), "0");
    EXPECT_EQ(streak->findChild<QLabel*>(QStringLiteral("streakCaption"))->text(), "day streak");
    // The streak sits below the empty text: its top is compared with the text's bottom edge,
    // mapped into the panel's coordinates.
    EXPECT_GE(streak->geometry().top(), text->mapTo(panel.get(), QPoint(0, text->height())).y());

    // The empty state's button opens the dialog in create mode.
    QTest::mouseClick(create, Qt::LeftButton);
    // The click opens the dialog synchronously, so the panel already reports it here.
    ASSERT_NE(panel->openJournalDialog(), nullptr);
    EXPECT_FALSE(panel->openJournalDialog()->isEditMode());
    EXPECT_EQ(panel->openJournalDialog()->saveButton()->text(), "Create");
}

TEST_F(JournalListPanelTest, CreateWithABlankTitleDoesNothingAndKeepsTheDialogOpen)
{
    showPanel();
    CreateJournalDialog* dialog = openNewJournalDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->titleField()->hasFocus());

    // The title is spaces only. The expected result shows that the title is trimmed before it is
    // checked, so both the button and Return must refuse it.
    QTest::keyClicks(dialog->titleField(), QStringLiteral("   "));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QTest::keyClick(dialog->titleField(), Qt::Key_Return);
    // Events are flushed so that any queued close or save would already have run before the
    // checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(panel->openJournalDialog(), dialog);
    EXPECT_TRUE(scope.journals().state().journals().isEmpty());
    // Neither the in-memory list nor the journals box gains a record.
    EXPECT_EQ(storage.journalsBox().length(), 0);
}

// Creating lands the user in the new journal: it is first, highlighted, and the entry list
// shows its (empty) entries instead of those of the journal shown before.
TEST_F(JournalListPanelTest, CreatingSelectsTheNewJournalAndLoadsItsEntries)
{
    const Journal home = scope.journals().createJournal(QStringLiteral("Home"), std::nullopt, std::nullopt, std::nullopt);
    // Loading Home's entries before the panel shows makes the entry list hold Groceries. Each
    // round can then check that creating a journal replaces that list with the new journal's empty
    // one.
    scope.entries().loadEntries(home.id());
    scope.entries().createEntry(home.id(), QStringLiteral("Groceries"));
    showPanel();

    struct Case {
        const char* title;
        std::optional<QString> swatch;
    };
    // There are two rounds: a padded title with no colour, then a plain title with a swatch
    // chosen. Both rounds also type a blank description.
    for (const Case& c : {Case{"  Travel  ", std::nullopt}, Case{"Garden", QStringLiteral("E74C3C")}}) {
        SCOPED_TRACE(c.title);
        // Each round starts with Home's single entry loaded; the tap back to Home at the end of
        // the previous round restores it.
        ASSERT_EQ(scope.entries().state().entries().size(), 1);
        CreateJournalDialog* dialog = openNewJournalDialog();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->titleField(), QString::fromUtf8(c.title));
        // A description of only spaces ends up as no description at all, as checked below.
        QTest::keyClicks(dialog->descriptionField(), QStringLiteral("  "));
        if (c.swatch)
            QTest::mouseClick(dialog->swatch(*c.swatch), Qt::LeftButton);
        QTest::keyClick(dialog->titleField(), Qt::Key_Return);

        EXPECT_FALSE(dialog->isVisible());
        const JournalListState& state = scope.journals().state();
        // The newest journal comes first, so the one just created is at the front.
        const Journal& created = state.journals().first();
        EXPECT_EQ(created.title(), QString::fromUtf8(c.title).trimmed());
        EXPECT_EQ(created.description(), std::nullopt);
        EXPECT_EQ(created.color(), c.swatch);
        EXPECT_EQ(state.selectedJournalId(), created.id());
        EXPECT_TRUE(scope.entries().state().entries().isEmpty());

        JournalCard* shown = panel->cards().first();
        EXPECT_EQ(shown->journal().id(), created.id());
        EXPECT_TRUE(shown->isSelected());
        // With no colour chosen, the bar takes the theme's accent colour. A chosen swatch's hex
        // code needs a '#' prefix to compare as a QColor.
        EXPECT_EQ(shown->barColor(), c.swatch ? QColor(QStringLiteral("#E74C3C"))
                                              : CurrentTheme::color(ColorRole::accent));
        EXPECT_EQ(panel->cards().last()->journal().title(), "Home");
        EXPECT_FALSE(panel->cards().last()->isSelected());

        // Back to the first journal for the next round.
        tap(card(QStringLiteral("Home")));
        EXPECT_EQ(scope.journals().state().selectedJournalId(), home.id());
    }
}

TEST_F(JournalListPanelTest, ColourSwatchesComeInOrderAndTheLastChosenWins)
{
    showPanel();
    CreateJournalDialog* dialog = openNewJournalDialog();
    ASSERT_NE(dialog, nullptr);
    // The swatches, in the order findChildren returns them, must match this list exactly.
    const QStringList expected{"D4A56A", "E74C3C", "E67E22", "F1C40F", "2ECC71",
                               "1ABC9C", "3498DB", "9B59B6", "E91E63", "607D8B"};
    QStringList shown;
    for (auto* swatch : dialog->findChildren<ColorSwatch*>())
        shown.append(swatch->color());
    EXPECT_EQ(shown, expected);
    // Nothing is chosen until a swatch is clicked.
    EXPECT_EQ(dialog->chosenColor(), std::nullopt);

    QTest::mouseClick(dialog->swatch(QStringLiteral("3498DB")), Qt::LeftButton);
    QTest::mouseClick(dialog->swatch(QStringLiteral("607D8B")), Qt::LeftButton);
    // Clicking the chosen swatch again keeps it chosen, and the earlier choice stays dropped.
    QTest::mouseClick(dialog->swatch(QStringLiteral("607D8B")), Qt::LeftButton);  // no way to un-choose
    EXPECT_EQ(dialog->chosenColor(), "607D8B");
    EXPECT_FALSE(dialog->swatch(QStringLiteral("3498DB"))->isChosen());
    EXPECT_TRUE(dialog->swatch(QStringLiteral("607D8B"))->isChosen());

    // Cancel stores nothing.
    QTest::keyClicks(dialog->titleField(), QStringLiteral("Never made"));
    // Cancel stores nothing, even with a title typed.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(scope.journals().state().journals().isEmpty());
}

TEST_F(JournalListPanelTest, EditingWithTheDescriptionClearedKeepsTheOldDescription)
{
    // Other is created first, so the newer Work is listed ahead of it.
    scope.journals().createJournal(QStringLiteral("Other"), std::nullopt, std::nullopt, std::nullopt);
    scope.journals().createJournal(QStringLiteral("Work"), QStringLiteral("Meetings and notes"),
                                   QStringLiteral("3498DB"), std::nullopt);
    showPanel();
    ASSERT_EQ(shownTitles(), QStringList({"Work", "Other"}));

    pickFromMenu(card(QStringLiteral("Work")), QStringLiteral("Edit"));
    CreateJournalDialog* dialog = panel->openJournalDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isEditMode());
    EXPECT_EQ(dialog->saveButton()->text(), "Save");
    EXPECT_EQ(dialog->titleField()->text(), "Work");
    EXPECT_EQ(dialog->descriptionField()->toPlainText(), "Meetings and notes");
    EXPECT_TRUE(dialog->swatch(QStringLiteral("3498DB"))->isChosen());

    dialog->titleField()->clear();
    QTest::keyClicks(dialog->titleField(), QStringLiteral("Office"));
    dialog->descriptionField()->clear();
    // The title changes to Office, but the cleared description leaves the old description in
    // place, as the provider state and the stored record both show.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(shownTitles(), QStringList({"Office", "Other"}));  // the position is kept
    const Journal edited = scope.journals().state().journals().first();
    EXPECT_EQ(edited.description(), "Meetings and notes");
    EXPECT_EQ(edited.color(), "3498DB");
    // Reading the box back checks the record on disk, not only the provider's copy in memory.
    const Journal stored = Journal::fromJson(storage.journalsBox().get(edited.id()).toMap());
    EXPECT_EQ(stored.title(), "Office");
    EXPECT_EQ(stored.description(), "Meetings and notes");
}

TEST_F(JournalListPanelTest, TheMenuTogglesTheFavouriteMarkAndTheFavouriteLeadsTheList)
{
    scope.journals().createJournal(QStringLiteral("Reading"), std::nullopt, std::nullopt, std::nullopt);
    scope.journals().createJournal(QStringLiteral("Work"), std::nullopt, std::nullopt, std::nullopt);
    clock.advanceMicroseconds(1000);
    showPanel();
    ASSERT_EQ(shownTitles(), QStringList({"Work", "Reading"}));
    EXPECT_EQ(menuLabels(card(QStringLiteral("Reading"))), QStringList({"Favorite", "Edit", "Delete"}));

    // Favouriting moves Reading ahead of the newer Work.
    pickFromMenu(card(QStringLiteral("Reading")), QStringLiteral("Favorite"));
    EXPECT_EQ(shownTitles(), QStringList({"Reading", "Work"}));
    EXPECT_EQ(card(QStringLiteral("Reading"))->marks(), QList<char16_t>{MaterialIcons::star});
    EXPECT_EQ(menuLabels(card(QStringLiteral("Reading"))), QStringList({"Unfavorite", "Edit", "Delete"}));

    // Unfavouriting clears both the card's mark and the stored flag.
    pickFromMenu(card(QStringLiteral("Reading")), QStringLiteral("Unfavorite"));
    EXPECT_TRUE(card(QStringLiteral("Reading"))->marks().isEmpty());
    EXPECT_FALSE(scope.journals().state().journals().first().isFavorite());
}

// A re-render shows the journals in the cards already made; a card past the list hides, and
// an action of a card that now shows another journal acts on that journal.
TEST_F(JournalListPanelTest, CardsAreReusedAcrossChanges)
{
    const Journal a = scope.journals().createJournal(QStringLiteral("A"), std::nullopt, std::nullopt, std::nullopt);
    // The clock moves on between the two creations, so B is strictly newer and leads.
    clock.advanceMicroseconds(1000);
    scope.journals().createJournal(QStringLiteral("B"), std::nullopt, std::nullopt, std::nullopt);
    showPanel();
    // The card widgets are kept from before any change, and later checks compare pointers, not
    // titles.
    const QList<JournalCard*> before = panel->cards();
    ASSERT_EQ(shownTitles(), QStringList({"B", "A"}));

    tap(card(QStringLiteral("A")));
    // The favourite is toggled through the provider, not the UI, so the re-render comes from the
    // state change alone.
    scope.journals().toggleFavorite(a.id());
    EXPECT_EQ(shownTitles(), QStringList({"A", "B"}));
    // The same card widgets stay in the same order. The first card now shows A, and the highlight
    // follows the journal, not the widget.
    EXPECT_EQ(panel->cards(), before);
    EXPECT_TRUE(before[0]->isSelected());
    EXPECT_FALSE(before[1]->isSelected());

    // before[1] now shows B, so its Delete acts on B even though that card first showed A.
    pickFromMenu(before[1], QStringLiteral("Delete"));
    ASSERT_NE(panel->openDeleteDialog(), nullptr);
    QTest::mouseClick(panel->openDeleteDialog()->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(shownTitles(), QStringList({"A"}));
    EXPECT_TRUE(before[1]->isHidden());
    // The hidden card stays a child of the panel, so two cards exist although only one shows.
    EXPECT_EQ(panel->findChildren<JournalCard*>().size(), 2);
}

TEST_F(JournalListPanelTest, TappingACardSelectsItsJournalAndLoadsItsEntries)
{
    const Journal a = scope.journals().createJournal(QStringLiteral("A"), std::nullopt, std::nullopt, std::nullopt);
    const Journal b = scope.journals().createJournal(QStringLiteral("B"), std::nullopt, std::nullopt, std::nullopt);
    // Only A has an entry, so tapping B must leave the entry list empty.
    scope.entries().createEntry(a.id(), QStringLiteral("In A"));
    showPanel();

    tap(card(QStringLiteral("A")));
    EXPECT_EQ(scope.journals().state().selectedJournalId(), a.id());
    ASSERT_EQ(scope.entries().state().entries().size(), 1);
    EXPECT_EQ(scope.entries().state().entries().first().title(), "In A");
    EXPECT_TRUE(card(QStringLiteral("A"))->isSelected());
    EXPECT_FALSE(card(QStringLiteral("B"))->isSelected());

    tap(card(QStringLiteral("B")));
    EXPECT_EQ(scope.journals().state().selectedJournalId(), b.id());
    EXPECT_TRUE(scope.entries().state().entries().isEmpty());
}

TEST_F(JournalListPanelTest, DeletingTheSelectedJournalAsksFirstAndLeavesNoJournalHighlighted)
{
    const Journal keep = scope.journals().createJournal(QStringLiteral("Keep"), std::nullopt, std::nullopt, std::nullopt);
    // The quotes in this title show that the message wraps the title in quotes exactly as it is.
    const Journal gone =
        scope.journals().createJournal(QStringLiteral("Old \"notes\""), std::nullopt, std::nullopt, std::nullopt);
    scope.entries().createEntry(gone.id(), QStringLiteral("Doomed"));
    showPanel();
    // The journal is selected first, so the test checks that deleting the selected journal clears
    // the selection.
    tap(card(gone.title()));
    ASSERT_TRUE(card(gone.title())->isSelected());

    // Cancel first: nothing happens.
    pickFromMenu(card(gone.title()), QStringLiteral("Delete"));
    DeleteJournalDialog* dialog = panel->openDeleteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->heading()->text(), "Delete Journal?");
    EXPECT_EQ(dialog->message()->text(),
              "This will permanently delete \"Old \"notes\"\" and all its entries. This cannot be undone.");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog->deleteButton()->text(), "Delete");
    // Cancel closes the dialog and keeps both journals.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(scope.journals().state().journals().size(), 2);

    pickFromMenu(card(gone.title()), QStringLiteral("Delete"));
    dialog = panel->openDeleteDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(shownTitles(), QStringList({"Keep"}));
    EXPECT_FALSE(card(QStringLiteral("Keep"))->isSelected());
    EXPECT_EQ(scope.journals().state().selectedJournalId(), std::nullopt);
    EXPECT_EQ(storage.journalsBox().length(), 1);
    // Deleting removes the journal's entries from storage as well as the journal.
    EXPECT_EQ(storage.entriesBox().length(), 0);
}

TEST_F(JournalListPanelTest, DeletingTheLastJournalShowsTheEmptyState)
{
    const Journal only = scope.journals().createJournal(QStringLiteral("Only"), std::nullopt, std::nullopt, std::nullopt);
    showPanel();
    pickFromMenu(card(QStringLiteral("Only")), QStringLiteral("Delete"));
    ASSERT_NE(panel->openDeleteDialog(), nullptr);
    QTest::mouseClick(panel->openDeleteDialog()->deleteButton(), Qt::LeftButton);
    // Removing the only journal leaves no card and brings back the empty text.
    EXPECT_TRUE(panel->cards().isEmpty());
    EXPECT_TRUE(panel->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
}

TEST_F(JournalListPanelTest, MarksComeFromTheStoredRecords)
{
    // The records are written straight into the box with their flags set, and loadJournals then
    // reads them. The marks therefore come from the stored fields alone.
    storeJournal(QStringLiteral("a0000000-0000-4000-8000-000000000001"), QStringLiteral("Archived"), true, false, false);
    storeJournal(QStringLiteral("a0000000-0000-4000-8000-000000000002"), QStringLiteral("Locked"), false, true, false);
    storeJournal(QStringLiteral("a0000000-0000-4000-8000-000000000003"), QStringLiteral("Everything"), true, true, true);
    storeJournal(QStringLiteral("a0000000-0000-4000-8000-000000000004"), QStringLiteral("Plain"), false, false, false);
    scope.journals().loadJournals();
    showPanel();

    // The marks appear as star, archive, lock, keeping that order whichever flags are set.
    const QList<std::pair<const char*, QList<char16_t>>> expected{
        {"Archived", {MaterialIcons::archive}},
        {"Locked", {MaterialIcons::lock}},
        {"Everything", {MaterialIcons::star, MaterialIcons::archive, MaterialIcons::lock}},
        {"Plain", {}},
    };
    for (const auto& [title, marks] : expected) {
        JournalCard* shown = card(QString::fromUtf8(title));
        ASSERT_NE(shown, nullptr) << title;
        EXPECT_EQ(shown->marks(), marks) << title;
        // Every stored record has the same colour, so each bar shows it with a '#' prefix.
        EXPECT_EQ(shown->barColor(), QColor(QStringLiteral("#1ABC9C"))) << title;
    }
    // All the records share one creation time, so Everything leads because of its favourite flag.
    EXPECT_EQ(shownTitles().first(), "Everything");  // the favourite leads
}

} // namespace
} // namespace penwick
