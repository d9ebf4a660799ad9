/*
 * Converts nine packed ARGB values into the QColor array that RoleColors stores, keeping role
 * order by index.
 */
#include "core/theme/theme_scheme.h"

namespace penwick {

namespace {

RoleColors::Colors fromArgb(const std::array<QRgb, kColorRoleCount>& argb)
{
    RoleColors::Colors colors;
    for (std::size_t i = 0; i < kColorRoleCount; ++i)
        colors[i] = QColor::fromRgba(argb[i]);
    return colors;
}

} // namespace

ThemeScheme::ThemeScheme(const std::array<QRgb, kColorRoleCount>& argb) : RoleColors(fromArgb(argb)) {}

} // namespace penwick
