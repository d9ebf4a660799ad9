#pragma once
// UnsavedEditsDialog: asks what becomes of edits that could not be saved when the editor is
// about to let them go (another entry opens, or Penwick quits): try the save again, copy the
// text to the clipboard, or discard it. Private to the editor.

#include "ui/kit/themed_dialog.h"

class QLabel;
class QPushButton;

namespace penwick::editor {

// Contract: titled "Entry Not Saved", naming the entry and the reason of the failed save, with
// the buttons "Discard", "Copy Text" and "Retry" (the default). Each closes the dialog;
// choice() says which was pressed. Closed any other way (Escape), the choice is Retry, so
// nothing is lost by a stray key.
class UnsavedEditsDialog final : public ThemedDialog {
    Q_OBJECT
public:
    enum class Choice { Retry, CopyText, Discard };

    UnsavedEditsDialog(const QString& entryTitle, const QString& reason, QWidget* parent = nullptr);

    static QString messageFor(const QString& entryTitle, const QString& reason);

    Choice choice() const { return choice_; }

private:
    void addChoice(QPushButton* button, Choice choice);

    Choice choice_ = Choice::Retry;
};

} // namespace penwick::editor
