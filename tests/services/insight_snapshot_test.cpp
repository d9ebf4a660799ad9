/*
 * Tests InsightSnapshot, which reads the stored entries through the search fixture's service,
 * groups them by local day and answers per-day lists, counts and statistics. Entries are written
 * straight into the entries box, and then refresh() is called. version() rises only when a refresh
 * actually regroups, so an unchanged store leaves it as it was.
 */
#include "services/insight_snapshot.h"

#include "search_fixture.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

using testing::makeEntry;

class InsightSnapshotTest : public testing::SearchTest {
protected:
    // Writes the entry's JSON under its own id, so a later put with the same id replaces it.
    void put(const JournalEntry& entry) { storage.entriesBox().put(entry.id(), entry.toJson()); }

    // The id also serves as the title. Every entry is dated January 2025, at the given day and
    // time.
    static JournalEntry at(const QString& id, int day, int hour, int minute)
    {
        return makeEntry(id, id, std::nullopt, {}, LocalDateTime::fromParts(2025, 1, day, hour, minute));
    }

    static QStringList ids(const QList<JournalEntry>& entries)
    {
        QStringList list;
        for (const JournalEntry& entry : entries)
            list.append(entry.id());
        return list;
    }
};

// 23:59 on the 10th and 00:00 on the 11th land on different days. Within a day, the order follows
// the time of day, not the order of insertion or of ids.
TEST_F(InsightSnapshotTest, GroupsEntriesByTheirLocalDayOldestFirst)
{
    put(at(QStringLiteral("b-late"), 10, 23, 59));
    put(at(QStringLiteral("a-midnight"), 11, 0, 0));
    put(at(QStringLiteral("c-morning"), 10, 8, 5));
    InsightSnapshot snapshot(*service);
    snapshot.refresh();
    EXPECT_EQ(ids(snapshot.entriesOn(QDate(2025, 1, 10))), (QStringList{"c-morning", "b-late"}));
    EXPECT_EQ(ids(snapshot.entriesOn(QDate(2025, 1, 11))), (QStringList{"a-midnight"}));
    EXPECT_EQ(snapshot.countOn(QDate(2025, 1, 10)), 2);
    EXPECT_EQ(snapshot.countOn(QDate(2025, 1, 12)), 0);
}

// The second refresh sees the same entries and keeps the version. Adding "two" and deleting "one"
// changes both the grouping and the statistics it serves.
TEST_F(InsightSnapshotTest, RegroupsOnlyAfterTheEntriesChanged)
{
    put(at(QStringLiteral("one"), 10, 9, 0));
    InsightSnapshot snapshot(*service);
    snapshot.refresh();
    const quint64 first = snapshot.version();
    snapshot.refresh();
    EXPECT_EQ(snapshot.version(), first) << "nothing changed: nothing regrouped";

    EXPECT_EQ(snapshot.stats({}, QDate(2025, 1, 10)).totalEntries, 1);

    put(at(QStringLiteral("two"), 10, 10, 0));
    storage.entriesBox().deleteKey(QStringLiteral("one"));
    snapshot.refresh();
    EXPECT_GT(snapshot.version(), first);
    EXPECT_EQ(ids(snapshot.entriesOn(QDate(2025, 1, 10))), (QStringList{"two"}));
    EXPECT_EQ(snapshot.stats({}, QDate(2025, 1, 10)).dailyCounts.value(QDate(2025, 1, 10)), 1)
        << "the statistics follow the new entries";
}

} // namespace
} // namespace penwick
