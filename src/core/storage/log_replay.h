#pragma once
// Replay of a store's data file: reads every whole, intact frame from the start and builds
// the map of live keys. Stops at the first damaged frame; never changes the file.

#include "core/storage/store_file.h"
#include "core/storage/store_key.h"

#include <QByteArray>

#include <cstdint>
#include <map>

namespace penwick {

// What memory keeps of a live key: its encoded value and where its frame lies in the file.
struct StoredEntry {
    QByteArray value;  // type byte and payload
    qint64 offset = -1;
    std::uint32_t length = 0;
};

using StoredEntries = std::map<StoreKey, StoredEntry>;

struct ReplayResult {
    StoredEntries entries;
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
