#include "core/error.h"
#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/theme/theme_notifier.h"
#include "providers/app_scope.h"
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
    scope.bindStorageService(storage);
    scope.bindCredentialStore(credentials);

    JournalListNotifier& journals = scope.journals();
    journals.createJournal("Travel", std::nullopt, std::nullopt, std::nullopt);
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

} // namespace
} // namespace penwick
