#pragma once
// The ink a stock Qt widget (a label, a line or text edit) writes with, taken from a theme role
// through its palette, which is what Qt's style draws such a widget's text from.

#include "core/theme/color_role.h"

class QWidget;

namespace penwick {

// Gives widget's text the colour of role on screen now (palette WindowText and Text; other
// roles are left to the application palette). Call it again when the theme changes.
void setInk(QWidget& widget, ColorRole role);

} // namespace penwick
