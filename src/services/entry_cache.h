#pragma once
// EntryCache: the entries of the "entries" store kept decoded between calls, so that searches,
// the streak and the all-entries list do not decode every record again while the store is
// unchanged.

#include "core/storage/store.h"
#include "models/entry.h"
#include "services/decoded_record_cache.h"

#include <memory>

namespace penwick {

using EntryCache = DecodedRecordCache<JournalEntry>;

// The cache of store's entries, shared by whoever asks for it. A map that is not an entry fails
// with the RecordError of JournalEntry::fromJson.
std::shared_ptr<EntryCache> sharedEntryCache(const Store& store);

} // namespace penwick
