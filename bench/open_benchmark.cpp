// Opening a store: replay time against one checksummed read of the same file, and the memory
// the open leaves resident against the live data it holds.

#include "bench/benchmarks.h"
#include "bench/file_baselines.h"
#include "bench/frame_file_writer.h"
#include "bench/open_memory_probe.h"

#include "core/storage/store.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace penwick::bench {

// The file is written directly with FrameFileWriter rather than through Store. liveBytes sums
// append's results and is later the denominator of the memory ratios.
PreparedStore writeStoreOfEntries(const BenchContext& context, const QString& name,
                                  const std::vector<EntryRecord>& records)
{
    PreparedStore out;
    out.name = name;
    out.path = context.directory + QLatin1Char('/') + name + QLatin1String(Store::kDataExtension);
    FrameFileWriter writer(out.path);
    for (const EntryRecord& record : records)
        out.liveBytes += writer.append(record.key, record.value);
    writer.finish();
    out.keys = qint64(records.size());
    return out;
}

// Deletes the data, compaction and lock files so the next run starts from nothing; a missing file
// just makes QFile::remove return false.
void removeStoreFiles(const BenchContext& context, const QString& name)
{
    const QString base = context.directory + QLatin1Char('/') + name;
    for (const char* extension : {Store::kDataExtension, Store::kCompactionExtension, Store::kLockExtension})
        QFile::remove(base + QLatin1String(extension));
}

ResultRow benchmarkOpen(const BenchContext& context, const PreparedStore& store)
{
    // Both sides find the file in the page cache.
    std::uint32_t checksum = readWithChecksum(store.path);

    Samples ours;
    Samples floor;
    // Only Store::open is timed. The key-count check runs outside the timer, and the store is
    // released when each call returns.
    auto runOurs = [&] {
        std::shared_ptr<Store> opened;
        ours.time([&] { opened = Store::open(store.name, context.directory); });
        if (opened->length() != store.keys)
            throw std::runtime_error("the replayed store lost keys");
    };
    auto runFloor = [&] {
        floor.time([&] {
            if (readWithChecksum(store.path) != checksum)
                throw std::runtime_error("the file changed under the benchmark");
        });
    };
    // Alternating which side goes first each repetition keeps either from always running right
    // after the other.
    for (int r = 0; r < context.repetitions; ++r) {
        if (r % 2 == 0) {
            runOurs();
            runFloor();
        } else {
            runFloor();
            runOurs();
        }
    }
    logLine(QStringLiteral("open + replay:        %1").arg(ours.list()));
    logLine(QStringLiteral("read + CRC-32 floor:  %1").arg(floor.list()));

    // The ratio is our median over the read floor: 30 ms against 20 ms gives 1.5, within the goal
    // of at most 2.
    return {QStringLiteral("open + replay, %1 entries, %2").arg(store.keys).arg(formatMiB(double(QFile(store.path).size()))),
            formatMs(ours.median()), formatMs(floor.median()) + QLatin1String(" read + CRC-32"),
            ours.median() / floor.median(), Goal::atMost(2)};
}

std::vector<ResultRow> benchmarkOpenMemory(const BenchContext& context, const PreparedStore& store)
{
    Samples peaks;  // bytes rather than milliseconds; only the median is used
    Samples growth;
    QStringList runs;
    // Three fresh child processes; each median is over those three.
    for (int r = 0; r < 3; ++r) {
        const OpenMemory m = measureOpenMemory(context.directory, store.name);
        if (m.keys != store.keys)
            throw std::runtime_error("the open-memory probe saw the wrong number of keys");
        peaks.add(double(m.peakAfterOpen));
        // Subtracting the child's RSS before open from its high-water mark removes the program's
        // own baseline.
        growth.add(double(m.peakAfterOpen - m.residentBeforeOpen));
        runs.append(QStringLiteral("%1 before open, %2 peak").arg(formatMiB(double(m.residentBeforeOpen)),
                                                                formatMiB(double(m.peakAfterOpen))));
    }
    logLine(QStringLiteral("open memory (fresh process): %1").arg(runs.join(QLatin1String("; "))));

    const QString live = formatMiB(double(store.liveBytes)) + QLatin1String(" live data");
    // Both rows divide by liveBytes: a 60 MiB peak over 25 MiB of live data gives 2.4, under the
    // goal of 3.
    return {
        {QStringLiteral("peak memory after open, whole process"), formatMiB(peaks.median()), live,
         peaks.median() / double(store.liveBytes), Goal::atMost(3)},
        {QStringLiteral("peak memory after open, growth over pre-open RSS"), formatMiB(growth.median()), live,
         growth.median() / double(store.liveBytes), Goal::atMost(3)},
    };
}

} // namespace penwick::bench
