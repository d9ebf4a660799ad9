#include "providers/entry_tagging.h"

#include "providers/entry_provider.h"
#include "providers/tag_provider.h"

namespace penwick {

void EntryTagging::applyTag(const QString& entryId, const QString& name)
{
    entries_.addTag(entryId, name);
    countInCatalogue(name);
}

int EntryTagging::applySuggestedTags(const QString& entryId, const QStringList& suggested)
{
    int added = 0;
    for (const QString& name : suggested) {
        if (!entries_.addTagToEntry(entryId, name))
            continue;  // the entry has it, perhaps from earlier in this same list
        countInCatalogue(name);
        ++added;
    }
    return added;
}

void EntryTagging::removeTag(const QString& entryId, const QString& name)
{
    entries_.removeTag(entryId, name);
    tags_.decrementUsage(name);
}

void EntryTagging::countInCatalogue(const QString& name)
{
    // A new tag is created with count 0 and so ends at 1.
    tags_.createTag(name);
    tags_.incrementUsage(name);
}

} // namespace penwick
