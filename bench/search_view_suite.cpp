// The "search-view" suite: from a query to the painted result list in the real search view over
// 10,000 entries of real text, the debounce left out, against the search alone.

#include "bench/bench_application.h"
#include "bench/benchmarks.h"
#include "bench/entry_world.h"
#include "bench/journal_corpus.h"
#include "bench/suite_registry.h"

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"
#include "providers/app_scope.h"
#include "providers/journal_provider.h"
#include "providers/search_provider.h"
#include "services/search_service.h"
#include "ui/search/search_view.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace penwick::bench {
namespace {

// The entry count is both the size of the store written below and part of the returned row's
// label.
constexpr int kEntries = 10000;
constexpr int kJournals = 10;
// The goal for the slowest query's median, in milliseconds, from a query to the repainted list.
constexpr double kPaintedMs = 50;

// Whole words, two-word phrases and short prefixes; each query is timed on its own, and only the
// slowest median goes into the returned row.
const QStringList kQueries = {
    QStringLiteral("love"),         QStringLiteral("computer"),     QStringLiteral("the"),
    QStringLiteral("philosophy"),   QStringLiteral("free software"), QStringLiteral("human nature"),
    QStringLiteral("comp"),         QStringLiteral("wor"),          QStringLiteral("lo"),
};

std::vector<ResultRow> runSearchViewSuite(const BenchContext& context)
{
    // Declared first, so it is destroyed last, after the view and everything else that needs a
    // running application.
    const std::unique_ptr<QCoreApplication> application = makeApplicationIfNone(context, ApplicationKind::Widgets);
    const JournalCorpus corpus;
    const SystemClock clock;

    // Journals first, so that every result carries its journal's badge.
    std::unique_ptr<StorageService> storage = openEntryWorld(context, QStringLiteral("search-view"), {});
    InMemoryCredentialStore credentials;
    AppScope scope(clock);
    scope.bindStorageService(*storage);
    scope.bindCredentialStore(credentials);
    QStringList journalIds;
    for (int i = 0; i < kJournals; ++i)
        journalIds.append(scope.journals().createJournal(QStringLiteral("Journal %1").arg(i + 1), std::nullopt,
                                                          std::nullopt, std::nullopt).id());
    std::fprintf(stderr, "... making %d entries from %lld fortunes\n", kEntries, qint64(corpus.cookieCount()));
    // The seed is a constant, so the generator gets the same input on every run of the suite.
    const std::vector<JournalEntry> entries = corpus.makeEntries(kEntries, journalIds, 0xF0E7);
    // All entries go into the store in one putAll call rather than one put each.
    QList<std::pair<StoreKey, Value>> batch;
    for (const JournalEntry& entry : entries)
        batch.append({StoreKey(entry.id()), Value(entry.toJson())});
    storage->entriesBox().putAll(batch);

    // The notifier's debounce is a manual timer: the notifier owns it after the move, and the
    // reference kept here lets each timed run fire it at once, so no debounce delay is measured.
    auto debounce = std::make_unique<ManualOneShotTimer>();
    ManualOneShotTimer& timer = *debounce;
    SearchNotifier holder(scope.searchService(), *storage, std::move(debounce));
    // Blocks on the event loop until the notifier reports its index built, so that building the
    // index is never part of a timed run.
    while (!holder.state().indexBuilt())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    SearchView view(scope, holder);
    view.resize(1200, 800);
    view.show();
    // Lets the first show and layout finish before any run is timed.
    QCoreApplication::processEvents();

    // At least five runs per query, even when fewer repetitions were asked for.
    const int runs = std::max(5, context.repetitions);
    Samples ourMedians;
    Samples peerMedians;
    for (const QString& query : kQueries) {
        Samples ours;
        Samples peer;
        qsizetype hits = 0;
        for (int run = 0; run < runs; ++run) {
            runBothAlternating(
                run,
                [&] {
                    holder.search(QString());  // the list empties, as between two queries typed
                    // repaint paints at once rather than scheduling a paint, so the empty list is
                    // on screen before the clock starts.
                    view.repaint();
                    ours.time([&] {
                        holder.search(query);
                        // Firing the debounce by hand starts the search without waiting for the
                        // timer.
                        timer.fire();
                        while (holder.state().isSearching())
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        // One more pass after the search ends delivers whatever is still queued,
                        // before the synchronous repaint closes the timing.
                        QCoreApplication::processEvents();
                        view.repaint();
                    });
                    // Read outside the timing; the count logged is the one from the last run.
                    hits = holder.state().results().size();
                },
                [&] { peer.time([&] { scope.searchService().search(query, SearchFilters()); }); });
        }
        logLine(QStringLiteral("query \"%1\" to painted list: %2 (%3 results) | the search alone %4")
                    .arg(query, formatMs(ours.median()))
                    .arg(hits)
                    .arg(formatMs(peer.median())));
        // Only the per-query medians are kept; the row below uses the maximum of each list.
        ourMedians.add(ours.median());
        peerMedians.add(peer.median());
    }
    // The ratio divides the two maxima, which may come from different queries: a slowest painted
    // median of 30 ms against a slowest search of 10 ms gives 3, and the goal is met while the
    // first stays at or under 50 ms.
    return {{QStringLiteral("query to painted result list, slowest of %1 queries, %2 entries").arg(kQueries.size()).arg(kEntries),
             formatMs(ourMedians.max()), formatMs(peerMedians.max()) + QLatin1String(" the search alone"),
             ourMedians.max() / peerMedians.max(), Goal::oursAtMost(kPaintedMs, QStringLiteral("ms")), ourMedians.max()}};
}

} // namespace

PENWICK_BENCH_SUITE("search-view", runSearchViewSuite);

} // namespace penwick::bench
