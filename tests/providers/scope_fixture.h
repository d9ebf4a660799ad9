#pragma once
// An application scope over real stores in a private directory, for the workflows that span
// several state holders, and the tag catalogue's counts as the tests read them.

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/tag.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/tag_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {

// The usage count of the catalogued tag named exactly name; none when there is no such tag.
inline std::optional<qint64> usageOf(const TagListNotifier& tags, const QString& name)
{
    for (const Tag& tag : tags.state())
        if (tag.name() == name)
            return tag.usageCount();
    return std::nullopt;
}

class ScopeFixture : public ::testing::Test {
protected:
    ScopeFixture()
    {
        storage.init();
        scope.bindStorageService(storage);
        scope.bindCredentialStore(credentials);
    }

    JournalEntry stored(const QString& entryId) { return *scope.entries().storedEntry(entryId); }
    std::optional<qint64> usageOf(const QString& name) { return penwick::usageOf(scope.tags(), name); }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    InMemoryCredentialStore credentials;
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
    AppScope scope{clock};
};

} // namespace penwick
