#pragma once
// ThemeNotifier: the one holder of the theme state. It reads the user's theme choice from the
// "settings" store once, and writes the whole choice back after every change.

#include "core/state/notifier.h"
#include "core/theme/theme_state.h"

#include <QString>

namespace penwick {

class StorageService;

// Loads the stored choice when created, tolerating missing and mistyped values (they take
// their defaults) and writing nothing. Each operation replaces the state first, so watchers
// see it at once, and then writes all four keys; a failed write is logged and the new state
// stays.
class ThemeNotifier : public Notifier<ThemeState> {
public:
    static constexpr const char* kFamilyKey = "themeFamily";
    static constexpr const char* kVariantKey = "themeVariant";
    static constexpr const char* kDyslexiaFontKey = "dyslexiaFont";
    static constexpr const char* kUiScaleKey = "uiScale";
    static constexpr double kMinUiScale = 0.8;
    static constexpr double kMaxUiScale = 2.0;

    // storage must be initialised and outlive the notifier.
    explicit ThemeNotifier(StorageService& storage);

    // Reads the choice again from the store, after its content was replaced (a restore).
    void reloadFromStorage() { loadFromStorage(); }

    // Any id is accepted; one that names no family is kept and shows the "journal" colours.
    void setFamily(const QString& familyId);
    void setVariant(ThemeVariant variant);
    void toggleDyslexiaFont();
    // Clamps scale to kMinUiScale..kMaxUiScale. A NaN is no scale at all and changes nothing.
    void setUiScale(double scale);

private:
    void loadFromStorage();
    void replaceAndSave(ThemeState next);

    StorageService& storage_;
};

} // namespace penwick
