#pragma once
// EmptyEditorView: what the editor tab shows while no entry is selected: an invitation to
// pick or create an entry and the card with today's writing prompt. Private to the editor.

#include <QWidget>

class QLabel;

namespace penwick {
class RoundedPanel;
} // namespace penwick

namespace penwick::editor {

// Contract: shows a large note icon, "Select an entry to start writing", the hint to press
// Ctrl+N, and a "Today's Prompt" card with the prompt text and category it was last given.
class EmptyEditorView final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyEditorView(QWidget* parent = nullptr);

    void setPrompt(const QString& text, const QString& category);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    // Narrows the card to the view when the window is narrower than the card's own width.
    void fitCard();

    QLabel* icon_;
    QLabel* title_;
    QLabel* hint_;
    RoundedPanel* card_;
    QLabel* cardIcon_;
    QLabel* cardHeading_;
    QLabel* promptText_;
    QLabel* promptCategory_;
};

} // namespace penwick::editor
