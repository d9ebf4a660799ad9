#pragma once
// ColorScheme: the toolkit-style colour scheme grown from one seed colour, for the few
// controls that take their colours from such a scheme rather than from the theme's roles.

#include <QColor>

namespace penwick {

enum class Brightness { dark, light };

// An immutable scheme of paired colours ("on" colours are for text and icons drawn on the
// colour of the same name). fromSeed derives it from the seed's hue and saturation with
// fixed HSL lightness steps: light schemes use dark primaries on near-white surfaces, dark
// schemes light primaries on near-black surfaces. Secondary, surface and outline colours keep
// the seed's hue at a fraction of its saturation; the error colours are a fixed red.
class ColorScheme {
public:
    static ColorScheme fromSeed(const QColor& seed, Brightness brightness);

    Brightness brightness() const { return brightness_; }
    QColor primary() const { return primary_; }
    QColor onPrimary() const { return onPrimary_; }
    QColor primaryContainer() const { return primaryContainer_; }
    QColor onPrimaryContainer() const { return onPrimaryContainer_; }
    QColor secondary() const { return secondary_; }
    QColor onSecondary() const { return onSecondary_; }
    QColor surface() const { return surface_; }
    QColor onSurface() const { return onSurface_; }
    QColor surfaceVariant() const { return surfaceVariant_; }
    QColor onSurfaceVariant() const { return onSurfaceVariant_; }
    QColor outline() const { return outline_; }
    QColor error() const { return error_; }
    QColor onError() const { return onError_; }

    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;

private:
    ColorScheme() = default;

    Brightness brightness_ = Brightness::dark;
    QColor primary_;
    QColor onPrimary_;
    QColor primaryContainer_;
    QColor onPrimaryContainer_;
    QColor secondary_;
    QColor onSecondary_;
    QColor surface_;
    QColor onSurface_;
    QColor surfaceVariant_;
    QColor onSurfaceVariant_;
    QColor outline_;
    QColor error_;
    QColor onError_;
};

} // namespace penwick
