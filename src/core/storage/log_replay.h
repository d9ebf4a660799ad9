#pragma once
// Replay of a store's data file: reads every whole, intact frame from the start and builds
// the map of live keys. A stretch that cannot be read is stepped over: replay goes on at the
// next position where a whole frame reads correctly, so damage costs the frames it hit and no
// more. Never changes the file. The whole file is read into memory once and the values stay
// where they lie in it.

#include "core/storage/entry_index.h"
#include "core/storage/store_file.h"
#include "core/storage/value_arena.h"

#include <memory>
#include <vector>

namespace penwick {

// A stretch of the data file that holds no frame that reads correctly.
struct DamagedSpan {
    qint64 offset = 0;
    qint64 length = 0;

    friend bool operator==(const DamagedSpan&, const DamagedSpan&) = default;
};

struct ReplayResult {
    std::unique_ptr<ValueArena> arena;  // holds the file's bytes, which the entries point into
    EntryIndex entries;
    qint64 frameCount = 0;        // whole frames applied
    qint64 supersededFrames = 0;  // frames a later frame replaced or deleted
    qint64 fileLength = 0;

    // What could not be read, in file order; every frame outside these spans was applied.
    std::vector<DamagedSpan> damagedSpans;
    // The last span is a frame the end of the file cuts short, as a write interrupted by a
    // crash leaves it: that change was never complete, so it counts as no loss.
    bool endsInCutFrame = false;
    // The keys whose last change lies in a damaged span (ascending), as far as the damaged bytes
    // still show which key a frame was for: such a record is back in its state before that
    // change. A damaged key byte can name a key that never existed.
    std::vector<StoreKey> lastChangeLost;
    // False when some damaged bytes (before a cut final frame) show no key at all, so that
    // further records may have lost their last change.
    bool lossFullyTraced = true;

    bool isDamaged() const { return !damagedSpans.empty(); }
    qint64 damagedBytes() const;
    // Damage other than a cut final frame.
    bool isDamagedBeforeEnd() const { return damagedSpans.size() > (endsInCutFrame ? 1u : 0u); }
    // Where the last whole frame ends when the only damage is a cut final frame; the file length
    // when nothing is damaged.
    qint64 intactLength() const { return endsInCutFrame ? damagedSpans.back().offset : fileLength; }
};

// Throws StoreError when a frame passes its checksum but cannot be decoded; the message
// names the frame's offset.
ReplayResult replayDataFile(const StoreFile& file);

} // namespace penwick
