#pragma once
// EntryMetadataBar: the strip over the editor that shows and changes the open entry's tags,
// mood, pin and bookmark, inserts images, lists attachments and runs the AI actions.

#include "models/entry.h"
#include "providers/entry_ai_actions.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLineEdit;
class QMenu;
class QScrollArea;

namespace penwick {

class AppScope;
class ProgressSpinner;
class RoundIconButton;
namespace metadata {
class ElidedText;
class MoodButton;
} // namespace metadata
namespace richtext {
class RichTextController;
}
using richtext::RichTextController;

// Contract: the editor tab gives the entry as the entry list state holds it (again after every
// change of that state) and the controller of the open document, or nullptr while none is
// open; the bar keeps no copy of the entry's fields beyond the last one given. Every change is
// one operation of the state holders of scope (tags through EntryTagging); its failure goes to
// the shell's message bar (UserMessageNotifier). A file chooser that fails is logged only.
//
// The AI actions run through EntryAiActions, which shows its result text (the answer, or
// "Error: " + the failure) in the result panel under the bar, whichever entry is shown by then;
// Suggest Tags tags the entry it started for. The AI buttons give way to a spinner while an
// action runs. A request still running when the bar is destroyed is abandoned. The result, the
// busy flag and whether the attachments panel is open belong to the bar and survive entry
// changes.
class EntryMetadataBar final : public QWidget {
    Q_OBJECT
public:
    explicit EntryMetadataBar(AppScope& scope, QWidget* parent = nullptr);
    ~EntryMetadataBar() override;

    void setEntry(const JournalEntry& entry);
    void setController(RichTextController* controller);

private:
    void buildRow(QWidget* row);
    void buildPanels(QHBoxLayout* resultRow, QHBoxLayout* attachmentsRow);
    void restyle();

    // Rendering of the entry and of the view state.
    void showEntry();
    void showTags();
    void showAttachments();
    void showAiState();

    // User intents.
    void submitTag();
    void removeTag(const QString& name);
    void openMoodMenu();
    void setMood(std::optional<EntryMood> mood);
    void togglePin();
    void toggleBookmark();
    void insertImage();
    void toggleAttachmentsPanel();
    void runAiAction(EntryAiAction action);
    void finishAiAction(const QString& result);
    void setAiResult(const std::optional<QString>& result);

    QString plainTextForAi() const;

    AppScope& scope_;
    std::optional<JournalEntry> entry_;
    QPointer<RichTextController> controller_;
    EntryAiActions* aiActions_ = nullptr;

    // View state: the tag field's text lives in tagField_.
    bool attachmentsOpen_ = false;
    bool aiBusy_ = false;
    std::optional<QString> aiResult_;

    QWidget* row_ = nullptr;
    QScrollArea* tagScroll_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QLineEdit* tagField_ = nullptr;
    QStringList shownTags_;
    metadata::MoodButton* moodButton_ = nullptr;
    QMenu* moodMenu_ = nullptr;
    RoundIconButton* pinButton_ = nullptr;
    RoundIconButton* bookmarkButton_ = nullptr;
    ProgressSpinner* spinner_ = nullptr;
    QList<RoundIconButton*> aiButtons_;
    RoundIconButton* imageButton_ = nullptr;
    RoundIconButton* attachmentsButton_ = nullptr;
    QWidget* resultPanel_ = nullptr;
    metadata::ElidedText* resultText_ = nullptr;
    QWidget* attachmentsPanel_ = nullptr;
    QHBoxLayout* attachmentChips_ = nullptr;
    std::optional<QStringList> shownAttachments_;  // none until the panel is first filled
};

} // namespace penwick
