// The "search" suite: the search index and the entry save path over 10,000 entries of real
// text, against SQLite FTS5 indexing and querying the same texts.

#include "bench/benchmarks.h"
#include "bench/journal_corpus.h"
#include "bench/sqlite_fts.h"
#include "bench/suite_registry.h"

#include "core/id/uuid.h"
#include "core/storage/storage_service.h"
#include "core/storage/store.h"
#include "core/time/clock.h"
#include "providers/entry_provider.h"
#include "services/search_service.h"
#include "services/tokenizer.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <random>

namespace penwick::bench {
namespace {

constexpr int kEntries = 10000;
constexpr int kSmallEntries = 1000;
constexpr int kJournals = 10;
constexpr int kEditingSessions = 100;  // each one entry saved kSavesPerSession times in a row
constexpr int kSavesPerSession = 10;
constexpr int kSwitchingSaves = 200;   // each save a different entry
constexpr double kFrameMs = 16;
constexpr double kSaveP99Ms = 100;
constexpr double kQueryMs = 50;

// The fixed query mix: one word (common and rare), two words, and short prefixes.
const QStringList kQueries = {
    QStringLiteral("love"),          QStringLiteral("computer"),     QStringLiteral("the"),
    QStringLiteral("philosophy"),    QStringLiteral("penguin"),      QStringLiteral("free software"),
    QStringLiteral("good morning"),  QStringLiteral("human nature"), QStringLiteral("money time"),
    QStringLiteral("comp"),          QStringLiteral("phil"),         QStringLiteral("wor"),
    QStringLiteral("lo"),            QStringLiteral("sci fi"),       QStringLiteral("Journal of Dreams"),
};

// One application data folder with its stores, entries put straight into the "entries" store.
struct World {
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<SystemClock> clock = std::make_unique<SystemClock>();

    World(const BenchContext& context, const QString& name, const std::vector<JournalEntry>& entries)
    {
        const QString directory = QDir(context.directory).filePath(name);
        QDir(directory).removeRecursively();
        storage = std::make_unique<StorageService>(directory);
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
    }
};

QString ratioLine(const char* what, const Samples& ours, const Samples& peer)
{
    return QStringLiteral("%1: ours %2 | FTS5 %3").arg(QLatin1String(what), ours.list(), peer.list());
}

ResultRow benchmarkRebuild(const BenchContext& context, World& world, const std::vector<JournalEntry>& entries)
{
    SearchService search(*world.storage);
    SqliteFts fts(QDir(context.directory).filePath(QStringLiteral("fts-rebuild.sqlite")));
    Samples ours;
    Samples peer;
    for (int run = 0; run < context.repetitions; ++run) {
        runBothAlternating(
            run, [&] { ours.time([&] { search.buildIndex(); }); }, [&] { peer.time([&] { fts.rebuild(entries); }); });
    }
    logLine(ratioLine("rebuild", ours, peer));
    return {QStringLiteral("rebuild of the search index, %1 entries").arg(entries.size()), formatMs(ours.median()),
            formatMs(peer.median()) + QLatin1String(" FTS5"), ours.median() / peer.median(), Goal::atMost(1)};
}

std::vector<ResultRow> benchmarkQueries(const BenchContext& context, World& world,
                                        const std::vector<JournalEntry>& entries)
{
    SearchService search(*world.storage);
    SqliteFts fts(QDir(context.directory).filePath(QStringLiteral("fts-query.sqlite")));
    fts.rebuild(entries);
    search.search(QStringLiteral("warm up"), SearchFilters());
    fts.search({QStringLiteral("warm"), QStringLiteral("up")});

    const int runs = std::max(5, context.repetitions);
    Samples ourMedians;
    Samples peerMedians;
    for (const QString& query : kQueries) {
        const QStringList tokens = tokenize(query);
        Samples ours;
        Samples peer;
        qsizetype ourHits = 0;
        int peerHits = 0;
        for (int run = 0; run < runs; ++run) {
            runBothAlternating(
                run, [&] { ours.time([&] { ourHits = search.search(query, SearchFilters()).size(); }); },
                [&] { peer.time([&] { peerHits = fts.search(tokens); }); });
        }
        logLine(QStringLiteral("query \"%1\": ours %2 (%3 hits) | FTS5 %4 (%5 hits)")
                    .arg(query, formatMs(ours.median()))
                    .arg(ourHits)
                    .arg(formatMs(peer.median()))
                    .arg(peerHits));
        ourMedians.add(ours.median());
        peerMedians.add(peer.median());
    }
    ResultRow median{QStringLiteral("search, median of %1 queries, %2 entries").arg(kQueries.size()).arg(entries.size()),
                     formatMs(ourMedians.median()), formatMs(peerMedians.median()) + QLatin1String(" FTS5 bm25+snippet"),
                     ourMedians.median() / peerMedians.median(), Goal::atMost(1)};
    ResultRow slowest{QStringLiteral("search, slowest query"), formatMs(ourMedians.max()),
                      formatMs(peerMedians.max()) + QLatin1String(" FTS5"), ourMedians.max() / peerMedians.max(),
                      Goal::oursAtMost(kQueryMs, QStringLiteral("ms")), ourMedians.max()};
    return {median, slowest};
}

// Saves through the entry list, as the editor does: store write, re-index, link detection.
// editing: sessions of kSavesPerSession saves of one entry, a few words added each time.
// switching: every save a different entry, the most the index can be asked to move.
struct SaveRun {
    Samples editing;
    Samples switching;
    qint64 indexFileBytes = 0;  // after the editing saves
    qint64 indexLiveBytes = 0;
};

SaveRun runSaves(World& world, const JournalCorpus& corpus, std::vector<JournalEntry> entries)
{
    EntryListNotifier notifier(*world.storage, *world.clock);
    SearchService(*world.storage).buildIndex();
    std::mt19937 random(0xED17);
    SaveRun run;
    auto save = [&](std::size_t index, Samples& samples) {
        JournalEntry& entry = entries[index];
        const QString text = *entry.plainText() + QLatin1Char(' ') + corpus.words(3, random).section(QLatin1Char(' '), 0, 2);
        const JournalEntry edited = entry.copyWith({.content = JournalCorpus::contentOf(text), .plainText = text}, *world.clock);
        samples.time([&] { notifier.updateEntry(edited); });
        entry = edited;
    };
    for (int session = 0; session < kEditingSessions; ++session) {
        const std::size_t index = random() % entries.size();
        notifier.loadEntries(entries[index].journalId());
        for (int i = 0; i < kSavesPerSession; ++i)
            save(index, run.editing);
    }
    Store& index = world.storage->searchIndexBox();
    run.indexFileBytes = QFileInfo(index.dataPath()).size();
    for (int i = 0; i < kSwitchingSaves; ++i)
        save(random() % entries.size(), run.switching);
    index.compact();
    run.indexLiveBytes = QFileInfo(index.dataPath()).size();
    return run;
}

std::vector<ResultRow> saveRows(int count, const SaveRun& run, bool withGoals)
{
    std::vector<ResultRow> rows;
    const auto row = [&](const QString& what, const Samples& samples) {
        logLine(QStringLiteral("saves, %1, %2 entries: %3").arg(what).arg(count).arg(samples.list()));
        rows.push_back({QStringLiteral("save path, %1, %2 entries: median").arg(what).arg(count),
                        formatMs(samples.median()), QStringLiteral("-"), 0,
                        withGoals ? Goal::oursAtMost(kFrameMs, QStringLiteral("ms")) : Goal::informational(),
                        samples.median()});
        rows.push_back({QStringLiteral("save path, %1, %2 entries: 99th percentile").arg(what).arg(count),
                        formatMs(samples.percentile(99)), QStringLiteral("-"), 0,
                        withGoals ? Goal::oursAtMost(kSaveP99Ms, QStringLiteral("ms")) : Goal::informational(),
                        samples.percentile(99)});
    };
    row(QStringLiteral("editing one entry"), run.editing);
    row(QStringLiteral("a different entry each time"), run.switching);
    return rows;
}

std::vector<ResultRow> runSearchSuite(const BenchContext& context)
{
    const JournalCorpus corpus;
    QStringList journalIds;
    for (int i = 0; i < kJournals; ++i)
        journalIds.append(newUuid());
    std::fprintf(stderr, "... making %d entries from %lld fortunes\n", kEntries, qint64(corpus.cookieCount()));
    const std::vector<JournalEntry> entries = corpus.makeEntries(kEntries, journalIds, 0xF0E7);

    std::vector<ResultRow> rows;
    World world(context, QStringLiteral("search-10k"), entries);
    std::fprintf(stderr, "... rebuild\n");
    rows.push_back(benchmarkRebuild(context, world, entries));
    std::fprintf(stderr, "... queries\n");
    for (ResultRow& row : benchmarkQueries(context, world, entries))
        rows.push_back(std::move(row));

    std::fprintf(stderr, "... saves at %d entries\n", kSmallEntries);
    const std::vector<JournalEntry> fewer(entries.begin(), entries.begin() + kSmallEntries);
    World small(context, QStringLiteral("search-1k"), fewer);
    const SaveRun smallRun = runSaves(small, corpus, fewer);
    for (ResultRow& row : saveRows(kSmallEntries, smallRun, false))
        rows.push_back(std::move(row));

    std::fprintf(stderr, "... saves at %d entries\n", kEntries);
    const SaveRun run = runSaves(world, corpus, entries);
    for (ResultRow& row : saveRows(kEntries, run, true))
        rows.push_back(std::move(row));
    const double multiple = double(run.indexFileBytes) / double(run.indexLiveBytes);
    rows.push_back({QStringLiteral("\"search_index\" file after %1 saves, %2 entries")
                        .arg(kEditingSessions * kSavesPerSession)
                        .arg(kEntries),
                    formatMiB(double(run.indexFileBytes)), formatMiB(double(run.indexLiveBytes)) + QLatin1String(" live"),
                    multiple, Goal::atMost(3)});
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("search", runSearchSuite);

} // namespace penwick::bench
