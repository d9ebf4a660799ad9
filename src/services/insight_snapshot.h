#pragma once
// InsightSnapshot: every entry of every journal as the calendar and the statistics read them
// (getAllEntries), grouped by the day each was created and kept between reads, so that a month
// change or a click regroups nothing while the entries stay the same.

#include "models/entry.h"
#include "models/journal.h"
#include "services/entry_statistics.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <optional>

namespace penwick {

class SearchService;

// Contract: refresh() reads getAllEntries and regroups only when that list is not the one read
// last (the entry cache hands back the same shared list while no entry changed), so it costs
// next to nothing between changes; version() moves on at every regrouping. Read failures
// (StoreError, RecordError) reach the caller of refresh() with the previous snapshot kept.
// stats() is computeStats over the snapshot, computed again only when the entries, the journals
// or today differ from the last call.
class InsightSnapshot {
public:
    // search must outlive the snapshot.
    explicit InsightSnapshot(SearchService& search) : search_(search) {}

    void refresh();
    quint64 version() const { return version_; }

    const QList<JournalEntry>& entries() const { return entries_; }
    // The entries created on day, oldest first.
    QList<JournalEntry> entriesOn(QDate day) const;
    int countOn(QDate day) const;

    const Stats& stats(const QList<Journal>& journals, QDate today);

private:
    SearchService& search_;
    bool read_ = false;
    QList<JournalEntry> entries_;
    QHash<QDate, QList<qsizetype>> byDay_;  // indexes into entries_, oldest first
    quint64 version_ = 0;

    struct StatsInputs {
        quint64 version;
        QList<Journal> journals;
        QDate today;
        friend bool operator==(const StatsInputs&, const StatsInputs&) = default;
    };
    std::optional<StatsInputs> statsFor_;
    Stats stats_;
};

} // namespace penwick
