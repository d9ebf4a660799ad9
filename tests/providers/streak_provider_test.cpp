/*
 * Tests StreakNotifier through a real AppScope over stores in a temporary directory, with a fixed
 * clock the test moves between entries. Entries are either put straight into the entries box or
 * created through the scope's entry list, and the streak must follow entry, journal and
 * freeze-setting changes. Change notices are counted to prove it reacts to those and ignores
 * unrelated settings and selection.
 */
#include "providers/streak_provider.h"

#include "core/platform/in_memory_credential_store.h"
#include "core/storage/storage_service.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/settings_provider.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

const QDate kToday(2026, 12, 15);

LocalDateTime at(int dayOffset, int hour = 10)
{
    // Time on kToday shifted by dayOffset days; the second argument is hour times 3'600'000'000,
    // so hour 18 gives 64'800'000'000.
    return LocalDateTime(kToday.addDays(dayOffset), hour * 3'600'000'000LL);
}

// Real stores in a temporary directory, the application scope over them, and a clock the test moves.
class StreakProviderTest : public ::testing::Test {
protected:
    StreakProviderTest()
    {
        // Stores must be initialised and bound before anything asks the scope for a notifier.
        storage.init();
        scope.bindStorageService(storage);
        scope.bindCredentialStore(credentials);
    }

    // Creates an entry in journalId through the entry list, as the editor does, dayOffset days from today.
    JournalEntry writeOn(const QString& journalId, int dayOffset)
    {
        // The entry takes its creation time from the clock, so the clock moves to the target day
        // and then back to today at hour 18 so later code sees the same now.
        clock.set(at(dayOffset));
        JournalEntry entry = scope.entries().createEntry(journalId);
        clock.set(at(0, 18));
        return entry;
    }

    // Counts the streak's change notices in changes from now on.
    void countChanges()
    {
        QObject::connect(&scope.streak(), &NotifierBase::changed, [this] { ++changes; });
    }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    InMemoryCredentialStore credentials;
    FixedClock clock{at(0, 18)};
    AppScope scope{clock};
    int changes = 0;
};

TEST_F(StreakProviderTest, ReadsEveryJournalsEntriesAndSkipsUnreadableRecords)
{
    Store& box = storage.entriesBox();
    const JournalEntry older = JournalEntry::create("journal-a", "Older", FixedClock(at(-2)));
    const JournalEntry yesterday = JournalEntry::create("journal-b", "Yesterday", FixedClock(at(-1)));
    const JournalEntry today = JournalEntry::create("journal-a", "Today", FixedClock(at(0)));
    for (const JournalEntry& entry : {older, yesterday, today})
        box.put(entry.id(), entry.toJson());
    // A record with a null createdAt and a non-map value must both be skipped without stopping the
    // count of the valid ones.
    ValueMap noCreatedAt = JournalEntry::create("journal-a", "Broken", FixedClock(at(-3))).toJson();
    noCreatedAt.insert("createdAt", Value(nullptr));
    box.put("broken-map", noCreatedAt);
    box.put("not-a-map", Value("text"));

    const StreakData& data = scope.streak().state();
    EXPECT_EQ(data.currentStreak(), 3);
    EXPECT_EQ(data.totalDays(), 3);
    EXPECT_TRUE(data.wroteToday());
    // last7Days runs oldest first and ends with today: entries two days ago, yesterday and today
    // fill the last three slots.
    EXPECT_EQ(data.last7Days(), (StreakData::Week{0, 0, 0, 0, 1, 1, 1}));
}

TEST_F(StreakProviderTest, FollowsEntriesJournalsAndTheFreezeSetting)
{
    const QString home = scope.journals().createJournal("Home", std::nullopt, std::nullopt, std::nullopt).id();
    const QString work = scope.journals().createJournal("Work", std::nullopt, std::nullopt, std::nullopt).id();
    writeOn(home, -2);
    writeOn(work, -1);
    // Only Home is loaded into the list, yet Work's entry still counts, since the streak reads
    // every journal.
    scope.entries().loadEntries(home);

    StreakNotifier& streak = scope.streak();
    EXPECT_EQ(streak.state().currentStreak(), 2);
    EXPECT_TRUE(streak.state().freezeUsed()) << "the freeze is on by default and today is still open";
    countChanges();

    // Turning the freeze off recomputes at once and emits exactly one change.
    scope.settings().setStreakFreeze(false);
    EXPECT_FALSE(streak.state().freezeUsed());
    EXPECT_EQ(changes, 1);

    const JournalEntry today = writeOn(home, 0);
    EXPECT_TRUE(streak.state().wroteToday());
    EXPECT_EQ(streak.state().currentStreak(), 3);
    EXPECT_EQ(changes, 2);

    // Selecting an entry and changing the word goal must not notify the streak.
    scope.entries().selectEntry(today.id());
    scope.settings().setDailyWordCountGoal(500);
    EXPECT_EQ(changes, 2) << "nothing the streak depends on changed";

    // Deleting Work takes yesterday's entry with it, leaving a run of today alone.
    scope.journals().deleteJournal(work);
    EXPECT_EQ(streak.state().currentStreak(), 1) << "yesterday's entry went with its journal";
    EXPECT_EQ(streak.state().totalDays(), 2);
    EXPECT_EQ(changes, 3);
}

TEST_F(StreakProviderTest, TheFirstEntryOfTheSeventhDayReachesTheMilestone)
{
    const QString journal = scope.journals().createJournal("Daily", std::nullopt, std::nullopt, std::nullopt).id();
    // Six consecutive days ending yesterday; today's entry makes seven.
    for (int day = -6; day <= -1; ++day)
        writeOn(journal, day);
    StreakNotifier& streak = scope.streak();
    EXPECT_EQ(streak.state().milestone(), std::nullopt);

    writeOn(journal, 0);
    EXPECT_EQ(streak.state().milestone(), StreakMilestone::week7);
    EXPECT_EQ(streak.state().currentStreak(), 7);

    // The next morning the run is still alive, but the milestone belonged to yesterday.
    clock.set(at(1, 8));
    // Moving the clock notifies nothing, so refresh recomputes. Yesterday still counts, keeping
    // the run at 7, and the week shows six written days followed by an empty today.
    streak.refresh();
    EXPECT_FALSE(streak.state().wroteToday());
    EXPECT_EQ(streak.state().currentStreak(), 7);
    EXPECT_EQ(streak.state().milestone(), std::nullopt);
    EXPECT_EQ(streak.state().last7Days(), (StreakData::Week{1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(StreakProviderTest, ScopeMakesOneStreakHolder)
{
    EXPECT_EQ(&scope.streak(), &scope.streak());
    EXPECT_EQ(scope.streak().state(), StreakData());
}

} // namespace
} // namespace penwick
