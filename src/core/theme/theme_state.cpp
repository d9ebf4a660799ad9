/*
 * copyWith builds a new state, taking each field from Changes when it is set and from this state
 * otherwise. No value is checked or clamped here.
 */
#include "core/theme/theme_state.h"

#include <utility>

namespace penwick {

ThemeState::ThemeState(QString familyId, ThemeVariant variant, bool dyslexiaFont, double uiScale)
    : familyId_(std::move(familyId)), variant_(variant), dyslexiaFont_(dyslexiaFont), uiScale_(uiScale)
{
}

ThemeState ThemeState::copyWith(const Changes& changes) const
{
    return ThemeState(changes.familyId.value_or(familyId_), changes.variant.value_or(variant_),
                      changes.dyslexiaFont.value_or(dyslexiaFont_), changes.uiScale.value_or(uiScale_));
}

} // namespace penwick
