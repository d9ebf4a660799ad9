#include "services/insight_snapshot.h"

#include "services/search_service.h"

#include <algorithm>

namespace penwick {

void InsightSnapshot::refresh()
{
    // Read only through const access: a write access would detach the list from the cache's,
    // and the next refresh could no longer tell that nothing changed.
    const QList<JournalEntry> all = search_.getAllEntries();
    if (read_ && all.isSharedWith(entries_))
        return;
    QHash<QDate, QList<qsizetype>> byDay;
    for (qsizetype i = 0; i < all.size(); ++i)
        byDay[all.at(i).createdAt().date()].append(i);
    for (QList<qsizetype>& day : byDay) {
        std::stable_sort(day.begin(), day.end(),
                         [&all](qsizetype a, qsizetype b) { return all.at(a).createdAt() < all.at(b).createdAt(); });
    }
    entries_ = all;
    byDay_ = std::move(byDay);
    read_ = true;
    ++version_;
}

QList<JournalEntry> InsightSnapshot::entriesOn(QDate day) const
{
    QList<JournalEntry> entries;
    for (const qsizetype i : byDay_.value(day))
        entries.append(entries_.at(i));
    return entries;
}

int InsightSnapshot::countOn(QDate day) const
{
    const auto found = byDay_.constFind(day);
    return found == byDay_.constEnd() ? 0 : int(found->size());
}

const Stats& InsightSnapshot::stats(const QList<Journal>& journals, QDate today)
{
    StatsInputs inputs{version_, journals, today};
    if (!statsFor_ || *statsFor_ != inputs) {
        stats_ = computeStats(entries_, journals, today);
        statsFor_ = std::move(inputs);
    }
    return stats_;
}

} // namespace penwick
