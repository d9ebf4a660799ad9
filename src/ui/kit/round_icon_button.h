#pragma once
// RoundIconButton: the flat icon-only button of the journal list and the metadata bar, one
// Material icon in a theme role's colour with a faint round wash under the mouse.

#include "core/theme/color_role.h"
#include "ui/kit/kit_button.h"

namespace penwick {

// Contract: a square button of side() pixels (iconSize + 8 unless set) showing icon centred at
// iconSize pixels in the current colour of its role. A circle of splashRadius() about the
// centre (half the side unless set, clipped to the button) is washed in the role's colour while
// the mouse is over it, while it is pressed and while it has keyboard focus: at hoverAlpha, or
// pressedAlpha while pressed (both 28 of 255 unless set). Keyboard focus means focus the window shows
// as reached from the keyboard, or any focus once setWashOnAnyFocus(true). An outlined icon is drawn as the
// outline of the glyph (for icons the font only has filled). A badge count above 0 shows in a
// small accent disc at the top right. The tooltip, when given, is also its accessible name.
// Emits clicked() like any button; follows CurrentTheme.
class RoundIconButton : public KitButton {
    Q_OBJECT
public:
    RoundIconButton(char16_t icon, int iconSize, ColorRole role, const QString& toolTip = {},
                    QWidget* parent = nullptr);

    char16_t icon() const { return icon_; }
    ColorRole colorRole() const { return role_; }
    bool isOutlined() const { return outlined_; }
    int badge() const { return badge_; }
    int side() const { return side_; }
    qreal splashRadius() const;

    void setIcon(char16_t icon);
    void setColorRole(ColorRole role);
    void setOutlined(bool outlined);
    void setBadge(int count);  // 0: no badge

    void setSide(int side);
    void setSplashRadius(qreal radius);
    void setWashAlpha(int hoverAlpha, int pressedAlpha);
    void setWashOnAnyFocus(bool any);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool washed() const;

    char16_t icon_;
    int iconSize_;
    ColorRole role_;
    int side_;
    qreal splashRadius_ = 0;  // 0: half the side
    int hoverAlpha_;
    int pressedAlpha_;
    bool washOnAnyFocus_ = false;
    bool outlined_ = false;
    int badge_ = 0;
};

} // namespace penwick
