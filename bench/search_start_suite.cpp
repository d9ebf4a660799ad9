// The "search-start" suite, over 10,000 entries of real text: how long the event loop goes
// unanswered while the search state holder rebuilds the index at start-up (against rebuilding it
// in one piece on the event loop), and how long after opening the stores the first search is
// answered (against SQLite FTS5 opening its index and answering).

#include "bench/bench_application.h"
#include "bench/benchmarks.h"
#include "bench/entry_world.h"
#include "bench/journal_corpus.h"
#include "bench/sqlite_fts.h"
#include "bench/suite_registry.h"

#include "core/id/uuid.h"
#include "core/storage/storage_service.h"
#include "core/time/one_shot_timer.h"
#include "providers/search_provider.h"
#include "services/search_service.h"
#include "services/tokenizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace penwick::bench {
namespace {

constexpr int kEntries = 10000;
constexpr int kJournals = 10;
constexpr double kStallMs = 50;
const QString kFirstQuery = QStringLiteral("human nature");

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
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

// Opens the stores of a data folder as start-up does (timed into opening), then makes the holder
// (which resumes or rebuilds the index) and searches at once, the debounce already passed; returns
// when the results are in.
qsizetype firstSearchAfterStart(const QString& directory, Samples& opening, Samples& searching)
{
    std::optional<StorageService> storage;
    opening.time([&] {
        storage.emplace(directory);
        storage->init();
    });
    qsizetype hits = 0;
    searching.time([&] {
        SearchService service(*storage);
        auto debounce = std::make_unique<ManualOneShotTimer>();
        ManualOneShotTimer& timer = *debounce;
        SearchNotifier holder(service, *storage, std::move(debounce));
        holder.search(kFirstQuery);
        timer.fire();
        while (holder.state().isSearching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        hits = holder.state().results().size();
    });
    return hits;
}

ResultRow benchmarkFirstSearch(const BenchContext& context, const std::vector<JournalEntry>& entries)
{
    const QString ourFolder = QDir(context.directory).filePath(QStringLiteral("first-search"));
    openEntryWorld(context, QStringLiteral("first-search"), entries).reset();
    const QString peerPath = QDir(context.directory).filePath(QStringLiteral("first-search-fts.sqlite"));
    SqliteFts(peerPath).rebuild(entries);
    const QStringList tokens = tokenize(kFirstQuery);
    Samples opening;
    Samples ours;
    Samples peer;
    firstSearchAfterStart(ourFolder, opening, ours);  // every timed start then finds an index left by a run before
    opening = Samples();
    ours = Samples();

    qsizetype ourHits = 0;
    int peerHits = 0;
    for (int run = 0; run < context.repetitions; ++run) {
        runBothAlternating(
            run, [&] { ourHits = firstSearchAfterStart(ourFolder, opening, ours); },
            [&] {
                peer.time([&] {
                    SqliteFts fts(peerPath);
                    peerHits = fts.search(tokens);
                });
            });
    }
    logLine(QStringLiteral("first search after start, \"%1\": ours %2 (%3 hits) after opening the stores in %4 | "
                           "FTS5 open and query %5 (%6 hits)")
                .arg(kFirstQuery, ours.list())
                .arg(ourHits)
                .arg(opening.list(), peer.list())
                .arg(peerHits));
    return {QStringLiteral("first search after start (stores open), %1 entries").arg(entries.size()),
            formatMs(ours.median()), formatMs(peer.median()) + QLatin1String(" FTS5 open + query"),
            ours.median() / peer.median(), Goal::atMost(2)};
}

std::vector<ResultRow> runSearchStartSuite(const BenchContext& context)
{
    const std::unique_ptr<QCoreApplication> application = makeApplicationIfNone(context, ApplicationKind::Core);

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
            std::unique_ptr<StorageService> storage = openEntryWorld(context, QStringLiteral("search-start-%1").arg(run), entries);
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
                openEntryWorld(context, QStringLiteral("search-start-peer-%1").arg(run), entries);
            SearchService service(*storage);
            oneTurn.time([&] { service.buildIndex(); });
        };
        runBothAlternating(run, ours, peer);
    }
    logLine(QStringLiteral("longest stalls: %1 | rebuilds in one turn: %2").arg(stalls.list(), oneTurn.list()));
    logLine(QStringLiteral("start-up rebuilds, creation to index built: %1").arg(rebuilds.list()));
    const ResultRow stallRow{QStringLiteral("longest event-loop stall during the start-up rebuild, %1 entries").arg(kEntries),
             formatMs(stalls.max()), formatMs(oneTurn.median()) + QLatin1String(" rebuild in one turn"),
             stalls.max() / oneTurn.median(), Goal::oursAtMost(kStallMs, QStringLiteral("ms")), stalls.max()};
    return {stallRow, benchmarkFirstSearch(context, entries)};
}

} // namespace

PENWICK_BENCH_SUITE("search-start", runSearchStartSuite);

} // namespace penwick::bench
