// The "search-start" suite: how long the event loop goes unanswered while the search state
// holder rebuilds the index at start-up over 10,000 entries of real text, against rebuilding
// it in one piece on the event loop.

#include "bench/benchmarks.h"
#include "bench/journal_corpus.h"
#include "bench/suite_registry.h"

#include "core/id/uuid.h"
#include "core/storage/storage_service.h"
#include "core/time/one_shot_timer.h"
#include "providers/search_provider.h"
#include "services/search_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace penwick::bench {
namespace {

constexpr int kEntries = 10000;
constexpr int kJournals = 10;
constexpr double kStallMs = 50;

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A data folder holding the entries and nothing else, as after an update that left no index.
std::unique_ptr<StorageService> openWorld(const BenchContext& context, const QString& name,
                                          const std::vector<JournalEntry>& entries)
{
    const QString directory = QDir(context.directory).filePath(name);
    QDir(directory).removeRecursively();
    auto storage = std::make_unique<StorageService>(directory);
    storage->init();
    QList<std::pair<StoreKey, Value>> batch;
    for (const JournalEntry& entry : entries) {
        batch.append({StoreKey(entry.id()), Value(entry.toJson())});
        if (batch.size() == 1000) {
            storage->entriesBox().putAll(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        storage->entriesBox().putAll(batch);
    return storage;
}

struct StartRun {
    double longestStallMs = 0;  // the longest time the event loop did not come round
    double rebuildMs = 0;       // from making the holder to the index built
    int turns = 0;
};

// Makes the holder as start-up does and turns the event loop until the index is built, timing
// the gaps between turns. The entries are not decoded yet, as at start-up.
StartRun timeStartUpRebuild(StorageService& storage)
{
    SearchService service(storage);
    StartRun run;
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        run.longestStallMs = std::max(run.longestStallMs, msBetween(last, now));
        last = now;
        ++run.turns;
    });
    tick.start(0);
    SearchNotifier holder(service, storage, std::make_unique<ManualOneShotTimer>());
    while (!holder.state().indexBuilt())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const Clock::time_point end = Clock::now();
    run.longestStallMs = std::max(run.longestStallMs, msBetween(last, end));
    run.rebuildMs = msBetween(start, end);
    return run;
}

std::vector<ResultRow> runSearchStartSuite(const BenchContext& context)
{
    int argc = 1;
    char name[] = "penwick_bench";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    const JournalCorpus corpus;
    QStringList journalIds;
    for (int i = 0; i < kJournals; ++i)
        journalIds.append(newUuid());
    std::fprintf(stderr, "... making %d entries from %lld fortunes\n", kEntries, qint64(corpus.cookieCount()));
    const std::vector<JournalEntry> entries = corpus.makeEntries(kEntries, journalIds, 0xF0E7);

    Samples stalls;
    Samples rebuilds;
    Samples oneTurn;
    for (int run = 0; run < context.repetitions; ++run) {
        // A fresh folder each time, so that no decoded entry is left over from the run before.
        const auto ours = [&] {
            std::unique_ptr<StorageService> storage = openWorld(context, QStringLiteral("search-start-%1").arg(run), entries);
            const StartRun timed = timeStartUpRebuild(*storage);
            stalls.add(timed.longestStallMs);
            rebuilds.add(timed.rebuildMs);
            logLine(QStringLiteral("start-up rebuild %1: longest stall %2 over %3 turns, built after %4")
                        .arg(run)
                        .arg(formatMs(timed.longestStallMs))
                        .arg(timed.turns)
                        .arg(formatMs(timed.rebuildMs)));
        };
        const auto peer = [&] {
            std::unique_ptr<StorageService> storage =
                openWorld(context, QStringLiteral("search-start-peer-%1").arg(run), entries);
            SearchService service(*storage);
            oneTurn.time([&] { service.buildIndex(); });
        };
        runBothAlternating(run, ours, peer);
    }
    logLine(QStringLiteral("longest stalls: %1 | rebuilds in one turn: %2").arg(stalls.list(), oneTurn.list()));
    logLine(QStringLiteral("start-up rebuilds, creation to index built: %1").arg(rebuilds.list()));
    return {{QStringLiteral("longest event-loop stall during the start-up rebuild, %1 entries").arg(kEntries),
             formatMs(stalls.max()), formatMs(oneTurn.median()) + QLatin1String(" rebuild in one turn"),
             stalls.max() / oneTurn.median(), Goal::oursAtMost(kStallMs, QStringLiteral("ms")), stalls.max()}};
}

} // namespace

PENWICK_BENCH_SUITE("search-start", runSearchStartSuite);

} // namespace penwick::bench
