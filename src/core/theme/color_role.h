#pragma once
// ColorRole: the nine named colours of a theme. Views ask the theme for a role, never for a
// literal colour, so a theme change recolours the whole window.

#include <QString>

#include <array>
#include <cstddef>

namespace penwick {

// In the order every theme lists its colours.
enum class ColorRole {
    background,  // window and scaffold background; text drawn on accent fills
    text,        // primary text, dialog titles
    surface,     // cards, bars, panels, menus, most dialogs
    textMuted,   // secondary text, unselected tabs and icons, "Cancel" buttons
    accent,      // selection, primary buttons and links, the active tab, chart highlights
    border,      // borders, outlines, dividers
    success,     // confirmations and positive states
    warning,     // attention: "Unsaved", bookmark, favourite and lock markers
    error,       // destructive actions and errors
};

inline constexpr std::size_t kColorRoleCount = 9;

inline constexpr std::array<ColorRole, kColorRoleCount> kColorRoles = {
    ColorRole::background, ColorRole::text,   ColorRole::surface, ColorRole::textMuted, ColorRole::accent,
    ColorRole::border,     ColorRole::success, ColorRole::warning, ColorRole::error,
};

// The role's name as it appears in code: "background", "textMuted", ...
QString colorRoleName(ColorRole role);

} // namespace penwick
