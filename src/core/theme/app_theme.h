#pragma once
// AppTheme: the UI theme built from the theme state: everything the widgets need to draw
// the chosen family, variant and font.

#include "core/theme/color_scheme.h"
#include "core/theme/tessel_theme_extension.h"
#include "core/theme/theme_state.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace penwick {

// An immutable UI theme: its brightness, a palette for Qt's widgets, the scaffold (window)
// background, a colour scheme seeded from the accent, the font family and the role colours
// (extension), which views use for all their own colours.
//
// The palette maps the roles onto Qt's colour roles, the same in every colour group:
//   Window = background; WindowText, Text, ButtonText, ToolTipText = text;
//   Base, AlternateBase, Button, ToolTipBase = surface; PlaceholderText = textMuted;
//   Highlight, Link, LinkVisited, BrightText = accent; HighlightedText = background (text on
//   accent fills); Mid, Dark = border; Light, Midlight = surface lightened; Shadow = black.
// Disabled WindowText, Text and ButtonText are textMuted.
class AppTheme {
public:
    // The fonts the theme can choose from.
    struct Fonts {
        QString defaultFamily;               // used unless the dyslexia font is on and available
        bool dyslexiaFontAvailable = false;  // "Atkinson Hyperlegible" is in the font database

        // The platform's general font and whether the dyslexia font is loaded. Needs a
        // running QGuiApplication.
        static Fonts current();
    };

    // Builds the theme with the fonts of the running application.
    static AppTheme buildTheme(const ThemeState& state);
    // The font family is "Atkinson Hyperlegible" when state asks for the dyslexia font and it
    // is available, and fonts.defaultFamily otherwise.
    static AppTheme buildTheme(const ThemeState& state, const Fonts& fonts);

    Brightness brightness() const { return brightness_; }
    const QPalette& palette() const { return palette_; }
    QColor scaffoldBackground() const { return scaffoldBackground_; }
    const ColorScheme& colorScheme() const { return colorScheme_; }
    const QString& fontFamily() const { return fontFamily_; }
    const TesselThemeExtension& extension() const { return extension_; }

private:
    AppTheme(Brightness brightness, QPalette palette, QColor scaffoldBackground, ColorScheme colorScheme,
             QString fontFamily, TesselThemeExtension extension);

    Brightness brightness_;
    QPalette palette_;
    QColor scaffoldBackground_;
    ColorScheme colorScheme_;
    QString fontFamily_;
    TesselThemeExtension extension_;
};

} // namespace penwick
