#pragma once
// StoreVersion: a mark of a store's contents, taken after every write a cache makes, so the
// cache can tell when someone else has changed the store since.

#include "core/storage/store.h"

#include <limits>

namespace penwick {

// Contract: two marks of the same store differ whenever a change (put, delete or clear) came
// between them. A default mark equals no mark taken from a store.
struct StoreVersion {
    quint64 changes = std::numeric_limits<quint64>::max();

    static StoreVersion of(const Store& store) { return StoreVersion{store.version()}; }

    friend bool operator==(const StoreVersion&, const StoreVersion&) = default;
};

} // namespace penwick
