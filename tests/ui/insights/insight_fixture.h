#pragma once
// The insight views over real stores: journals through their holder, entries put straight into
// the "entries" store at the times a test needs.

#include "models/entry.h"
#include "providers/journal_provider.h"
#include "services/insight_snapshot.h"
#include "ui/shell/shell_fixture.h"

#include <memory>

namespace penwick {

class InsightFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        snapshot = std::make_unique<InsightSnapshot>(scope.searchService());
    }

    QString addJournal(const QString& title)
    {
        return scope.journals().createJournal(title, std::nullopt, std::nullopt, std::nullopt).id();
    }

    JournalEntry putEntry(const QString& journalId, const QString& title, const LocalDateTime& createdAt,
                          const EntryChanges& changes = {})
    {
        const FixedClock at(createdAt);
        const JournalEntry entry = JournalEntry::create(journalId, title, at).copyWith(changes, at);
        storage.entriesBox().put(entry.id(), entry.toJson());
        return entry;
    }

    std::unique_ptr<InsightSnapshot> snapshot;
};

} // namespace penwick
