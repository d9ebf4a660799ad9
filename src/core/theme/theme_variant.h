#pragma once
// ThemeVariant: the three looks every theme family comes in, stored by member name.

#include <QString>

#include <array>
#include <optional>

namespace penwick {

enum class ThemeVariant { dark, light, highContrast };

inline constexpr std::array<ThemeVariant, 3> kThemeVariants = {ThemeVariant::dark, ThemeVariant::light,
                                                               ThemeVariant::highContrast};

// The stored name: "dark", "light" or "highContrast".
QString themeVariantName(ThemeVariant variant);
// The member whose name equals name exactly; none for any other text.
std::optional<ThemeVariant> themeVariantFromName(const QString& name);

} // namespace penwick
