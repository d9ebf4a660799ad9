/*
 * Tests AppScope, which hands out the application's state holders and services. A StorageService
 * must be bound before the first holder is asked for. Each holder is made once and then returned
 * as the same object on every call. Deleting a journal through the journals holder also removes
 * its entries from the entries holder's list, selection and multi-select state. Each test builds
 * its storage in a temporary directory, a credential store in memory and a fixed clock.
 */
#include "core/error.h"
#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/theme_notifier.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/settings_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(AppScope, StorageMustBeBoundBeforeAnyStateHolderIsMade)
{
    FixedClock clock(LocalDateTime::fromParts(2026, 12, 15, 9, 0));
    AppScope scope(clock);
    try {
        scope.journals();
        ADD_FAILURE() << "a state holder was made without storage";
    } catch (const Error& e) {
        // The exact message text is checked, not just the error type.
        EXPECT_EQ(e.message(), "StorageService must be overridden in main()");
    }
}

TEST(AppScope, MakesEachStateHolderOnceOnFirstUse)
{
    QTemporaryDir tmp;
    StorageService storage(tmp.path());
    storage.init();
    InMemoryCredentialStore credentials;
    FixedClock clock(LocalDateTime::fromParts(2026, 12, 15, 9, 0));
    AppScope scope(clock);
    // Both bindings happen before the first holder is requested.
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);

    JournalListNotifier& journals = scope.journals();
    journals.createJournal("Travel", std::nullopt, std::nullopt, std::nullopt);
    // The same address on a second call shows the holder was not rebuilt, and the journal created
    // through it stays visible.
    EXPECT_EQ(&scope.journals(), &journals);
    EXPECT_EQ(scope.journals().state().journals().size(), 1);
    EXPECT_EQ(&scope.settings(), &scope.settings());
    EXPECT_EQ(&scope.entries(), &scope.entries());
    EXPECT_EQ(&scope.tags(), &scope.tags());
    EXPECT_EQ(&scope.searchService(), &scope.searchService());
    EXPECT_EQ(&scope.backlinkService(), &scope.backlinkService());
    EXPECT_EQ(&scope.theme(), &scope.theme());
    EXPECT_EQ(&scope.storageService(), &storage);
}

TEST(AppScope, DeletingAJournalTakesItsEntriesOutOfTheListThePicksAndTheEditor)
{
    QTemporaryDir tmp;
    StorageService storage(tmp.path());
    storage.init();
    InMemoryCredentialStore credentials;
    FixedClock clock(LocalDateTime::fromParts(2026, 12, 15, 9, 0));
    AppScope scope(clock);
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);
    // Creates a journal through the scope and returns its id.
    const auto newJournal = [&](const QString& title) {
        return scope.journals().createJournal(title, std::nullopt, std::nullopt, std::nullopt).id();
    };
    const QString other = newJournal("Other");
    // This entry belongs to a journal that is never loaded into the list.
    const JournalEntry elsewhere = scope.entries().createEntry(other, "Elsewhere");
    const QString shown = newJournal("Shown");
    // Loading makes "shown" the listed journal, so entries created in it afterwards appear in the
    // list.
    scope.entries().loadEntries(shown);
    const JournalEntry picked = scope.entries().createEntry(shown, "Picked");
    const JournalEntry open = scope.entries().createEntry(shown, "Open");
    // Multi-select starts on "picked", so the deletion below must also clear that selection state.
    scope.entries().enterMultiSelectMode(picked.id());

    // Deleting a journal that is not shown leaves the list alone.
    const QString empty = newJournal("Empty");
    // The whole list state is captured, so any change from deleting an unrelated journal would
    // show.
    const EntryListState before = scope.entries().state();
    scope.journals().deleteJournal(empty);
    EXPECT_EQ(scope.entries().state(), before);

    scope.journals().deleteJournal(shown);
    const EntryListState& after = scope.entries().state();
    EXPECT_TRUE(after.entries().isEmpty());
    EXPECT_EQ(after.selectedEntryId(), std::nullopt);
    EXPECT_FALSE(after.isMultiSelectMode());
    EXPECT_TRUE(after.selectedEntryIds().isEmpty());

    // A late pin of the entry that was open writes nothing and brings nothing back.
    const qint64 written = storage.entriesBox().writePosition();
    // Pinning the deleted entry throws and does not store it again.
    EXPECT_THROW(scope.entries().togglePin(open.id()), Error);
    EXPECT_FALSE(storage.entriesBox().contains(open.id()));
    EXPECT_EQ(storage.entriesBox().writePosition(), written);

    // The open entry need not be listed: opened from elsewhere, it goes with its journal too.
    scope.entries().selectEntry(elsewhere.id());
    scope.journals().deleteJournal(other);
    EXPECT_EQ(scope.entries().state().selectedEntryId(), std::nullopt);
}

} // namespace
} // namespace penwick
