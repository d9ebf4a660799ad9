/*
 * Exercises ThemeTransition, which maps a position t to a ThemeLook between two looks, and checks
 * its clamped ends and its half-way blend of roles and palette.
 */
#include "core/theme/app_theme.h"
#include "core/theme/theme_state.h"
#include "ui/theme/theme_transition.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// A fixed font set, so the two looks differ only by their theme state.
const AppTheme::Fonts kFonts{QStringLiteral("DejaVu Sans"), false};

ThemeLook lookOf(const ThemeState& state)
{
    const AppTheme theme = AppTheme::buildTheme(state, kFonts);
    return {theme.extension(), theme.palette()};
}

class ThemeTransitionTest : public ::testing::Test {
protected:
    const ThemeLook dark = lookOf(ThemeState());
    const ThemeLook light = lookOf(ThemeState().copyWith({.familyId = QStringLiteral("nord"), .variant = ThemeVariant::light}));
    const ThemeTransition transition{dark, light};
};

TEST_F(ThemeTransitionTest, EndsAreTheTwoLooksAndTIsHeldToTheRange)
{
    // Values below 0 give the start look and values above 1 the end look, so a caller may pass a t
    // that overshoots.
    for (const double t : {-1.0, 0.0}) {
        EXPECT_EQ(transition.at(t).roles, dark.roles) << t;
        EXPECT_EQ(transition.at(t).palette, dark.palette) << t;
    }
    for (const double t : {1.0, 2.5}) {
        EXPECT_EQ(transition.at(t).roles, light.roles) << t;
        EXPECT_EQ(transition.at(t).palette, light.palette) << t;
    }
}

TEST_F(ThemeTransitionTest, HalfWayBlendsRolesAndEveryPaletteGroupAlike)
{
    const ThemeLook half = transition.at(0.5);
    EXPECT_EQ(half.roles, dark.roles.lerp(&light.roles, 0.5));
    // journal dark background 0x2C2416, nord light background 0xECEFF4
    const QColor expected(0x8C, 0x8A, 0x85);
    EXPECT_EQ(half.roles.background(), expected);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(half.palette.color(group, QPalette::Window), expected) << group;
        // Disabled text is textMuted in both looks: 0x8B7355 and 0x7B88A1 blend to 0x837E7B.
        if (group == QPalette::Disabled) {
            EXPECT_EQ(half.palette.color(group, QPalette::Text), QColor(0x83, 0x7E, 0x7B));
        }
    }
}

} // namespace
} // namespace penwick
