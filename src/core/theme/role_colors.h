#pragma once
// RoleColors: nine colours, one per ColorRole, looked up by role. The scheme a family defines
// and the extension views read are both this, each with its own purpose on top.

#include "core/theme/color_role.h"

#include <QColor>

#include <array>

namespace penwick {

class RoleColors {
public:
    using Colors = std::array<QColor, kColorRoleCount>;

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

    const Colors& colors() const { return colors_; }

    friend bool operator==(const RoleColors&, const RoleColors&) = default;

protected:
    explicit RoleColors(const Colors& colors) : colors_(colors) {}

private:
    Colors colors_;
};

} // namespace penwick
