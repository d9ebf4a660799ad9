/*
 * Derives a ColorScheme from one seed colour. Only the seed's HSL hue and saturation are used; its
 * lightness and alpha are dropped. Each scheme colour is one tonal palette sampled at a lightness
 * from the dark or light table, so two seeds with the same hue and saturation give equal schemes.
 */
#include "core/theme/color_scheme.h"

#include <algorithm>

namespace penwick {
namespace {

// One hue at one saturation; tone(l) is its colour at HSL lightness l (0 black, 1 white).
struct TonalPalette {
    double hue;
    double saturation;

    QColor tone(double lightness) const
    {
        // Only saturation is clamped; every lightness comes from the tone tables, which stay
        // within 0..1.
        return QColor::fromHslF(float(hue), float(std::clamp(saturation, 0.0, 1.0)), float(lightness));
    }
};

// The lightness steps of each role, dark scheme first.
struct Tones {
    double primary, onPrimary, primaryContainer, onPrimaryContainer;
    double secondary, onSecondary;
    double surface, onSurface, surfaceVariant, onSurfaceVariant, outline;
    double error, onError;
};

// The values follow the field order of Tones: dark primary is lightness 0.80 with onPrimary 0.20,
// while light swaps to primary 0.40 with onPrimary 1.00, which is white.
constexpr Tones kDarkTones{0.80, 0.20, 0.30, 0.90, 0.80, 0.20, 0.06, 0.90, 0.30, 0.80, 0.60, 0.80, 0.20};
constexpr Tones kLightTones{0.40, 1.00, 0.90, 0.10, 0.40, 1.00, 0.98, 0.10, 0.90, 0.30, 0.50, 0.40, 1.00};

} // namespace

ColorScheme ColorScheme::fromSeed(const QColor& seed, Brightness brightness)
{
    const QColor hsl = seed.toHsl();
    // An achromatic seed (grey, black, white) has no hue: its scheme is grey throughout.
    const double hue = hsl.hslHueF() < 0 ? 0.0 : hsl.hslHueF();
    const double saturation = hsl.hslHueF() < 0 ? 0.0 : hsl.hslSaturationF();

    const TonalPalette primary{hue, saturation};
    // Example: a seed of saturation 0.6 gives secondary 0.2, neutral 0.05 and neutralVariant 0.1.
    const TonalPalette secondary{hue, saturation / 3};
    const TonalPalette neutral{hue, saturation / 12};
    const TonalPalette neutralVariant{hue, saturation / 6};
    // The error palette ignores the seed, so error colours match across all schemes of the same
    // brightness.
    const TonalPalette error{0.0, 0.75};
    const Tones& tones = brightness == Brightness::dark ? kDarkTones : kLightTones;

    ColorScheme scheme;
    scheme.brightness_ = brightness;
    scheme.primary_ = primary.tone(tones.primary);
    scheme.onPrimary_ = primary.tone(tones.onPrimary);
    scheme.primaryContainer_ = primary.tone(tones.primaryContainer);
    scheme.onPrimaryContainer_ = primary.tone(tones.onPrimaryContainer);
    scheme.secondary_ = secondary.tone(tones.secondary);
    scheme.onSecondary_ = secondary.tone(tones.onSecondary);
    scheme.surface_ = neutral.tone(tones.surface);
    scheme.onSurface_ = neutral.tone(tones.onSurface);
    scheme.surfaceVariant_ = neutralVariant.tone(tones.surfaceVariant);
    scheme.onSurfaceVariant_ = neutralVariant.tone(tones.onSurfaceVariant);
    scheme.outline_ = neutralVariant.tone(tones.outline);
    scheme.error_ = error.tone(tones.error);
    scheme.onError_ = error.tone(tones.onError);
    return scheme;
}

} // namespace penwick
