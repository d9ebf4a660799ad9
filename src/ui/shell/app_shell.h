#pragma once
// AppShell: the main view of the window: the journal list and the entry list on the left, and
// on the right the tab bar over the selected one of five tab views. It also owns the global
// shortcuts for a new entry and for search.

#include <QWidget>

#include <chrono>

class QStackedWidget;
class QTimer;

namespace penwick {

class AppScope;
class EditorTab;
class MessageBar;
class SearchTab;

// Contract: builds every part once, in the constructor, and keeps it for its lifetime: the
// five tab views live in one stack and switching tabs only changes which one is shown, so each
// keeps its state. The shown view follows the selected tab of the scope, whoever changes it.
//
// Shortcuts, active while the focus is inside the shell (the shell takes the focus when it is
// first shown), repeating while held: Ctrl+N (Command+N or Control+N on macOS) starts a new
// entry in the selected journal, opens it through the scope's EntryOpener and puts the caret in
// its title (all of it selected, so typing replaces it), and does nothing when no listed journal
// is selected; Ctrl+F (Command+F or Control+F on macOS) shows the search tab and puts the caret
// in its query field with the text selected.
//
// Over the tab bar, a message bar shows the scope's user message (a failure of something the
// user asked for) for kMessageTime, or until dismissed.
//
// What start-up had to tell the user (the scope's startup notice: a damaged store, entries
// gathered into "Recovered entries") shows once, in a message bar across the top named
// "startupNoticeBar", until the user dismisses it; there is no bar when there is nothing to tell.
//
// The whole content sits inside the start-up checker, which runs the update and backup checks
// and shows the content unchanged.
class AppShell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kJournalPanelWidth = 280;
    static constexpr int kEntryPanelWidth = 300;
    static constexpr int kTabBarHeight = 40;
    static constexpr std::chrono::milliseconds kMessageTime{4000};

    explicit AppShell(AppScope& scope, QWidget* parent = nullptr);
    ~AppShell() override;

    // The editor's unsaved edits are saved, or the user decides what becomes of them.
    void settleUnsavedEdits();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class AutoUpdateChecker;
    class TabBar;
    class TabButton;

    QWidget* buildContent();
    QWidget* buildMessageBar();
    void showMessage();
    void addShortcut(Qt::Key key, void (AppShell::*action)());
    void newEntry();
    void showSearch();
    void showSelectedTab();

    AppScope& scope_;
    QStackedWidget* tabViews_ = nullptr;
    EditorTab* editor_ = nullptr;
    SearchTab* searchTab_ = nullptr;
    MessageBar* messageBar_ = nullptr;
    QTimer* messageTimer_ = nullptr;
    bool focusTaken_ = false;
};

} // namespace penwick
