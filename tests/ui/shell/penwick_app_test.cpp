/*
 * Checks that building PenwickApp over the fixture's AppScope applies the stored theme at once,
 * with CurrentTheme roles and the application palette matching AppTheme::buildTheme of the theme
 * state. It also checks that later theme changes fade from the look on screen to the new one. Each
 * test changes state through scope.theme() and reads the effect back from the CurrentTheme
 * singleton and QApplication, so the app must be built from the same scope whose theme is changed.
 */
#include "app.h"

#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "core/theme/theme_notifier.h"
#include "shell_fixture.h"
#include "ui/shell/app_shell.h"
#include "ui/theme/current_theme.h"

#include <QLocale>

namespace penwick {
namespace {

using PenwickAppTest = ShellFixture;

AppTheme themeFor(const ThemeState& state) { return AppTheme::buildTheme(state); }

TEST_F(PenwickAppTest, AppliesTheStoredThemeAtOnceAndHoldsTheShell)
{
    // Set before the app exists, so the family checked below comes from stored state, not from a
    // change the app reacts to.
    scope.theme().setFamily(QStringLiteral("dracula"));
    PenwickApp app(scope);
    const AppTheme expected = themeFor(scope.theme().state());
    EXPECT_EQ(CurrentTheme::instance().roles(), expected.extension());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x28, 0x2A, 0x36));
    EXPECT_EQ(QApplication::palette(), expected.palette());
    EXPECT_NE(app.findChild<AppShell*>(), nullptr);
    EXPECT_EQ(QLocale().name(), "en_US");
    EXPECT_EQ(app.windowTitle(), "Penwick");
}

TEST_F(PenwickAppTest, ThemeChangeStartsFromTheLookOnScreenAndEndsAtTheNewTheme)
{
    PenwickApp app(scope);
    showActive(app);
    const TesselThemeExtension before = CurrentTheme::instance().roles();

    scope.theme().setVariant(ThemeVariant::light);
    const AppTheme light = themeFor(scope.theme().state());
    // The change fades in: nothing has moved yet, but the target is known.
    EXPECT_EQ(CurrentTheme::instance().roles(), before);
    EXPECT_EQ(CurrentTheme::instance().theme().extension(), light.extension());

    // qWaitFor polls while running the event loop, which lets the fade's steps run; it returns
    // false if the roles never reach the target within its timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CurrentTheme::instance().roles() == light.extension(); }));
    EXPECT_EQ(QApplication::palette(), light.palette());

    // A second change midway through a first ends at the second.
    scope.theme().setFamily(QStringLiteral("nord"));
    scope.theme().setVariant(ThemeVariant::highContrast);
    const AppTheme nord = themeFor(scope.theme().state());
    EXPECT_TRUE(QTest::qWaitFor([&] { return CurrentTheme::instance().roles() == nord.extension(); }));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x1A, 0x1E, 0x27));
}

TEST_F(PenwickAppTest, DyslexiaFontSwitchesTheApplicationFontAndBack)
{
    // Skipped rather than failed when the font files are not on disk, since toggling could not
    // change the family then.
    if (!FontLoader({QStringLiteral(PENWICK_FONT_DIR)}).load())
        GTEST_SKIP() << "Atkinson Hyperlegible is not in " PENWICK_FONT_DIR "; tools/install-fonts.sh fetches it";
    PenwickApp app(scope);
    const QString standard = QApplication::font().family();
    ASSERT_NE(standard, FontLoader::kDyslexiaFontFamily);

    scope.theme().toggleDyslexiaFont();
    EXPECT_EQ(QApplication::font().family(), FontLoader::kDyslexiaFontFamily);
    scope.theme().toggleDyslexiaFont();
    EXPECT_EQ(QApplication::font().family(), standard);
}

} // namespace
} // namespace penwick
