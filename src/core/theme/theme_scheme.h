#pragma once
// ThemeScheme: the nine colours of one theme family in one variant, role by role.

#include "core/theme/color_role.h"

#include <QColor>
#include <QRgb>

#include <array>

namespace penwick {

// An immutable set of nine opaque colours, one per ColorRole.
class ThemeScheme {
public:
    // argb: the nine colours as 0xAARRGGBB, in role order.
    explicit ThemeScheme(const std::array<QRgb, kColorRoleCount>& argb);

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

    friend bool operator==(const ThemeScheme&, const ThemeScheme&) = default;

private:
    std::array<QColor, kColorRoleCount> colors_;
};

} // namespace penwick
