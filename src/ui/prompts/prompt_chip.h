#pragma once
// PromptChip: a small rounded label of the prompts tab (a pool's mode and prompt count, a
// prompt's category), an optional icon and a short text on a light wash of one theme role.

#include "core/theme/color_role.h"

#include <QWidget>

namespace penwick {

// Contract: draws the icon (none when 0) and the text in the colour of role on a wash of role
// at 30 of 255, 6 px rounded; sized to its content. Colours follow CurrentTheme.
class PromptChip final : public QWidget {
public:
    PromptChip(char16_t icon, const QString& text, ColorRole role, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setIcon(char16_t icon);
    void setRole(ColorRole role);
    ColorRole role() const { return role_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    char16_t icon_;
    QString text_;
    ColorRole role_;
};

} // namespace penwick
