#pragma once
// EntryTagging: applying tag names to an entry and taking them off again, by hand, from the
// editor's suggestions or from the AI's: the entry is saved first, then the tag catalogue
// follows (a new name is created, and its usage counted up or down).

#include <QString>
#include <QStringList>

namespace penwick {

class EntryListNotifier;
class TagListNotifier;

// Contract: every step goes through the entry and tag state holders, which write to their
// stores before they change their state; the first failure stops the operation and reaches the
// caller (penwick::Error, or StoreError when a write fails), and what was saved before it stays
// saved. Both holders must outlive the object.
class EntryTagging {
public:
    EntryTagging(EntryListNotifier& entries, TagListNotifier& tags) : entries_(entries), tags_(tags) {}

    // Adds name to the listed entry entryId (nothing is saved when it has the name already),
    // then creates the name in the catalogue when new and raises its usage count by one, so a
    // new tag starts at 1.
    void applyTag(const QString& entryId, const QString& name);

    // Adds each suggested name the entry does not have yet (exact comparison with its tags as
    // they are at that moment), in the order given, and creates and counts each added name as
    // applyTag does; returns how many were added. The entry need not be listed any more: one
    // that left the list because another journal was opened gets its tags through its stored
    // record. An entry that was deleted fails with penwick::Error.
    int applySuggestedTags(const QString& entryId, const QStringList& suggested);

    // Drops name from the listed entry entryId (saved even when it did not have the name), then
    // lowers the name's usage count by one, never below 0.
    void removeTag(const QString& entryId, const QString& name);

private:
    void countInCatalogue(const QString& name);

    EntryListNotifier& entries_;
    TagListNotifier& tags_;
};

} // namespace penwick
