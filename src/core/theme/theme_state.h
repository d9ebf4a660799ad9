#pragma once
// ThemeState: the user's choice of look: theme family, variant, dyslexia-friendly font and
// UI scale.

#include "core/theme/theme_variant.h"

#include <QString>

#include <optional>

namespace penwick {

// An immutable theme choice. The defaults are the "journal" family, dark, the default font,
// scale 1.0. familyId is kept as given, even when it names no built-in family.
class ThemeState {
public:
    // The fields copyWith replaces; a field left empty keeps its value.
    struct Changes {
        std::optional<QString> familyId = std::nullopt;
        std::optional<ThemeVariant> variant = std::nullopt;
        std::optional<bool> dyslexiaFont = std::nullopt;
        std::optional<double> uiScale = std::nullopt;
    };

    ThemeState() = default;
    ThemeState(QString familyId, ThemeVariant variant, bool dyslexiaFont, double uiScale);

    const QString& familyId() const { return familyId_; }
    ThemeVariant variant() const { return variant_; }
    bool dyslexiaFont() const { return dyslexiaFont_; }
    double uiScale() const { return uiScale_; }

    // For example state.copyWith({.variant = ThemeVariant::light}).
    ThemeState copyWith(const Changes& changes) const;

    friend bool operator==(const ThemeState&, const ThemeState&) = default;

private:
    QString familyId_ = QStringLiteral("journal");
    ThemeVariant variant_ = ThemeVariant::dark;
    bool dyslexiaFont_ = false;
    double uiScale_ = 1.0;
};

} // namespace penwick
