#pragma once
// EntryOpener: opening an entry from anywhere (a search result, a calendar day, a mindmap node,
// a new entry) the one way the window shows it: its journal selected, that journal's entries
// listed, the entry selected, the Editor tab on top.

#include "models/entry.h"

#include <QString>

#include <optional>

namespace penwick {

class EntryListNotifier;
class JournalListNotifier;
class SelectedTabNotifier;

// Contract: works through the journal, entry and tab state holders, which must outlive it.
// Archived journals are journals like any other here: their entries open. Store failures reach
// the caller (StoreError) with what was done before them kept.
class EntryOpener {
public:
    EntryOpener(JournalListNotifier& journals, EntryListNotifier& entries, SelectedTabNotifier& tabs)
        : journals_(journals), entries_(entries), tabs_(tabs)
    {
    }

    // Opens the stored entry entryId: selects its journal and loads its entries (both skipped
    // when that journal is selected and the entry is listed already, so the list keeps its
    // picks), selects the entry and shows the Editor tab. Returns false, changing nothing and
    // logging why, when no entry has the id any more.
    bool openEntry(const QString& entryId);

    // Selects the journal journalId and loads its entries (the tap on a journal card).
    void openJournal(const QString& journalId);

    // Stores a new entry titled title in the selected journal, lists it first and selects it;
    // none, changing nothing, when the selection names no listed journal (a journal that is gone
    // would hold an entry no list can show). The shown tab stays.
    std::optional<JournalEntry> createEntry(const QString& title = QStringLiteral("Untitled Entry"));

    // A new entry to write in (Ctrl+N): createEntry, then openEntry on it. None, changing
    // nothing, without a listed selected journal. When storing fails, the Editor tab is shown
    // all the same and the failure reaches the caller.
    std::optional<JournalEntry> writeNewEntry(const QString& title = QStringLiteral("Untitled Entry"));

private:
    JournalListNotifier& journals_;
    EntryListNotifier& entries_;
    SelectedTabNotifier& tabs_;
};

} // namespace penwick
