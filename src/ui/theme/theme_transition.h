#pragma once
// ThemeTransition: the blend from the look on screen to a new theme's look, step by step, so
// that a theme change fades over a short animation instead of jumping.

#include "core/theme/tessel_theme_extension.h"

#include <QPalette>

namespace penwick {

// What a theme puts on screen: the role colours views draw with and the palette Qt's own
// widgets draw with.
struct ThemeLook {
    TesselThemeExtension roles;
    QPalette palette;
};

// Contract: an immutable blend between two looks. at(t) blends every role colour with
// TesselThemeExtension::lerp and every palette colour (each colour group and role) the same
// way: each channel linearly, rounded; t is held to 0..1, so at(0) is from and at(1) is to.
class ThemeTransition {
public:
    ThemeTransition(ThemeLook from, ThemeLook to);

    ThemeLook at(double t) const;

private:
    ThemeLook from_;
    ThemeLook to_;
};

} // namespace penwick
