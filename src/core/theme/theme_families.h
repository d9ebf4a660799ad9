#pragma once
// ThemeFamilies: the built-in theme families, in the order the theme picker lists them, and
// the lookup of a scheme by the stored family id.

#include "core/theme/theme_family.h"

#include <QString>

#include <vector>

namespace penwick {

// The constant list "journal", "nord", "dracula". Lookups never fail: an unknown id means
// the "journal" family.
class ThemeFamilies {
public:
    static constexpr const char* kDefaultFamilyId = "journal";

    static const std::vector<ThemeFamily>& all();
    // The family with this id, or nullptr.
    static const ThemeFamily* find(const QString& familyId);
    // The family with this id, or the "journal" family.
    static const ThemeFamily& familyOrDefault(const QString& familyId);
    // The scheme of variant in that family (the family's dark scheme when it has none for variant).
    static const ThemeScheme& getScheme(const QString& familyId, ThemeVariant variant);
};

} // namespace penwick
