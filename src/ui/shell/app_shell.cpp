/*
 * Builds the main window content. An optional startup notice comes first, then an
 * AutoUpdateChecker wrapping a row with the journal panel, the entry panel and a main column. That
 * column holds the message bar, the tab bar and the stacked tab views. The stack follows the
 * SelectedTabNotifier, whose state is used directly as a stack index, so the order tabs are added
 * must match the tab numbering. Two shortcuts (Ctrl+N, Ctrl+F) act through the scope and the
 * editor and search tabs. The message bar follows the UserMessageNotifier, and a single-shot timer
 * dismisses each message.
 */
#include "ui/shell/app_shell.h"

#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/selected_tab_provider.h"
#include "providers/user_message_provider.h"
#include "ui/editor/editor_tab.h"
#include "ui/entries/entry_list_panel.h"
#include "ui/journals/journal_list_panel.h"
#include "ui/mindmap/mindmap_tab.h"
#include "ui/prompts/prompts_tab.h"
#include "ui/search/search_tab.h"
#include "ui/shell/auto_update_checker.h"
#include "ui/shell/placeholder_view.h"
#include "ui/kit/message_bar.h"
#include "ui/shell/tab_bar.h"
#include "ui/theme/divider.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace penwick {

AppShell::AppShell(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("appShell"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The notice is built only when there is one; dismissing it just hides the bar.
    if (!scope_.startupNotice().isEmpty()) {
        auto* notice = new MessageBar(QStringLiteral("StartupNotice"), this);
        notice->setMessage(scope_.startupNotice());
        connect(notice, &MessageBar::dismissed, notice, &QWidget::hide);
        layout->addWidget(notice);
    }
    // buildContent runs first and its widget is handed to the checker, which becomes the shell's
    // main child.
    layout->addWidget(new AutoUpdateChecker(scope_, buildContent(), this));

    addShortcut(Qt::Key_N, &AppShell::newEntry);
    addShortcut(Qt::Key_F, &AppShell::showSearch);

    connect(&scope_.selectedTab(), &NotifierBase::changed, this, &AppShell::showSelectedTab);
    // This initial call puts the stack on the current tab before any change arrives.
    showSelectedTab();
}

AppShell::~AppShell() = default;

QWidget* AppShell::buildContent()
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* journalPanel = new JournalListPanel(scope_);
    // Both side panels have fixed widths; the main column takes all the remaining width through
    // its stretch of 1.
    journalPanel->setFixedWidth(kJournalPanelWidth);
    row->addWidget(journalPanel);
    row->addWidget(new Divider(Qt::Vertical));
    auto* entryPanel = new EntryListPanel(scope_);
    entryPanel->setFixedWidth(kEntryPanelWidth);
    row->addWidget(entryPanel);
    row->addWidget(new Divider(Qt::Vertical));

    auto* mainColumn = new QWidget;
    auto* column = new QVBoxLayout(mainColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildMessageBar());
    column->addWidget(new TabBar(scope_.selectedTab()));
    column->addWidget(new Divider(Qt::Horizontal));
    // Tabs are added in the selected-tab order, since showSelectedTab uses the state as the index.
    tabViews_ = new QStackedWidget;
    tabViews_->setObjectName(QStringLiteral("tabViews"));
    // In tab order; each is built here once and lives as long as the shell.
    editor_ = new EditorTab(scope_);
    tabViews_->addWidget(editor_);
    // The search tab makes the search state holder, so every start rebuilds the search index
    // (in the background) before the first search needs it.
    searchTab_ = new SearchTab(scope_);
    tabViews_->addWidget(searchTab_);
    // The mindmap reads and lays out its graph only while it is the shown tab.
    tabViews_->addWidget(new MindmapTab(scope_));
    tabViews_->addWidget(new PromptsTab(scope_));
    tabViews_->addWidget(new PlaceholderView(scope_, QStringLiteral("Settings"), ColorRole::background));
    column->addWidget(tabViews_, 1);
    row->addWidget(mainColumn, 1);
    return content;
}

void AppShell::addShortcut(Qt::Key key, void (AppShell::*action)())
{
    // Qt::CTRL is Command on macOS, where Control (Qt::META there) works as well.
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | key)};
#ifdef Q_OS_MACOS
    keys.append(QKeySequence(Qt::META | key));
#endif
    for (const QKeySequence& sequence : keys) {
        auto* shortcut = new QShortcut(sequence, this);
        // The shortcut fires only while focus is in the shell or its children; auto-repeat lets a
        // held key fire it again.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

QWidget* AppShell::buildMessageBar()
{
    messageBar_ = new MessageBar(QStringLiteral("Message"));
    messageBar_->hide();
    UserMessageNotifier& messages = scope_.userMessages();
    connect(messageBar_, &MessageBar::dismissed, &messages, &UserMessageNotifier::dismiss);
    // A message stays kMessageTime after it was last given, then goes by itself.
    messageTimer_ = new QTimer(this);
    messageTimer_->setSingleShot(true);
    messageTimer_->setInterval(kMessageTime);
    connect(messageTimer_, &QTimer::timeout, &messages, &UserMessageNotifier::dismiss);
    connect(&messages, &NotifierBase::changed, this, &AppShell::showMessage);
    return messageBar_;
}

void AppShell::showMessage()
{
    // An empty state hides the bar and stops the timer, whether dismissed by the user or by the
    // timeout.
    const std::optional<QString>& message = scope_.userMessages().state();
    if (!message) {
        messageTimer_->stop();
        messageBar_->hide();
        return;
    }
    messageBar_->setMessage(*message);
    messageBar_->show();
    // start restarts a running timer, so each new message gets the full kMessageTime.
    messageTimer_->start();
}

void AppShell::newEntry()
{
    std::optional<JournalEntry> created;
    // created is set only if writeNewEntry returns inside attempt, so title editing begins only
    // for an entry that was made.
    scope_.userMessages().attempt(QStringLiteral("create an entry"),
                                  [&] { created = scope_.entryOpener().writeNewEntry(); });
    if (created)
        editor_->editTitle();
}

void AppShell::settleUnsavedEdits() { editor_->settleUnsavedEdits(); }

void AppShell::showSearch()
{
    // The tab is selected first so the stack shows it; focusQuery then switches to the search
    // sub-view and focuses the field.
    scope_.selectedTab().select(SelectedTabNotifier::kSearchTab);
    searchTab_->focusQuery();
}

// The notifier's state is used as the stack index without a range check.
void AppShell::showSelectedTab() { tabViews_->setCurrentIndex(scope_.selectedTab().state()); }

void AppShell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // focusTaken_ limits this to the first show, so later shows keep whatever focus the user left.
    if (focusTaken_)
        return;
    focusTaken_ = true;
    // Focus is taken only when no child already has it, which also puts focus inside the shell so
    // the widget-with-children shortcuts work from the start.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

} // namespace penwick
