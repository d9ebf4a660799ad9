#pragma once
// TesselThemeExtension: the nine colour roles carried inside the UI theme, where every view
// looks its colours up by role; lerp blends two of them while the theme changes.

#include "core/theme/color_role.h"
#include "core/theme/theme_scheme.h"

#include <QColor>

#include <array>

namespace penwick {

// An immutable set of nine colours, one per ColorRole.
class TesselThemeExtension {
public:
    explicit TesselThemeExtension(const ThemeScheme& scheme);
    explicit TesselThemeExtension(const std::array<QColor, kColorRoleCount>& colors);

    QColor color(ColorRole role) const { return colors_[std::size_t(role)]; }

    QColor background() const { return color(ColorRole::background); }
    QColor text() const { return color(ColorRole::text); }
    QColor surface() const { return color(ColorRole::surface); }
    QColor textMuted() const { return color(ColorRole::textMuted); }
    QColor accent() const { return color(ColorRole::accent); }
    QColor border() const { return color(ColorRole::border); }
    QColor success() const { return color(ColorRole::success); }
    QColor warning() const { return color(ColorRole::warning); }
    QColor error() const { return color(ColorRole::error); }

    // The extension t of the way from this one to other, role by role: each of alpha, red,
    // green and blue is interpolated linearly and rounded (t = 0 gives this, t = 1 gives
    // other; a t outside 0..1 extrapolates, held to the channel range). Without other, this
    // extension unchanged.
    TesselThemeExtension lerp(const TesselThemeExtension* other, double t) const;

    friend bool operator==(const TesselThemeExtension&, const TesselThemeExtension&) = default;

private:
    std::array<QColor, kColorRoleCount> colors_;
};

} // namespace penwick
