#pragma once
// The entry list: the entries of the selected journal, how they are sorted and filtered, the
// entry open in the editor and the entries picked for a bulk delete, held by
// EntryListNotifier, where an entry's saves meet the search index and link detection.

#include "core/state/notifier.h"
#include "core/time/clock.h"
#include "models/entry.h"
#include "models/entry_mood.h"
#include "models/journal_sort_order.h"
#include "services/backlink_service.h"
#include "services/search_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

class StorageService;

// The fields a copy of an EntryListState may change; a field left empty keeps its value.
// clearSelection makes the single selection (selectedEntryId) none, whatever else is given.
struct EntryListChanges {
    std::optional<QList<JournalEntry>> entries{};
    std::optional<QString> selectedEntryId{};
    std::optional<JournalSortOrder> sortOrder{};
    std::optional<bool> showPinnedOnly{};
    std::optional<bool> showBookmarkedOnly{};
    std::optional<bool> isLoading{};
    std::optional<bool> isMultiSelectMode{};
    std::optional<QStringList> selectedEntryIds{};
    bool clearSelection = false;
};

// One immutable snapshot of the entry list. entries is the loaded journal's entries in no
// particular order; filteredEntries() is what the list shows. selectedEntryId is the entry
// open in the editor and may name an entry that is not listed, in which case selectedEntry()
// is none. selectedEntryIds holds each id once, in the order picked.
class EntryListState {
public:
    EntryListState() = default;  // empty, nothing selected, newest first, no filters, not loading

    const QList<JournalEntry>& entries() const { return entries_; }
    const std::optional<QString>& selectedEntryId() const { return selectedEntryId_; }
    JournalSortOrder sortOrder() const { return sortOrder_; }
    bool showPinnedOnly() const { return showPinnedOnly_; }
    bool showBookmarkedOnly() const { return showBookmarkedOnly_; }
    bool isLoading() const { return isLoading_; }
    bool isMultiSelectMode() const { return isMultiSelectMode_; }
    const QStringList& selectedEntryIds() const { return selectedEntryIds_; }

    // The listed entry whose id is selectedEntryId; none when nothing is selected or it is not listed.
    std::optional<JournalEntry> selectedEntry() const;
    // The listed entry with the id; none when it is not listed.
    std::optional<JournalEntry> listedEntry(const QString& entryId) const;

    // The entries shown: those passing the pinned and bookmarked filters (both may be on),
    // pinned entries first, each group in sortOrder. Entries that compare equal keep their
    // order in entries.
    QList<JournalEntry> filteredEntries() const;

    EntryListState copyWith(const EntryListChanges& changes) const;

    friend bool operator==(const EntryListState&, const EntryListState&) = default;

private:
    QList<JournalEntry> entries_;
    std::optional<QString> selectedEntryId_;
    JournalSortOrder sortOrder_ = JournalSortOrder::dateDesc;
    bool showPinnedOnly_ = false;
    bool showBookmarkedOnly_ = false;
    bool isLoading_ = false;
    bool isMultiSelectMode_ = false;
    QStringList selectedEntryIds_;
};

// Whether a comes before b in the given order: dateDesc and modified put the later time first,
// dateAsc the earlier; titleAsc and titleDesc compare titles by UTF-16 code units, so every
// capital letter A to Z sorts before every small letter.
bool entryComesBefore(JournalSortOrder order, const JournalEntry& a, const JournalEntry& b);

// Contract: the one holder of the entries of the selected journal. It starts empty and loads
// nothing until loadEntries.
//
// Every save goes through updateEntry, in this order: stamp modifiedAt, write the record,
// replace the listed entry in place, re-index it, then detect its links. createEntry writes,
// lists and selects the new entry, then indexes it; it runs no link detection.
// deleteSelectedEntries removes each record and then its postings; links and tag usage counts
// stay. The store is always written before the state changes, so a StoreError from the
// record write reaches the caller with the state untouched. An index failure also reaches the
// caller, but after the record is stored and listed; link detection then does not run. Link
// detection never fails a save: its failures are logged and dropped.
//
// loadEntries never throws: an unreadable record or a store error ends the load with the
// previous list kept and isLoading false. Selection, multi-selection, the sort order and the
// filters change the state only and are never stored.
class EntryListNotifier final : public Notifier<EntryListState> {
public:
    // Builds its own SearchService and BacklinkService over storage, which must be
    // initialised. storage and clock must outlive the notifier.
    EntryListNotifier(StorageService& storage, const Clock& clock);

    // Reads the entries of journalId from the store, in key order, clears the single selection
    // and ends multi-selection with its picks; sort order and filters stay.
    void loadEntries(const QString& journalId);

    // Stores a new, empty entry in journalId, lists it first, selects it, indexes it and returns it.
    JournalEntry createEntry(const QString& journalId, const QString& title = QStringLiteral("Untitled Entry"));

    // Saves entry with modifiedAt set to now (see the contract for the order). An entry that is
    // not listed is stored and indexed but not added to the list. An entry whose record is gone
    // (deleted, alone or with its journal) is refused with penwick::Error: nothing is written
    // and the state stays.
    void updateEntry(const JournalEntry& entry);

    // The entry as the store holds it now, listed or not; none when no record has the id (it
    // was deleted). Throws StoreError when the record cannot be read.
    std::optional<JournalEntry> storedEntry(const QString& entryId) const;

    // The flag operations save a changed copy of the listed entry through updateEntry. Each
    // throws penwick::Error, changing nothing, when no listed entry has the id or its record
    // has been deleted.
    // addTag saves nothing when the entry already has exactly that name (case-sensitive).
    void addTag(const QString& entryId, const QString& tagName);
    // Adds tagName as addTag does, to the entry wherever it is now: the listed entry, or, when it
    // has left the list because another journal was opened, its stored record, saved through
    // updateEntry as the editor saves an unlisted entry. Returns false, saving nothing, when the
    // entry already has exactly that name. Throws penwick::Error when the entry was deleted.
    bool addTagToEntry(const QString& entryId, const QString& tagName);
    // Drops every occurrence of tagName; saves even when the entry did not have it.
    void removeTag(const QString& entryId, const QString& tagName);
    // Sets the mood, or clears it when mood is none.
    void setMood(const QString& entryId, std::optional<EntryMood> mood);
    void togglePin(const QString& entryId);
    void toggleBookmark(const QString& entryId);

    // The journal journalId was deleted together with its entry records: drops its entries from
    // the list, unpicks every entry whose record is gone (ending multi-selection when no pick is
    // left) and clears the single selection when its record is gone, so the editor lets go of
    // the entry. Writes nothing.
    void dropJournal(const QString& journalId);

    // Deletes the record and then the postings of each picked id, in the order picked; then
    // drops them from the list, ends multi-selection and clears the single selection when it
    // was among them. A failure part-way leaves the records deleted so far gone from the
    // store, the list and multi-selection as they were, and reaches the caller.
    void deleteSelectedEntries();

    // Opens id in the editor.
    void selectEntry(const QString& entryId);
    // Starts multi-selection with id as the only pick.
    void enterMultiSelectMode(const QString& entryId);
    // Picks id, or unpicks it when picked; multi-selection ends when no pick is left.
    void toggleMultiSelect(const QString& entryId);
    // Picks every shown entry, in shown order.
    void selectAll();
    // Ends multi-selection; the entry open in the editor stays.
    void clearSelection();

    void setSortOrder(JournalSortOrder order);
    void togglePinnedFilter();
    void toggleBookmarkedFilter();

private:
    const JournalEntry& requireListed(const QString& entryId) const;
    void detectLinks(const JournalEntry& entry);

    StorageService& storage_;
    const Clock& clock_;
    SearchService search_;
    BacklinkService backlinks_;
};

} // namespace penwick
