#pragma once
// The journal list: the user's journals in display order and the selected one, held by
// JournalListNotifier, which loads them from the "journals" store and writes every change
// there before it shows it.

#include "core/state/notifier.h"
#include "core/time/clock.h"
#include "models/journal.h"

#include <QList>
#include <QString>

#include <optional>

namespace penwick {

class StorageService;

// The fields a copy of a JournalListState may change; a field left empty keeps its value.
// clearSelection makes the selection none, whatever selectedJournalId says.
struct JournalListChanges {
    std::optional<QList<Journal>> journals{};
    std::optional<QString> selectedJournalId{};
    std::optional<bool> isLoading{};
    bool clearSelection = false;
};

// One immutable snapshot of the journal list. journals is in display order; the selected id
// may name a journal that is not in the list, in which case selectedJournal() is none.
class JournalListState {
public:
    JournalListState() = default;  // empty, nothing selected, not loading
    JournalListState(QList<Journal> journals, std::optional<QString> selectedJournalId, bool isLoading);

    const QList<Journal>& journals() const { return journals_; }
    const std::optional<QString>& selectedJournalId() const { return selectedJournalId_; }
    bool isLoading() const { return isLoading_; }

    // The journal whose id is selectedJournalId; none when nothing is selected or it is not listed.
    std::optional<Journal> selectedJournal() const;

    JournalListState copyWith(const JournalListChanges& changes) const;

    friend bool operator==(const JournalListState&, const JournalListState&) = default;

private:
    QList<Journal> journals_;
    std::optional<QString> selectedJournalId_;
    bool isLoading_ = false;
};

// Contract: the one holder of the journal list. Display order is favourites first, and within
// each group the later modifiedAt first; loading and toggling a favourite sort into it, while
// creating puts the new journal first and updating keeps the position.
//
// Every operation but loadJournals and selectJournal writes to the store first and changes the
// state only after the write, so a StoreError from the write reaches the caller with the state
// untouched. loadJournals never throws: an unreadable record or a store error ends the load
// with the previous list kept and isLoading false. Texts are stored exactly as given: the
// journal dialog trims them and turns an empty description into none.
class JournalListNotifier final : public Notifier<JournalListState> {
    Q_OBJECT
public:
    // Loads at once; storage must be initialised. Both must outlive the notifier.
    JournalListNotifier(StorageService& storage, const Clock& clock);

    // Reads every journal from the store into display order; the selection stays.
    void loadJournals();

    // Stores a new journal (created and modified now, no flags set), puts it first in the list
    // without re-sorting, selects it and returns it.
    Journal createJournal(const QString& title, const std::optional<QString>& description,
                          const std::optional<QString>& color, const std::optional<QString>& icon);

    // Stores journal with modifiedAt set to now and replaces the listed journal of the same id
    // in place. A journal that is not listed is stored but not added to the list.
    void updateJournal(const Journal& journal);

    // Flips isFavorite (stamping modifiedAt), stores it and re-sorts the list, so the journal
    // leads its group. Throws penwick::Error, changing nothing, when no listed journal has id.
    void toggleFavorite(const QString& id);

    // Deletes the journal and every stored entry whose "journalId" is id, then drops it from
    // the list, clears the selection when it was selected and announces journalDeleted.
    // Search postings, backlinks and tag counts stay. When deleting the entries fails, the
    // journal is already gone from the store but stays listed, and nothing is announced.
    void deleteJournal(const QString& id);

    // Selects id; loading its entries is the caller's next step.
    void selectJournal(const QString& id);
    // Selects no journal.
    void clearSelection();

signals:
    // The journal id and all its entry records are gone from the store; whoever still holds
    // one of its entries lets go of it.
    void journalDeleted(const QString& id);

private:
    StorageService& storage_;
    const Clock& clock_;
};

} // namespace penwick
