#pragma once
// The tag catalogue: every tag name the user has applied, with how often, held by
// TagListNotifier, which loads it from the "tags" store and writes every change there first.

#include "core/state/notifier.h"
#include "models/tag.h"

#include <QList>
#include <QString>

#include <optional>

namespace penwick {

class StorageService;

// Contract: the one holder of the tag list. Names match when their lower-case forms are
// equal; a tag keeps the letter case it was created with. A load orders the list by usage
// count, highest first; tags created afterwards are appended and updates keep positions, so
// the list is re-sorted only by the next load.
//
// createTag and updateTag (and so incrementUsage and decrementUsage) write to the store first
// and change the state only after the write: a StoreError reaches the caller with the list
// untouched. loadTags never throws: a store error or an unreadable record ends the load with
// the previous list kept.
class TagListNotifier final : public Notifier<QList<Tag>> {
public:
    // Loads at once; storage must be initialised and must outlive the notifier.
    explicit TagListNotifier(StorageService& storage);

    // Reads every tag from the store, highest usage count first.
    void loadTags();

    // The first listed tag whose name matches name, unchanged and unwritten; otherwise a new
    // tag named exactly name with count 0, stored and appended to the list.
    Tag createTag(const QString& name);

    // Raises the count of the first tag matching name by one; does nothing when none matches.
    void incrementUsage(const QString& name);
    // Lowers the count of the first tag matching name by one, never below 0; does nothing
    // when none matches. A tag at 0 stays in the catalogue.
    void decrementUsage(const QString& name);

    // Stores tag under its id, then replaces the listed tag with that id in place. A tag that
    // is not listed is stored but not added.
    void updateTag(const Tag& tag);

private:
    std::optional<Tag> findByName(const QString& name) const;

    StorageService& storage_;
};

} // namespace penwick
