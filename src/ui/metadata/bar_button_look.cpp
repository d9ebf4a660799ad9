/*
 * Gives round icon buttons the metadata bar's shared size, splash radius and wash strengths. It
 * works on an existing button or on one it creates.
 */
#include "ui/metadata/bar_button_look.h"

#include "ui/kit/round_icon_button.h"

namespace penwick::metadata {
namespace {

constexpr int kSplashRadius = 14;
constexpr int kHoverAlpha = 30;    // of 255: the wash under the mouse
constexpr int kPressedAlpha = 60;  // and while pressed

} // namespace

void useBarLook(RoundIconButton& button)
{
    // The side equals the splash diameter, so the wash circle exactly fills the 28 px square.
    button.setSide(2 * kSplashRadius);
    button.setSplashRadius(kSplashRadius);
    button.setWashAlpha(kHoverAlpha, kPressedAlpha);
    button.setWashOnAnyFocus(true);
}

RoundIconButton* newBarButton(char16_t icon, const QString& toolTip, ColorRole role, QWidget* parent)
{
    auto* button = new RoundIconButton(icon, kBarIconSize, role, toolTip, parent);
    useBarLook(*button);
    return button;
}

} // namespace penwick::metadata
