// The "store" suite: opening, memory, puts and compaction of the store engine.

#include "bench/benchmarks.h"
#include "bench/suite_registry.h"

#include <cstdio>

namespace penwick::bench {
namespace {

// The open, memory and put benchmarks share one generated set of records, while compaction is
// given only the context.
std::vector<ResultRow> runStoreSuite(const BenchContext& context)
{
    std::vector<ResultRow> rows;
    {
        std::fprintf(stderr, "... making entries\n");
        EntryGenerator generator(0x5EED);
        const std::vector<EntryRecord> records = generator.makeEntries(context.entries);
        const PreparedStore store = writeStoreOfEntries(context, QStringLiteral("replay"), records);
        // The average is integer division, so 1,000,000 live bytes over 10,000 keys logs 100.
        logLine(QStringLiteral("%1 entries, %2 bytes of frames, %3 bytes per frame on average; median of %4 runs each")
                    .arg(store.keys)
                    .arg(store.liveBytes)
                    .arg(store.liveBytes / store.keys)
                    .arg(context.repetitions));

        std::fprintf(stderr, "... open + replay\n");
        rows.push_back(benchmarkOpen(context, store));
        std::fprintf(stderr, "... memory after open\n");
        for (ResultRow& row : benchmarkOpenMemory(context, store))
            rows.push_back(std::move(row));
        // The written store is removed once both open benchmarks are done, before the puts begin.
        removeStoreFiles(context, store.name);

        std::fprintf(stderr, "... puts\n");
        rows.push_back(benchmarkPuts(context, records));
    }
    // Runs after the block has closed, so the records and the prepared store have already been
    // released.
    std::fprintf(stderr, "... compaction\n");
    for (ResultRow& row : benchmarkCompaction(context))
        rows.push_back(std::move(row));
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("store", runStoreSuite);

} // namespace penwick::bench
