// Gathering entries whose journal is gone into "Recovered entries", against real stores.

#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/journal.h"
#include "services/orphaned_entries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Records are stamped at kMonday. The clock runs 3 days later, so new stamps can be told apart
// from old ones.
const LocalDateTime kMonday = LocalDateTime::fromParts(2024, 3, 4, 9);

class OrphanedEntriesTest : public ::testing::Test {
protected:
    // Each test gets its own temporary directory and a freshly initialised store.
    OrphanedEntriesTest() { storage.init(); }

    void storeJournal(const QString& id, const QString& title)
    {
        // Journals are written as raw maps, so the test does not depend on the Journal model for
        // writing.
        storage.journalsBox().put(id, ValueMap{{"id", id}, {"title", title}, {"createdAt", kMonday.toIso8601()},
                                               {"modifiedAt", kMonday.toIso8601()}});
    }

    // An entry record as the store holds it, with fields after journalId that must survive.
    static ValueMap entry(const QString& id, const Value& journalId)
    {
        ValueMap map{{"id", id}};
        // A null journalId leaves the key out entirely. Otherwise it goes right after id, so the
        // key order checked later is known.
        if (!journalId.isNull())
            map.insert(QStringLiteral("journalId"), journalId);
        map.insert(QStringLiteral("title"), QStringLiteral("Title of %1").arg(id));
        map.insert(QStringLiteral("modifiedAt"), kMonday.toIso8601());
        return map;
    }

    // Reads the raw stored record rather than a parsed entry.
    Value journalOf(const QString& entryId) { return storage.entriesBox().get(entryId).toMap().value("journalId"); }

    // tmp is declared before storage, so the directory exists when storage is built from its path.
    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{kMonday.addDays(3)};
};

TEST_F(OrphanedEntriesTest, EntriesWithoutTheirJournalMoveIntoANewRecoveryJournalAndNothingElseChanges)
{
    storeJournal("home", "Diary");
    Store& entries = storage.entriesBox();
    entries.put("e1", entry("e1", "home"));
    entries.put("e2", entry("e2", "gone"));
    entries.put("e3", entry("e3", Value()));      // no journalId at all
    entries.put("e4", entry("e4", Value(7)));     // not a text
    entries.put("e5", Value("not a record"));     // left alone: nothing to move

    const OrphanedEntries result = gatherOrphanedEntries(storage, clock);

    // e2, e3 and e4 move. e1's journal exists, and e5 is not a map.
    EXPECT_EQ(result.moved, 3);
    EXPECT_TRUE(result.journalCreated);
    const Journal recovery = Journal::fromJson(storage.journalsBox().get(result.journalId).toMap());
    EXPECT_EQ(recovery.title(), "Recovered entries");
    // The new journal takes its creation time from the clock, not from the records.
    EXPECT_EQ(recovery.createdAt(), clock.now());
    EXPECT_EQ(journalOf("e1"), Value("home"));
    for (const char* id : {"e3", "e4"}) {
        const ValueMap stored = entries.get(id).toMap();
        EXPECT_EQ(stored.value("journalId"), Value(result.journalId)) << id;
        // modifiedAt of a moved entry keeps its old value.
        EXPECT_EQ(stored.value("modifiedAt"), Value(kMonday.toIso8601())) << id;
    }
    // Only the journal changed; the save time and the rest stay, in their order.
    ValueMap movedRecord = entry("e2", "gone");
    movedRecord.insert(QStringLiteral("journalId"), result.journalId);
    EXPECT_EQ(entries.get("e2").toMap(), movedRecord);
    EXPECT_EQ(entries.get("e5"), Value("not a record"));

    // Everything has a journal now: a second run writes nothing.
    const qint64 journalsEnd = storage.journalsBox().writePosition();
    const qint64 entriesEnd = entries.writePosition();
    const OrphanedEntries again = gatherOrphanedEntries(storage, clock);
    EXPECT_EQ(again.moved, 0);
    // The journal id stays empty when nothing moved.
    EXPECT_TRUE(again.journalId.isEmpty());
    EXPECT_EQ(storage.journalsBox().writePosition(), journalsEnd);
    EXPECT_EQ(entries.writePosition(), entriesEnd);
}

TEST_F(OrphanedEntriesTest, AnExistingRecoveryJournalTakesTheNextOrphans)
{
    storeJournal("b-recovered", "Recovered entries");
    // The title with a trailing space does not match. Only the exact "Recovered entries" journal
    // is reused.
    storeJournal("a-similar", "Recovered entries ");  // not the same title
    storage.entriesBox().put("e1", entry("e1", "gone"));

    const OrphanedEntries result = gatherOrphanedEntries(storage, clock);

    EXPECT_EQ(result.moved, 1);
    EXPECT_FALSE(result.journalCreated);
    EXPECT_EQ(result.journalId, "b-recovered");
    EXPECT_EQ(journalOf("e1"), Value("b-recovered"));
    // No new journal is written when one already exists.
    EXPECT_EQ(storage.journalsBox().length(), 2);
}

TEST_F(OrphanedEntriesTest, NoOrphansMakesNoJournal)
{
    storeJournal("home", "Diary");
    storage.entriesBox().put("e1", entry("e1", "home"));

    EXPECT_EQ(gatherOrphanedEntries(storage, clock).moved, 0);
    // With no orphans, the journal store still holds only "home".
    EXPECT_EQ(storage.journalsBox().keys(), QList<StoreKey>({"home"}));
}

} // namespace
} // namespace penwick
