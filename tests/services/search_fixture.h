#pragma once
// Shared set-up of the search tests: real stores in a private directory, a SearchService over
// them, and a short way to build and save entries.

#include "core/storage/storage_service.h"
#include "models/entry.h"
#include "services/search_service.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace penwick::testing {

inline const LocalDateTime kNoon = LocalDateTime::fromParts(2024, 3, 5, 12);

inline JournalEntry makeEntry(const QString& id, const QString& title, const std::optional<QString>& plainText,
                              const QStringList& tags = {}, LocalDateTime createdAt = kNoon,
                              const QString& journalId = QStringLiteral("j1"))
{
    return JournalEntry::fromJson(ValueMap{{"id", id},
                                           {"journalId", journalId},
                                           {"title", title},
                                           {"content", ""},
                                           {"plainText", plainText ? Value(*plainText) : Value()},
                                           {"tags", tags},
                                           {"mood", Value()},
                                           {"attachments", QStringList()},
                                           {"createdAt", createdAt.toIso8601()},
                                           {"modifiedAt", createdAt.toIso8601()},
                                           {"isPinned", false},
                                           {"isBookmarked", false}});
}

class SearchTest : public ::testing::Test {
protected:
    SearchTest()
    {
        storage.init();
        service = std::make_unique<SearchService>(storage);
    }

    // Stores the entry and indexes it, as the entry save path does.
    void save(const JournalEntry& entry)
    {
        storage.entriesBox().put(entry.id(), entry.toJson());
        service->indexEntry(entry);
    }

    Store& index() { return storage.searchIndexBox(); }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    std::unique_ptr<SearchService> service;
};

} // namespace penwick::testing
