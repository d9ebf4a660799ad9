// Writing: 100,000 single puts into a fresh store against the same records inserted one
// autocommitted statement at a time into SQLite in WAL mode without syncing.

#include "bench/benchmarks.h"
#include "bench/file_baselines.h"
#include "bench/sqlite_kv.h"

#include "core/storage/byte_buffer.h"
#include "core/storage/store.h"
#include "core/storage/value_format.h"

#include <stdexcept>

namespace penwick::bench {

// Only the put loops are timed. Removing old files, flushing pages and opening happen before the
// timer, and the count checks after it.
ResultRow benchmarkPuts(const BenchContext& context, const std::vector<EntryRecord>& records)
{
    const QString storeName = QStringLiteral("puts");
    const QString sqlitePath = context.directory + QLatin1String("/puts.sqlite");

    Samples ours;
    Samples peer;
    auto runOurs = [&] {
        removeStoreFiles(context, storeName);
        flushDirtyPages();
        auto store = Store::open(storeName, context.directory);
        ours.time([&] {
            for (const EntryRecord& record : records)
                store->put(record.key, record.value);
        });
        if (store->length() != qsizetype(records.size()))
            throw std::runtime_error("the store lost puts");
        // The store is released before its files are removed.
        store.reset();
        removeStoreFiles(context, storeName);
    };
    auto runPeer = [&] {
        SqliteKv::removeFiles(sqlitePath);
        flushDirtyPages();
        {
            // Scoped so the SQLite connection closes before its files are removed.
            SqliteKv kv(sqlitePath);
            ByteBuffer encoded;
            peer.time([&] {
                for (const EntryRecord& record : records) {
                    // The same bytes a frame holds as its value, encoded per put as the store does.
                    encoded.clear();
                    valueformat::encode(record.value, encoded);
                    // The key goes to SQLite as UTF-8 text, and the value goes in the same
                    // encoding the store uses.
                    kv.put(record.key.text().toUtf8(), encoded.data(), encoded.size());
                }
            });
            if (kv.count() != qint64(records.size()))
                throw std::runtime_error("SQLite lost puts");
        }
        SqliteKv::removeFiles(sqlitePath);
    };
    for (int r = 0; r < context.repetitions; ++r)
        runBothAlternating(r, runOurs, runPeer);
    logLine(QStringLiteral("store puts:           %1").arg(ours.list()));
    logLine(QStringLiteral("SQLite puts:          %1").arg(peer.list()));

    const double n = double(records.size());
    // Puts per second from the median in milliseconds: 100,000 puts in 500 ms give 200,000 per
    // second.
    const double ourRate = n / (ours.median() / 1000.0);
    const double peerRate = n / (peer.median() / 1000.0);
    // The ratio is our rate over SQLite's, with a goal of at least twice as fast.
    return {QStringLiteral("puts into a fresh store, %1 entries").arg(records.size()), formatRate(ourRate),
            formatRate(peerRate) + QLatin1String(" SQLite WAL"), ourRate / peerRate, Goal::atLeast(2)};
}

} // namespace penwick::bench
