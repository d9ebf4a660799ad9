// The "insights" suite: the statistics and the calendar over 10,000 entries of real text with
// moods and tags: computing the statistics, painting the whole statistics panel, and one month
// change of the calendar with its repaint.

#include "bench/bench_application.h"
#include "bench/journal_corpus.h"
#include "bench/suite_registry.h"

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "providers/journal_provider.h"
#include "services/entry_statistics.h"
#include "services/insight_snapshot.h"
#include "services/search_service.h"
#include "ui/insights/calendar_view.h"
#include "ui/insights/chart_view.h"
#include "ui/insights/month_grid.h"
#include "ui/insights/statistics_panel.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <memory>

namespace penwick::bench {
namespace {

constexpr int kEntries = 10000;
constexpr int kJournals = 8;
constexpr double kStatsMs = 50;
constexpr double kFrameMs = 16;

std::vector<ResultRow> runInsightsSuite(const BenchContext& context)
{
    // The Widgets kind is needed because the panel and calendar below are shown and rendered. When
    // this call made the application, the pointer keeps it alive for the whole suite.
    const std::unique_ptr<QCoreApplication> application = makeApplicationIfNone(context, ApplicationKind::Widgets);
    const QString directory = QDir(context.directory).filePath(QStringLiteral("insights"));
    // The folder is cleared first so that stores left by a previous run do not add to the entries.
    QDir(directory).removeRecursively();
    StorageService storage(directory);
    storage.init();
    SystemClock clock;
    InMemoryCredentialStore credentials;
    AppScope scope(clock);
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);

    QStringList journalIds;
    for (int i = 0; i < kJournals; ++i)
        journalIds.append(scope.journals().createJournal(QStringLiteral("Journal %1").arg(i), std::nullopt, std::nullopt, std::nullopt).id());
    const JournalCorpus corpus;
    QList<std::pair<StoreKey, Value>> batch;
    int n = 0;
    // Seed 19 fixes the corpus. Entries with n%3 != 0 get mood n%5, and every entry gets tags
    // tag(n%17) and topic(n%5). For example, n=0 gets no mood and the tags tag0 and topic0, while
    // n=7 gets kEntryMoods[2] and the tags tag7 and topic2.
    for (const JournalEntry& made : corpus.makeEntries(kEntries, journalIds, 19)) {
        EntryChanges changes;
        if (n % 3 != 0)
            changes.mood = kEntryMoods[std::size_t(n % 5)];
        changes.tags = QStringList{QStringLiteral("tag%1").arg(n % 17), QStringLiteral("topic%1").arg(n % 5)};
        // copyWith gets a clock fixed at the entry's own modification time instead of the system
        // clock.
        const JournalEntry entry = made.copyWith(changes, FixedClock(made.modifiedAt()));
        batch.append({StoreKey(entry.id()), Value(entry.toJson())});
        ++n;
    }
    // All the entries go into the store in one putAll, straight to storage rather than through the
    // journal provider.
    storage.entriesBox().putAll(batch);

    // The entries and journal lists are taken once here and shared by every measurement below.
    InsightSnapshot snapshot(scope.searchService());
    snapshot.refresh();
    const QList<JournalEntry> entries = snapshot.entries();
    const QList<Journal> journals = scope.journals().state().journals();
    const QDate today = clock.today();
    // Each measurement gets at least ten runs, or more if the context asks for them.
    const int runs = std::max(10, context.repetitions);

    std::vector<ResultRow> rows;
    {
        Samples stats;
        int total = 0;
        for (int run = 0; run < runs; ++run)
            stats.time([&] { total += computeStats(entries, journals, today).totalEntries; });
        logLine(QStringLiteral("computeStats: %1 (%2 entries)").arg(stats.list()).arg(total / runs));
        rows.push_back({QStringLiteral("statistics of %1 entries (computeStats)").arg(entries.size()),
                        formatMs(stats.median()), QStringLiteral("-"), 0, Goal::oursAtMost(kStatsMs, QStringLiteral("ms")),
                        stats.median()});
    }
    {
        StatisticsPanel panel(scope, snapshot);
        panel.resize(1000, 2000);  // tall enough that the whole panel is on screen
        panel.show();
        // One image is reused across runs, so allocating it stays outside the timed region.
        QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
        const QList<ChartView*> charts = panel.findChildren<ChartView*>();
        Samples fresh;  // every chart drawn anew, as after a change of the figures
        Samples repaint;  // the charts as drawn, as when the panel is scrolled or exposed
        for (int run = 0; run < runs; ++run) {
            // Calling redraw() right before the first render makes that render the fresh one. The
            // second render, straight after, finds the charts already drawn.
            for (ChartView* chart : charts)
                chart->redraw();
            fresh.time([&] {
                QPainter painter(&image);
                panel.render(&painter);
            });
            repaint.time([&] {
                QPainter painter(&image);
                panel.render(&painter);
            });
        }
        logLine(QStringLiteral("statistics panel paint, charts drawn anew: %1").arg(fresh.list()));
        logLine(QStringLiteral("statistics panel paint, charts as drawn: %1").arg(repaint.list()));
        rows.push_back({QStringLiteral("painting the whole statistics panel, charts drawn anew, %1 entries").arg(entries.size()),
                        formatMs(fresh.median()), QStringLiteral("-"), 0,
                        Goal::oursAtMost(kFrameMs, QStringLiteral("ms")), fresh.median()});
        rows.push_back({QStringLiteral("repainting the whole statistics panel, %1 entries").arg(entries.size()),
                        formatMs(repaint.median()), QStringLiteral("-"), 0,
                        Goal::oursAtMost(kFrameMs, QStringLiteral("ms")), repaint.median()});
    }
    {
        CalendarView calendar(scope, snapshot);
        calendar.resize(900, 800);
        calendar.show();
        // The grid is read only for the row count that goes into the log line.
        auto* grid = calendar.findChild<MonthGrid*>();
        QImage image(calendar.size(), QImage::Format_ARGB32_Premultiplied);
        Samples change;
        for (int run = 0; run < runs; ++run) {
            // Runs alternate between previous and next, so the calendar moves back and forth
            // between two months instead of drifting. Both the month change and its render are
            // inside the timing.
            change.time([&] {
                if (run % 2 == 0)
                    calendar.showPreviousMonth();
                else
                    calendar.showNextMonth();
                QPainter painter(&image);
                calendar.render(&painter);
            });
        }
        logLine(QStringLiteral("calendar month change: %1 (grid of %2 rows)").arg(change.list()).arg(grid->month().rows()));
        rows.push_back({QStringLiteral("calendar month change with repaint, %1 entries").arg(entries.size()),
                        formatMs(change.median()), QStringLiteral("-"), 0,
                        Goal::oursAtMost(kFrameMs, QStringLiteral("ms")), change.median()});
    }
    {
        // After a save the snapshot regroups every entry once.
        Samples regroup;
        for (int run = 0; run < runs; ++run) {
            // This takes a different entry each run, which needs at least runs entries.
            const JournalEntry& changed = entries[run];
            EntryChanges edit;
            edit.title = changed.title() + QStringLiteral(" (edited %1)").arg(run);
            const JournalEntry edited = changed.copyWith(edit, clock);
            // The put stays outside the timing; only the refresh that picks up the one changed
            // entry is measured.
            storage.entriesBox().put(StoreKey(edited.id()), Value(edited.toJson()));
            regroup.time([&] { snapshot.refresh(); });
        }
        logLine(QStringLiteral("snapshot regroup after one save: %1").arg(regroup.list()));
        rows.push_back({QStringLiteral("insight snapshot regroup after one save, %1 entries").arg(entries.size()),
                        formatMs(regroup.median()), QStringLiteral("-"), 0, Goal::informational()});
    }
    return rows;
}

} // namespace

PENWICK_BENCH_SUITE("insights", runInsightsSuite);

} // namespace penwick::bench
