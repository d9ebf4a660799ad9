/*
 * Tests how EntryTagging writes tags onto journal entries and keeps the tag catalogue's usage
 * counts in step with them. Each test starts from the fixture's one tagged entry and calls
 * applySuggestedTags, applyTag or removeTag. It then reads back the stored entry, the listed or
 * selected entry, and the catalogue count, and checks that all three agree. The failure cases
 * shrink the process's file size limit to the entries store's current write position so that the
 * next write fails. They then check that the stored tags and counts are left as they were.
 */
#include "providers/entry_tagging.h"

#include "core/error.h"
#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"
#include "core/time/clock.h"
#include "providers/entry_provider.h"
#include "providers/tag_provider.h"
#include "scope_fixture.h"
#include "support/file_size_limit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {
namespace {

// Real stores in a private directory; one entry, "Harbour walk", in journal "j1" already tagged
// "harbour" (counted once in the catalogue), and journal "j1" open.
class EntryTaggingTest : public ::testing::Test {
protected:
    EntryTaggingTest()
    {
        entry = entries.createEntry("j1", "Harbour walk");
        tagging.applyTag(entry.id(), "harbour");
    }

    // Initialises the storage before returning it, so the entries member, whose initialiser calls
    // this, gets a store that is already set up. Members are built in declaration order, so
    // storage must stay declared above entries.
    static StorageService& opened(StorageService& storage)
    {
        storage.init();
        return storage;
    }

    JournalEntry stored() { return stored(entry.id()); }
    JournalEntry stored(const QString& id) { return *entries.storedEntry(id); }

    // Wraps the free usageOf over this fixture's tag catalogue. nullopt means the name has no
    // catalogue record at all, which is different from a count of zero.
    std::optional<qint64> usageOf(const QString& name) { return penwick::usageOf(tags, name); }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
    EntryListNotifier entries{opened(storage), clock};
    TagListNotifier tags{storage};
    EntryTagging tagging{entries, tags};
    JournalEntry entry = JournalEntry::create(QString(), QString(), clock);
};

TEST_F(EntryTaggingTest, SuggestionsTheEntryLacksAreAddedInOrderAndCountedOnce)
{
    // Of the four suggestions only "travel" and "Evening Light" are new. "harbour" is already on
    // the entry and the second "travel" repeats, so the result is 2, and the new tags follow the
    // existing one in suggestion order with their case kept.
    EXPECT_EQ(tagging.applySuggestedTags(entry.id(), {"travel", "harbour", "Evening Light", "travel"}), 2);
    EXPECT_EQ(stored().tags(), (QStringList{"harbour", "travel", "Evening Light"}));
    EXPECT_EQ(entries.state().selectedEntry()->tags(), stored().tags());
    // "harbour" stays at 1 because it was already applied, so a repeated suggestion adds nothing
    // to its count.
    EXPECT_EQ(usageOf("harbour"), 1);
    EXPECT_EQ(usageOf("travel"), 1);
    EXPECT_EQ(usageOf("Evening Light"), 1);
}

TEST_F(EntryTaggingTest, AnEntryThatLeftTheListGetsItsTagsThroughItsRecord)
{
    entries.loadEntries("j2");  // another journal opened while the AI was thinking
    // With the entry off the list, the tag reaches storage through the entry record itself. Only
    // "gulls" is new, hence the result of 1.
    EXPECT_EQ(tagging.applySuggestedTags(entry.id(), {"gulls", "harbour"}), 1);
    EXPECT_EQ(stored().tags(), (QStringList{"harbour", "gulls"}));
    EXPECT_TRUE(entries.state().entries().isEmpty()) << "the list of the other journal stays as it is";
    // The search index gains the new tag word under a "w:" key that points back to the entry.
    EXPECT_EQ(storage.searchIndexBox().get("w:gulls"), Value(QStringList{entry.id()}));
    EXPECT_EQ(usageOf("gulls"), 1);
}

TEST_F(EntryTaggingTest, ADeletedEntryOrAFailedWriteIsAFailureAndNothingIsCounted)
{
    {
        // Caps the file size at the entries store's current write position, so any write that
        // would grow it fails. The cap lasts only until the end of this block.
        FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
        EXPECT_THROW(tagging.applySuggestedTags(entry.id(), {"gulls"}), StoreError);
    }
    EXPECT_EQ(stored().tags(), QStringList{"harbour"});

    storage.entriesBox().deleteKey(entry.id());
    // Runs once with the entry still listed and once after switching to journal j2. Both the list
    // path and the record path must refuse the deleted entry with a message that says it was
    // deleted.
    for (bool listed : {true, false}) {
        if (!listed)
            entries.loadEntries("j2");
        try {
            tagging.applySuggestedTags(entry.id(), {"gulls"});
            ADD_FAILURE() << "a deleted entry took a tag (listed: " << listed << ")";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("deleted")) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(storage.entriesBox().contains(entry.id()));
    // There is no catalogue record for "gulls", so neither the failed write nor the deleted entry
    // counted it.
    EXPECT_EQ(usageOf("gulls"), std::nullopt);
}

TEST_F(EntryTaggingTest, ByHandATagIsCountedPerEntryAndUncountedWhenRemovedNeverBelowZero)
{
    const JournalEntry other = entries.createEntry("j1", "Gulls");
    // The same tag on a second entry is counted once per entry, taking "harbour" to 2.
    tagging.applyTag(other.id(), "harbour");
    EXPECT_EQ(usageOf("harbour"), 2);
    EXPECT_EQ(stored(other.id()).tags(), QStringList{"harbour"});

    tagging.removeTag(entry.id(), "harbour");
    EXPECT_EQ(stored().tags(), QStringList());
    EXPECT_EQ(entries.state().listedEntry(entry.id())->tags(), QStringList());
    EXPECT_EQ(usageOf("harbour"), 1);
    tagging.removeTag(other.id(), "harbour");
    tagging.removeTag(other.id(), "harbour");  // gone already: saved again, the count stays at 0
    EXPECT_EQ(usageOf("harbour"), 0);
    EXPECT_EQ(stored(other.id()).tags(), QStringList());
}

TEST_F(EntryTaggingTest, ARemovalThatCannotBeSavedLeavesTheTagAndItsCount)
{
    {
        FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
        EXPECT_THROW(tagging.removeTag(entry.id(), "harbour"), StoreError);
    }
    entries.loadEntries("j2");  // the entry left the list: removal by hand needs it listed
    // This throws a general Error rather than a store failure, and like the full-file case it
    // leaves both the stored tag and its count of 1.
    EXPECT_THROW(tagging.removeTag(entry.id(), "harbour"), Error);
    EXPECT_EQ(stored().tags(), QStringList{"harbour"});
    EXPECT_EQ(usageOf("harbour"), 1);
}

} // namespace
} // namespace penwick
