#pragma once
// ToolbarButton: one icon button of the editor toolbar, drawn in the theme's colours, showing
// whether its format is active at the selection. Private to the editor.

#include "ui/kit/kit_button.h"

namespace penwick::editor {

// Contract: shows icon (a Material Icons code point) in textMuted, or in accent on a wash of
// accent at 15 % when active, or on a faint wash of text under the mouse; a button with a menu adds a small drop-down arrow and opens the
// menu on a press. It never takes keyboard focus, so the text keeps its caret while formatting.
// name is its tooltip and accessible name.
class ToolbarButton final : public KitButton {
    Q_OBJECT
public:
    ToolbarButton(char16_t icon, const QString& name, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    bool active_ = false;
};

} // namespace penwick::editor
