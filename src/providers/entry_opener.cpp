/*
 * Routes every way of opening an entry through the journal, entry and tab holders. openEntry looks
 * the entry up in the store, brings its journal into view only when it is not already shown, then
 * selects the entry and raises the Editor tab. writeNewEntry chains createEntry and openEntry.
 */
#include "providers/entry_opener.h"

#include "core/logging/log_category.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/selected_tab_provider.h"

namespace penwick {

bool EntryOpener::openEntry(const QString& entryId)
{
    const std::optional<JournalEntry> entry = entries_.storedEntry(entryId);
    if (!entry) {
        qCWarning(lcPenwick, "The entry \"%s\" was not opened: it has been deleted.", qUtf8Printable(entryId));
        return false;
    }
    const QString& journalId = entry->journalId();
    // Both checks are needed: the selected journal may match while the list holds other entries.
    // Reloading an entry that is already shown would clear the list's selection and
    // multi-selection picks.
    const bool shown = journals_.state().selectedJournalId() == journalId && entries_.state().listedEntry(entryId);
    if (!shown)
        openJournal(journalId);
    entries_.selectEntry(entryId);
    tabs_.select(SelectedTabNotifier::kEditorTab);
    return true;
}

void EntryOpener::openJournal(const QString& journalId)
{
    journals_.selectJournal(journalId);
    entries_.loadEntries(journalId);
}

std::optional<JournalEntry> EntryOpener::createEntry(const QString& title)
{
    const std::optional<Journal> journal = journals_.state().selectedJournal();
    if (!journal)
        return std::nullopt;
    return entries_.createEntry(journal->id(), title);
}

std::optional<JournalEntry> EntryOpener::writeNewEntry(const QString& title)
{
    std::optional<JournalEntry> created;
    try {
        created = createEntry(title);
    } catch (...) {
        tabs_.select(SelectedTabNotifier::kEditorTab);
        throw;
    }
    // The new entry is already listed and selected in the selected journal, so openEntry skips the
    // reload and only selects it and shows the Editor tab.
    if (created)
        openEntry(created->id());
    return created;
}

} // namespace penwick
