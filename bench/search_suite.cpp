// The "search" suite: the search index and the entry save path over 10,000 entries of real
// text, against SQLite FTS5 indexing and querying the same texts.

#include "bench/benchmarks.h"
#include "bench/entry_world.h"
#include "bench/journal_corpus.h"
#include "bench/sqlite_fts.h"
#include "bench/suite_registry.h"

#include "core/id/uuid.h"
#include "core/storage/storage_service.h"
#include "core/storage/store.h"
#include "core/storage/store_file.h"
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

// The rebuild, the queries and the larger save run use kEntries entries. The smaller save run uses
// the first kSmallEntries of them.
constexpr int kEntries = 10000;
constexpr int kSmallEntries = 1000;
constexpr int kJournals = 10;
constexpr int kEditingSessions = 100;  // each one entry saved kSavesPerSession times in a row
constexpr int kSavesPerSession = 10;
constexpr int kSwitchingSaves = 200;   // each save a different entry
// These are the bounds for the 10,000-entry world: kFrameMs for the median save, kSaveP99Ms for
// the 99th percentile save, and kQueryMs for the slowest per-query median.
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
    // runSaves passes this clock to the entry list and to copyWith for each edited entry.
    std::unique_ptr<SystemClock> clock = std::make_unique<SystemClock>();

    World(const BenchContext& context, const QString& name, const std::vector<JournalEntry>& entries)
        : storage(openEntryWorld(context, name, entries))
    {
    }
};

// Lists every run of both sides in run order, for the log above the table.
QString ratioLine(const char* what, const Samples& ours, const Samples& peer)
{
    return QStringLiteral("%1: ours %2 | FTS5 %3").arg(QLatin1String(what), ours.list(), peer.list());
}

ResultRow benchmarkRebuild(const BenchContext& context, World& world, const std::vector<JournalEntry>& entries)
{
    // The same service and FTS5 file serve every repetition, with the side that goes first
    // alternating from run to run.
    SearchService search(*world.storage);
    SqliteFts fts(QDir(context.directory).filePath(QStringLiteral("fts-rebuild.sqlite")));
    Samples ours;
    Samples peer;
    for (int run = 0; run < context.repetitions; ++run) {
        runBothAlternating(
            run, [&] { ours.time([&] { search.buildIndex(); }); }, [&] { peer.time([&] { fts.rebuild(entries); }); });
    }
    logLine(ratioLine("rebuild", ours, peer));
    // The atMost(1) goal passes only when our median is no larger than the FTS5 median.
    return {QStringLiteral("rebuild of the search index, %1 entries").arg(entries.size()), formatMs(ours.median()),
            formatMs(peer.median()) + QLatin1String(" FTS5"), ours.median() / peer.median(), Goal::atMost(1)};
}

std::vector<ResultRow> benchmarkQueries(const BenchContext& context, World& world,
                                        const std::vector<JournalEntry>& entries)
{
    SearchService search(*world.storage);
    SqliteFts fts(QDir(context.directory).filePath(QStringLiteral("fts-query.sqlite")));
    fts.rebuild(entries);
    // Each side answers one untimed query first, so the first timed query does not also carry that
    // side's first-search cost.
    search.search(QStringLiteral("warm up"), SearchFilters());
    fts.search({QStringLiteral("warm"), QStringLiteral("up")});

    // Each query gets at least five runs even when fewer repetitions are asked for, so each
    // per-query median comes from five or more samples.
    const int runs = std::max(5, context.repetitions);
    Samples ourMedians;
    Samples peerMedians;
    for (const QString& query : kQueries) {
        // FTS5 is given the tokens from the same tokenize our side uses, so both look for the same
        // words.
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
        // Each query adds one median per side. The rows below take the median of these fifteen
        // medians (the eighth smallest) and their maximum.
        ourMedians.add(ours.median());
        peerMedians.add(peer.median());
    }
    ResultRow median{QStringLiteral("search, median of %1 queries, %2 entries").arg(kQueries.size()).arg(entries.size()),
                     formatMs(ourMedians.median()), formatMs(peerMedians.median()) + QLatin1String(" FTS5 bm25+snippet"),
                     ourMedians.median() / peerMedians.median(), Goal::atMost(1)};
    // The two maxima may come from different queries. The goal holds only our largest median
    // against kQueryMs.
    ResultRow slowest{QStringLiteral("search, slowest query"), formatMs(ourMedians.max()),
                      formatMs(peerMedians.max()) + QLatin1String(" FTS5"), ourMedians.max() / peerMedians.max(),
                      Goal::oursAtMost(kQueryMs, QStringLiteral("ms")), ourMedians.max()};
    return {median, slowest};
}

// The floor under a save: appending as many bytes as the save added to the index file, with one
// write of a buffer already in memory. Most of a save that moves an entry to the end of its
// words' lists is this append, since each list is written whole.
class AppendPeer {
public:
    explicit AppendPeer(const QString& path) : file_(path, StoreFile::Mode::ReadWriteCreateTruncate) {}

    void append(qint64 bytes, Samples& samples)
    {
        // The buffer only grows to the largest count asked for, and each write takes its first
        // bytes.
        if (qint64(buffer_.size()) < bytes)
            buffer_.resize(std::size_t(bytes), 'x');
        // Only the write is timed. The resize and the truncation stay outside the sample.
        samples.time([&] { file_.writeAt(end_, buffer_.data(), std::size_t(bytes)); });
        end_ += bytes;
        if (end_ > kMaxBytes) {  // starts again, as a compacted store file does
            file_.truncate(0);
            end_ = 0;
        }
    }

private:
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;
    StoreFile file_;
    std::vector<char> buffer_;
    // This is the offset of the next append. Appends lie end to end from 0, so the file holds at
    // most kMaxBytes plus one append.
    qint64 end_ = 0;
};

// Saves through the entry list, as the editor does: store write, re-index, link detection.
// editing: sessions of kSavesPerSession saves of one entry, a few words added each time.
// switching: every save a different entry, the most the index can be asked to move.
struct SaveRun {
    Samples editing;
    Samples switching;
    Samples editingPeer;  // AppendPeer, for the saves that did not shrink the index file
    Samples switchingPeer;
    qint64 indexFileBytes = 0;  // after the editing saves
    qint64 indexLiveBytes = 0;
};

SaveRun runSaves(const BenchContext& context, World& world, const JournalCorpus& corpus,
                 std::vector<JournalEntry> entries)
{
    EntryListNotifier notifier(*world.storage, *world.clock);
    // The index is complete before the first save, so every timed updateEntry re-indexes against a
    // full index.
    SearchService(*world.storage).buildIndex();
    Store& index = world.storage->searchIndexBox();
    AppendPeer peer(QDir(context.directory).filePath(QStringLiteral("append-peer.bin")));
    // The fixed seed makes the entry picks repeat from one run of the suite to the next.
    std::mt19937 random(0xED17);
    SaveRun run;
    auto save = [&](std::size_t at, Samples& samples, Samples& peerSamples) {
        JournalEntry& entry = entries[at];
        // Up to three words are added: section keeps only words 0 to 2 of what corpus.words
        // returns.
        const QString text = *entry.plainText() + QLatin1Char(' ') + corpus.words(3, random).section(QLatin1Char(' '), 0, 2);
        const JournalEntry edited = entry.copyWith({.content = JournalCorpus::contentOf(text), .plainText = text}, *world.clock);
        // The change in the index store's write position is the byte count this save appended. A
        // save that moved it back gets no peer append, so a peer sample set can hold fewer samples
        // than its save set. A save that left it unchanged still times an empty write.
        const qint64 before = index.writePosition();
        samples.time([&] { notifier.updateEntry(edited); });
        if (index.writePosition() >= before)
            peer.append(index.writePosition() - before, peerSamples);
        // This overwrites the entry in runSaves' own copy of entries, so the next save of the same
        // entry builds on the text just saved.
        entry = edited;
    };
    for (int session = 0; session < kEditingSessions; ++session) {
        const std::size_t at = random() % entries.size();
        // The entry list loads the picked entry's journal once, before that session's ten saves.
        notifier.loadEntries(entries[at].journalId());
        for (int i = 0; i < kSavesPerSession; ++i)
            save(at, run.editing, run.editingPeer);
    }
    // This is read after the editing saves only, before the switching saves and the compaction.
    run.indexFileBytes = QFileInfo(index.dataPath()).size();
    for (int i = 0; i < kSwitchingSaves; ++i)
        save(random() % entries.size(), run.switching, run.switchingPeer);
    // After compaction, the file size is the live size that the growth row divides by.
    index.compact();
    run.indexLiveBytes = QFileInfo(index.dataPath()).size();
    return run;
}

std::vector<ResultRow> saveRows(int count, const SaveRun& run, bool withGoals)
{
    std::vector<ResultRow> rows;
    const auto row = [&](const QString& what, const Samples& samples, const Samples& peer) {
        logLine(QStringLiteral("saves, %1, %2 entries: %3").arg(what).arg(count).arg(samples.list()));
        logLine(QStringLiteral("appends of the same bytes, %1, %2 entries: %3").arg(what).arg(count).arg(peer.list()));
        const QString peerName = QStringLiteral(" append of the same bytes");
        // Each call adds a median row and a 99th percentile row. The editing percentile is the
        // 990th of 1,000 sorted saves, and the switching one the 198th of 200.
        rows.push_back({QStringLiteral("save path, %1, %2 entries: median").arg(what).arg(count),
                        formatMs(samples.median()), formatMs(peer.median()) + peerName, samples.median() / peer.median(),
                        withGoals ? Goal::oursAtMost(kFrameMs, QStringLiteral("ms")) : Goal::informational(),
                        samples.median()});
        rows.push_back({QStringLiteral("save path, %1, %2 entries: 99th percentile").arg(what).arg(count),
                        formatMs(samples.percentile(99)), formatMs(peer.percentile(99)) + peerName,
                        samples.percentile(99) / peer.percentile(99),
                        withGoals ? Goal::oursAtMost(kSaveP99Ms, QStringLiteral("ms")) : Goal::informational(),
                        samples.percentile(99)});
    };
    row(QStringLiteral("editing one entry"), run.editing, run.editingPeer);
    row(QStringLiteral("a different entry each time"), run.switching, run.switchingPeer);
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
    // The first 1,000 entries get their own folder and stores.
    const std::vector<JournalEntry> fewer(entries.begin(), entries.begin() + kSmallEntries);
    World small(context, QStringLiteral("search-1k"), fewer);
    // fewer is passed by value, so runSaves edits a copy.
    const SaveRun smallRun = runSaves(context, small, corpus, fewer);
    for (ResultRow& row : saveRows(kSmallEntries, smallRun, false))
        rows.push_back(std::move(row));

    std::fprintf(stderr, "... saves at %d entries\n", kEntries);
    // These saves run on the world used for the rebuild and the queries, after those steps, so
    // neither of them saw an index changed by saves.
    const SaveRun run = runSaves(context, world, corpus, entries);
    for (ResultRow& row : saveRows(kEntries, run, true))
        rows.push_back(std::move(row));
    // For example, a 30 MiB file over 10 MiB live gives 3.0, which Goal::atMost(3) still passes.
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
