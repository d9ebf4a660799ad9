#pragma once
// The comparisons the benchmark program runs. Each times our side and its peer in the same
// process, alternating which goes first, and returns its rows of the closing table.

#include "bench/entry_records.h"
#include "bench/results_table.h"

#include <QString>

#include <vector>

namespace penwick::bench {

struct BenchContext {
    QString directory;  // a private temporary directory, removed at exit
    int entries = 100000;  // entries of the store suite
    int repetitions = 5;
};

// A data file written frame by frame, every key live.
struct PreparedStore {
    QString name;
    QString path;
    qint64 keys = 0;
    qint64 liveBytes = 0;  // the sum of the live frames' lengths
};

PreparedStore writeStoreOfEntries(const BenchContext& context, const QString& name,
                                  const std::vector<EntryRecord>& records);
void removeStoreFiles(const BenchContext& context, const QString& name);

ResultRow benchmarkOpen(const BenchContext& context, const PreparedStore& store);
std::vector<ResultRow> benchmarkOpenMemory(const BenchContext& context, const PreparedStore& store);
ResultRow benchmarkPuts(const BenchContext& context, const std::vector<EntryRecord>& records);
std::vector<ResultRow> benchmarkCompaction(const BenchContext& context);

// One line of the log printed above the table.
void logLine(const QString& line);

} // namespace penwick::bench
