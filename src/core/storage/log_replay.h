#pragma once
// Replay of a store's data file: reads every whole, intact frame from the start and builds
// the map of live keys. Stops at the first damaged frame; never changes the file. The whole
// file is read into memory once and the values stay where they lie in it.

#include "core/storage/entry_index.h"
#include "core/storage/store_file.h"
#include "core/storage/value_arena.h"

#include <memory>

namespace penwick {

struct ReplayResult {
    std::unique_ptr<ValueArena> arena;  // holds the file's bytes, which the entries point into
    EntryIndex entries;
    qint64 frameCount = 0;        // whole frames applied
    qint64 supersededFrames = 0;  // frames a later frame replaced or deleted
    qint64 validLength = 0;       // end of the last whole frame
    qint64 fileLength = 0;

    bool isDamaged() const { return validLength < fileLength; }
};

// Throws StoreError when a frame passes its checksum but cannot be decoded; the message
// names the frame's offset.
ReplayResult replayDataFile(const StoreFile& file);

} // namespace penwick
