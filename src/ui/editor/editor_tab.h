#pragma once
// EditorTab: the first tab of the window, where the selected entry is written: its metadata
// bar, tag suggestions, title, formatting toolbar, text and status bar, saved every few seconds
// and on Ctrl+S; with no entry selected, an invitation and today's writing prompt.

#include "core/richtext/rich_text_controller.h"
#include "providers/entry_draft.h"
#include "providers/tag_suggestion_provider.h"
#include "ui/editor/text_counts.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class QLineEdit;
class QStackedWidget;

namespace penwick {

class AppScope;
class EntryMetadataBar;
class ProgressSpinner;
class EditorToolbar;
class JournalEntry;
class MessageBar;
using richtext::RichTextController;
namespace editor {
class EditorStatusBar;
class EmptyEditorView;
class RichTextView;
class SuggestionStrip;
}

// Contract: renders the entry list state's selected entry. An entry is loaded once, when it
// becomes the selected one (later changes to it, such as a new mood, do not reload the text);
// before another entry loads, unsaved edits of the loaded one are saved. Edits to the title or
// text mark the entry unsaved; a periodic timer (every autoSaveInterval, 5 seconds in the
// application) saves it when unsaved, and Ctrl+S saves it at once even when nothing changed.
// A save writes the title (trimmed, "Untitled Entry" when blank), the content as a bare Delta
// array and its plain text through the entry list state, keeping every other field as listed
// there; then, for texts of 50 characters or more, the auto-tagger's suggestions for tags the
// entry lacks replace the suggestion strip's list. A save for an entry no longer listed goes
// over its stored record; one whose record is gone is skipped.
//
// Only a save that wrote the record makes the entry "Saved". A failed one (the disk is full,
// the record cannot be read) leaves it "Unsaved" with its text in the editor, shows the reason
// once in a message bar at the top of the tab, and is tried again at every tick; the bar goes
// when a save succeeds. Before the text of a failed save would be let go (another entry opens,
// or settleUnsavedEdits() when the window closes), the user is asked to retry, to copy the text
// (title, blank line, plain text) to the clipboard, or to discard it. When the application
// quits otherwise, unsaved edits are saved; destroying the tab stops the timer without saving.
class EditorTab final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAutoSaveInterval{5000};

    explicit EditorTab(AppScope& scope, QWidget* parent = nullptr,
                       std::chrono::milliseconds autoSaveInterval = kAutoSaveInterval);
    ~EditorTab() override;

    // The open document's controller, or nullptr while none is open.
    RichTextController* controller() const { return controller_; }

    // Saves unsaved edits; when that fails, asks until the user had them saved, copied or
    // discarded. Returns at once when nothing is unsaved.
    void settleUnsavedEdits();

    // Puts the caret in the open entry's title with all of it selected, so that typing replaces
    // it; Tab or Return then moves on to the text. Does nothing while no entry is shown.
    void editTitle();

private:
    void render();
    void renderSettings();
    void loadEntry(const JournalEntry& entry);
    void saveNow();
    void askAboutUnsavedEdits();
    void onContentChanged();
    void updateCounts();
    void markEdited();
    void showSaveState();
    void acceptTag(const QString& name);
    void showSuggestions();
    void showInspireMe();
    void insertPromptText(const QString& text);
    std::optional<QStringList> promptCategories() const;
    void restyle();

    AppScope& scope_;
    QTimer autoSaveTimer_;

    EntryDraft draft_;
    QPointer<RichTextController> controller_;
    TextCounts counts_;
    TagSuggestionNotifier suggestions_;

    // A state change that arrives while the tab renders or saves is rendered once that is done.
    bool busy_ = false;
    bool renderPending_ = false;

    MessageBar* saveFailureBar_;
    QStackedWidget* pages_;
    editor::EmptyEditorView* emptyView_;
    ProgressSpinner* spinner_;
    QWidget* loadedView_;
    EntryMetadataBar* metadataBar_;
    editor::SuggestionStrip* suggestionStrip_;
    QLineEdit* title_;
    EditorToolbar* toolbar_;
    editor::RichTextView* textView_;
    editor::EditorStatusBar* statusBar_;
};

} // namespace penwick
