/*
 * Tests StreakService::compute on entries built at fixed local times, and the milestone helpers.
 * Entries are created through a FixedClock on days counted back from a fixed today, and the
 * service gets its own clock for "now". The parameterized cases cover current and longest runs,
 * the one-day freeze, milestones and counting each day once. Further tests check the empty result,
 * the last-seven-days counts, that only creation dates count, and daylight-saving days in New
 * York.
 */
#include "services/streak_service.h"

#include "support/scoped_time_zone.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace penwick {
namespace {

// A fixed date keeps every result independent of the machine's date.
const QDate kToday(2026, 12, 20);

JournalEntry entryCreatedAt(const LocalDateTime& time)
{
    // create stamps the entry with the clock's time, so the entry's creation instant is exactly
    // the given time.
    return JournalEntry::create(QStringLiteral("journal"), QStringLiteral("Entry"), FixedClock(time));
}

// One entry at noon on each day given as an offset from kToday (0 today, -1 yesterday, ...).
QList<JournalEntry> entriesOn(const QList<int>& dayOffsets)
{
    QList<JournalEntry> entries;
    for (int offset : dayOffsets)
        entries.append(entryCreatedAt(LocalDateTime(kToday.addDays(offset), 12 * 3'600'000'000LL)));
    return entries;
}

// Every day from first to last (offsets, inclusive).
QList<int> run(int first, int last)
{
    QList<int> days;
    for (int d = first; d <= last; ++d)
        days.append(d);
    return days;
}

// current, longest and freezeUsed are the expected results for the given day offsets. milestone
// defaults to none.
struct StreakCase {
    const char* what;
    QList<int> days;
    bool freeze;
    int current;
    int longest;
    bool freezeUsed;
    std::optional<StreakMilestone> milestone = std::nullopt;
};

// Lets gtest show the case's description in failure output instead of raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os)
{
    *os << c.what;
}

class StreakCases : public ::testing::TestWithParam<StreakCase> {};

TEST_P(StreakCases, ComputesTheRun)
{
    const StreakCase& c = GetParam();
    // The clock reads 09:00, before the noon entries of day 0, yet wroteToday is still expected to
    // follow whether offset 0 is present, so the day decides and not the time.
    const FixedClock clock(LocalDateTime(kToday, 9 * 3'600'000'000LL));
    const StreakData data = StreakService(clock).compute(entriesOn(c.days), c.freeze);
    EXPECT_EQ(data.currentStreak(), c.current) << c.what;
    EXPECT_EQ(data.longestStreak(), c.longest) << c.what;
    EXPECT_EQ(data.freezeUsed(), c.freezeUsed) << c.what;
    EXPECT_EQ(data.wroteToday(), c.days.contains(0)) << c.what;
    EXPECT_EQ(data.milestone(), c.milestone) << c.what;
}

// Current counts written days only: with {0,-2,-3} and the freeze on, day -1 is bridged and
// current is 3, not 4. An unwritten today uses up the freeze: with {-1,-3,-4}, the gap at -2
// breaks the run, giving current 1 and longest 2. A milestone needs today written and current
// exactly at 7, 30, 100 or 365.
INSTANTIATE_TEST_SUITE_P(
    Part, StreakCases,
    ::testing::Values(
        StreakCase{"today, yesterday, the day before; freeze on", {0, -1, -2}, true, 3, 3, false},
        StreakCase{"today, yesterday, the day before; freeze off", {0, -1, -2}, false, 3, 3, false},
        StreakCase{"yesterday and the day before, freeze off", {-1, -2}, false, 2, 2, false},
        StreakCase{"yesterday and the day before, freeze on: today still open takes the freeze", {-1, -2}, true, 2,
                   2, true},
        StreakCase{"yesterday missed, freeze on: the freeze carries the run", {0, -2, -3}, true, 3, 3, true},
        StreakCase{"yesterday missed, freeze off", {0, -2, -3}, false, 1, 2, false},
        StreakCase{"two days missed, freeze on", {0, -3}, true, 1, 1, false},
        StreakCase{"the freeze passes one missed day only", {0, -2, -4}, true, 2, 2, true},
        StreakCase{"a freeze taken by today leaves none for a gap", {-1, -3, -4}, true, 1, 2, true},
        StreakCase{"a frozen run longer than any plain run is the longest", {0, -1, -3, -4}, true, 4, 4, true},
        StreakCase{"days 1-5 and 8-9 with today the 20th, freeze off", run(-19, -15) + run(-12, -11), false, 0, 5,
                   false},
        StreakCase{"days 1-5 and 8-9 with today the 20th, freeze on: no live run, nothing frozen",
                   run(-19, -15) + run(-12, -11), true, 0, 5, false},
        StreakCase{"several entries on a day count that day once", {0, 0, 0, -1, -1}, false, 2, 2, false},
        StreakCase{"the seventh day written today is a milestone", run(-6, 0), false, 7, 7, false,
                   StreakMilestone::week7},
        StreakCase{"seven days ending yesterday: no milestone until today is written", run(-7, -1), false, 7, 7,
                   false},
        StreakCase{"the eighth day is no milestone", run(-7, 0), false, 8, 8, false},
        StreakCase{"a frozen seventh day is a milestone too", run(-7, -2) + QList<int>{0}, true, 7, 7, true,
                   StreakMilestone::week7},
        StreakCase{"thirty days", run(-29, 0), false, 30, 30, false, StreakMilestone::month30},
        StreakCase{"one hundred days", run(-99, 0), false, 100, 100, false, StreakMilestone::century100},
        StreakCase{"a year", run(-364, 0), true, 365, 365, false, StreakMilestone::year365}));

TEST(StreakService, NoEntriesIsTheEmptyValue)
{
    const FixedClock clock(LocalDateTime(kToday, 0));
    const StreakData data = StreakService(clock).compute({}, true);
    // Even with the freeze on, no entries gives a default-constructed StreakData.
    EXPECT_EQ(data, StreakData());
    EXPECT_EQ(data.currentStreak(), 0);
    EXPECT_EQ(data.longestStreak(), 0);
    EXPECT_EQ(data.totalDays(), 0);
    EXPECT_FALSE(data.wroteToday());
    EXPECT_FALSE(data.freezeUsed());
    EXPECT_EQ(data.last7Days(), (StreakData::Week{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.milestone(), std::nullopt);
    EXPECT_EQ(data.lastWritingDay(), std::nullopt);
}

TEST(StreakService, CountsEntriesOfTheLastSevenDaysAndWritingDays)
{
    const FixedClock clock(LocalDateTime(kToday, 0));
    // Offsets: three entries today, eight two days ago, one each at -6, -7 and -30. last7Days runs
    // oldest first, so -6 is at index 0, -2 at index 4 and today at index 6; -7 and -30 fall
    // outside the week. totalDays counts distinct days: 0, -2, -6, -7 and -30 give 5.
    const QList<int> days = QList<int>{0, 0, 0} + QList<int>(8, -2) + QList<int>{-6, -7, -30};
    const StreakData data = StreakService(clock).compute(entriesOn(days), false);
    EXPECT_EQ(data.last7Days(), (StreakData::Week{1, 0, 0, 0, 8, 0, 3}));
    EXPECT_EQ(data.totalDays(), 5);
    EXPECT_EQ(data.lastWritingDay(), kToday);
}

TEST(StreakService, OnlyCreationMakesAWritingDay)
{
    const FixedClock clock(LocalDateTime(kToday, 0));
    // The edit is made with a clock at kToday, yet the results still place the entry on day -3,
    // its creation day.
    const JournalEntry edited = entriesOn({-3}).first().copyWith({.title = QStringLiteral("Edited")}, clock);
    const StreakData data = StreakService(clock).compute({edited}, false);
    EXPECT_FALSE(data.wroteToday());
    EXPECT_EQ(data.currentStreak(), 0);
    EXPECT_EQ(data.last7Days(), (StreakData::Week{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(data.lastWritingDay(), kToday.addDays(-3));
}

// The local time in New York of an instant given in UTC.
LocalDateTime newYorkTime(int year, int month, int day, int hour, int minute)
{
    return LocalDateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc()));
}

struct DaylightSavingCase {
    const char* what;
    QList<LocalDateTime> created;
    LocalDateTime now;
    bool freeze;
    int current;
    int totalDays;
};

void PrintTo(const DaylightSavingCase& c, std::ostream* os)
{
    *os << c.what;
}

class DaylightSaving : public ::testing::TestWithParam<DaylightSavingCase> {};

TEST_P(DaylightSaving, EveryCalendarDayCountsOnce)
{
    const DaylightSavingCase& c = GetParam();
    QList<JournalEntry> entries;
    for (const LocalDateTime& time : c.created)
        entries.append(entryCreatedAt(time));
    // The entries' local dates, not 24-hour spans between them, decide which calendar days count.
    const StreakData data = StreakService(FixedClock(c.now)).compute(entries, c.freeze);
    EXPECT_EQ(data.currentStreak(), c.current) << c.what;
    EXPECT_EQ(data.totalDays(), c.totalDays) << c.what;
}

// The entries are made from UTC instants read as New York local time, as the system clock does.
std::vector<DaylightSavingCase> daylightSavingCases()
{
    // The zone is set only while the cases are built, because newYorkTime converts each UTC
    // instant to local time when it is called.
    testing::ScopedTimeZone zone("America/New_York");
    return {
        // 23:30 EST on 9 March 2024 and 23:30 EDT on 10 March are 23 hours apart, on two days.
        {"spring forward: three days in 48 hours",
         {newYorkTime(2024, 3, 10, 4, 30), newYorkTime(2024, 3, 11, 3, 30), newYorkTime(2024, 3, 11, 4, 30)},
         newYorkTime(2024, 3, 11, 16, 0), false, 3, 3},
        // 23:50 EDT on 2 November 2024 and 00:10 EST on 4 November are 25 h 20 min apart; 3 November is missed.
        {"fall back: a missed 25-hour day breaks the run",
         {newYorkTime(2024, 11, 3, 3, 50), newYorkTime(2024, 11, 4, 5, 10)}, newYorkTime(2024, 11, 4, 14, 0), false,
         1, 2},
        {"fall back: the freeze passes the missed 25-hour day",
         {newYorkTime(2024, 11, 3, 3, 50), newYorkTime(2024, 11, 4, 5, 10)}, newYorkTime(2024, 11, 4, 14, 0), true, 2,
         2},
        // 00:30 EDT on 3 November and 23:30 EST the same day are 24 hours apart, on one day.
        {"fall back: both ends of the 25-hour day are one writing day",
         {newYorkTime(2024, 11, 3, 4, 30), newYorkTime(2024, 11, 4, 4, 30)}, newYorkTime(2024, 11, 4, 4, 45), false,
         1, 1},
    };
}

INSTANTIATE_TEST_SUITE_P(NewYork, DaylightSaving, ::testing::ValuesIn(daylightSavingCases()));

TEST(StreakMilestone, DaysAndLabels)
{
    struct Row {
        StreakMilestone milestone;
        int days;
        const char* label;
    };
    for (const Row& row : {Row{StreakMilestone::week7, 7, "One Week!"}, Row{StreakMilestone::month30, 30, "One Month!"},
                           Row{StreakMilestone::century100, 100, "100 Days!"},
                           Row{StreakMilestone::year365, 365, "One Year!"}}) {
        // Each milestone must map to its day count and label, and back from that count to itself.
        EXPECT_EQ(streakMilestoneDays(row.milestone), row.days);
        EXPECT_EQ(streakMilestoneLabel(row.milestone), row.label);
        EXPECT_EQ(streakMilestoneForDays(row.days), row.milestone);
    }
    // Neighbours of the milestone counts, and zero, map to no milestone.
    for (int days : {0, 6, 8, 31, 364, 366})
        EXPECT_EQ(streakMilestoneForDays(days), std::nullopt) << days;
}

} // namespace
} // namespace penwick
