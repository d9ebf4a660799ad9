#pragma once
// ThemeFamily: one named look of the application (its stored id, its name in the theme
// picker) with a colour scheme per variant.

#include "core/theme/theme_scheme.h"
#include "core/theme/theme_variant.h"

#include <QString>

#include <map>

namespace penwick {

// An immutable family of schemes. It always holds a dark scheme, which stands in for any
// variant the family does not define.
class ThemeFamily {
public:
    // Throws std::invalid_argument when schemes has no dark scheme.
    ThemeFamily(QString id, QString name, std::map<ThemeVariant, ThemeScheme> schemes);

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    bool hasScheme(ThemeVariant variant) const { return schemes_.contains(variant); }
    // The scheme of variant, or the dark scheme when the family has none for it.
    const ThemeScheme& scheme(ThemeVariant variant) const;

private:
    QString id_;
    QString name_;
    std::map<ThemeVariant, ThemeScheme> schemes_;
};

} // namespace penwick
