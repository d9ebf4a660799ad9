#pragma once
// StoreVersion: a cheap mark of a store's contents, taken after every write a cache makes, so the
// cache can tell when someone else has changed the store since.

#include "core/storage/store.h"

namespace penwick {

// Contract: two marks of the same store differ whenever a write, delete, clear or compaction came
// between them (each moves the write position, the number of keys or the superseded count).
struct StoreVersion {
    qint64 writePosition = -1;
    qsizetype length = -1;
    qint64 superseded = -1;

    static StoreVersion of(const Store& store)
    {
        return StoreVersion{store.writePosition(), store.length(), store.supersededFrames()};
    }

    friend bool operator==(const StoreVersion&, const StoreVersion&) = default;
};

} // namespace penwick
