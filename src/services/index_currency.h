#pragma once
// The mark the search index keeps of the entries it answers for: the "entries" store's file
// mark, written with the index's own changes while the index is complete, so that a start finding
// the index intact and its mark equal to the entries store as it stands can search it at once
// instead of rebuilding it.

#include "core/storage/store.h"
#include "core/storage/store_key.h"
#include "core/storage/value.h"

#include <utility>

namespace penwick::index_currency {

// The key of the mark in the "search_index" store, apart from the posting lists ("w:") and the
// meta records ("meta:").
StoreKey markKey();

// The record saying the index answers for entries as they stand now.
std::pair<StoreKey, Value> markOf(const Store& entries);

// Whether index opened without damage and holds the mark of entries as they stand now.
bool isCurrent(const Store& index, const Store& entries);

} // namespace penwick::index_currency
