/*
 * Shows the entry list's selected entry on one of three stacked pages: the empty view with today's
 * prompt, a spinner, or the loaded editor. render picks the page and calls loadEntry, which builds
 * a RichTextController from the stored content and binds it to the view, toolbar and metadata bar.
 * draft_ holds the open entry's id, dirty flag and last save failure. saveNow writes through
 * draft_ on each dirty tick, on Ctrl+S and at quit; settleUnsavedEdits keeps a failed save's text
 * until the user retries, copies or discards it. busy_ and renderPending_ defer changes that
 * arrive mid-render or mid-save.
 */
#include "ui/editor/editor_tab.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/platform/plugin_registry.h"
#include "core/richtext/entry_content.h"
#include "core/richtext/rich_text_controller.h"
#include "models/entry.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "providers/user_message_provider.h"
#include "services/writing_prompts.h"
#include "ui/editor/editor_status_bar.h"
#include "ui/editor/editor_toolbar.h"
#include "ui/editor/empty_editor_view.h"
#include "ui/editor/inspire_me_dialog.h"
#include "ui/editor/rich_text_view.h"
#include "ui/editor/suggestion_strip.h"
#include "ui/editor/unsaved_edits_dialog.h"
#include "ui/kit/message_bar.h"
#include "ui/metadata/entry_metadata_bar.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/progress_spinner.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace penwick {

using editor::EditorStatusBar;
using editor::EmptyEditorView;
using editor::InspireMeDialog;
using editor::RichTextView;
using editor::SuggestionStrip;
using editor::UnsavedEditsDialog;

namespace {

// The minimum width given to the metadata bar, the suggestion strip and the status bar.
constexpr int kNarrowestRow = 240;
constexpr int kSpinnerDiameter = 36;

constexpr qreal kParagraphPointSize = 15;
constexpr qreal kTitlePointSize = 22;
constexpr int kSidePadding = 24;

// The entry's title as the user reads it in messages.
QString titleShown(const QLineEdit& title)
{
    const QString trimmed = title.text().trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Untitled Entry") : trimmed;
}

// What the message bar says about the entry titled entryTitle whose save failed for reason.
QString saveFailureMessage(const QString& entryTitle, const QString& reason)
{
    return QStringLiteral("\"%1\" is not saved. %2 Penwick keeps your text here and tries again every few seconds.")
        .arg(entryTitle, reason);
}

// Marks the tab busy for the life of the guard; says whether it was the outermost.
class BusyGuard {
public:
    // outermost_ is true only when no guard was active; nested guards leave busy_ set, so only the
    // first one clears it. For example, render, then loadEntry's settleUnsavedEdits, then saveNow
    // stack three guards, and busy_ drops only when render's guard goes.
    explicit BusyGuard(bool& busy) : busy_(busy), outermost_(!busy) { busy_ = true; }
    ~BusyGuard()
    {
        if (outermost_)
            busy_ = false;
    }
    bool outermost() const { return outermost_; }

private:
    bool& busy_;
    bool outermost_;
};

} // namespace

EditorTab::EditorTab(AppScope& scope, QWidget* parent, std::chrono::milliseconds autoSaveInterval)
    : QWidget(parent),
      scope_(scope),
      draft_(scope.entries(), scope.clock()),
      suggestions_(scope.entries(), scope.tags(), scope.settings())
{
    setObjectName(QStringLiteral("editorTab"));
    autoSaveTimer_.setInterval(autoSaveInterval);
    // A tick saves only when there are unsaved edits; Ctrl+S below calls saveNow directly.
    connect(&autoSaveTimer_, &QTimer::timeout, this, [this] {
        if (draft_.isDirty())
            saveNow();
    });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Over every page: the failed text is kept even while no entry is selected.
    saveFailureBar_ = new MessageBar(QStringLiteral("SaveFailure"), this);
    saveFailureBar_->hide();
    // Dismissing only hides the bar; the failure stays in draft_, and the next dirty tick tries
    // again.
    connect(saveFailureBar_, &MessageBar::dismissed, saveFailureBar_, &QWidget::hide);
    outer->addWidget(saveFailureBar_);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    emptyView_ = new EmptyEditorView(pages_);
    pages_->addWidget(emptyView_);

    auto* spinnerPage = new QWidget(pages_);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinner_ = new ProgressSpinner(kSpinnerDiameter, spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    // Pages are chosen by widget, not by index; the spinner page is reached through spinner_'s
    // parent.
    pages_->addWidget(spinnerPage);

    loadedView_ = new QWidget(pages_);
    loadedView_->setObjectName(QStringLiteral("loadedEditor"));
    auto* column = new QVBoxLayout(loadedView_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    metadataBar_ = new EntryMetadataBar(scope, loadedView_);
    column->addWidget(metadataBar_);
    suggestionStrip_ = new SuggestionStrip(loadedView_);
    suggestionStrip_->hide();
    connect(suggestionStrip_, &SuggestionStrip::accepted, this, &EditorTab::acceptTag);
    connect(suggestionStrip_, &SuggestionStrip::dismissed, &suggestions_, &TagSuggestionNotifier::clear);
    connect(&suggestions_, &NotifierBase::changed, this, &EditorTab::showSuggestions);
    column->addWidget(suggestionStrip_);

    title_ = new QLineEdit(loadedView_);
    title_->setObjectName(QStringLiteral("entryTitle"));
    title_->setPlaceholderText(QStringLiteral("Entry title..."));
    title_->setFrame(false);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(kTitlePointSize);
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    title_->setTextMargins(kSidePadding - 2, 12, kSidePadding, 8);
    // textEdited fires only for the user's typing, so loadEntry's setText does not mark the entry
    // edited.
    connect(title_, &QLineEdit::textEdited, this, &EditorTab::markEdited);
    column->addWidget(title_);

    // Built without a controller; loadEntry binds each new one.
    toolbar_ = new EditorToolbar(nullptr, loadedView_);
    column->addWidget(toolbar_);

    textView_ = new RichTextView(kSidePadding - 4, loadedView_);
    // After a format is applied, focus returns to the text.
    connect(toolbar_, &EditorToolbar::formatApplied, textView_, [this] { textView_->setFocus(); });
    // From the title, Tab and Return go on to the text.
    setTabOrder(title_, textView_);
    connect(title_, &QLineEdit::returnPressed, textView_, [this] { textView_->setFocus(Qt::TabFocusReason); });
    column->addWidget(textView_, 1);

    statusBar_ = new EditorStatusBar(loadedView_);
    connect(statusBar_, &EditorStatusBar::inspireMeRequested, this, &EditorTab::showInspireMe);
    column->addWidget(statusBar_);
    // The window's narrowest width leaves the tab about 320 px: these rows give way there
    // (cutting off at their right end) instead of holding the whole window wider.
    for (QWidget* row : {static_cast<QWidget*>(metadataBar_), static_cast<QWidget*>(suggestionStrip_),
                         static_cast<QWidget*>(statusBar_)})
        row->setMinimumWidth(kNarrowestRow);
    pages_->addWidget(loadedView_);

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // Ctrl+S works only while focus is inside this tab.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &EditorTab::saveNow);

    // Quitting would otherwise drop what was typed since the last tick. The window's close has
    // settled failed saves with the user already (settleUnsavedEdits); here nobody can be asked.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (draft_.isDirty())
            saveNow();
    });
    // The entry list state drives render; settings changes drive the goal and the prompt.
    connect(&scope_.entries(), &NotifierBase::changed, this, &EditorTab::render);
    connect(&scope_.settings(), &NotifierBase::changed, this, &EditorTab::renderSettings);
    setAutoFillBackground(true);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &EditorTab::restyle);
    restyle();
    renderSettings();
    render();
}

EditorTab::~EditorTab()
{
    // Edits made since the last tick are not saved.
    autoSaveTimer_.stop();
    // Unbinds the view before QObject teardown deletes the controller, which is a child of this
    // tab.
    textView_->setController(nullptr);
}

void EditorTab::render()
{
    // A change that arrives while a render or save is in progress is only noted; the outermost
    // caller renders it when done.
    if (busy_) {
        renderPending_ = true;
        return;
    }
    BusyGuard guard(busy_);
    // Each pass reads the state afresh. continue jumps to the while test, so the loop repeats only
    // when a change arrived during the pass.
    do {
        renderPending_ = false;
        const std::optional<JournalEntry> selected = scope_.entries().state().selectedEntry();
        if (!selected) {
            // Today's prompt is drawn with the enabled categories, or with no category filter when
            // none are enabled.
            const WritingPromptEntry prompt = getDailyPrompt(scope_.clock().now(), promptCategories());
            emptyView_->setPrompt(prompt.text(), prompt.category());
            pages_->setCurrentWidget(emptyView_);
            continue;
        }
        // Returns at once when this entry is already open, so re-selecting or updating it keeps
        // the text being typed.
        loadEntry(*selected);
        if (!controller_) {
            pages_->setCurrentWidget(spinner_->parentWidget());
            continue;
        }
        // Runs on every render, so metadata changes show without reloading the text.
        metadataBar_->setEntry(*selected);
        pages_->setCurrentWidget(loadedView_);
    } while (renderPending_);
}

void EditorTab::renderSettings()
{
    const AppSettings& settings = scope_.settings().state();
    // No goal hides the status bar's goal row.
    statusBar_->setGoal(settings.wordCountGoalEnabled() ? std::optional<qint64>(settings.dailyWordCountGoal())
                                                        : std::nullopt);
    // Only the empty view shows the prompt, which depends on the enabled categories.
    if (pages_->currentWidget() == emptyView_)
        render();
}

void EditorTab::loadEntry(const JournalEntry& entry)
{
    if (draft_.entryId() == entry.id() && controller_)
        return;
    // Must run before draft_.open switches the draft to the new id, while the old text is still in
    // the controller.
    settleUnsavedEdits();

    draft_.open(entry.id());
    saveFailureBar_->hide();
    title_->setText(entry.title());

    richtext::DeltaDocument content;
    try {
        content = richtext::parseContent(entry.content());
    } catch (const Error&) {
        content = richtext::DeltaDocument();  // a document that cannot be built opens empty
    }
    auto* next = new RichTextController(content, this);
    QFont paragraph = font();
    paragraph.setPointSizeF(kParagraphPointSize);
    next->document()->setDefaultFont(paragraph);

    // The new controller is bound everywhere before the old one goes. deleteLater defers its
    // deletion to the event loop, so code of the old controller still on the call stack can
    // finish.
    RichTextController* previous = controller_;
    controller_ = next;
    textView_->setController(next);
    toolbar_->setController(next);
    metadataBar_->setController(next);
    if (previous)
        previous->deleteLater();
    // Connected last, so building the document and setting its font do not mark the new entry
    // edited.
    connect(next->document(), &QTextDocument::contentsChanged, this, &EditorTab::onContentChanged);

    showSaveState();
    suggestions_.clear();
    updateCounts();
    // Restarting the timer measures the first autosave interval from the load.
    autoSaveTimer_.start();
}

void EditorTab::saveNow()
{
    // There is nothing to save while no document or entry is open.
    if (!controller_ || !draft_.entryId())
        return;
    BusyGuard guard(busy_);
    // Read before saving, so the bar pops up only on the first of a run of failures.
    const bool failedBefore = draft_.failure().has_value();
    const QString plainText = controller_->plainText();
    const DraftSaveResult result =
        draft_.save(title_->text(), richtext::serializeContent(controller_->delta()), plainText);
    showSaveState();
    switch (result.outcome) {
    case DraftSaveResult::Outcome::saved:
        saveFailureBar_->hide();
        // Suggestions are offered from the saved text and the tags the saved entry now has.
        suggestions_.offer(plainText, result.entry->tags());
        break;
    case DraftSaveResult::Outcome::failed:
        // Told once: later ticks that fail again only bring the reason up to date.
        saveFailureBar_->setMessage(saveFailureMessage(titleShown(*title_), result.failure));
        if (!failedBefore)
            saveFailureBar_->show();
        break;
    case DraftSaveResult::Outcome::skipped:
        break;
    }

    // A render deferred during this save runs now. busy_ is cleared first because this guard is
    // still alive, and render would otherwise defer again.
    if (guard.outermost() && renderPending_) {
        busy_ = false;
        render();
    }
}

void EditorTab::settleUnsavedEdits()
{
    if (!controller_ || !draft_.isDirty())
        return;
    BusyGuard guard(busy_);
    saveNow();
    // Only a failed save needs the user; a successful one leaves nothing to ask.
    if (draft_.failure()) {
        // No tick may save behind the question's back.
        const bool ticking = autoSaveTimer_.isActive();
        autoSaveTimer_.stop();
        askAboutUnsavedEdits();
        if (ticking)
            autoSaveTimer_.start();
    }

    // Same hand-off as in saveNow: a render deferred while settling runs now.
    if (guard.outermost() && renderPending_) {
        busy_ = false;
        render();
    }
}

void EditorTab::askAboutUnsavedEdits()
{
    // Asks until the text is saved, copied or discarded; a Retry that fails again brings the
    // dialog back.
    while (controller_ && draft_.isDirty() && draft_.failure()) {
        UnsavedEditsDialog dialog(titleShown(*title_), *draft_.failure(), this);
        dialog.exec();
        switch (dialog.choice()) {
        case UnsavedEditsDialog::Choice::Retry:
            saveNow();
            break;
        case UnsavedEditsDialog::Choice::CopyText:
            try {
                scope_.plugins().editorBridge().setClipboardText(titleShown(*title_) + QStringLiteral("\n\n")
                                                                 + controller_->plainText());
                // Discarded only after the copy succeeded.
                draft_.discard();
            } catch (const Error& e) {
                // Nothing was copied: the text stays, and the question is asked again.
                qCWarning(lcPenwick, "Could not copy the entry's text to the clipboard: %s", e.what());
            }
            break;
        case UnsavedEditsDialog::Choice::Discard:
            draft_.discard();
            break;
        }
    }
    showSaveState();
    // Hidden only when draft_ reports no failure.
    if (!draft_.failure())
        saveFailureBar_->hide();
}

void EditorTab::editTitle()
{
    // Does nothing on the empty or spinner page.
    if (!controller_ || pages_->currentWidget() != loadedView_)
        return;
    title_->setFocus(Qt::ShortcutFocusReason);
    title_->selectAll();
}

void EditorTab::onContentChanged()
{
    markEdited();
    updateCounts();
}

void EditorTab::updateCounts()
{
    // Without a document, the counts fall back to their defaults.
    counts_ = controller_ ? TextCounts::of(controller_->plainText()) : TextCounts();
    statusBar_->setCounts(counts_);
}

void EditorTab::markEdited()
{
    draft_.markEdited();
    showSaveState();
}

void EditorTab::showSaveState() { statusBar_->setDirty(draft_.isDirty()); }

void EditorTab::acceptTag(const QString& name)
{
    if (!draft_.entryId())
        return;
    // The id is copied out of the draft before the attempt runs.
    const QString entryId = *draft_.entryId();
    scope_.userMessages().attempt(QStringLiteral("add the tag \"%1\"").arg(name),
                                  [&] { suggestions_.accept(entryId, name); });
}

void EditorTab::showSuggestions()
{
    suggestionStrip_->setSuggestions(suggestions_.state());
    // The strip hides when no suggestion is left.
    suggestionStrip_->setVisible(!suggestions_.state().isEmpty());
}

std::optional<QStringList> EditorTab::promptCategories() const
{
    const QStringList& enabled = scope_.settings().state().enabledPromptCategories();
    // When no category is enabled, this passes no category filter (nullopt) instead of an empty
    // list.
    return enabled.isEmpty() ? std::nullopt : std::optional<QStringList>(enabled);
}

void EditorTab::showInspireMe()
{
    // Another draws a fresh random prompt and reopens the dialog; any other choice ends the loop.
    for (;;) {
        const WritingPromptEntry prompt = getRandomPrompt(promptCategories(), scope_.clock());
        InspireMeDialog dialog(prompt.text(), prompt.category(), this);
        dialog.exec();
        if (dialog.choice() == InspireMeDialog::Choice::Another)
            continue;
        if (dialog.choice() == InspireMeDialog::Choice::UsePrompt)
            insertPromptText(prompt.text());
        return;
    }
}

void EditorTab::insertPromptText(const QString& text)
{
    if (!controller_)
        return;
    // The prompt goes at the very start, followed by a blank line: prompt X over text Hello gives
    // X, a blank line, then Hello.
    controller_->setSelection(0, 0);
    controller_->insertText(text + QStringLiteral("\n\n"));
    markEdited();
    updateCounts();
    textView_->setFocus();
}

void EditorTab::restyle()
{
    // The tab fills itself with the background; Qt draws the title and the text from their
    // palettes, which take the theme's roles here.
    const QColor background = CurrentTheme::color(ColorRole::background);
    QPalette own = palette();
    own.setColor(QPalette::Window, background);
    setPalette(own);
    for (QWidget* field : {static_cast<QWidget*>(title_), static_cast<QWidget*>(textView_)}) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Base, background);
        colours.setColor(QPalette::Text, CurrentTheme::color(ColorRole::text));
        colours.setColor(QPalette::PlaceholderText, CurrentTheme::color(ColorRole::textMuted));
        field->setPalette(colours);
    }
}

} // namespace penwick
