/*
 * Holds the built-in theme families as one static list, built on first use, and resolves stored
 * family ids against it. getScheme goes through familyOrDefault and then ThemeFamily::scheme. An
 * unknown id therefore falls back to the default family, and a variant that family lacks falls
 * back to its dark scheme. The references returned point into the static list, which is never
 * changed after it is built, so they stay valid for the rest of the program.
 */
#include "core/theme/theme_families.h"

namespace penwick {
namespace {

// Colours as 0xAARRGGBB in role order: background, text, surface, textMuted, accent, border,
// success, warning, error. In the journal dark scheme accent and warning share a colour, and
// in the high-contrast schemes accent and border do; views tell them apart by role.
std::vector<ThemeFamily> makeFamilies()
{
    using V = ThemeVariant;
    // The order of these entries is the picker's order. ThemeFamily's constructor throws when a
    // dark scheme is missing, so each entry must keep its V::dark; a throw here would surface from
    // the first call to all().
    return {
        ThemeFamily(QStringLiteral("journal"), QStringLiteral("Skeuomorphic Journal"),
                    {
                        {V::dark, ThemeScheme({0xFF2C2416, 0xFFE8D5B5, 0xFF3A3020, 0xFF8B7355, 0xFFD4A56A,
                                               0xFF4A3F2F, 0xFF7DAF6E, 0xFFD4A56A, 0xFFBF6B6B})},
                        {V::light, ThemeScheme({0xFFF5ECD7, 0xFF2C2416, 0xFFFFFFFF, 0xFF8B7355, 0xFF8B6914,
                                                0xFFD4C4A0, 0xFF5A8A4A, 0xFFB8860B, 0xFFA0522D})},
                        {V::highContrast, ThemeScheme({0xFF1A1008, 0xFFFFF8E7, 0xFF2C2416, 0xFFBFA76A, 0xFFFFD700,
                                                       0xFFFFD700, 0xFF90EE90, 0xFFFFD700, 0xFFFF6B6B})},
                    }),
        ThemeFamily(QStringLiteral("nord"), QStringLiteral("Nord"),
                    {
                        {V::dark, ThemeScheme({0xFF2E3440, 0xFFECEFF4, 0xFF3B4252, 0xFF7B88A1, 0xFF88C0D0,
                                               0xFF4C566A, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A})},
                        {V::light, ThemeScheme({0xFFECEFF4, 0xFF2E3440, 0xFFFFFFFF, 0xFF7B88A1, 0xFF5E81AC,
                                                0xFFD8DEE9, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A})},
                        {V::highContrast, ThemeScheme({0xFF1A1E27, 0xFFFFFFFF, 0xFF2E3440, 0xFF9AABC0, 0xFF88C0D0,
                                                       0xFF88C0D0, 0xFFA3BE8C, 0xFFEBCB8B, 0xFFBF616A})},
                    }),
        ThemeFamily(QStringLiteral("dracula"), QStringLiteral("Dracula"),
                    {
                        {V::dark, ThemeScheme({0xFF282A36, 0xFFF8F8F2, 0xFF44475A, 0xFF6272A4, 0xFFBD93F9,
                                               0xFF44475A, 0xFF50FA7B, 0xFFF1FA8C, 0xFFFF5555})},
                        {V::light, ThemeScheme({0xFFF8F8F2, 0xFF282A36, 0xFFFFFFFF, 0xFF6272A4, 0xFF9B6BCD,
                                                0xFFE0D0F0, 0xFF2D8B4A, 0xFFB8A900, 0xFFCC3333})},
                        {V::highContrast, ThemeScheme({0xFF1A1B23, 0xFFFFFFFF, 0xFF282A36, 0xFF8BA0D4, 0xFFBD93F9,
                                                       0xFFBD93F9, 0xFF50FA7B, 0xFFF1FA8C, 0xFFFF5555})},
                    }),
    };
}

} // namespace

const std::vector<ThemeFamily>& ThemeFamilies::all()
{
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe in C++.
    static const std::vector<ThemeFamily> families = makeFamilies();
    return families;
}

const ThemeFamily* ThemeFamilies::find(const QString& familyId)
{
    for (const ThemeFamily& family : all()) {
        // This is an exact, case-sensitive comparison, and the first match wins, so a repeated id
        // would hide the later family.
        if (family.id() == familyId)
            return &family;
    }
    return nullptr;
}

const ThemeFamily& ThemeFamilies::familyOrDefault(const QString& familyId)
{
    if (const ThemeFamily* family = find(familyId))
        return *family;
    // kDefaultFamilyId is "journal", which is one of the ids built in makeFamilies, so this second
    // lookup finds a family.
    return *find(QString::fromLatin1(kDefaultFamilyId));
}

const ThemeScheme& ThemeFamilies::getScheme(const QString& familyId, ThemeVariant variant)
{
    // Example: getScheme("solarized", ThemeVariant::light) finds no such family, uses "journal"
    // and returns its light scheme.
    return familyOrDefault(familyId).scheme(variant);
}

} // namespace penwick
