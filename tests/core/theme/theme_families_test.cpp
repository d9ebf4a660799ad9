/*
 * Pins the exact colour of every role in all nine schemes, the picker order and names of the three
 * families, and two fallbacks. An unknown family id gives the journal schemes, and a variant a
 * family lacks gives its dark scheme. A family built without a dark scheme is rejected at
 * construction.
 */
#include "core/theme/theme_families.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace penwick {
namespace {

// One expected scheme: the family id, the variant and the nine colours in role order.
struct SchemeRow {
    const char* familyId;
    ThemeVariant variant;
    std::array<QRgb, kColorRoleCount> argb;  // background, text, surface, textMuted, accent, border, success, warning, error
};

const SchemeRow kSchemes[] = {
    {"journal", ThemeVariant::dark, {0xFF2C2416, 0xFFE8D5B5, 0xFF3A3020, 0xFF8B7355, 0xFFD4A56A, 0xFF4A3F2F, 0xFF7DAF6E, 0xFFD4A56A, 0xFFBF6B6B}},
    {"journal", ThemeVariant::light, {0xFFF5ECD7, 0xFF2C2416, 0xFFFFFFFF, 0xFF8B7355, 0xFF8B6914, 0xFFD4C4A0, 0xFF5A8A4A, 0xFFB8860B, 0xFFA0522D}},
    {"journal", ThemeVariant::highContrast, {0xFF1A1008, 0xFFFFF8E7, 0xFF2C2416, 0xFFBFA76A, 0xFFFFD700, 0xFFFFD700, 0xFF90EE90, 0xFFFFD700, 0xFFFF6B6B}},
    {"nord", ThemeVariant::dark, {0xFF2E3440, 0xFFECEFF4, 0xFF3B4252, 0xFF7B88A1, 0xFF88C0D0, 0xFF4C566A, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A}},
    {"nord", ThemeVariant::light, {0xFFECEFF4, 0xFF2E3440, 0xFFFFFFFF, 0xFF7B88A1, 0xFF5E81AC, 0xFFD8DEE9, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A}},
    {"nord", ThemeVariant::highContrast, {0xFF1A1E27, 0xFFFFFFFF, 0xFF2E3440, 0xFF9AABC0, 0xFF88C0D0, 0xFF88C0D0, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A}},
    {"dracula", ThemeVariant::dark, {0xFF282A36, 0xFFF8F8F2, 0xFF44475A, 0xFF6272A4, 0xFFBD93F9, 0xFF44475A, 0xFF50FA7B, 0xFFF1FA8C, 0xFFFF5555}},
    {"dracula", ThemeVariant::light, {0xFFF8F8F2, 0xFF282A36, 0xFFFFFFFF, 0xFF6272A4, 0xFF9B6BCD, 0xFFE0D0F0, 0xFF2D8B4A, 0xFFB8A900, 0xFFCC3333}},
    {"dracula", ThemeVariant::highContrast, {0xFF1A1B23, 0xFFFFFFFF, 0xFF282A36, 0xFF8BA0D4, 0xFFBD93F9, 0xFFBD93F9, 0xFF50FA7B, 0xFFF1FA8C, 0xFFFF5555}},
};

TEST(ThemeFamiliesTest, EveryRoleOfEverySchemeHasItsExactColour)
{
    for (const SchemeRow& row : kSchemes) {
        const ThemeScheme& scheme = ThemeFamilies::getScheme(row.familyId, row.variant);
        for (ColorRole role : kColorRoles) {
            // The role's numeric value indexes the expected array, so kColorRoles and the array
            // must follow the same role order.
            EXPECT_EQ(scheme.color(role).rgba(), row.argb[std::size_t(role)])
                << row.familyId << " " << themeVariantName(row.variant).toStdString() << " "
                << colorRoleName(role).toStdString();
        }
    }
}

TEST(ThemeFamiliesTest, FamiliesAreListedInPickerOrderWithAllThreeVariants)
{
    const std::vector<ThemeFamily>& families = ThemeFamilies::all();
    ASSERT_EQ(families.size(), 3u);
    const std::pair<QString, QString> expected[] = {
        {"journal", "Skeuomorphic Journal"}, {"nord", "Nord"}, {"dracula", "Dracula"}};
    // Every family must offer every variant, so none of the built-in ones relies on the dark
    // fallback.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(families[i].id(), expected[i].first);
        EXPECT_EQ(families[i].name(), expected[i].second);
        for (ThemeVariant variant : kThemeVariants)
            EXPECT_TRUE(families[i].hasScheme(variant)) << families[i].id().toStdString();
    }
}

TEST(ThemeFamiliesTest, AnIdThatNamesNoFamilyGivesTheJournalColours)
{
    // Ids match exactly: an empty id, a different letter case and a leading space each name no
    // family.
    for (const QString& unknown : {QString(), QStringLiteral("Journal"), QStringLiteral("solarized"), QStringLiteral(" nord")}) {
        for (ThemeVariant variant : kThemeVariants) {
            EXPECT_EQ(ThemeFamilies::getScheme(unknown, variant), ThemeFamilies::getScheme("journal", variant))
                << "\"" << unknown.toStdString() << "\"";
        }
    }
}

TEST(ThemeFamiliesTest, AVariantAFamilyLacksFallsBackToItsDarkScheme)
{
    // Synthetic colours that differ in every role, so any mix-up between the two schemes shows.
    const ThemeScheme dark({0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006, 0xFF000007,
                            0xFF000008, 0xFF000009});
    const ThemeScheme light({0xFFFFFFF1, 0xFFFFFFF2, 0xFFFFFFF3, 0xFFFFFFF4, 0xFFFFFFF5, 0xFFFFFFF6, 0xFFFFFFF7,
                             0xFFFFFFF8, 0xFFFFFFF9});
    const ThemeFamily family("sketch", "Sketch", {{ThemeVariant::dark, dark}, {ThemeVariant::light, light}});
    EXPECT_EQ(family.scheme(ThemeVariant::light), light);
    // High contrast is missing from this family, so the dark scheme answers for it.
    EXPECT_EQ(family.scheme(ThemeVariant::highContrast), dark);

    // Without a dark scheme there is nothing to fall back to, and the constructor throws.
    EXPECT_THROW(ThemeFamily("broken", "Broken", {{ThemeVariant::light, light}}), std::invalid_argument);
}

} // namespace
} // namespace penwick
