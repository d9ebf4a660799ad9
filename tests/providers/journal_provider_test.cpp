/*
 * Tests JournalListNotifier against real stores: loading journals in display order, creating,
 * editing, favouriting and deleting them, and keeping the selection across these. The fixture
 * writes three journal records straight into the journals store. It builds the notifier lazily
 * through journals(), so a test can change storage first and the notifier's first load sees the
 * change. Tests compare the notifier's state with the stored records. The failure tests close a
 * store or plant malformed records, then check that a failed load or write leaves the previous
 * state and, where counted, sends no change signal.
 */
#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"
#include "core/time/clock.h"
#include "providers/journal_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

// Monday at 09:00 is the base day, and the other days are built from it. This fixes the
// modification order as A on Monday, C on Tuesday and B on Wednesday, and Friday is where the
// clock starts.
const LocalDateTime kMonday = LocalDateTime::fromParts(2024, 3, 4, 9);
const LocalDateTime kTuesday = kMonday.addDays(1);
const LocalDateTime kWednesday = kMonday.addDays(2);
const LocalDateTime kFriday = kMonday.addDays(4);

// Real stores in a private directory, a clock the test moves, and the three journals
// A (favourite, modified Monday), B (modified Wednesday), C (favourite, modified Tuesday)
// already stored, under keys that list them A, B, C.
class JournalListTest : public ::testing::Test {
protected:
    JournalListTest()
    {
        storage.init();
        storeJournal("a", "A", true, kMonday);
        storeJournal("b", "B", false, kWednesday);
        storeJournal("c", "C", true, kTuesday);
    }

    // Writes a journal record straight into the store, bypassing the notifier. createdAt is Monday
    // for every record, so only modifiedAt and the favourite flag set them apart.
    void storeJournal(const QString& id, const QString& title, bool favorite, LocalDateTime modifiedAt)
    {
        storage.journalsBox().put(id, ValueMap{{"id", id}, {"title", title}, {"createdAt", kMonday.toIso8601()},
                                               {"modifiedAt", modifiedAt.toIso8601()}, {"isFavorite", favorite}});
    }

    // Creates the notifier on the first call, so its initial load reads whatever the test stored
    // beforehand. Later calls reuse that same notifier.
    JournalListNotifier& journals()
    {
        if (!notifier)
            notifier = std::make_unique<JournalListNotifier>(storage, clock);
        return *notifier;
    }

    QStringList titles() { return titlesOf(journals().state()); }

    static QStringList titlesOf(const JournalListState& state)
    {
        QStringList out;
        for (const Journal& journal : state.journals())
            out.append(journal.title());
        return out;
    }

    // Decodes the record from the store rather than from the notifier's state, so the check sees
    // what was actually persisted.
    Journal stored(const QString& id) { return Journal::fromJson(storage.journalsBox().get(id).toMap()); }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{kFriday};
    std::unique_ptr<JournalListNotifier> notifier;
};

TEST_F(JournalListTest, LoadsAtOnceInDisplayOrder)
{
    // Favourites come first, with C (Tuesday) ahead of A (Monday), so the newer modification leads
    // within the group. The non-favourite B comes after them.
    EXPECT_EQ(titles(), (QStringList{"C", "A", "B"}));
    EXPECT_FALSE(journals().state().isLoading());
    EXPECT_EQ(journals().state().selectedJournalId(), std::nullopt);

    // Records isLoading at each change signal. The selection sends one false, and the reload then
    // sends true followed by false.
    QList<bool> loadingSeen;
    QObject::connect(&journals(), &NotifierBase::changed,
                     [&] { loadingSeen.append(journals().state().isLoading()); });
    journals().selectJournal("b");
    journals().loadJournals();
    EXPECT_EQ(loadingSeen, (QList<bool>{false, true, false}));
    EXPECT_EQ(journals().state().selectedJournalId(), QString("b"));  // a reload keeps the selection
    EXPECT_EQ(journals().state().selectedJournal()->title(), "B");
}

TEST_F(JournalListTest, CreatedJournalLeadsUntilTheNextLoadAndIsSelected)
{
    // Puts the clock before every stored modification time, so that after a reload the new journal
    // sorts last.
    clock.set(kMonday.addDays(-1));  // older than every stored journal
    const Journal created = journals().createJournal("New", QString("Notes"), QString("3498DB"), std::nullopt);

    // Right after creation the new journal is placed at the front regardless of its older date,
    // and it is selected.
    EXPECT_EQ(titles(), (QStringList{"New", "C", "A", "B"}));
    EXPECT_EQ(journals().state().selectedJournalId(), created.id());
    EXPECT_EQ(journals().state().journals().first(), created);
    EXPECT_EQ(stored(created.id()), created);
    EXPECT_FALSE(created.isFavorite());
    EXPECT_EQ(created.modifiedAt(), kMonday.addDays(-1));

    journals().loadJournals();
    // A reload re-sorts the list. The new journal is a non-favourite modified on Sunday, older
    // than B, so it moves to the end while the selection survives.
    EXPECT_EQ(titles(), (QStringList{"C", "A", "B", "New"}));
    EXPECT_EQ(journals().state().selectedJournalId(), created.id());
}

TEST_F(JournalListTest, EditingKeepsThePlaceAndFavouritingLeadsTheGroup)
{
    // Index 1 of the display order C, A, B is A.
    const Journal a = journals().state().journals()[1];
    // copyWith with the clock stamps modifiedAt as Friday, yet the edited journal keeps its place
    // until the next re-sort.
    journals().updateJournal(a.copyWith({.title = "A renamed"}, clock));
    EXPECT_EQ(titles(), (QStringList{"C", "A renamed", "B"}));
    EXPECT_EQ(stored("a").title(), "A renamed");
    EXPECT_EQ(stored("a").modifiedAt(), kFriday);

    clock.set(kFriday.addDays(1));
    journals().toggleFavorite("b");
    // Toggling re-sorts the list. Favourites B (Saturday), A (Friday) and C (Tuesday) now run
    // newest first.
    EXPECT_EQ(titles(), (QStringList{"B", "A renamed", "C"}));
    EXPECT_TRUE(stored("b").isFavorite());
    EXPECT_EQ(stored("b").modifiedAt(), kFriday.addDays(1));

    clock.set(kFriday.addDays(2));
    // Unfavouriting C stamps it Sunday, but as the only non-favourite it still sorts after B and
    // A.
    journals().toggleFavorite("c");
    EXPECT_EQ(titles(), (QStringList{"B", "A renamed", "C"}));
    EXPECT_FALSE(stored("c").isFavorite());
    EXPECT_FALSE(journals().state().journals()[2].isFavorite());
}

TEST_F(JournalListTest, DeletingClearsTheSelectionOnlyWhenItWasSelected)
{
    // Deleting an unselected journal leaves the selection on A, while deleting the selected one
    // clears it.
    journals().selectJournal("a");
    journals().deleteJournal("b");
    EXPECT_EQ(titles(), (QStringList{"C", "A"}));
    EXPECT_EQ(journals().state().selectedJournalId(), QString("a"));

    journals().deleteJournal("a");
    EXPECT_EQ(titles(), QStringList{"C"});
    EXPECT_EQ(journals().state().selectedJournalId(), std::nullopt);
    EXPECT_EQ(storage.journalsBox().keys(), QList<StoreKey>{"c"});
}

TEST_F(JournalListTest, DeletingRemovesExactlyThatJournalsEntryRecords)
{
    Store& entries = storage.entriesBox();
    // e1 and e3 name journal a, e2 names b, and e4 is a bare string. e5's journalId is an
    // uppercase "A", which must not match "a".
    entries.putAll({
        {"e1", ValueMap{{"id", "e1"}, {"journalId", "a"}, {"title", "Mine"}}},
        {"e2", ValueMap{{"id", "e2"}, {"journalId", "b"}, {"title", "Other"}}},
        {"e3", ValueMap{{"journalId", "a"}}},  // unreadable as an entry, still goes
        {"e4", "a"},                          // not an entry map at all
        {"e5", ValueMap{{"id", "e5"}, {"journalId", "A"}}},
    });
    storage.searchIndexBox().put("mine", QStringList{"e1"});
    storage.backlinksBox().put("l1", ValueMap{{"id", "l1"}, {"sourceEntryId", "e1"}, {"targetEntryId", "e2"}});

    journals().deleteJournal("a");
    // Only e1 and e3 are removed, because the match is on the exact journalId and records that are
    // not maps are left in place.
    EXPECT_EQ(entries.keys(), (QList<StoreKey>{"e2", "e4", "e5"}));
    // The search index and backlinks are left untouched even though they still name e1.
    EXPECT_EQ(storage.searchIndexBox().get("mine"), Value(QStringList{"e1"}));
    EXPECT_TRUE(storage.backlinksBox().contains("l1"));

    journals().deleteJournal("c");  // no entries
    EXPECT_EQ(entries.length(), 3);
    EXPECT_EQ(storage.journalsBox().keys(), QList<StoreKey>{"b"});
}

TEST_F(JournalListTest, ALoadThatFailsKeepsThePreviousList)
{
    const JournalListState before = journals().state();
    // One record has an unparseable createdAt and the other is not a map. Each must make the load
    // fail without throwing and keep the state taken before.
    const Value broken[] = {
        ValueMap{{"id", "d"}, {"title", "D"}, {"createdAt", "soon"}, {"modifiedAt", kMonday.toIso8601()}},
        Value("not a journal"),
    };
    for (const Value& value : broken) {
        storage.journalsBox().put("d", value);
        EXPECT_NO_THROW(journals().loadJournals());
        EXPECT_EQ(journals().state(), before);
    }

    // A notifier whose first load meets the broken record starts with an empty list and is not
    // left loading.
    JournalListNotifier fresh(storage, clock);
    EXPECT_TRUE(fresh.state().journals().isEmpty());
    EXPECT_FALSE(fresh.state().isLoading());
}

TEST_F(JournalListTest, FailedWritesLeaveTheStateAsItWas)
{
    journals().selectJournal("b");
    const JournalListState before = journals().state();
    int changes = 0;
    QObject::connect(&journals(), &NotifierBase::changed, [&] { ++changes; });

    // Closing the journals store makes every write throw StoreError. Each operation must then
    // leave the state equal to before and send no change.
    storage.journalsBox().close();
    const Journal a = before.journals()[1];
    EXPECT_THROW(journals().createJournal("New", std::nullopt, std::nullopt, std::nullopt), StoreError);
    EXPECT_THROW(journals().updateJournal(a.copyWith({.title = "A renamed"}, clock)), StoreError);
    EXPECT_THROW(journals().toggleFavorite("a"), StoreError);
    EXPECT_THROW(journals().deleteJournal("b"), StoreError);
    EXPECT_EQ(journals().state(), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(JournalListTest, DeleteFailingAtTheEntriesLeavesTheJournalListed)
{
    storage.entriesBox().put("e1", ValueMap{{"id", "e1"}, {"journalId", "b"}});
    journals().selectJournal("b");
    const JournalListState before = journals().state();

    // With the entries store closed, the journal record is already gone from storage when the
    // entry removal throws. Even so, the listed state still holds the journal and its selection.
    storage.entriesBox().close();
    EXPECT_THROW(journals().deleteJournal("b"), StoreError);
    EXPECT_FALSE(storage.journalsBox().contains("b"));
    EXPECT_TRUE(storage.entriesBox().contains("e1"));
    EXPECT_EQ(journals().state(), before);
}

TEST_F(JournalListTest, TogglingAnUnknownJournalFailsAndChangesNothing)
{
    const JournalListState before = journals().state();
    // An unknown id throws a general Error and writes no record for that id.
    EXPECT_THROW(journals().toggleFavorite("missing"), Error);
    EXPECT_EQ(journals().state(), before);
    EXPECT_EQ(storage.journalsBox().length(), 3);
    EXPECT_FALSE(storage.journalsBox().contains("missing"));
}

TEST(JournalListStateCopy, ClearSelectionWinsOverAGivenId)
{
    // A selected id is kept even when no listed journal matches it. Copies that do not mention the
    // selection keep it, and clearSelection overrides any id given alongside it.
    const JournalListState state = JournalListState().copyWith({.selectedJournalId = "a"});
    EXPECT_EQ(state.selectedJournalId(), QString("a"));
    EXPECT_EQ(state.selectedJournal(), std::nullopt);  // selected but not listed
    EXPECT_EQ(state.copyWith({.isLoading = true}).selectedJournalId(), QString("a"));
    EXPECT_EQ(state.copyWith({.selectedJournalId = "b", .clearSelection = true}).selectedJournalId(), std::nullopt);
}

} // namespace
} // namespace penwick
