// The index one run leaves is searched as it is by the next run only while it provably answers
// for the entries; anything else that happened to it or to the entries between runs rebuilds it.

#include "providers/search_provider.h"

#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "core/time/one_shot_timer.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "services/search_fixture.h"
#include "services/search_service.h"
#include "support/run_events_until.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace penwick {
namespace {

using testing::makeEntry;
using testing::runEventsUntil;

// One run of the program: stores opened, the search holder made as start-up makes it.
struct ProgramRun {
    explicit ProgramRun(const QString& directory) : storage(directory)
    {
        storage.init();
        service = std::make_unique<SearchService>(storage);
        auto timer = std::make_unique<ManualOneShotTimer>();
        debounce = timer.get();
        holder = std::make_unique<SearchNotifier>(*service, storage, std::move(timer));
    }

    // Whether the holder could search at once, without rebuilding.
    bool resumed() const { return holder->state().indexBuilt(); }

    QStringList find(const QString& query)
    {
        holder->search(query);
        debounce->fire();
        EXPECT_TRUE(runEventsUntil([this] { return !holder->state().isSearching(); }));
        QStringList titles;
        for (const SearchResult& result : holder->state().results())
            titles.append(result.title());
        titles.sort();
        return titles;
    }

    StorageService storage;
    std::unique_ptr<SearchService> service;
    ManualOneShotTimer* debounce = nullptr;
    std::unique_ptr<SearchNotifier> holder;
};

class SearchIndexResumeTest : public ::testing::Test {
public:
    void SetUp() override { newWorld(); }

    // An empty data folder, and a first run over three entries there, which builds the index and ends.
    void newWorld()
    {
        dir = std::make_unique<QTemporaryDir>();
        auto first = start();
        for (const auto& [id, title, text] : {std::tuple{"a", "Harbour", "boats in the harbour"},
                                              std::tuple{"b", "Market", "fish at the market"},
                                              std::tuple{"c", "Rain", "rain over the harbour"}}) {
            const JournalEntry entry = makeEntry(id, title, QString::fromUtf8(text));
            first->storage.entriesBox().put(entry.id(), entry.toJson());
        }
        ASSERT_FALSE(first->resumed());
        ASSERT_TRUE(runEventsUntil([&] { return first->resumed(); }));
    }

    std::unique_ptr<ProgramRun> start() { return std::make_unique<ProgramRun>(dir->path()); }
    QString indexFile() const { return dir->path() + QStringLiteral("/penwick/search_index.store"); }

    std::unique_ptr<QTemporaryDir> dir;
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
};

TEST_F(SearchIndexResumeTest, AnIndexLeftCurrentIsSearchedAtOnce)
{
    auto run = start();
    EXPECT_TRUE(run->resumed());
    EXPECT_EQ(run->find("harbour"), QStringList({"Harbour", "Rain"}));
}

TEST_F(SearchIndexResumeTest, SavesAndDeletesThroughTheEntryListKeepTheIndexCurrent)
{
    {
        auto run = start();
        ASSERT_TRUE(run->resumed());
        JournalListNotifier journals(run->storage, clock);
        const QString journalId = journals.createJournal("Days", std::nullopt, std::nullopt, std::nullopt).id();
        EntryListNotifier entries(run->storage, clock);
        entries.loadEntries(journalId);
        JournalEntry lighthouse = entries.createEntry(journalId, "Lighthouse");
        entries.updateEntry(lighthouse.copyWith({.plainText = QStringLiteral("a lighthouse by the harbour")}, clock));
        const JournalEntry gone = entries.createEntry(journalId, "Gone");
        entries.enterMultiSelectMode(gone.id());
        entries.deleteSelectedEntries();
    }
    auto run = start();
    EXPECT_TRUE(run->resumed());
    EXPECT_EQ(run->find("harbour"), QStringList({"Harbour", "Lighthouse", "Rain"}));
    EXPECT_TRUE(run->find("gone").isEmpty());
}

// Between two runs (or inside the last one) something changed the entries or the index without
// the other following; the next start must rebuild, and then find what the entries hold.
TEST_F(SearchIndexResumeTest, AnIndexThatNoLongerAnswersForTheEntriesIsRebuilt)
{
    const auto putUnindexed = [](StorageService& storage) {
        const JournalEntry entry = makeEntry("d", "Ferry", QStringLiteral("the ferry leaves the harbour"));
        storage.entriesBox().put(entry.id(), entry.toJson());
    };
    struct Case {
        const char* what;
        std::function<void(SearchIndexResumeTest&)> betweenRuns;
        QStringList found;
    };
    const QStringList withFerry = {"Ferry", "Harbour", "Rain"};
    const QStringList asBefore = {"Harbour", "Rain"};
    const QList<Case> cases = {
        {"an entry stored without its index change, as when the program stopped between the two writes",
         [&](SearchIndexResumeTest& test) { putUnindexed(test.start()->storage); }, withFerry},
        {"entries deleted without the index (a journal deleted), then another entry saved through the index",
         [&](SearchIndexResumeTest& test) {
             auto run = test.start();
             run->storage.entriesBox().deleteAll({StoreKey("c")});
             run->service->indexEntry(makeEntry("a", "Harbour", QStringLiteral("boats in the harbour")));
         },
         {"Harbour"}},
        {"the index file cut short",
         [](SearchIndexResumeTest& test) {
             QFile file(test.indexFile());
             ASSERT_TRUE(file.resize(file.size() - 3));
         },
         asBefore},
        {"the index file deleted", [](SearchIndexResumeTest& test) { ASSERT_TRUE(QFile::remove(test.indexFile())); },
         asBefore},
        {"the index cleared", [](SearchIndexResumeTest& test) { test.start()->holder->clearIndex(); }, asBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newWorld();
        c.betweenRuns(*this);
        auto run = start();
        EXPECT_FALSE(run->resumed());
        EXPECT_EQ(run->find("harbour"), c.found);
        EXPECT_TRUE(run->resumed());
        // The rebuilt index is trusted by the run after.
        run.reset();
        EXPECT_TRUE(start()->resumed());
    }
}

} // namespace
} // namespace penwick
