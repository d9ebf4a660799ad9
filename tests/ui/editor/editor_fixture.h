#pragma once
// A provider scope over real stores in a temporary directory and a journal to write in, for
// the editor's widget tests.

#include "support/platform/fake_editor_bridge.h"
#include "core/platform/in_memory_credential_store.h"
#include "core/platform/plugin_registry.h"
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/entry.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace penwick {

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage.init();
        scope.bindStorageService(storage);
        scope.bindCredentialStore(credentials);
        auto bridge = std::make_unique<FakeEditorBridge>();
        editorBridge = bridge.get();
        plugins.registerEditorBridge(std::move(bridge));
        scope.bindPlugins(plugins);
        journalId = scope.journals().createJournal(QStringLiteral("Diary"), std::nullopt, std::nullopt, std::nullopt).id();
    }

    // A listed entry with the given title and stored content; nothing is selected afterwards.
    // Create entries before an editor opens: one that is open would keep the new entry's
    // empty content it saw first.
    JournalEntry addEntry(const QString& title, const QString& content = {})
    {
        const JournalEntry created = scope.entries().createEntry(journalId, title);
        EntryChanges changes;
        changes.content = content;
        scope.entries().updateEntry(created.copyWith(changes, clock));
        scope.entries().loadEntries(journalId);
        return listed(created.id());
    }

    JournalEntry listed(const QString& id)
    {
        for (const JournalEntry& entry : scope.entries().state().entries())
            if (entry.id() == id)
                return entry;
        ADD_FAILURE() << "no listed entry " << id.toStdString();
        return JournalEntry::create(journalId, {}, clock);
    }

    // The entry as the "entries" store holds it, read back by a fresh state holder.
    JournalEntry stored(const QString& id)
    {
        EntryListNotifier reader(storage, clock);
        reader.loadEntries(journalId);
        for (const JournalEntry& entry : reader.state().entries())
            if (entry.id() == id)
                return entry;
        ADD_FAILURE() << "no stored entry " << id.toStdString();
        return JournalEntry::create(journalId, {}, clock);
    }

    // Shows window and waits until it is the active window, so that shortcuts reach it.
    static void showActive(QWidget& window, int width = 1000)
    {
        window.resize(width, 800);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
    InMemoryCredentialStore credentials;
    PluginRegistry plugins;
    FakeEditorBridge* editorBridge = nullptr;  // the clipboard
    AppScope scope{clock};
    QString journalId;
};

} // namespace penwick
