/*
 * Maps each theme variant to its stored name and back; reading a name tries each member of
 * kThemeVariants in turn, so both directions agree.
 */
#include "core/theme/theme_variant.h"

namespace penwick {

QString themeVariantName(ThemeVariant variant)
{
    switch (variant) {
    case ThemeVariant::dark:
        return QStringLiteral("dark");
    case ThemeVariant::light:
        return QStringLiteral("light");
    case ThemeVariant::highContrast:
        return QStringLiteral("highContrast");
    }
    // Reached only for a value outside the enum's members, which reads as dark.
    return QStringLiteral("dark");
}

std::optional<ThemeVariant> themeVariantFromName(const QString& name)
{
    for (ThemeVariant variant : kThemeVariants) {
        if (themeVariantName(variant) == name)
            return variant;
    }
    return std::nullopt;
}

} // namespace penwick
