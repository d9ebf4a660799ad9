#pragma once
// InspireMeDialog: the "Inspire Me" dialog: one writing prompt with its category, to use or to
// swap for another. Private to the editor.

#include <QDialog>

namespace penwick::editor {

// Contract: shows the prompt text and, below it, its category, with the buttons "Another" and
// "Use Prompt". Both close the dialog; choice() says which was pressed (or None when closed
// otherwise).
class InspireMeDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, Another, UsePrompt };

    InspireMeDialog(const QString& text, const QString& category, QWidget* parent = nullptr);

    Choice choice() const { return choice_; }

private:
    Choice choice_ = Choice::None;
};

} // namespace penwick::editor
