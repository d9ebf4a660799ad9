#pragma once
// Entries whose journal is gone: a damaged store can bring back an entry whose journal's record
// is lost, and a journal delete cut short leaves entries behind. No list shows such an entry, so
// start-up gathers them into one journal titled "Recovered entries", where the user can see,
// keep or delete them.

#include <QString>

namespace penwick {

class Clock;
class StorageService;

struct OrphanedEntries {
    static constexpr const char* kJournalTitle = "Recovered entries";

    qsizetype moved = 0;     // entries now in the recovery journal
    QString journalId;       // the recovery journal; empty when nothing was moved
    bool journalCreated = false;
};

// Moves every stored entry whose "journalId" names no stored journal (or is missing) into the
// journal titled OrphanedEntries::kJournalTitle: the first stored journal of that title, or a
// new one made now. Only the entry's "journalId" changes; the rest of its record, modifiedAt
// included, stays as it was. The journal is written first, then all moved entries in one
// change. Does nothing when every entry has its journal. Throws StoreError when a write fails;
// an entry not yet moved stays where it was.
OrphanedEntries gatherOrphanedEntries(StorageService& storage, const Clock& clock);

} // namespace penwick
