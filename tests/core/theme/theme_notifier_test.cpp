/*
 * Tests ThemeNotifier, which reads four settings keys into a ThemeState on construction and writes
 * all four back on every change. Each test uses a fresh storage service in a temporary directory.
 * It covers the defaults for an empty store and loading without writing, and per-key defaults when
 * a stored value has another type. It also covers write-back of an unknown family, the changed
 * signal after each setter, clamping of the UI scale, and a failed write that is logged while the
 * new state is kept.
 */
#include "core/storage/storage_service.h"
#include "core/storage/temp_store_dir.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_families.h"
#include "core/theme/theme_notifier.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace penwick {
namespace {

using testing::ConsoleCapture;

// The temporary directory is declared before the storage service, so it already exists when the
// service is built from its path; members are built in declaration order.
class ThemeNotifierTest : public ::testing::Test {
protected:
    // Each test starts with an initialised storage service on an empty directory.
    void SetUp() override { storage_.init(); }

    Store& settings() { return storage_.settingsBox(); }
    StorageService& storage() { return storage_; }

    // The four keys as the store holds them.
    void expectStored(const QString& familyId, const QString& variant, bool dyslexiaFont, double uiScale)
    {
        EXPECT_EQ(settings().get("themeFamily"), Value(familyId));
        EXPECT_EQ(settings().get("themeVariant"), Value(variant));
        EXPECT_EQ(settings().get("dyslexiaFont"), Value(dyslexiaFont));
        // Holds for every case, since expectStored is always given a double.
        EXPECT_EQ(settings().get("uiScale"), Value(uiScale));  // a real number, never an integer
    }

private:
    QTemporaryDir tmp_;
    StorageService storage_{tmp_.path()};
};

TEST_F(ThemeNotifierTest, AnEmptyStoreGivesTheDefaultsAndNothingIsWritten)
{
    ThemeNotifier theme(storage());
    EXPECT_EQ(theme.state().familyId(), "journal");
    EXPECT_EQ(theme.state().variant(), ThemeVariant::dark);
    EXPECT_FALSE(theme.state().dyslexiaFont());
    EXPECT_EQ(theme.state().uiScale(), 1.0);
    // Loading an empty store writes no key, not even the defaults.
    EXPECT_EQ(settings().length(), 0);
}

TEST_F(ThemeNotifierTest, LoadsTheStoredChoiceWithoutWriting)
{
    settings().putAll({{"themeFamily", "nord"}, {"themeVariant", "highContrast"}, {"dyslexiaFont", true}, {"uiScale", 2.5}});
    // The write position, read again after loading, shows whether loading wrote anything.
    const qint64 written = settings().writePosition();

    ThemeNotifier theme(storage());
    // A loaded scale is taken as stored, even outside the range setUiScale keeps to.
    EXPECT_EQ(theme.state(), ThemeState("nord", ThemeVariant::highContrast, true, 2.5));
    EXPECT_EQ(settings().writePosition(), written);

    const AppTheme built = AppTheme::buildTheme(theme.state(), {"Sans", true});
    EXPECT_EQ(built.brightness(), Brightness::dark);
    EXPECT_EQ(built.extension(), TesselThemeExtension(ThemeFamilies::getScheme("nord", ThemeVariant::highContrast)));
    EXPECT_EQ(built.scaffoldBackground().rgba(), 0xFF1A1E27u);
}

TEST_F(ThemeNotifierTest, AStoredValueOfAnotherTypeOrAnUnknownVariantTakesItsDefault)
{
    // Each key is checked alone against a value of the wrong type or an unknown variant name. A
    // bad value in one key still gives the whole default state.
    const std::pair<const char*, Value> cases[] = {
        {"uiScale", 2},                 // an integer is not a real number
        {"uiScale", "1.5"},
        {"uiScale", std::numeric_limits<double>::quiet_NaN()},
        {"themeVariant", "Light"},      // member names match exactly
        {"themeVariant", "contrast"},
        {"themeVariant", 1},
        {"dyslexiaFont", 1},
        {"dyslexiaFont", "true"},
        {"themeFamily", 7},
        {"themeFamily", QStringList{"nord"}},
    };
    for (const auto& [key, value] : cases) {
        // Cleared each time, so only one bad key is present per case.
        settings().clear();
        settings().put(key, value);
        ThemeNotifier theme(storage());
        EXPECT_EQ(theme.state(), ThemeState()) << key << " = " << value.typeName(value.type()).toStdString();
    }
}

TEST_F(ThemeNotifierTest, AnUnknownFamilyStaysAndIsWrittenBackUnchanged)
{
    settings().put("themeFamily", "solarized");
    ThemeNotifier theme(storage());
    EXPECT_EQ(theme.state().familyId(), "solarized");
    // The unknown id is kept in the state, yet the built theme uses the journal colours.
    EXPECT_EQ(AppTheme::buildTheme(theme.state(), {"Sans", false}).extension(),
              TesselThemeExtension(ThemeFamilies::getScheme("journal", ThemeVariant::dark)));

    theme.setVariant(ThemeVariant::light);
    // Changing only the variant writes the unknown family back unchanged, along with the three
    // other keys.
    expectStored("solarized", "light", false, 1.0);
}

TEST_F(ThemeNotifierTest, EveryChangeIsVisibleAtOnceAndWritesAllFourKeys)
{
    ThemeNotifier theme(storage());
    QList<ThemeState> seen;
    // Records the state at each emission, to show it is already updated when changed fires.
    QObject::connect(&theme, &NotifierBase::changed, [&] { seen.append(theme.state()); });

    theme.setFamily("dracula");
    // Setting only the family also writes the default variant, font flag and scale.
    expectStored("dracula", "dark", false, 1.0);
    theme.setVariant(ThemeVariant::highContrast);
    expectStored("dracula", "highContrast", false, 1.0);
    theme.toggleDyslexiaFont();
    expectStored("dracula", "highContrast", true, 1.0);
    theme.setUiScale(1.25);
    expectStored("dracula", "highContrast", true, 1.25);

    const QList<ThemeState> expected = {
        ThemeState("dracula", ThemeVariant::dark, false, 1.0),
        ThemeState("dracula", ThemeVariant::highContrast, false, 1.0),
        ThemeState("dracula", ThemeVariant::highContrast, true, 1.0),
        ThemeState("dracula", ThemeVariant::highContrast, true, 1.25),
    };
    // One emission per change, each carrying the state after that change.
    EXPECT_EQ(seen, expected);

    ThemeNotifier reloaded(storage());
    EXPECT_EQ(reloaded.state(), theme.state());
}

TEST_F(ThemeNotifierTest, SetUiScaleKeepsTheScaleWithinItsRange)
{
    // The scale is clamped to 0.8..2.0: 3.0 keeps 2.0, 0.5 keeps 0.8, and infinity keeps 2.0.
    // Values inside the range, such as 1.37, are kept as given.
    const std::pair<double, double> cases[] = {
        {3.0, 2.0}, {0.5, 0.8}, {0.8, 0.8}, {2.0, 2.0}, {1.37, 1.37}, {-1.0, 0.8},
        {std::numeric_limits<double>::infinity(), 2.0},
    };
    ThemeNotifier theme(storage());
    for (const auto& [asked, kept] : cases) {
        theme.setUiScale(asked);
        EXPECT_EQ(theme.state().uiScale(), kept) << asked;
        EXPECT_EQ(settings().get("uiScale"), Value(kept)) << asked;
    }

    // NaN is no scale: nothing changes and nothing is written.
    const qint64 written = settings().writePosition();
    theme.setUiScale(std::numeric_limits<double>::quiet_NaN());
    // 2.0 is the scale left by the infinity case, which NaN does not replace.
    EXPECT_EQ(theme.state().uiScale(), 2.0);
    EXPECT_EQ(settings().writePosition(), written);
}

TEST_F(ThemeNotifierTest, TogglingTheDyslexiaFontTwiceRestoresTheDefaultFontAndWritesFalse)
{
    const AppTheme::Fonts fonts{"DejaVu Sans", true};
    ThemeNotifier theme(storage());

    theme.toggleDyslexiaFont();
    EXPECT_EQ(settings().get("dyslexiaFont"), Value(true));
    EXPECT_EQ(AppTheme::buildTheme(theme.state(), fonts).fontFamily(), "Atkinson Hyperlegible");

    theme.toggleDyslexiaFont();
    EXPECT_EQ(settings().get("dyslexiaFont"), Value(false));
    EXPECT_EQ(AppTheme::buildTheme(theme.state(), fonts).fontFamily(), "DejaVu Sans");
}

TEST_F(ThemeNotifierTest, AFailedWriteIsLoggedAndTheNewStateStays)
{
    ThemeNotifier theme(storage());
    // Closing the settings store makes every later write fail.
    settings().close();  // every write now fails
    int changes = 0;
    QObject::connect(&theme, &NotifierBase::changed, [&] { ++changes; });

    ConsoleCapture console;
    theme.setVariant(ThemeVariant::light);

    EXPECT_EQ(theme.state().variant(), ThemeVariant::light);
    // The change is applied and signalled despite the failed write.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(console.lines().size(), 1);
    EXPECT_TRUE(console.lines()[0].startsWith("Could not save the theme choice")) << console.lines()[0].toStdString();
    // The single log line carries the store's own error, which mentions that the store is closed.
    EXPECT_TRUE(console.lines()[0].contains("closed")) << console.lines()[0].toStdString();
}

} // namespace
} // namespace penwick
