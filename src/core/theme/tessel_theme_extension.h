#pragma once
// TesselThemeExtension: the nine colour roles carried inside the UI theme, where every view
// looks its colours up by role; lerp blends two of them while the theme changes.

#include "core/theme/role_colors.h"
#include "core/theme/theme_scheme.h"

#include <QColor>

#include <array>

namespace penwick {

// An immutable set of nine colours, one per ColorRole.
class TesselThemeExtension : public RoleColors {
public:
    explicit TesselThemeExtension(const ThemeScheme& scheme);
    explicit TesselThemeExtension(const std::array<QColor, kColorRoleCount>& colors);

    // The extension t of the way from this one to other, role by role: each of alpha, red,
    // green and blue is interpolated linearly and rounded (t = 0 gives this, t = 1 gives
    // other; a t outside 0..1 extrapolates, held to the channel range). Without other, this
    // extension unchanged.
    TesselThemeExtension lerp(const TesselThemeExtension* other, double t) const;

    friend bool operator==(const TesselThemeExtension&, const TesselThemeExtension&) = default;
};

} // namespace penwick
