/*
 * Keeps the ThemeState in a Notifier and mirrors it to the settings store. Construction and
 * reloadFromStorage read the four keys into a Changes, which is applied over a default state. Each
 * setter derives the next state with copyWith and passes it to replaceAndSave, which publishes the
 * state before writing it.
 */
#include "core/theme/theme_notifier.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace penwick {

ThemeNotifier::ThemeNotifier(StorageService& storage) : storage_(storage) { loadFromStorage(); }

void ThemeNotifier::loadFromStorage()
{
    const Store& settings = storage_.settingsBox();
    const Value family = settings.get(kFamilyKey);
    const Value variant = settings.get(kVariantKey);
    const Value dyslexiaFont = settings.get(kDyslexiaFontKey);
    const Value uiScale = settings.get(kUiScaleKey);

    // A value of another type than the one written counts as absent.
    ThemeState::Changes stored;
    // A key that is missing or of the wrong type is left unset in stored, so it keeps its default.
    if (family.isText())
        stored.familyId = family.toText();
    if (variant.isText())
        stored.variant = themeVariantFromName(variant.toText());
    if (dyslexiaFont.type() == Value::Type::Bool)
        stored.dyslexiaFont = dyslexiaFont.toBool();
    // A non-finite stored scale is ignored, and the scale stays at its default of 1.0.
    if (uiScale.type() == Value::Type::Double && std::isfinite(uiScale.toDouble()))
        stored.uiScale = uiScale.toDouble();
    // Starting from ThemeState() rather than the current state means a reload after a restore
    // resets every key that is absent to its default.
    setState(ThemeState().copyWith(stored));
}

void ThemeNotifier::setFamily(const QString& familyId) { replaceAndSave(state().copyWith({.familyId = familyId})); }

void ThemeNotifier::setVariant(ThemeVariant variant) { replaceAndSave(state().copyWith({.variant = variant})); }

void ThemeNotifier::toggleDyslexiaFont()
{
    replaceAndSave(state().copyWith({.dyslexiaFont = !state().dyslexiaFont()}));
}

void ThemeNotifier::setUiScale(double scale)
{
    if (std::isnan(scale))
        return;
    // Infinities pass the NaN test and are clamped: +inf becomes 2.0 and -inf becomes 0.8; for
    // example, 3.0 becomes 2.0.
    replaceAndSave(state().copyWith({.uiScale = std::clamp(scale, kMinUiScale, kMaxUiScale)}));
}

void ThemeNotifier::replaceAndSave(ThemeState next)
{
    setState(std::move(next));
    // The values are read back from state() so that what is stored is exactly what watchers were
    // given.
    const ThemeState& saved = state();
    try {
        // All four keys are written even when only one changed, so the stored choice is always a
        // complete set.
        storage_.settingsBox().putAll({
            {kFamilyKey, saved.familyId()},
            {kVariantKey, themeVariantName(saved.variant())},
            {kDyslexiaFontKey, saved.dyslexiaFont()},
            {kUiScaleKey, saved.uiScale()},
        });
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Could not save the theme choice; it applies until Penwick closes: %s", e.what());
    }
}

} // namespace penwick
