/*
 * Tests the application shell built from the fixture's scope: the five tab buttons and their
 * stacked views, the Ctrl+N and Ctrl+F shortcuts, the message bar shown when a new entry cannot be
 * stored, the version label and the fixed panel layout. Most tests show a shell through
 * AppShellTest, act on it with clicks, key presses or provider calls, and then read back provider
 * state, storage and widget geometry. The position of each label in kTabLabels matches the index
 * used by SelectedTabNotifier and by the stacked views.
 */
#include "ui/shell/app_shell.h"

#include "core/error.h"
#include "core/theme/color_role.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/selected_tab_provider.h"
#include "providers/user_message_provider.h"
#include "shell_fixture.h"
#include "support/file_size_limit.h"
#include "ui/theme/current_theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace penwick {
namespace {

// Labels in tab index order, matched against each button's accessible name.
const QStringList kTabLabels{"Editor", "Search", "Mindmap", "Prompts", "Settings"};

class AppShellTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shell = std::make_unique<AppShell>(scope);
        showActive(*shell);
    }

    // Returns one button per label in kTabLabels order, or null for a label that no tabButton
    // carries. If two buttons carry the same label, the last one found wins.
    QList<QWidget*> tabButtons() const
    {
        QList<QWidget*> out;
        for (const QString& label : kTabLabels) {
            QWidget* found = nullptr;
            for (QWidget* button : shell->findChildren<QWidget*>(QStringLiteral("tabButton")))
                if (button->accessibleName() == label)
                    found = button;
            out.append(found);
        }
        return out;
    }

    QStackedWidget* tabViews() const { return shell->findChild<QStackedWidget*>(QStringLiteral("tabViews")); }

    // Sends Ctrl plus the key to whatever holds the focus, or to the shell if nothing does, so
    // shortcuts are tried the way a user would press them.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : shell.get();
        QTest::keyClick(target, key, Qt::ControlModifier);
    }

    // Creates a journal named Travel. The tests that call this expect creation to leave it
    // selected, and Ctrl+N then uses that selection.
    QString selectedJournal()
    {
        return scope.journals().createJournal(QStringLiteral("Travel"), std::nullopt, std::nullopt, std::nullopt).id();
    }

    std::unique_ptr<AppShell> shell;
};

using ShellStartTest = ShellFixture;

TEST_F(ShellStartTest, EveryStartRebuildsTheSearchIndexWithoutHoldingUpTheShell)
{
    // The entry is written straight into the store, so only a rebuild of the search index can make
    // it searchable.
    const JournalEntry entry = JournalEntry::create(QStringLiteral("j1"), QStringLiteral("Lighthouse keeper"), clock);
    storage.entriesBox().put(entry.id(), entry.toJson());
    AppShell shell(scope);
    // Right after construction the word's key is absent, which shows the rebuild runs after the
    // constructor returns; qWaitFor then sees the key appear.
    EXPECT_FALSE(storage.searchIndexBox().contains("w:lighthouse")) << "rebuilt while the shell was being built";
    EXPECT_TRUE(QTest::qWaitFor([this] { return storage.searchIndexBox().contains("w:lighthouse"); }));
}

TEST_F(AppShellTest, TabButtonsSwitchViewsThatAreBuiltOnceAndKeepTheirState)
{
    QStackedWidget* views = tabViews();
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(views->count(), 5);
    // A QPointer turns null if its view is deleted, which lets the test prove the views are never
    // rebuilt.
    QList<QPointer<QWidget>> built;
    for (int i = 0; i < views->count(); ++i)
        built.append(views->widget(i));
    EXPECT_EQ(scope.selectedTab().state(), 0);
    EXPECT_EQ(views->currentWidget(), built[0]);

    // Something typed into the editor's view must survive a trip to the other tabs.
    auto* draft = new QLineEdit(built[0]);
    draft->show();
    QTest::keyClicks(draft, QStringLiteral("half a thought"));

    const QList<QWidget*> buttons = tabButtons();
    // Visits every other tab and ends back on the editor. After each click, only the chosen button
    // has selected set and only its view is visible.
    for (int tab : {1, 2, 3, 4, 0}) {
        ASSERT_NE(buttons[tab], nullptr) << kTabLabels[tab].toStdString();
        QTest::mouseClick(buttons[tab], Qt::LeftButton);
        EXPECT_EQ(scope.selectedTab().state(), tab);
        EXPECT_EQ(views->currentWidget(), built[tab]);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(buttons[i]->property("selected").toBool(), i == tab) << kTabLabels[i].toStdString();
            EXPECT_EQ(built[i]->isVisible(), i == tab);
        }
    }
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(built[i].isNull());
        EXPECT_EQ(views->widget(i), built[i]);
    }
    EXPECT_EQ(draft->text(), "half a thought");
}

TEST_F(AppShellTest, ShowsTheTabOtherViewsSelect)
{
    // Selecting through the provider rather than the button must still switch the stack to index 3
    // and mark that tab's button.
    scope.selectedTab().select(SelectedTabNotifier::kPromptsTab);
    EXPECT_EQ(tabViews()->currentIndex(), 3);
    EXPECT_TRUE(tabButtons()[3]->property("selected").toBool());
}

TEST_F(AppShellTest, SelectingATabThatDoesNotExistChangesNothing)
{
    for (int tab : {-1, 5}) {
        // Indices -1 and 5 lie outside 0 to 4, so select throws Error and the editor tab stays
        // selected.
        EXPECT_THROW(scope.selectedTab().select(tab), Error) << tab;
        EXPECT_EQ(scope.selectedTab().state(), 0);
    }
}

TEST_F(AppShellTest, TakesTheFocusWhenShownSoTheShortcutsWork)
{
    // The focus may sit on the shell itself or on any widget inside it.
    EXPECT_TRUE(QApplication::focusWidget() == shell.get() || shell->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(AppShellTest, CtrlNWithoutASelectedJournalDoesNothing)
{
    // The mindmap tab is chosen so the test can see that Ctrl+N did not switch to the editor.
    scope.selectedTab().select(SelectedTabNotifier::kMindmapTab);
    press(Qt::Key_N);
    EXPECT_TRUE(scope.entries().state().entries().isEmpty());
    EXPECT_EQ(storage.entriesBox().keys().size(), 0);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kMindmapTab);
}

TEST_F(AppShellTest, CtrlNCreatesAnUntitledEntryInTheSelectedJournalAndShowsTheEditor)
{
    const QString journalId = selectedJournal();
    scope.selectedTab().select(SelectedTabNotifier::kSearchTab);

    press(Qt::Key_N);
    const EntryListState& state = scope.entries().state();
    ASSERT_EQ(state.entries().size(), 1);
    // A new entry gets the title Untitled Entry, is stored at once and becomes selected, and the
    // editor tab is shown whatever tab was active.
    EXPECT_EQ(state.entries()[0].title(), "Untitled Entry");
    EXPECT_EQ(state.entries()[0].journalId(), journalId);
    EXPECT_EQ(state.selectedEntryId(), state.entries()[0].id());
    EXPECT_TRUE(storage.entriesBox().contains(state.entries()[0].id()));
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(tabViews()->currentIndex(), 0);

    // Pressed again (or held), it makes another, which becomes the selected one.
    press(Qt::Key_N);
    ASSERT_EQ(scope.entries().state().entries().size(), 2);
    // The newer entry is listed first and is the selected one.
    EXPECT_EQ(scope.entries().state().selectedEntryId(), scope.entries().state().entries()[0].id());
}

TEST_F(AppShellTest, CtrlNPutsTheCaretInTheNewTitleSoTypingNamesTheEntry)
{
    selectedJournal();
    // Tab and Return each move on from the title to the text.
    for (const Qt::Key next : {Qt::Key_Tab, Qt::Key_Return}) {
        press(Qt::Key_N);
        auto* title = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->objectName(), "entryTitle");
        // The placeholder title is selected, so typing replaces it.
        EXPECT_EQ(title->selectedText(), "Untitled Entry");

        QTest::keyClicks(title, QStringLiteral("Harbour"));
        EXPECT_EQ(title->text(), "Harbour");
        // Tab or Return passes the focus to the rich text view, where typing goes into the entry
        // body.
        QTest::keyClick(title, next);
        QWidget* text = QApplication::focusWidget();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->objectName(), "richTextView");
        QTest::keyClicks(text, QStringLiteral("Calm water"));
        EXPECT_EQ(qobject_cast<QTextEdit*>(text)->toPlainText(), "Calm water");
    }
}

TEST_F(AppShellTest, CtrlNIgnoresASelectionThatNamesNoListedJournal)
{
    const QString journalId = selectedJournal();
    scope.journals().deleteJournal(journalId);
    scope.journals().selectJournal(journalId);  // a stale id, as a late click might leave
    // With a selected id that names no journal, Ctrl+N stores nothing.
    press(Qt::Key_N);
    EXPECT_EQ(storage.entriesBox().keys().size(), 0);
}

TEST_F(AppShellTest, ANewEntryThatCannotBeStoredIsToldInTheMessageBarUntilDismissed)
{
    selectedJournal();
    scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
    auto* bar = shell->findChild<QWidget*>(QStringLiteral("messageBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    {
        // Caps the process file size at the entries store's current write position, so writing a
        // new entry fails. The limit ends with this block.
        FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
        press(Qt::Key_N);
    }
    // The failed entry is not stored, but the editor tab is still shown and the bar explains the
    // failure.
    EXPECT_EQ(storage.entriesBox().keys().size(), 0);
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
    ASSERT_TRUE(bar->isVisible());
    const QString message = shell->findChild<QLabel*>(QStringLiteral("messageText"))->text();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Could not create an entry: "))) << message.toStdString();
    // The message starts with a fixed prefix and then carries the failure text, which contains the
    // word entries.
    EXPECT_TRUE(message.contains(QStringLiteral("entries"))) << message.toStdString();

    // Dismissing hides the bar and clears the user message provider's state.
    shell->findChild<QAbstractButton*>(QStringLiteral("dismissMessage"))->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(scope.userMessages().state());
}

TEST_F(AppShellTest, CtrlFLandsInTheQueryFieldWithItsTextSelectedFromAnyTab)
{
    scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
    auto* query = shell->findChild<QLineEdit*>(QStringLiteral("queryEdit"));
    ASSERT_NE(query, nullptr);
    QTest::keyClicks(query, QStringLiteral("harbour"));
    // The text is deselected so that each Ctrl+F has to select it again.
    query->deselect();
    // Covers the other tabs and then the search tab itself. From any of them, Ctrl+F shows the
    // search tab, focuses the query and selects all of its text.
    for (int tab : {0, 2, 4, 1}) {
        scope.selectedTab().select(tab);
        press(Qt::Key_F);
        EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kSearchTab) << tab;
        EXPECT_EQ(tabViews()->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), query) << tab;
        EXPECT_EQ(query->selectedText(), QStringLiteral("harbour")) << tab;
        query->deselect();
    }

    // From the calendar sub-view it comes back to the search view.
    QTest::mouseClick(shell->findChild<QAbstractButton*>(QStringLiteral("subViewCalendar")), Qt::LeftButton);
    // The calendar sub-view hides the query field; Ctrl+F brings the search view back with the
    // text still selected.
    EXPECT_FALSE(query->isVisible());
    press(Qt::Key_F);
    EXPECT_TRUE(query->isVisible());
    EXPECT_EQ(query->selectedText(), QStringLiteral("harbour"));
}

TEST_F(AppShellTest, VersionLabelShowsInEveryTabInMutedText)
{
    auto* version = shell->findChild<QLabel*>(QStringLiteral("versionLabel"));
    ASSERT_NE(version, nullptr);
    // The label keeps the same text and stays visible on every tab index below kTabCount.
    for (int tab = 0; tab < SelectedTabNotifier::kTabCount; ++tab) {
        scope.selectedTab().select(tab);
        EXPECT_EQ(version->text(), "v1.0.2");
        EXPECT_TRUE(version->isVisible()) << tab;
    }
    // The label is drawn at 10 px in the theme's muted text colour.
    EXPECT_EQ(version->font().pixelSize(), 10);
    EXPECT_EQ(version->palette().color(QPalette::WindowText), CurrentTheme::color(ColorRole::textMuted));
    // 12 px from the right edge of the window.
    EXPECT_EQ(shell->width() - version->mapTo(shell.get(), QPoint(version->width(), 0)).x(), 12);
}

TEST_F(AppShellTest, LaysOutPanelsDividersAndTabBar)
{
    auto* journals = shell->findChild<QWidget*>(QStringLiteral("journalListPanel"));
    auto* entries = shell->findChild<QWidget*>(QStringLiteral("entryListPanel"));
    ASSERT_TRUE(journals && entries);
    auto* tabBar = shell->findChild<QWidget*>(QStringLiteral("tabBar"));
    ASSERT_NE(tabBar, nullptr);
    // Maps a widget's rectangle into shell coordinates, so nested widgets are compared by their
    // place in the window.
    const auto at = [this](QWidget* w) { return QRect(w->mapTo(shell.get(), QPoint(0, 0)), w->size()); };

    // In the 1200 by 800 shell, the journal panel is 280 wide and a 1 px divider follows. The
    // entry panel is 300 wide, and a second divider at 581 leaves the tab area running from 582 to
    // the right edge.
    EXPECT_EQ(at(journals), QRect(0, 0, 280, 800));
    EXPECT_EQ(at(entries), QRect(281, 0, 300, 800));  // after a 1 px divider
    EXPECT_EQ(at(tabBar), QRect(582, 0, 1200 - 582, 40));
    // The tab bar is 40 high, and the views begin at 41.
    EXPECT_EQ(at(tabViews()), QRect(582, 41, 1200 - 582, 800 - 41));  // under a 1 px divider
    EXPECT_EQ(tabButtons()[0]->x(), 0);
    // The tab buttons start at the left edge and do not overlap.
    EXPECT_LT(tabButtons()[0]->geometry().right(), tabButtons()[1]->x());
    // At the default width every tab and the version fit side by side.
    auto* version = shell->findChild<QLabel*>(QStringLiteral("versionLabel"));
    EXPECT_LT(tabButtons()[4]->geometry().right(), version->x());
    // The tab bar never holds the window wider than its smallest width of 900 allows.
    EXPECT_LE(shell->minimumSizeHint().width(), 840);
}

TEST_F(AppShellTest, DeletingTheJournalOfTheOpenEntryEmptiesTheListAndTheEditor)
{
    const QString journalId = selectedJournal();
    // The journal's entries are loaded, so the entry made by Ctrl+N shows in the list and opens in
    // the editor.
    scope.entries().loadEntries(journalId);
    press(Qt::Key_N);
    const QString entryId = *scope.entries().state().selectedEntryId();
    auto* loadedEditor = shell->findChild<QWidget*>(QStringLiteral("loadedEditor"));
    ASSERT_TRUE(loadedEditor && loadedEditor->isVisible());

    // Deleting the journal also deletes its entries from storage and replaces the loaded editor
    // with the empty one and its hint.
    scope.journals().deleteJournal(journalId);
    EXPECT_FALSE(loadedEditor->isVisible());
    EXPECT_TRUE(shell->findChild<QWidget*>(QStringLiteral("emptyEditor"))->isVisible());
    EXPECT_TRUE(shell->findChild<QWidget*>(QStringLiteral("selectJournalHint"))->isVisible());
    EXPECT_TRUE(scope.entries().state().entries().isEmpty());
    EXPECT_FALSE(storage.entriesBox().contains(entryId));
}

// The shortcuts belong to the shell: with the focus in another part of the window they stay
// quiet.
TEST_F(ShellFixture, ShortcutsAreInactiveWhileTheFocusIsOutsideTheShell)
{
    // The shell sits beside a line edit in a window of its own, with the focus on that line edit.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QLineEdit(&window);
    layout->addWidget(outside);
    layout->addWidget(new AppShell(scope, &window));
    showActive(window);
    outside->setFocus();
    QTest::keyClick(outside, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F typed outside the shell leaves the editor tab selected.
    EXPECT_EQ(scope.selectedTab().state(), SelectedTabNotifier::kEditorTab);
}

} // namespace
} // namespace penwick
