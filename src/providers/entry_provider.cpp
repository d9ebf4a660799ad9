/*
 * Keeps the entry list state and every write to entry records. EntryListState is an immutable
 * snapshot that changes only through copyWith, and EntryListNotifier publishes each new snapshot
 * with setState after writing the store. All saves funnel through updateEntry, which refuses
 * deleted records, restamps modifiedAt, replaces the listed copy, re-indexes and then detects
 * links; the tag, mood, pin and bookmark operations build changed copies and hand them to it.
 * Lookups by id are linear scans of the list, and the selection, sort and filter operations touch
 * only the state.
 */
#include "providers/entry_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/record_loader.h"
#include "core/storage/storage_service.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace penwick {
namespace {

// Returns the first position whose id matches, or -1 when none does; callers treat any negative
// index as not listed.
qsizetype indexOfEntry(const QList<JournalEntry>& entries, const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].id() == id)
            return i;
    }
    return -1;
}

// Title order by UTF-16 code units, whatever the locale.
bool titleBefore(const QString& a, const QString& b)
{
    // Compares raw code units rather than using locale rules, so "Zebra" sorts before "apple"
    // because 'Z' is 0x5A and 'a' is 0x61; a title that is a prefix of another sorts first.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

} // namespace

bool entryComesBefore(JournalSortOrder order, const JournalEntry& a, const JournalEntry& b)
{
    switch (order) {
    case JournalSortOrder::dateDesc:
        return a.createdAt() > b.createdAt();
    case JournalSortOrder::dateAsc:
        return a.createdAt() < b.createdAt();
    case JournalSortOrder::titleAsc:
        return titleBefore(a.title(), b.title());
    case JournalSortOrder::titleDesc:
        // Swapping the arguments reverses the order while keeping the comparison strict, so equal
        // titles compare false both ways and stable_sort keeps their order.
        return titleBefore(b.title(), a.title());
    case JournalSortOrder::modified:
        return a.modifiedAt() > b.modifiedAt();
    }
    // Reached only for a value outside the enumerators; returning false treats the pair as equal,
    // leaving their order unchanged.
    return false;
}

std::optional<JournalEntry> EntryListState::selectedEntry() const
{
    if (!selectedEntryId_)
        return std::nullopt;
    // Going through listedEntry means that an open entry from another journal yields none even
    // though an id is set.
    return listedEntry(*selectedEntryId_);
}

std::optional<JournalEntry> EntryListState::listedEntry(const QString& entryId) const
{
    const qsizetype index = indexOfEntry(entries_, entryId);
    if (index < 0)
        return std::nullopt;
    return entries_[index];
}

QList<JournalEntry> EntryListState::filteredEntries() const
{
    QList<JournalEntry> pinned;
    QList<JournalEntry> unpinned;
    // One pass filters and splits the entries: each active filter drops entries that lack its
    // flag, and each survivor goes to the pinned or unpinned group. With showPinnedOnly on, the
    // unpinned group stays empty.
    for (const JournalEntry& entry : entries_) {
        if (showPinnedOnly_ && !entry.isPinned())
            continue;
        if (showBookmarkedOnly_ && !entry.isBookmarked())
            continue;
        (entry.isPinned() ? pinned : unpinned).append(entry);
    }
    // The sort order is captured by value so the comparator does not depend on this snapshot while
    // sorting.
    const auto before = [order = sortOrder_](const JournalEntry& a, const JournalEntry& b) {
        return entryComesBefore(order, a, b);
    };
    // The two groups are sorted separately, so pinned entries lead under any order; with titleAsc
    // a pinned "Zoo" still comes before an unpinned "Apple".
    std::stable_sort(pinned.begin(), pinned.end(), before);
    std::stable_sort(unpinned.begin(), unpinned.end(), before);
    return pinned + unpinned;
}

EntryListState EntryListState::copyWith(const EntryListChanges& changes) const
{
    EntryListState copy = *this;
    // The entry list is either replaced wholesale or kept; there is no partial merge.
    copy.entries_ = changes.entries.value_or(entries_);
    // clearSelection is applied after selectedEntryId, so when both are given the selection ends
    // up none.
    if (changes.selectedEntryId)
        copy.selectedEntryId_ = changes.selectedEntryId;
    if (changes.clearSelection)
        copy.selectedEntryId_.reset();
    copy.sortOrder_ = changes.sortOrder.value_or(sortOrder_);
    copy.showPinnedOnly_ = changes.showPinnedOnly.value_or(showPinnedOnly_);
    copy.showBookmarkedOnly_ = changes.showBookmarkedOnly.value_or(showBookmarkedOnly_);
    copy.isLoading_ = changes.isLoading.value_or(isLoading_);
    copy.isMultiSelectMode_ = changes.isMultiSelectMode.value_or(isMultiSelectMode_);
    copy.selectedEntryIds_ = changes.selectedEntryIds.value_or(selectedEntryIds_);
    return copy;
}

EntryListNotifier::EntryListNotifier(StorageService& storage, const Clock& clock)
    : storage_(storage), clock_(clock), search_(storage), backlinks_(storage, clock)
{
}

void EntryListNotifier::loadEntries(const QString& journalId)
{
    // Picks of the list being replaced go with it: a bulk delete acts only on what is shown.
    setState(state().copyWith(
        {.isLoading = true, .isMultiSelectMode = false, .selectedEntryIds = QStringList(), .clearSelection = true}));
    // The loading flag is published before any record is read, and both branches set it back to
    // false.
    try {
        // Every entry record in the store is read and only those of journalId are kept; one
        // unreadable record throws and discards the whole load.
        QList<JournalEntry> entries = loadAllRecords(storage_.entriesBox(), &JournalEntry::fromJson);
        entries.removeIf([&journalId](const JournalEntry& entry) { return entry.journalId() != journalId; });
        setState(state().copyWith({.entries = std::move(entries), .isLoading = false}));
    } catch (const std::exception& e) {
        // A loader never fails to its caller: the list stays as it was.
        qCWarning(lcPenwick, "Could not load the entries of the journal \"%s\": %s", qUtf8Printable(journalId), e.what());
        setState(state().copyWith({.isLoading = false}));
    }
}

JournalEntry EntryListNotifier::createEntry(const QString& journalId, const QString& title)
{
    // The record is written before any state change, so if put throws, the list and the selection
    // are untouched.
    const JournalEntry entry = JournalEntry::create(journalId, title, clock_);
    storage_.entriesBox().put(entry.id(), entry.toJson());

    QList<JournalEntry> entries = state().entries();
    // Prepended, so the new entry is first in entries; filteredEntries still decides its shown
    // position by the sort order.
    entries.prepend(entry);
    setState(state().copyWith({.entries = std::move(entries), .selectedEntryId = entry.id()}));

    // Indexing comes after the state change, so if it throws, the entry is already stored, listed
    // and selected.
    search_.indexEntry(entry);
    return entry;
}

void EntryListNotifier::updateEntry(const JournalEntry& entry)
{
    // A save rewrites an existing record; it never brings back one that was deleted, for
    // instance with its journal while a stale list or an open editor still held the entry.
    if (!storage_.entriesBox().contains(entry.id())) {
        throw Error(QStringLiteral("The entry \"%1\" was not saved: it has been deleted, perhaps together with "
                                   "its journal.")
                        .arg(entry.title()));
    }
    // An empty change set still passes the clock to copyWith, which restamps modifiedAt; every
    // other field is taken from entry as given.
    const JournalEntry saved = entry.copyWith({}, clock_);
    storage_.entriesBox().put(saved.id(), saved.toJson());

    QList<JournalEntry> entries = state().entries();
    const qsizetype index = indexOfEntry(entries, saved.id());
    // An entry that is not listed, for instance because another journal was loaded, is stored and
    // indexed without being added, and no state is published.
    if (index >= 0) {
        entries[index] = saved;
        setState(state().copyWith({.entries = std::move(entries)}));
    }

    // Indexing precedes link detection; an index failure propagates, so detectLinks does not run
    // for that save.
    search_.indexEntry(saved);
    detectLinks(saved);
}

std::optional<JournalEntry> EntryListNotifier::storedEntry(const QString& entryId) const
{
    const Store& entries = storage_.entriesBox();
    const Value value = entries.get(entryId);
    // A null value means there is no record under the id, which is read as deleted.
    if (value.isNull())
        return std::nullopt;
    // The value is turned into an entry map before parsing, and a record that cannot be read
    // throws instead of yielding none.
    return JournalEntry::fromJson(recordMap(entries, entryId, value));
}

void EntryListNotifier::detectLinks(const JournalEntry& entry)
{
    // Background work: the save has completed whatever happens here.
    try {
        backlinks_.detectAndSaveLinks(entry);
    } catch (const std::exception& e) {
        qCWarning(lcPenwick, "Could not detect the links of the entry \"%s\": %s", qUtf8Printable(entry.id()), e.what());
    }
}

const JournalEntry& EntryListNotifier::requireListed(const QString& entryId) const
{
    const qsizetype index = indexOfEntry(state().entries(), entryId);
    // Only listed entries qualify: an entry that is still stored but belongs to another journal is
    // refused here, unlike in addTagToEntry.
    if (index < 0) {
        throw Error(QStringLiteral("There is no entry with the id \"%1\" in the open journal; it may have been "
                                   "deleted, or another journal is open.")
                        .arg(entryId));
    }
    return state().entries()[index];
}

void EntryListNotifier::addTag(const QString& entryId, const QString& tagName)
{
    const JournalEntry& entry = requireListed(entryId);
    // The match is exact and case-sensitive; a duplicate saves nothing and leaves modifiedAt as it
    // was.
    if (entry.tags().contains(tagName))
        return;
    // The new tag goes last: tags {a, b} plus c gives {a, b, c}.
    updateEntry(entry.copyWith({.tags = entry.tags() + QStringList{tagName}}, clock_));
}

bool EntryListNotifier::addTagToEntry(const QString& entryId, const QString& tagName)
{
    // The listed copy is tried first and the stored record is the fallback, so an entry that left
    // the list because another journal was loaded can still be tagged.
    std::optional<JournalEntry> entry = state().listedEntry(entryId);
    if (!entry)
        entry = storedEntry(entryId);
    if (!entry) {
        throw Error(QStringLiteral("The tag \"%1\" was not added: its entry has been deleted, perhaps together "
                                   "with its journal.")
                        .arg(tagName));
    }
    // false tells the caller that nothing was saved, so it does not count the tag again.
    if (entry->tags().contains(tagName))
        return false;
    updateEntry(entry->copyWith({.tags = entry->tags() + QStringList{tagName}}, clock_));
    return true;
}

void EntryListNotifier::removeTag(const QString& entryId, const QString& tagName)
{
    const JournalEntry& entry = requireListed(entryId);
    QStringList tags = entry.tags();
    // removeAll drops every copy: {a, b, a} minus a gives {b}. The save happens even when nothing
    // was removed, which restamps modifiedAt.
    tags.removeAll(tagName);
    updateEntry(entry.copyWith({.tags = std::move(tags)}, clock_));
}

void EntryListNotifier::setMood(const QString& entryId, std::optional<EntryMood> mood)
{
    const JournalEntry& entry = requireListed(entryId);
    // The outer optional marks the mood field as changed and the inner one carries the value, so a
    // none mood clears the mood rather than leaving it as it was.
    updateEntry(entry.copyWith({.mood = std::optional<std::optional<EntryMood>>(std::in_place, mood)}, clock_));
}

void EntryListNotifier::togglePin(const QString& entryId)
{
    const JournalEntry& entry = requireListed(entryId);
    updateEntry(entry.copyWith({.isPinned = !entry.isPinned()}, clock_));
}

void EntryListNotifier::toggleBookmark(const QString& entryId)
{
    const JournalEntry& entry = requireListed(entryId);
    updateEntry(entry.copyWith({.isBookmarked = !entry.isBookmarked()}, clock_));
}

void EntryListNotifier::deleteSelectedEntries()
{
    // The ids are copied before the loop. Records are deleted in pick order, and the state is not
    // touched until every deletion has succeeded.
    const QStringList ids = state().selectedEntryIds();
    for (const QString& id : ids) {
        storage_.entriesBox().deleteKey(id);
        search_.removeFromIndex(id);
    }

    QList<JournalEntry> entries = state().entries();
    // Picks that are not listed are simply absent here; their records are still deleted above.
    entries.removeIf([&ids](const JournalEntry& entry) { return ids.contains(entry.id()); });
    // The editor's entry is cleared only when it was one of the deleted ids.
    const bool selectedWasDeleted = state().selectedEntryId() && ids.contains(*state().selectedEntryId());
    setState(state().copyWith({.entries = std::move(entries),
                               .isMultiSelectMode = false,
                               .selectedEntryIds = QStringList(),
                               .clearSelection = selectedWasDeleted}));
}

void EntryListNotifier::dropJournal(const QString& journalId)
{
    // Only the entries of journalId leave the list; entries of other journals stay.
    QList<JournalEntry> entries = state().entries();
    entries.removeIf([&journalId](const JournalEntry& entry) { return entry.journalId() == journalId; });
    // Picks and the open entry are judged by their records: the open entry need not be listed.
    const Store& records = storage_.entriesBox();
    QStringList picks = state().selectedEntryIds();
    // Each pick is kept or dropped by whether its record still exists, not by its journal, so a
    // pick from the deleted journal goes because its record is gone.
    picks.removeIf([&records](const QString& id) { return !records.contains(id); });
    const std::optional<QString>& selected = state().selectedEntryId();

    // Multi-selection stays on only if it was on and at least one pick remains.
    const EntryListState next = state().copyWith({.entries = std::move(entries),
                                                  .isMultiSelectMode = state().isMultiSelectMode() && !picks.isEmpty(),
                                                  .selectedEntryIds = std::move(picks),
                                                  .clearSelection = selected && !records.contains(*selected)});
    // Whole snapshots are compared, and state is published only on a real change, so dropping a
    // journal that was never loaded notifies no one.
    if (next != state())
        setState(next);
}

void EntryListNotifier::selectEntry(const QString& entryId)
{
    // The id is set without checking the list; selectedEntry() then yields none if that entry is
    // not listed.
    setState(state().copyWith({.selectedEntryId = entryId}));
}

void EntryListNotifier::enterMultiSelectMode(const QString& entryId)
{
    // Any earlier picks are replaced by this single one.
    setState(state().copyWith({.isMultiSelectMode = true, .selectedEntryIds = QStringList{entryId}}));
}

void EntryListNotifier::toggleMultiSelect(const QString& entryId)
{
    QStringList ids = state().selectedEntryIds();
    // With picks {a, b}, toggling b leaves {a} and the mode stays on; toggling a then leaves no
    // picks and ends it. Toggling an unpicked c appends it and turns the mode on.
    if (ids.contains(entryId)) {
        ids.removeAll(entryId);
        const bool anyLeft = !ids.isEmpty();
        setState(state().copyWith({.isMultiSelectMode = anyLeft, .selectedEntryIds = std::move(ids)}));
    } else {
        ids.append(entryId);
        setState(state().copyWith({.isMultiSelectMode = true, .selectedEntryIds = std::move(ids)}));
    }
}

void EntryListNotifier::selectAll()
{
    QStringList ids;
    // Only shown entries are picked, so filtered-out entries are never deleted in bulk; an empty
    // shown list still turns the mode on, with no picks.
    for (const JournalEntry& entry : state().filteredEntries())
        ids.append(entry.id());
    setState(state().copyWith({.isMultiSelectMode = true, .selectedEntryIds = std::move(ids)}));
}

void EntryListNotifier::clearSelection()
{
    // selectedEntryId is left as it is, so the entry open in the editor stays.
    setState(state().copyWith({.isMultiSelectMode = false, .selectedEntryIds = QStringList()}));
}

void EntryListNotifier::setSortOrder(JournalSortOrder order)
{
    // Only the state changes; filteredEntries applies the new order each time it is read.
    setState(state().copyWith({.sortOrder = order}));
}

void EntryListNotifier::togglePinnedFilter()
{
    setState(state().copyWith({.showPinnedOnly = !state().showPinnedOnly()}));
}

void EntryListNotifier::toggleBookmarkedFilter()
{
    setState(state().copyWith({.showBookmarkedOnly = !state().showBookmarkedOnly()}));
}

} // namespace penwick
