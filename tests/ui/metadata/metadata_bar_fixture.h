#pragma once
// A metadata bar over real stores in a temporary directory, fed its entry the way the editor
// tab does, with a fake file chooser and a local HTTP server for the AI actions.

#include "core/platform/in_memory_credential_store.h"
#include "core/platform/plugin_registry.h"
#include "core/storage/storage_service.h"
#include "core/storage/store.h"
#include "core/time/clock.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "support/platform/fake_file_chooser.h"
#include "support/test_http_server.h"
#include "ui/metadata/entry_metadata_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {

class MetadataBarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage.init();
        scope.bindStorageService(storage);
        scope.bindCredentialStore(credentials);
        auto chooser = std::make_unique<FakeFileChooser>();
        fileChooser = chooser.get();
        plugins.registerFileChooser(std::move(chooser));
        scope.bindPlugins(plugins);

        entry = scope.entries().createEntry(QStringLiteral("journal-1"), QStringLiteral("Harbour walk"));
        bar = std::make_unique<EntryMetadataBar>(scope);
        // What the editor tab does: hand the bar the selected entry after every change.
        QObject::connect(&scope.entries(), &NotifierBase::changed, bar.get(), [this] { feedSelectedEntry(); });
        feedSelectedEntry();
        bar->resize(900, 120);
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    }

    void feedSelectedEntry()
    {
        if (const auto selected = scope.entries().state().selectedEntry(); selected && bar)
            bar->setEntry(*selected);
    }

    // The entry as the entry list holds it now.
    JournalEntry current() { return *scope.entries().state().selectedEntry(); }

    // The button whose tooltip is toolTip.
    QAbstractButton* button(const QString& toolTip) const
    {
        for (auto* candidate : bar->findChildren<QAbstractButton*>())
            if (candidate->toolTip() == toolTip)
                return candidate;
        ADD_FAILURE() << "no button with the tooltip " << toolTip.toStdString();
        return nullptr;
    }

    void click(const QString& toolTip)
    {
        QAbstractButton* target = button(toolTip);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible()) << toolTip.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Stores an entry of journal-1 with the given attachments, reloads the journal and opens it.
    JournalEntry openEntryWithAttachments(const QStringList& attachments)
    {
        ValueMap map = JournalEntry::create(QStringLiteral("journal-1"), QStringLiteral("Postcards"), clock).toJson();
        map.insert(QStringLiteral("attachments"), attachments);
        const JournalEntry stored = JournalEntry::fromJson(map);
        storage.entriesBox().put(stored.id(), stored.toJson());
        scope.entries().loadEntries(QStringLiteral("journal-1"));
        scope.entries().selectEntry(stored.id());
        return stored;
    }

    // Points the AI settings at the local server in the OpenAI shape.
    void useServer()
    {
        scope.settings().setAiProvider(AiProvider::openai);
        scope.settings().setAiEndpoint(server.baseUrl() + QStringLiteral("/v1"));
    }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
    InMemoryCredentialStore credentials;
    PluginRegistry plugins;
    FakeFileChooser* fileChooser = nullptr;
    AppScope scope{clock};
    test::TestHttpServer server;
    JournalEntry entry = JournalEntry::create(QString(), QString(), clock);
    std::unique_ptr<EntryMetadataBar> bar;
};

} // namespace penwick
