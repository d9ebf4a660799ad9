/*
 * Blends two looks for a parameter t, the role colours through TesselThemeExtension::lerp and
 * every palette colour channel by channel.
 */
#include "ui/theme/theme_transition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace penwick {
namespace {

// Rounds, then clamps to a byte: a = 0, b = 255, t = 0.5 gives 127.5, rounded to 128.
int lerpChannel(int a, int b, double t) { return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255); }

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

QPalette lerpPalette(const QPalette& from, const QPalette& to, double t)
{
    // Copying to first means whatever the loop does not set comes from the target look.
    QPalette out = to;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            // NoRole is not a real colour role, so it is skipped.
            if (role == QPalette::NoRole)
                continue;
            out.setColor(group, role, lerpColor(from.color(group, role), to.color(group, role), t));
        }
    }
    return out;
}

} // namespace

ThemeTransition::ThemeTransition(ThemeLook from, ThemeLook to) : from_(std::move(from)), to_(std::move(to)) {}

ThemeLook ThemeTransition::at(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    // The ends return the stored looks unblended, so at(0) and at(1) are exact copies.
    if (t == 0.0)
        return from_;
    if (t == 1.0)
        return to_;
    return {from_.roles.lerp(&to_.roles, t), lerpPalette(from_.palette, to_.palette, t)};
}

} // namespace penwick
