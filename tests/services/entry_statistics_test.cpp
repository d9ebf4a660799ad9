/*
 * Checks the statistics computed over journal entries: totals, word counts, the rounded average,
 * the writing streak, mood counts and their thirty-day trend, top tags, per-journal bars and
 * per-day counts. Each test describes its entries as EntrySpec values. makeEntries turns these
 * into real JournalEntry objects stamped on days relative to kToday, and statsOf passes them, with
 * any journals, to computeStats, using kToday as the reference date. The StatsStreak suite is
 * parameterised and runs one case per row of day offsets.
 */
#include "services/entry_statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace penwick {
namespace {

// The fixed "today" for every test. All day offsets and expected dates derive from it, so no
// result depends on the real date.
const QDate kToday(2026, 12, 20);

// Describes one entry compactly. Designated initialisers let each test set only the fields it
// checks, and the rest keep these defaults.
struct EntrySpec {
    QString journalId = QStringLiteral("j1");
    int dayOffset = 0;  // from kToday
    std::optional<QString> text = std::nullopt;
    // Copied into the entry only when set (see makeEntry), so an unset mood gives an entry without
    // a mood.
    std::optional<EntryMood> mood = std::nullopt;
    QStringList tags = {};
    QString title = QStringLiteral("Entry");
};

// Creates the entry and then applies text, tags and mood with copyWith. Both steps use the same
// clock, so the creation day is kToday plus dayOffset.
JournalEntry makeEntry(const EntrySpec& spec)
{
    // The second argument, 10 × 3'600'000'000, is ten hours if counted in microseconds, which
    // keeps the stamp clear of midnight on the chosen day.
    const FixedClock clock(LocalDateTime(kToday.addDays(spec.dayOffset), 10 * 3'600'000'000LL));
    JournalEntry entry = JournalEntry::create(spec.journalId, spec.title, clock);
    EntryChanges changes;
    changes.plainText = spec.text;
    changes.tags = spec.tags;
    if (spec.mood)
        changes.mood = spec.mood;
    return entry.copyWith(changes, clock);
}

QList<JournalEntry> makeEntries(const QList<EntrySpec>& specs)
{
    QList<JournalEntry> entries;
    for (const EntrySpec& spec : specs)
        entries.append(makeEntry(spec));
    return entries;
}

Journal makeJournal(const QString& title)
{
    // These tests need only each journal's id and title, so every journal shares one clock at a
    // default LocalDateTime.
    return Journal::create(title, std::nullopt, std::nullopt, std::nullopt, FixedClock(LocalDateTime()));
}

// With no journals given, every entry points at a journal the statistics don't know.
Stats statsOf(const QList<EntrySpec>& specs, const QList<Journal>& journals = {})
{
    return computeStats(makeEntries(specs), journals, kToday);
}

// With no entries, every number is zero and no list or map gains an empty placeholder row.
TEST(EntryStatisticsTest, NothingAtAllGivesZeroesAndEmptyLists)
{
    const Stats stats = statsOf({});
    EXPECT_EQ(stats.totalEntries, 0);
    EXPECT_EQ(stats.totalWords, 0);
    EXPECT_EQ(stats.avgWords, 0);
    EXPECT_EQ(stats.streak, 0);
    EXPECT_TRUE(stats.entriesPerJournal.isEmpty());
    EXPECT_TRUE(stats.moodCounts.isEmpty());
    EXPECT_TRUE(stats.topTags.isEmpty());
    EXPECT_TRUE(stats.dailyCounts.isEmpty());
    EXPECT_TRUE(stats.moodTrend.isEmpty());
}

// The plain text decides the count whenever it is set, even when it is empty. Only an entry with
// no plain text falls back to its title. Tabs, newlines and no-break spaces all separate words.
TEST(EntryStatisticsTest, WordsAreRunsOfNonSpaceInThePlainTextOrElseTheTitle)
{
    const struct {
        std::optional<QString> text;
        QString title;
        int words;
    } cases[] = {
        {QStringLiteral("  one  two\tthree\n"), QStringLiteral("t"), 3},
        {QString(), QStringLiteral("A long title"), 0},  // a plain text, even empty, wins over the title
        {std::nullopt, QStringLiteral("A long title"), 3},
        {QStringLiteral("caf\u00e9\u00a0au lait"), QStringLiteral("t"), 3},  // a no-break space separates too
    };
    // Text is applied only when the case has some. The nullopt row therefore gets an entry whose
    // plain text was never touched.
    for (const auto& c : cases) {
        const FixedClock clock(LocalDateTime::fromParts(2026, 1, 1));
        JournalEntry entry = JournalEntry::create(QStringLiteral("j"), c.title, clock);
        if (c.text) {
            EntryChanges changes;
            changes.plainText = *c.text;
            entry = entry.copyWith(changes, clock);
        }
        // The failure message names the title and the text, with "-" standing for no text.
        EXPECT_EQ(wordCount(entry), c.words) << c.title.toStdString() << " / " << c.text.value_or("-").toStdString();
    }
}

struct StreakCase {
    const char* what;
    QList<int> days;
    int streak;
};

// gtest uses this overload to print a parameter, so a failing row is named by its description
// rather than a byte dump.
void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.what; }

class StatsStreak : public ::testing::TestWithParam<StreakCase> {};

// One entry is made per listed day offset, and the computed streak is compared with the row's
// expectation.
TEST_P(StatsStreak, CountsBackFromTodayOrYesterday)
{
    QList<EntrySpec> specs;
    for (const int day : GetParam().days)
        specs.append(EntrySpec{.dayOffset = day});
    EXPECT_EQ(statsOf(specs).streak, GetParam().streak);
}

// Taken together, the rows show the following. A run may start today or yesterday: {0,-1,-2,-3}
// gives 4 and {-1,-2,-3} gives 3. A gap ends the run: {-1,-3,-4} gives 1. Several entries on one
// day count once: {0,0,-1} gives 2. Nothing today or yesterday gives 0, and so does an entry dated
// only in the future.
INSTANTIATE_TEST_SUITE_P(Days, StatsStreak,
                         ::testing::Values(StreakCase{"today and the three days before", {0, -1, -2, -3}, 4},
                                           StreakCase{"the same without today", {-1, -2, -3}, 3},
                                           StreakCase{"yesterday, then a gap", {-1, -3, -4}, 1},
                                           StreakCase{"two entries a day count once", {0, 0, -1}, 2},
                                           StreakCase{"nothing since the day before yesterday", {-2, -3}, 0},
                                           StreakCase{"only a future day", {1}, 0}));

// The average is total words divided by the number of entries, rounded half away from zero. For
// example, 25 words over 4 entries is 6.25, which gives 6, and 5 words over 2 entries is 2.5,
// which gives 3.
TEST(EntryStatisticsTest, AverageRoundsHalvesAwayFromZero)
{
    const struct {
        QStringList texts;
        qint64 average;
    } cases[] = {
        {{QStringLiteral("a b"), QStringLiteral("a")}, 2},          // 1.5
        {{QStringLiteral("a b"), QStringLiteral("a b c d")}, 3},    // 3
        {{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a b")}, 1},  // 1.33
        {{QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a")}, 2},  // 1.67
        {{QStringLiteral("a b c d e"), QStringLiteral("a b c d e"), QStringLiteral("a b c d e"),
          QStringLiteral("a b c d e f g h i j")}, 6},  // 6.25
        {{QStringLiteral("a"), QStringLiteral("a b c d")}, 3},      // 2.5
    };
    for (const auto& c : cases) {
        QList<EntrySpec> specs;
        for (const QString& text : c.texts)
            specs.append(EntrySpec{.text = text});
        EXPECT_EQ(statsOf(specs).avgWords, c.average) << c.texts.join(QLatin1Char('|')).toStdString();
    }
}

// The expected list runs great, good, terrible: the best mood comes first, a mood with no entries
// is left out, and the entry without a mood is not counted at all.
TEST(EntryStatisticsTest, MoodsComeBestFirstAndOnlyWhenTheyOccur)
{
    const Stats stats = statsOf({{.mood = EntryMood::terrible},
                                 {.mood = EntryMood::good},
                                 {.mood = EntryMood::terrible},
                                 {},
                                 {.mood = EntryMood::great}});
    const QList<MoodCount> expected{{EntryMood::great, 1}, {EntryMood::good, 1}, {EntryMood::terrible, 2}};
    EXPECT_EQ(stats.moodCounts, expected);
}

// t11 and "late" both reach 12 uses, and t11 ranks first because it was used first. The list is
// cut at ten, so it ends at t3, with 4 uses, at index 9.
TEST(EntryStatisticsTest, TopTagsAreTheTenMostUsedWithTiesInOrderOfFirstUse)
{
    // Tags t0..t11, tN used N + 1 times, plus "late" used as often as t11 but first used after it.
    QList<EntrySpec> specs;
    // Each tN is appended n + 1 times in a row, so tags are first used in the order t0, t1, …,
    // t11, then late.
    for (int n = 0; n < 12; ++n) {
        for (int use = 0; use <= n; ++use)
            specs.append(EntrySpec{.tags = {QStringLiteral("t%1").arg(n)}});
    }
    for (int use = 0; use < 12; ++use)
        specs.append(EntrySpec{.tags = {QStringLiteral("late")}});
    const Stats stats = statsOf(specs);
    ASSERT_EQ(stats.topTags.size(), 10);
    EXPECT_EQ(stats.topTags[0], (TagCount{QStringLiteral("t11"), 12}));
    EXPECT_EQ(stats.topTags[1], (TagCount{QStringLiteral("late"), 12}));
    EXPECT_EQ(stats.topTags[2], (TagCount{QStringLiteral("t10"), 11}));
    EXPECT_EQ(stats.topTags[9], (TagCount{QStringLiteral("t3"), 4}));
}

// Offsets -29 through 0 make up the 30-day window. The entry at -30 counts only toward the mood
// distribution, and the entry at +1 lies after today.
TEST(EntryStatisticsTest, TheTrendCoversTheThirtyDaysEndingTodayAndAveragesEachDay)
{
    const Stats stats = statsOf({{.dayOffset = -30, .mood = EntryMood::great},  // 31 days ago: distribution only
                                 {.dayOffset = -29, .mood = EntryMood::great},
                                 {.dayOffset = -29, .mood = EntryMood::good},
                                 {.dayOffset = -29},  // no mood: not in the mean
                                 {.dayOffset = -5},   // a day without mood is skipped
                                 {.dayOffset = 0, .mood = EntryMood::terrible},
                                 {.dayOffset = 1, .mood = EntryMood::good}});  // tomorrow: not in the trend
    // A point is the mean over that day's moods: on day -29, great and good average 4.5, and
    // today's single terrible gives 1.0. Days with no mood have no point, and points run oldest
    // first.
    const QList<MoodTrendPoint> expected{{kToday.addDays(-29), 4.5}, {kToday, 1.0}};
    EXPECT_EQ(stats.moodTrend, expected);
    // Both great entries count here, including the one outside the trend window.
    EXPECT_EQ(stats.moodCounts.first(), (MoodCount{EntryMood::great, 2}));
}

// Each given journal gets a bar, in the order the journals were passed, even with 0 entries. A
// repeated title gets " (2)". Entries whose journal id matches no journal ("gone-1" twice,
// "gone-2" once) share a final bar of 3. That bar is called "Unknown (2)" because a real journal
// already holds the title "Unknown".
TEST(EntryStatisticsTest, JournalsKeepTheirOwnBarsAndUnknownJournalsShareOne)
{
    const QList<Journal> journals{makeJournal(QStringLiteral("Work")), makeJournal(QStringLiteral("Home")),
                                  makeJournal(QStringLiteral("Work")), makeJournal(QStringLiteral("Unknown")),
                                  makeJournal(QStringLiteral("Empty"))};
    const Stats stats = statsOf({{.journalId = journals[0].id()},
                                 {.journalId = journals[2].id()},
                                 {.journalId = journals[2].id()},
                                 {.journalId = QStringLiteral("gone-1")},
                                 {.journalId = journals[1].id()},
                                 {.journalId = QStringLiteral("gone-2")},
                                 {.journalId = QStringLiteral("gone-1")},
                                 {.journalId = journals[3].id()}},
                                journals);
    const QList<JournalCount> expected{{QStringLiteral("Work"), 1},    {QStringLiteral("Home"), 1},
                                       {QStringLiteral("Work (2)"), 2}, {QStringLiteral("Unknown"), 1},
                                       {QStringLiteral("Empty"), 0},    {QStringLiteral("Unknown (2)"), 3}};
    EXPECT_EQ(stats.entriesPerJournal, expected);
}

// Day counts are keyed by the creation date, even 400 days back, well outside the trend window.
// Total words are 2 + 1 + 3 = 6.
TEST(EntryStatisticsTest, DailyCountsAndTotalsFollowTheDayOfCreation)
{
    const Stats stats = statsOf({{.dayOffset = -400, .text = QStringLiteral("one two")},
                                 {.dayOffset = -400, .text = QStringLiteral("three")},
                                 {.dayOffset = 0, .text = QStringLiteral("four five six")}});
    EXPECT_EQ(stats.totalEntries, 3);
    EXPECT_EQ(stats.totalWords, 6);
    EXPECT_EQ(stats.dailyCounts, (QHash<QDate, int>{{kToday.addDays(-400), 2}, {kToday, 1}}));
}

} // namespace
} // namespace penwick
