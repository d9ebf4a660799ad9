/*
 * Turns a ThemeState into the AppTheme the widgets draw with. buildTheme looks up the family's
 * scheme for the chosen variant and maps its role colours onto a QPalette. It seeds a ColorScheme
 * from the scheme's accent, picks the font family and wraps the same scheme in a
 * TesselThemeExtension, so palette, scheme and extension all come from one set of colours. The
 * one-argument overload reads the fonts from the running application and delegates; the
 * two-argument one takes them from the caller.
 */
#include "core/theme/app_theme.h"

#include "core/theme/font_loader.h"
#include "core/theme/theme_families.h"

#include <QFontDatabase>

#include <utility>

namespace penwick {
namespace {

// setColor without a group sets every colour group, so the all() calls must come before the
// Disabled overrides at the end, or those overrides would be overwritten.
QPalette paletteFor(const ThemeScheme& scheme)
{
    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor& color) { palette.setColor(role, color); };
    all(QPalette::Window, scheme.background());
    all(QPalette::WindowText, scheme.text());
    all(QPalette::Text, scheme.text());
    all(QPalette::ButtonText, scheme.text());
    all(QPalette::ToolTipText, scheme.text());
    all(QPalette::Base, scheme.surface());
    all(QPalette::AlternateBase, scheme.surface());
    all(QPalette::Button, scheme.surface());
    all(QPalette::ToolTipBase, scheme.surface());
    all(QPalette::PlaceholderText, scheme.textMuted());
    all(QPalette::Highlight, scheme.accent());
    all(QPalette::Link, scheme.accent());
    all(QPalette::LinkVisited, scheme.accent());
    all(QPalette::BrightText, scheme.accent());
    all(QPalette::HighlightedText, scheme.background());
    all(QPalette::Mid, scheme.border());
    all(QPalette::Dark, scheme.border());
    // lighter(130) raises the colour's brightness to 130 percent and lighter(115) to 115 percent,
    // so Light ends up brighter than Midlight.
    all(QPalette::Light, scheme.surface().lighter(130));
    all(QPalette::Midlight, scheme.surface().lighter(115));
    all(QPalette::Shadow, QColor(Qt::black));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, scheme.textMuted());
    palette.setColor(QPalette::Disabled, QPalette::Text, scheme.textMuted());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.textMuted());
    return palette;
}

} // namespace

AppTheme::Fonts AppTheme::Fonts::current()
{
    // The platform's font rather than QGuiApplication::font(), which becomes the theme's own
    // font once the shell applies it.
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), FontLoader::isDyslexiaFontAvailable()};
}

AppTheme AppTheme::buildTheme(const ThemeState& state) { return buildTheme(state, Fonts::current()); }

AppTheme AppTheme::buildTheme(const ThemeState& state, const Fonts& fonts)
{
    const ThemeScheme& scheme = ThemeFamilies::getScheme(state.familyId(), state.variant());
    // Brightness has only dark and light, so every variant other than light, high contrast
    // included, is built as dark.
    const Brightness brightness = state.variant() == ThemeVariant::light ? Brightness::light : Brightness::dark;
    // Both conditions are needed: if the dyslexia font is asked for but not registered, the theme
    // falls back to the default family rather than naming a font Qt cannot find.
    const QString fontFamily = state.dyslexiaFont() && fonts.dyslexiaFontAvailable
                                   ? QString::fromLatin1(FontLoader::kDyslexiaFontFamily)
                                   : fonts.defaultFamily;
    // The scheme's background serves both as the palette's Window colour and as the scaffold
    // background.
    return AppTheme(brightness, paletteFor(scheme), scheme.background(),
                    ColorScheme::fromSeed(scheme.accent(), brightness), fontFamily, TesselThemeExtension(scheme));
}

AppTheme::AppTheme(Brightness brightness, QPalette palette, QColor scaffoldBackground, ColorScheme colorScheme,
                   QString fontFamily, TesselThemeExtension extension)
    : brightness_(brightness), palette_(std::move(palette)), scaffoldBackground_(scaffoldBackground),
      colorScheme_(std::move(colorScheme)), fontFamily_(std::move(fontFamily)), extension_(std::move(extension))
{
}

} // namespace penwick
