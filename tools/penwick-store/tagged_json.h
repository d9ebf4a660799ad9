#pragma once
// Turns any stored value into one JSON can hold, marking the types JSON has no form for with
// a "$" tag ({"$bytes":"..."}, {"$dateTime":"...","epochMs":...}), so dump shows every value
// as it is on disk. The tags are listed in the tool's --help.

#include "core/storage/store_key.h"
#include "core/storage/value.h"

namespace penwick::storetool {

// The result holds only null, true/false, integers, finite floating-point numbers, texts,
// lists and maps with text keys, so json::serialize always accepts it.
Value toTaggedJson(const Value& value);

// A store key as JSON: a text, or an integer for an integer key.
Value keyToJson(const StoreKey& key);

} // namespace penwick::storetool
