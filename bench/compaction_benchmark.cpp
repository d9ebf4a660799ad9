// Compaction of a data file in which half of the frames are superseded, against copying that
// file. The file is laid out frame by frame, because a Store compacts by itself long before
// half of its frames are stale.

#include "bench/benchmarks.h"
#include "bench/file_baselines.h"
#include "bench/frame_file_writer.h"

#include "core/storage/store.h"

#include <QFile>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace penwick::bench {

namespace {

// Every key written twice, the two writes of all keys shuffled together, so the live frames
// lie scattered through the file as edits leave them.
PreparedStore writeHalfSupersededFile(const BenchContext& context, const QString& path)
{
    // The number of keys is half the entry count, and each key is written twice, so the file holds
    // about context.entries frames. For example, 100,000 entries give 50,000 keys, 100,000 frames
    // and 50,000 superseded frames.
    const int keys = context.entries / 2;
    // A fixed seed gives the same ids and entries on every run.
    EntryGenerator generator(0xC0FFEE);
    std::vector<QString> ids;
    ids.reserve(std::size_t(keys));
    for (int i = 0; i < keys; ++i)
        ids.push_back(generator.nextUuid());
    std::vector<int> order;
    order.reserve(std::size_t(keys) * 2);
    for (int i = 0; i < keys; ++i) {
        order.push_back(i);
        order.push_back(i);
    }
    // The fixed shuffle seed keeps the layout identical between runs, while the shuffle scatters
    // each key's two writes apart in the file.
    std::shuffle(order.begin(), order.end(), std::mt19937_64(7));

    // revision counts each key's writes, so a key's second frame carries a rewritten entry.
    // liveLength ends up holding the length of each key's last frame, which is the one that stays
    // live.
    std::vector<int> revision(std::size_t(keys), 0);
    std::vector<std::uint32_t> liveLength(std::size_t(keys), 0);
    FrameFileWriter writer(path);
    for (int k : order) {
        const auto i = std::size_t(k);
        liveLength[i] = writer.append(StoreKey(ids[i]), generator.makeEntry(ids[i], revision[i]++));
    }
    // This flushes the last partial buffer and syncs, so the whole file is on disk before its size
    // is read.
    writer.finish();

    PreparedStore out;
    out.path = path;
    out.keys = keys;
    // liveBytes, the sum of the last frame of each key, is the exact size the compacted file must
    // reach.
    for (std::uint32_t length : liveLength)
        out.liveBytes += length;
    return out;
}

} // namespace

std::vector<ResultRow> benchmarkCompaction(const BenchContext& context)
{
    const QString storeName = QStringLiteral("compact");
    const QString storePath = context.directory + QLatin1Char('/') + storeName + QLatin1String(Store::kDataExtension);
    const QString copyPath = context.directory + QLatin1String("/copy.out");
    const PreparedStore original = writeHalfSupersededFile(context, context.directory + QLatin1String("/half-superseded.original"));
    const qint64 fileSize = QFile(original.path).size();
    readWithChecksum(original.path);  // into the page cache

    Samples ours;
    Samples syncedCopy;
    Samples plainCopy;
    // Each run starts from a fresh copy of the original, because compaction rewrites the store's
    // own file. Only compact() itself is timed.
    auto runOurs = [&] {
        removeStoreFiles(context, storeName);
        copyFile(original.path, storePath, true);
        auto store = Store::open(storeName, context.directory);
        // Opening replays the file, so it must count exactly one stale frame per key, or the
        // layout is not the one meant to be measured.
        if (store->supersededFrames() != original.keys)
            throw std::runtime_error("the store does not have half of its frames superseded");
        // The copy just made is written out here, outside the timed region.
        flushDirtyPages();
        ours.time([&] { store->compact(); });
        // After compaction, no stale frame may remain, every key must still be present, and the
        // file must be exactly liveBytes long.
        if (store->supersededFrames() != 0 || store->length() != original.keys
            || QFile(storePath).size() != original.liveBytes)
            throw std::runtime_error("compaction left the wrong file");
        store.reset();
        removeStoreFiles(context, storeName);
    };
    auto runCopies = [&] {
        flushDirtyPages();
        syncedCopy.time([&] { copyFile(original.path, copyPath, true); });
        QFile::remove(copyPath);
        flushDirtyPages();
        plainCopy.time([&] { copyFile(original.path, copyPath, false); });
        QFile::remove(copyPath);
    };
    // Even runs time compaction first and odd runs time the copies first, so neither side always
    // inherits the cache state the other left behind.
    for (int r = 0; r < context.repetitions; ++r) {
        if (r % 2 == 0) {
            runOurs();
            runCopies();
        } else {
            runCopies();
            runOurs();
        }
    }
    QFile::remove(original.path);
    logLine(QStringLiteral("compaction:           %1").arg(ours.list()));
    logLine(QStringLiteral("copy + fdatasync:     %1").arg(syncedCopy.list()));
    logLine(QStringLiteral("copy, no sync:        %1").arg(plainCopy.list()));

    const QString what = QStringLiteral("compaction, %1 of %2 frames superseded, %3 -> %4")
                             .arg(original.keys)
                             .arg(original.keys * 2)
                             .arg(formatMiB(double(fileSize)), formatMiB(double(original.liveBytes)));
    // The first row's ratio is compaction time over the synced copy, with a goal of at most 2. For
    // example, 80 ms against 50 ms gives 1.6.
    return {
        {what, formatMs(ours.median()), formatMs(syncedCopy.median()) + QLatin1String(" copy + fdatasync"),
         ours.median() / syncedCopy.median(), Goal::atMost(2)},
        {QStringLiteral("compaction against a copy without fdatasync"), formatMs(ours.median()),
         formatMs(plainCopy.median()) + QLatin1String(" copy"), ours.median() / plainCopy.median(),
         Goal::informational()},
    };
}

} // namespace penwick::bench
