/*
 * Holds the journal list in display order and writes each journal change to the journal store
 * before publishing new state. JournalListNotifier loads all journals when it is constructed and
 * sorts them with favourites first, then by latest modifiedAt. Deleting a journal also deletes its
 * entry records from the entry store, then emits journalDeleted for other holders to react to.
 * Only loading and toggling a favourite re-sort; creation prepends, and updates replace in place.
 */
#include "providers/journal_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/record_loader.h"
#include "core/storage/storage_service.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace penwick {
namespace {

// Favourites first; within each group the later modifiedAt first. Ties keep their order.
void sortIntoDisplayOrder(QList<Journal>& journals)
{
    // stable_sort keeps the loaded order for journals with the same favourite flag and modifiedAt.
    std::stable_sort(journals.begin(), journals.end(), [](const Journal& a, const Journal& b) {
        // When the flags differ, a comes first exactly when it is the favourite, so a favourite
        // modified long ago still precedes a non-favourite modified today.
        if (a.isFavorite() != b.isFavorite())
            return a.isFavorite();
        return a.modifiedAt() > b.modifiedAt();
    });
}

qsizetype indexOfJournal(const QList<Journal>& journals, const QString& id)
{
    for (qsizetype i = 0; i < journals.size(); ++i) {
        if (journals[i].id() == id)
            return i;
    }
    return -1;
}

// The keys of the stored entries that belong to journalId, in key order. Only the entry map's
// "journalId" is read, so an entry that cannot be read as a whole still goes with its journal.
QList<StoreKey> entryKeysOfJournal(const Store& entries, const QString& journalId)
{
    QList<StoreKey> keys;
    // Every key in the entry store is read, so the cost grows with the whole store, not just with
    // the journal's entries.
    for (const StoreKey& key : entries.keys()) {
        const Value stored = entries.get(key);
        // Values that are not maps, and entries without a text journalId, are skipped and so
        // survive the journal's deletion.
        if (!stored.isMap())
            continue;
        const Value* owner = stored.toMap().find(QStringLiteral("journalId"));
        if (owner && owner->isText() && owner->toText() == journalId)
            keys.append(key);
    }
    return keys;
}

} // namespace

JournalListState::JournalListState(QList<Journal> journals, std::optional<QString> selectedJournalId, bool isLoading)
    : journals_(std::move(journals)), selectedJournalId_(std::move(selectedJournalId)), isLoading_(isLoading)
{
}

std::optional<Journal> JournalListState::selectedJournal() const
{
    if (!selectedJournalId_)
        return std::nullopt;
    const qsizetype index = indexOfJournal(journals_, *selectedJournalId_);
    if (index < 0)
        return std::nullopt;
    return journals_[index];
}

JournalListState JournalListState::copyWith(const JournalListChanges& changes) const
{
    // A new id wins over the current one, and clearSelection, applied afterwards, wins over both.
    std::optional<QString> selected = changes.selectedJournalId ? changes.selectedJournalId : selectedJournalId_;
    if (changes.clearSelection)
        selected.reset();
    return JournalListState(changes.journals.value_or(journals_), std::move(selected),
                            changes.isLoading.value_or(isLoading_));
}

JournalListNotifier::JournalListNotifier(StorageService& storage, const Clock& clock)
    : storage_(storage), clock_(clock)
{
    // The list is filled as soon as the notifier exists; a failed load leaves it empty.
    loadJournals();
}

void JournalListNotifier::loadJournals()
{
    setState(state().copyWith({.isLoading = true}));
    try {
        QList<Journal> journals = loadAllRecords(storage_.journalsBox(), &Journal::fromJson);
        sortIntoDisplayOrder(journals);
        setState(state().copyWith({.journals = std::move(journals), .isLoading = false}));
    } catch (const std::exception& e) {
        // A loader never fails to its caller: the list stays as it was.
        qCWarning(lcPenwick, "Could not load the journals: %s", e.what());
        setState(state().copyWith({.isLoading = false}));
    }
}

Journal JournalListNotifier::createJournal(const QString& title, const std::optional<QString>& description,
                                           const std::optional<QString>& color, const std::optional<QString>& icon)
{
    const Journal journal = Journal::create(title, description, color, icon, clock_);
    // The record is written before the state changes, so a failing put leaves the list unchanged.
    storage_.journalsBox().put(journal.id(), journal.toJson());

    QList<Journal> journals = state().journals();
    // The new journal is prepended rather than re-sorted, so it shows first, even ahead of
    // favourites, until the next sort.
    journals.prepend(journal);
    setState(state().copyWith({.journals = std::move(journals), .selectedJournalId = journal.id()}));
    return journal;
}

void JournalListNotifier::updateJournal(const Journal& journal)
{
    // An empty change set with the clock restamps modifiedAt.
    const Journal updated = journal.copyWith({}, clock_);
    storage_.journalsBox().put(updated.id(), updated.toJson());

    QList<Journal> journals = state().journals();
    const qsizetype index = indexOfJournal(journals, updated.id());
    // A journal that is not listed is still written. A listed one is replaced in place without
    // re-sorting, even though its modifiedAt changed.
    if (index < 0)
        return;
    journals[index] = updated;
    setState(state().copyWith({.journals = std::move(journals)}));
}

void JournalListNotifier::toggleFavorite(const QString& id)
{
    // The journal must be listed; otherwise penwick::Error is thrown and nothing is written.
    const qsizetype found = indexOfJournal(state().journals(), id);
    if (found < 0)
        throw Error(QStringLiteral("There is no journal with the id \"%1\" to mark as favourite; it may have been deleted.")
                        .arg(id));
    const Journal& current = state().journals()[found];
    const Journal toggled = current.copyWith({.isFavorite = !current.isFavorite()}, clock_);
    storage_.journalsBox().put(toggled.id(), toggled.toJson());

    QList<Journal> journals = state().journals();
    // The index is looked up again on the copied list before the toggled journal replaces the one
    // found there.
    const qsizetype index = indexOfJournal(journals, id);
    if (index < 0)
        return;
    journals[index] = toggled;
    // The favourite flag decides the group, so the list is re-sorted to move the journal into or
    // out of the favourites.
    sortIntoDisplayOrder(journals);
    setState(state().copyWith({.journals = std::move(journals)}));
}

void JournalListNotifier::deleteJournal(const QString& id)
{
    // The journal record goes first, then its entry records in one deleteAll. If the entry
    // deletion throws, the journal is already gone, its entries remain, and the state is
    // untouched.
    storage_.journalsBox().deleteKey(id);
    Store& entries = storage_.entriesBox();
    entries.deleteAll(entryKeysOfJournal(entries, id));

    QList<Journal> journals = state().journals();
    journals.removeIf([&id](const Journal& journal) { return journal.id() == id; });
    // The selection is cleared only if it named the deleted journal.
    setState(state().copyWith({.journals = std::move(journals), .clearSelection = state().selectedJournalId() == id}));
    // Emitted after the state change, so receivers already see the journal gone from the list.
    emit journalDeleted(id);
}

void JournalListNotifier::clearSelection() { setState(state().copyWith({.clearSelection = true})); }

void JournalListNotifier::selectJournal(const QString& id)
{
    // The id is not checked against the list; selectedJournal() yields none for an unknown id.
    setState(state().copyWith({.selectedJournalId = id}));
}

} // namespace penwick
