#pragma once
// The metadata bar's look for its round icon buttons (pin, bookmark, image, attachments, the AI
// actions and the close marks), kept in one place so that every button on the bar matches.

#include "core/theme/color_role.h"

#include <QString>

class QWidget;

namespace penwick {
class RoundIconButton;
} // namespace penwick

namespace penwick::metadata {

inline constexpr int kBarIconSize = 16;

// Gives button the bar's look: a 28 px square under a splash circle of radius 14, washed at
// 30 of 255 under the mouse and with any focus, at 60 while pressed.
void useBarLook(RoundIconButton& button);

// A button of the bar: icon at kBarIconSize in the colour of role, with toolTip as its tooltip
// and accessible name, in the bar's look.
RoundIconButton* newBarButton(char16_t icon, const QString& toolTip, ColorRole role, QWidget* parent);

} // namespace penwick::metadata
