#pragma once
// A Material icon as a QIcon, for the places Qt draws icons itself (menu entries).

#include "core/theme/color_role.h"

#include <QIcon>

namespace penwick {

// The glyph icon drawn at pixelSize in the current colour of role.
QIcon glyphIcon(char16_t icon, ColorRole role, int pixelSize = 18);

} // namespace penwick
