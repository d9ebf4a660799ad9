#pragma once
// FlatButton: the kit's borderless button: an icon, a text, or both, drawn in one theme role's
// colour with a light wash under the mouse.

#include "core/theme/color_role.h"
#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: draws the icon (icon pixels, the Material Icons font; none when icon is 0) and
// after a 4 px gap the text (textSize counted as logical pixels, weight as given), centred,
// in the colour of role, or that colour at 38 % opacity while disabled, on a wash of role while
// hovered and enabled. A click is the usual button click (clicked()). Colours follow CurrentTheme.
class FlatButton : public KitButton {
public:
    FlatButton(char16_t icon, int iconSize, const QString& text, ColorRole role, QWidget* parent = nullptr);

    void setTextFont(int textSize, QFont::Weight weight);
    void setRole(ColorRole role);
    // A link's look: under the mouse the text is underlined instead of washed.
    void setLinkLook(bool link);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    // The colour the icon and text are drawn in now.
    QColor ink() const;

private:
    QFont textFont() const;

    char16_t icon_;
    int iconSize_;
    ColorRole role_;
    int textSize_ = 13;
    QFont::Weight weight_ = QFont::Medium;
    bool link_ = false;
};

} // namespace penwick
