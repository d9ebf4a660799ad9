#pragma once
// ThemeScheme: the nine colours of one theme family in one variant, role by role.

#include "core/theme/role_colors.h"

#include <QColor>
#include <QRgb>

#include <array>

namespace penwick {

// An immutable set of nine opaque colours, one per ColorRole.
class ThemeScheme : public RoleColors {
public:
    // argb: the nine colours as 0xAARRGGBB, in role order.
    explicit ThemeScheme(const std::array<QRgb, kColorRoleCount>& argb);

    friend bool operator==(const ThemeScheme&, const ThemeScheme&) = default;
};

} // namespace penwick
