/*
 * Turns what the auto-tagger finds in a saved text into the open entry's suggestion list, and on
 * acceptance hands the tag to EntryTagging. offer reads the settings at each call. accept and
 * clear only ever shrink the list.
 */
#include "providers/tag_suggestion_provider.h"

#include "providers/entry_tagging.h"
#include "providers/settings_provider.h"

namespace penwick {

TagSuggestionNotifier::TagSuggestionNotifier(EntryListNotifier& entries, TagListNotifier& tags,
                                             const SettingsNotifier& settings)
    : entries_(entries), tags_(tags), settings_(settings)
{
}

void TagSuggestionNotifier::offer(const QString& plainText, const QStringList& entryTags)
{
    const AppSettings& settings = settings_.state();
    // Both checks run before the auto-tagger. For example, a 60-character text with 45 characters
    // left after trimming gets no suggestions.
    if (!settings.autoTagEnabled() || plainText.trimmed().size() < kMinimumTaggedLength)
        return;
    QList<TagSuggestion> kept = autoTagger_.suggestTags(plainText, settings.tagConfidenceThreshold());
    // The comparison is exact and case-sensitive: a suggested "Travel" stays when the entry
    // already has "travel".
    kept.removeIf([&entryTags](const TagSuggestion& suggestion) { return entryTags.contains(suggestion.tag()); });
    if (!kept.isEmpty())
        setState(std::move(kept));
}

void TagSuggestionNotifier::accept(const QString& entryId, const QString& name)
{
    QList<TagSuggestion> rest = state();
    rest.removeIf([&name](const TagSuggestion& suggestion) { return suggestion.tag() == name; });
    // The list is updated before tagging, so a throw from applyTag still leaves the suggestion
    // removed.
    setState(std::move(rest));
    EntryTagging(entries_, tags_).applyTag(entryId, name);
}

void TagSuggestionNotifier::clear()
{
    if (!state().isEmpty())
        setState({});
}

} // namespace penwick
