/*
 * Builds the role-colour extension from a scheme or from a raw colour array, and blends two
 * extensions colour by colour while the theme changes.
 */
#include "core/theme/tessel_theme_extension.h"

#include <algorithm>
#include <cmath>

namespace penwick {
namespace {

int lerpChannel(int from, int to, double t)
{
    // Example: from 100 to 200 at t = 0.25 gives 125, and at t = 2 gives 300, which is clamped to
    // 255.
    const double value = std::round(from + (to - from) * t);
    if (std::isnan(value))  // a NaN t, or an infinite t over an unchanged channel
        return from;
    return int(std::clamp(value, 0.0, 255.0));
}

QColor lerpColor(const QColor& from, const QColor& to, double t)
{
    return QColor(lerpChannel(from.red(), to.red(), t), lerpChannel(from.green(), to.green(), t),
                  lerpChannel(from.blue(), to.blue(), t), lerpChannel(from.alpha(), to.alpha(), t));
}

} // namespace

TesselThemeExtension::TesselThemeExtension(const ThemeScheme& scheme) : RoleColors(scheme.colors()) {}

TesselThemeExtension::TesselThemeExtension(const std::array<QColor, kColorRoleCount>& colors) : RoleColors(colors) {}

TesselThemeExtension TesselThemeExtension::lerp(const TesselThemeExtension* other, double t) const
{
    // A missing target yields a copy of this extension for any t.
    if (other == nullptr)
        return *this;
    std::array<QColor, kColorRoleCount> blended;
    for (std::size_t i = 0; i < kColorRoleCount; ++i)
        blended[i] = lerpColor(colors()[i], other->colors()[i], t);
    return TesselThemeExtension(blended);
}

} // namespace penwick
