/*
 * Tests TesselThemeExtension::lerp, which blends two extensions role by role and channel by
 * channel, alpha included. It checks the ends of the range, a null target and a NaN factor.
 * Factors past either end clamp each channel to 0..255.
 */
#include "core/theme/tessel_theme_extension.h"
#include "core/theme/theme_families.h"

#include <gtest/gtest.h>

#include <limits>

namespace penwick {
namespace {

TEST(TesselThemeExtensionTest, LerpBlendsEveryRoleChannelByChannel)
{
    const TesselThemeExtension from(ThemeFamilies::getScheme("journal", ThemeVariant::dark));
    const TesselThemeExtension to(ThemeFamilies::getScheme("nord", ThemeVariant::light));

    // A factor of 0 returns the start and 1 returns the target exactly.
    EXPECT_EQ(from.lerp(&to, 0.0), from);
    EXPECT_EQ(from.lerp(&to, 1.0), to);
    EXPECT_EQ(from.lerp(nullptr, 0.7), from);
    // A null target or a NaN factor leaves the start unchanged.
    EXPECT_EQ(from.lerp(&to, std::numeric_limits<double>::quiet_NaN()), from);

    // background 0xFF2C2416 -> 0xFFECEFF4: (44, 36, 22) -> (236, 239, 244)
    EXPECT_EQ(from.lerp(&to, 0.5).background(), QColor(140, 138, 133));
    // accent 0xFFD4A56A -> 0xFF5E81AC: (212, 165, 106) -> (94, 129, 172)
    EXPECT_EQ(from.lerp(&to, 0.25).accent(), QColor(183, 156, 123));

    // Past either end each channel stops at its range.
    EXPECT_EQ(from.lerp(&to, 2.0).background(), QColor(255, 255, 255));
    // Going the other way, 236 + (44 - 236) * 2 = -148 for the red channel, which clamps to 0.
    // Half-way results round up, as in the accent case: 182.5 becomes 183 and 122.5 becomes 123.
    EXPECT_EQ(to.lerp(&from, 2.0).background(), QColor(0, 0, 0));

    // Alpha blends like the colour channels.
    std::array<QColor, kColorRoleCount> clear;
    clear.fill(QColor(0, 0, 0, 0));
    // From all-zero to nord light's background at 0.5: 236 / 2 = 118, 239 / 2 = 119.5 gives 120,
    // and alpha 255 / 2 = 127.5 gives 128.
    EXPECT_EQ(TesselThemeExtension(clear).lerp(&to, 0.5).background(), QColor(118, 120, 122, 128));
}

} // namespace
} // namespace penwick
