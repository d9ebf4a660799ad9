// penwick_bench: times the store engine against its peers in one run and ends with a table.
//   penwick_bench [--entries N] [--repetitions N]
// Exit code 0 when every goal is met, 1 when one is missed, 2 when a benchmark failed.

#include "bench/benchmarks.h"
#include "bench/open_memory_probe.h"

#include "core/error.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace penwick::bench {

void logLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace penwick::bench

namespace {

void progress(const char* what)
{
    std::fprintf(stderr, "... %s\n", what);
}

bool parseCount(const char* text, int* out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value < 1 || value > 10'000'000)
        return false;
    *out = int(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace penwick::bench;
    if (argc == 4 && std::strcmp(argv[1], kOpenMemoryProbeFlag) == 0)
        return runOpenMemoryProbe(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));

    BenchContext context;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--entries") == 0 && parseCount(argv[i + 1], &context.entries)) {
            ++i;
        } else if (hasValue && std::strcmp(argv[i], "--repetitions") == 0
                   && parseCount(argv[i + 1], &context.repetitions)) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--entries N] [--repetitions N]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir directory;
    if (!directory.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 2;
    }
    context.directory = directory.path();

    try {
        std::vector<ResultRow> rows;
        {
            progress("making entries");
            EntryGenerator generator(0x5EED);
            const std::vector<EntryRecord> records = generator.makeEntries(context.entries);
            const PreparedStore store = writeStoreOfEntries(context, QStringLiteral("replay"), records);
            logLine(QStringLiteral("%1 entries, %2 bytes of frames, %3 bytes per frame on average; median of %4 runs each")
                        .arg(store.keys)
                        .arg(store.liveBytes)
                        .arg(store.liveBytes / store.keys)
                        .arg(context.repetitions));

            progress("open + replay");
            rows.push_back(benchmarkOpen(context, store));
            progress("memory after open");
            for (ResultRow& row : benchmarkOpenMemory(context, store))
                rows.push_back(std::move(row));
            removeStoreFiles(context, store.name);

            progress("puts");
            rows.push_back(benchmarkPuts(context, records));
        }
        progress("compaction");
        for (ResultRow& row : benchmarkCompaction(context))
            rows.push_back(std::move(row));

        std::printf("\n");
        return printTable(rows) == 0 ? 0 : 1;
    } catch (const penwick::Error& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    }
    return 2;
}
