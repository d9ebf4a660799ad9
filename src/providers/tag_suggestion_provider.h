#pragma once
// The editor's tag suggestions for the open entry: what the auto-tagger finds in the text after
// each save, less the tags the entry has, held by TagSuggestionNotifier until the user accepts
// one (which tags the entry) or dismisses them.

#include "core/state/notifier.h"
#include "services/auto_tagger.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace penwick {

class EntryListNotifier;
class SettingsNotifier;
class TagListNotifier;

// Contract: one per editor, starting empty. offer() reads the settings as they are at the call.
// accept() takes the suggestion off the list first, so a failure to tag the entry (which reaches
// the caller, as EntryTagging::applyTag throws it) leaves it off. The holders must outlive it.
class TagSuggestionNotifier final : public Notifier<QList<TagSuggestion>> {
public:
    // Texts shorter than this (trimmed) get no suggestions.
    static constexpr int kMinimumTaggedLength = 50;

    TagSuggestionNotifier(EntryListNotifier& entries, TagListNotifier& tags, const SettingsNotifier& settings);

    // After a save of plainText by an entry tagged entryTags: when auto-tagging is on and the
    // trimmed text has kMinimumTaggedLength characters or more, the auto-tagger's suggestions
    // at the configured threshold whose tag the entry lacks (exact comparison) replace the
    // list; when none is left, or the text is too short, the list stays as it was.
    void offer(const QString& plainText, const QStringList& entryTags);

    // Takes every suggestion of name off the list, then adds name to the listed entry entryId,
    // creating and counting it in the catalogue (a new tag starts at 1).
    void accept(const QString& entryId, const QString& name);

    // Empties the list (the strip's close button; another entry loaded).
    void clear();

private:
    EntryListNotifier& entries_;
    TagListNotifier& tags_;
    const SettingsNotifier& settings_;
    AutoTagger autoTagger_;
};

} // namespace penwick
