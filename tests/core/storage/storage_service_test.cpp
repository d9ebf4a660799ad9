/*
 * Tests the storage service's start-up and the generic record loader. init creates a "penwick"
 * directory under the given path, with one empty store file for each name in storeNames, in that
 * order. Store accessors throw std::logic_error until init has run. loadAllRecords turns a store's
 * map values into typed records in key order, skips null values, and fails with a StoreError that
 * quotes the key of any value that is not a map.
 */
#include "core/storage/record_loader.h"
#include "core/storage/storage_service.h"
#include "temp_store_dir.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace penwick {
namespace {

using testing::StoreDirTest;

TEST_F(StoreDirTest, FirstStartCreatesTheDirectoryAndEightEmptyStores)
{
    StorageService storage(dir() + "/Documents");
    EXPECT_THROW(storage.settingsBox(), std::logic_error);  // before init
    storage.init();

    EXPECT_EQ(storage.directory(), dir() + "/Documents/penwick");
    const QStringList expected = {"settings", "journals", "entries", "tags", "search_index", "prompts", "backlinks", "attachments"};
    EXPECT_EQ(StorageService::storeNames(), expected);
    Store* handles[] = {&storage.settingsBox(), &storage.journalsBox(), &storage.entriesBox(), &storage.tagsBox(),
                        &storage.searchIndexBox(), &storage.promptsBox(), &storage.backlinksBox(), &storage.attachmentsBox()};
    // handles and expected share one order, so index i pairs each accessor with the name and file
    // it must own.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handles[i]->name(), expected[i]);
        EXPECT_EQ(handles[i]->length(), 0);
        EXPECT_TRUE(QFileInfo::exists(storage.directory() + "/" + expected[i] + ".store"));
        // Only the search index, which is rebuilt at every start, replaces its file without
        // waiting for the disk.
        EXPECT_EQ(handles[i]->flushesBeforeReplacing(), expected[i] != "search_index") << expected[i].toStdString();
    }
    EXPECT_TRUE(storage.salvageReports().isEmpty());
}

struct Note {
    QString id;
    QString title;
    static Note fromJson(const ValueMap& map) { return {map.value("id").toText(), map.value("title").toText()}; }
};

TEST_F(StoreDirTest, LoadsEveryRecordOfAKindInKeyOrder)
{
    auto store = Store::open("journals", dir());
    // The keys are put out of order and "c" holds null, so the loader must sort by key and skip
    // nulls: two notes, "a" then "b".
    store->putAll({{"b", ValueMap{{"id", "b"}, {"title", "Second"}}},
                   {"a", ValueMap{{"id", "a"}, {"title", "First"}}},
                   {"c", nullptr}});
    const QList<Note> notes = loadAllRecords(*store, &Note::fromJson);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].title, "First");
    EXPECT_EQ(notes[1].title, "Second");

    // A plain text under "d" is not a map, so loading fails instead of skipping it.
    store->put("d", "not a record");
    try {
        loadAllRecords(*store, &Note::fromJson);
        ADD_FAILURE() << "a text loaded as a record";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("\"d\"")) << e.message().toStdString();
    }
}

} // namespace
} // namespace penwick
