/*
 * Tests how AppTheme::buildTheme turns a ThemeState into a palette, colour scheme and font family,
 * and how ColorScheme::fromSeed derives paired colours from an accent. It also tests how
 * FontLoader registers the shipped font or warns and leaves the default in place. buildTheme takes
 * a Fonts pair of default family and dyslexia-font availability, or reads the font database itself
 * when no pair is given. The font-loader test depends on process-wide font registration, so the
 * order of its steps matters.
 */
#include "core/storage/temp_store_dir.h"
#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "core/theme/theme_families.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

using testing::ConsoleCapture;

TEST(AppThemeTest, BuildsTheChosenSchemeWithTheVariantsBrightness)
{
    // The default family and whether the dyslexia font is available; here it is not.
    const AppTheme::Fonts fonts{"Sans", false};
    // High contrast counts as dark brightness.
    const std::pair<ThemeVariant, Brightness> cases[] = {
        {ThemeVariant::dark, Brightness::dark},
        {ThemeVariant::light, Brightness::light},
        {ThemeVariant::highContrast, Brightness::dark},
    };
    for (const auto& [variant, brightness] : cases) {
        const ThemeScheme& scheme = ThemeFamilies::getScheme("dracula", variant);
        const AppTheme theme = AppTheme::buildTheme(ThemeState("dracula", variant, false, 1.0), fonts);
        const std::string label = themeVariantName(variant).toStdString();

        EXPECT_EQ(theme.brightness(), brightness) << label;
        EXPECT_EQ(theme.colorScheme().brightness(), brightness) << label;
        EXPECT_EQ(theme.extension(), TesselThemeExtension(scheme)) << label;
        EXPECT_EQ(theme.scaffoldBackground(), scheme.background()) << label;
        EXPECT_EQ(theme.palette().color(QPalette::Window), scheme.background()) << label;
        EXPECT_EQ(theme.palette().color(QPalette::Text), scheme.text()) << label;
        EXPECT_EQ(theme.palette().color(QPalette::Highlight), scheme.accent()) << label;
        // Selected text uses the background colour drawn on the accent.
        EXPECT_EQ(theme.palette().color(QPalette::HighlightedText), scheme.background()) << label;
        EXPECT_EQ(theme.palette().color(QPalette::Disabled, QPalette::Text), scheme.textMuted()) << label;
    }
}

TEST(AppThemeTest, TheDyslexiaFontIsUsedOnlyWhenAskedForAndAvailable)
{
    struct Case {
        bool dyslexiaFont;
        bool available;
        const char* family;
    };
    // The dyslexia font is chosen only when the state asks for it and the Fonts pair says it is
    // available. Every other case gets the default family.
    const Case cases[] = {
        {false, false, "DejaVu Sans"},
        {false, true, "DejaVu Sans"},
        {true, true, "Atkinson Hyperlegible"},
        {true, false, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const AppTheme theme = AppTheme::buildTheme(ThemeState().copyWith({.dyslexiaFont = c.dyslexiaFont}),
                                                    {"DejaVu Sans", c.available});
        EXPECT_EQ(theme.fontFamily(), c.family) << c.dyslexiaFont << " " << c.available;
    }
}

TEST(AppThemeTest, TheSeededColourSchemeKeepsTheAccentHueAndContrastsItsPairs)
{
    const QColor seed = ThemeFamilies::getScheme("nord", ThemeVariant::dark).accent();
    const ColorScheme dark = ColorScheme::fromSeed(seed, Brightness::dark);
    const ColorScheme light = ColorScheme::fromSeed(seed, Brightness::light);

    // Hue is compared in HSL with a tolerance of 0.01, since deriving the scheme rounds the
    // channels.
    EXPECT_NEAR(dark.primary().hslHueF(), seed.hslHueF(), 0.01);
    EXPECT_NEAR(light.primary().hslHueF(), seed.hslHueF(), 0.01);
    // Dark schemes put light colours on dark ones, light schemes the reverse.
    EXPECT_GT(dark.primary().lightnessF(), dark.onPrimary().lightnessF() + 0.4);
    EXPECT_LT(dark.surface().lightnessF(), dark.onSurface().lightnessF() - 0.4);
    EXPECT_LT(light.primary().lightnessF(), light.onPrimary().lightnessF() - 0.4);
    EXPECT_GT(light.surface().lightnessF(), light.onSurface().lightnessF() + 0.4);

    // A grey seed has no hue to carry: the scheme stays grey, save for the error colours.
    const ColorScheme grey = ColorScheme::fromSeed(QColor(0x80, 0x80, 0x80), Brightness::light);
    // With zero saturation the hue is undefined, so every derived role stays grey. The error
    // colours are the one exception and carry their own hue.
    EXPECT_EQ(grey.primary().hslSaturation(), 0);
    EXPECT_EQ(grey.surface().hslSaturation(), 0);
    EXPECT_GT(grey.error().hslSaturation(), 0);
}

TEST(FontLoaderTest, LoadsTheShippedFontOrWarnsAndKeepsTheDefault)
{
    // With the font already installed, a failed load would not show: buildTheme would still find
    // the font, and the default-family checks below would fail.
    if (FontLoader::isDyslexiaFontAvailable())
        GTEST_SKIP() << "Atkinson Hyperlegible is installed on this system";
    const QString shipped = QStringLiteral(PENWICK_FONT_DIR);
    if (!QFile::exists(shipped + "/AtkinsonHyperlegible_400Regular.ttf"))
        GTEST_SKIP() << "no fonts in " << shipped.toStdString() << "; run tools/install-fonts.sh";
    const ThemeState withFont = ThemeState().copyWith({.dyslexiaFont = true});
    // The family buildTheme falls back to when the dyslexia font cannot be used.
    const QString defaultFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    // Nothing to load: a damaged file and a missing directory.
    QTemporaryDir empty;
    QFile junk(empty.filePath("broken.ttf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    {
        ConsoleCapture console;
        // Neither directory yields the font: one holds only a file that is not a font, and the
        // other does not exist. One warning lists every directory tried, and one line names the
        // file that failed to load.
        EXPECT_FALSE(FontLoader({empty.path(), empty.filePath("missing")}).load());
        EXPECT_TRUE(console.lines().contains(QStringLiteral("Atkinson Hyperlegible font not found in %1, %2; using the default font")
                                                 .arg(empty.path(), empty.filePath("missing"))))
            << console.lines().join('\n').toStdString();
        EXPECT_EQ(console.lines().filter("broken.ttf").size(), 1) << console.lines().join('\n').toStdString();
    }
    // The failing load must come before the successful one. Once the shipped font is registered in
    // the process, buildTheme picks it up.
    EXPECT_EQ(AppTheme::buildTheme(withFont).fontFamily(), defaultFamily);

    {
        ConsoleCapture console;
        // A missing directory earlier in the list does not stop the search, and no "not found"
        // line is written when a later directory has the font.
        EXPECT_TRUE(FontLoader({empty.filePath("missing"), shipped}).load());
        EXPECT_TRUE(console.lines().filter("not found").isEmpty()) << console.lines().join('\n').toStdString();
    }
    // At least four styles must be registered for the family, not only the regular face.
    EXPECT_TRUE(QFontDatabase::styles("Atkinson Hyperlegible").size() >= 4) << QFontDatabase::styles("Atkinson Hyperlegible").join(", ").toStdString();
    EXPECT_EQ(AppTheme::buildTheme(withFont).fontFamily(), "Atkinson Hyperlegible");
    // Even with the font loaded, a state that does not ask for it keeps the default family.
    EXPECT_EQ(AppTheme::buildTheme(ThemeState()).fontFamily(), defaultFamily);
}

} // namespace
} // namespace penwick
