/*
 * Hands out one shared entry cache per store, decoding each record through JournalEntry::fromJson
 * without using its key.
 */
#include "services/entry_cache.h"

#include "services/per_store.h"

namespace penwick {

namespace {

JournalEntry decodeEntry(const StoreKey&, const ValueMap& map)
{
    return JournalEntry::fromJson(map);
}

} // namespace

std::shared_ptr<EntryCache> sharedEntryCache(const Store& store)
{
    return PerStore<EntryCache>::shared(store, [] { return std::make_shared<EntryCache>(decodeEntry); });
}

} // namespace penwick
