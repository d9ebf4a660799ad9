#pragma once
// Store: a persistent map from keys to values, held wholly in memory and backed by one
// append-only data file of frames. Every change is one append of one buffer; opening
// replays the file; a store with many superseded frames is rewritten (compacted).
//
// Files, for a store named N in directory D: D/N.store (data), D/N.storec (the new data file
// while compacting), D/N.lock (held with an exclusive lock while open). Calls are synchronous:
// a change is on its way to disk when the call returns, and a failed change throws StoreError
// and leaves memory exactly as it was.

#include "core/storage/byte_buffer.h"
#include "core/storage/frame_format.h"
#include "core/storage/log_replay.h"
#include "core/storage/salvage_report.h"
#include "core/storage/store_file.h"
#include "core/storage/store_key.h"
#include "core/storage/value.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

namespace penwick {

class Store {
public:
    static constexpr const char* kDataExtension = ".store";
    static constexpr const char* kCompactionExtension = ".storec";
    static constexpr const char* kLockExtension = ".lock";

    // Opens (creating when needed) the store named name in directory. Opening a store that
    // this process already has open yields the same store. Throws StoreError when the
    // directory cannot be created, a file cannot be opened, another process holds the lock,
    // or an intact frame cannot be decoded.
    //
    // Damage does not fail the open: replay steps over what it cannot read and applies every
    // frame that reads, the unreadable bytes are kept in D/N.store.damaged-TIME, and the data
    // file is rewritten without them (a frame cut short at the end is simply cut off).
    // salvageReport() then says what happened.
    static std::shared_ptr<Store> open(const QString& name, const QString& directory);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Reads: memory only.
    Value get(const StoreKey& key) const;  // null when absent
    bool contains(const StoreKey& key) const;
    QList<StoreKey> keys() const;           // ascending
    qsizetype length() const { return qsizetype(entries_.size()); }

    // Changes: one append each.
    void put(const StoreKey& key, const Value& value);
    void putAll(const QList<std::pair<StoreKey, Value>>& pairs);
    // A value its caller keeps encoded: write(out) appends exactly the bytes that
    // valueformat::encode would append for it. The store trusts them (debug builds check).
    using EncodedValue = std::function<void(ByteBuffer& out)>;
    // One change, like putAll: pairs first, then encoded. expectedBytes, when known, sizes the
    // write buffer once instead of letting it grow.
    void putAll(const QList<std::pair<StoreKey, Value>>& pairs,
                const std::vector<std::pair<StoreKey, EncodedValue>>& encoded, std::size_t expectedBytes = 0);
    void deleteKey(const StoreKey& key);
    void deleteAll(const QList<StoreKey>& keys);  // absent keys are skipped; nothing at all is written when none is present
    qsizetype clear();                            // returns the number of keys removed

    // Rewrites the data file with one frame per live key. Runs by itself after a write that
    // leaves more than 60 superseded frames making up more than 15% of the live keys, or more
    // than 1 MiB of dead bytes (superseded frames, deletions) outweighing the live frames
    // twice over, so that the file stays within three times its live data.
    void compact();

    // Closes the files and deletes the lock file. Only the storage service calls it, to put
    // new store files in place (a restore).
    void close();
    // Opens a closed store again from its files, as open() would, keeping this object, so that
    // everyone holding it reads the files' content from now on. Moves version() on and forgets
    // the changed keys, so every cache over the store starts afresh. Throws StoreError as open().
    static void reopen(const std::shared_ptr<Store>& store);
    bool isOpen() const { return data_.isOpen(); }

    // Whether compaction flushes the new file to disk before it replaces the data file (the
    // default), so that a power failure at that moment cannot leave a partly written file in
    // place of the only copy. A store rebuilt from the other stores at every start may skip
    // the flush: at worst it comes back damaged, which the rebuild mends.
    void setFlushesBeforeReplacing(bool flushes) { flushesBeforeReplacing_ = flushes; }
    bool flushesBeforeReplacing() const { return flushesBeforeReplacing_; }

    // What the open did with a damaged data file; none when the file was intact.
    const std::optional<SalvageReport>& salvageReport() const { return salvageReport_; }

    // For tests: the next count compactions fail with std::bad_alloc where they allocate their
    // buffers, as when memory runs out.
    void failCompactionAllocationsForTesting(int count) { failingCompactionAllocations_ = count; }

    const QString& name() const { return name_; }
    const QString& dataPath() const { return dataPath_; }
    qint64 supersededFrames() const { return superseded_; }
    // Counts the changes made to this store since it was opened: any put, delete or clear
    // that changed something moves it on, so a cache can tell whether the store changed.
    quint64 version() const { return version_; }
    // The keys changed since the store stood at version, newest change first (a key may
    // repeat); none when the store no longer remembers that far back (it remembers the last
    // few thousand changed keys, and nothing across a clear).
    std::optional<QList<StoreKey>> changedKeysSince(quint64 version) const;
    // The bytes of the frames that hold the live keys.
    qint64 liveFrameBytes() const { return liveFrameBytes_; }
    qint64 writePosition() const { return writePosition_; }

private:
    // The entry a key had before a change, kept until the change is on disk.
    struct Undo {
        StoreKey key;
        std::optional<StoredEntry> previous;
    };

    // What a failed write puts back.
    struct Counts {
        qint64 superseded;
        qint64 liveFrameBytes;
    };

    Store(QString name, QString directory);
    Counts counts() const { return {superseded_, liveFrameBytes_}; }
    void rememberChangedKeys(const std::vector<Undo>& undo);
    void openFiles();
    void lockStore();
    void settleDataFile();
    void salvage(const ReplayResult& replay);
    void rewriteLiveFrames();
    void applyFrame(const frameformat::AppendedFrame& frame, const StoreKey& key, std::vector<Undo>& undo,
                    bool keepBuffer);
    void writeChange(std::vector<Undo>& undo, const Counts& before, bool keepBuffer);
    void compactIfNeeded();
    void ensureOpen() const;

    QString name_;
    QString directory_;
    QString dataPath_;
    QString compactionPath_;
    QString lockPath_;
    StoreFile data_;
    StoreFile lock_;
    std::unique_ptr<ValueArena> arena_;
    EntryIndex entries_;
    qint64 superseded_ = 0;
    qint64 writePosition_ = 0;
    qint64 liveFrameBytes_ = 0;
    std::deque<std::pair<quint64, StoreKey>> recentChanges_;  // (version after the change, key)
    quint64 rememberedSince_ = 0;  // changedKeysSince answers for versions from here on
    ByteBuffer buffer_;
    quint64 version_ = 0;
    bool registered_ = false;  // listed among this process's open stores
    bool flushesBeforeReplacing_ = true;
    std::optional<SalvageReport> salvageReport_;
    int failingCompactionAllocations_ = 0;
};

} // namespace penwick
