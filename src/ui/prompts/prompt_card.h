#pragma once
// PromptCard: one prompt of the selected pool in the prompts tab: its text and delivery record,
// editable in place, with a delete button.

#include "models/journal_prompt.h"

#include <QWidget>

class QPlainTextEdit;

namespace penwick {

class AppScope;
class PromptChip;
class RoundIconButton;
class ThemedLabel;

// Contract: in view mode shows the text and a footer: the category chip (when there is one),
// the use count, "Cooling" in the warning colour while the prompt is on cooldown, and in a
// weighted pool the weight ("w:1.0"); an edit and a delete button at the right. Delete removes
// the prompt at once. Edit turns the text into a focused field (one to three lines) and the
// buttons into close and check: check, or Return in the field, saves a trimmed text that is not
// empty and differs from the prompt's, and in every case returns to view mode; close returns to
// view mode and puts the prompt's text back in the field. Failures go to the message bar.
class PromptCard final : public QWidget {
    Q_OBJECT
public:
    PromptCard(AppScope& scope, QWidget* parent = nullptr);

    // Shows prompt; a card not being edited takes its text into the edit field too.
    void display(const JournalPrompt& prompt, bool weightedPool);
    const JournalPrompt& prompt() const { return prompt_; }
    bool isEditing() const { return editing_; }

    RoundIconButton& editButton() const { return *edit_; }
    RoundIconButton& deleteButton() const { return *delete_; }
    RoundIconButton& saveButton() const { return *save_; }
    RoundIconButton& cancelButton() const { return *cancel_; }
    QPlainTextEdit& editField() const { return *field_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startEditing();
    void stopEditing();
    void save();

    AppScope& scope_;
    JournalPrompt prompt_;
    bool editing_ = false;
    ThemedLabel* text_;
    QPlainTextEdit* field_;
    PromptChip* category_;
    ThemedLabel* useCount_;
    QWidget* cooling_;
    QWidget* weight_;
    ThemedLabel* weightText_;
    RoundIconButton* edit_;
    RoundIconButton* delete_;
    RoundIconButton* save_;
    RoundIconButton* cancel_;
};

} // namespace penwick
