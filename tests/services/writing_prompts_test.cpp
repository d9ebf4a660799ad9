/*
 * Tests the built-in prompt list and the two pickers. `getDailyPrompt` indexes by whole days
 * elapsed since an epoch day, and `getRandomPrompt` indexes by the clock's microsecond count. Each
 * takes the index modulo the size of the pool, which is the built-in entries in list order,
 * narrowed to the chosen categories. When no names match, the fallback prompt is used.
 */
#include "services/writing_prompts.h"

#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace penwick {
namespace {

using Categories = std::optional<QStringList>;

// Returns an entry by its position in the built-in list, which is how the cases below name their
// expected answers.
const WritingPromptEntry& prompt(int index)
{
    return builtInPrompts().at(index);
}

// Counts runs of consecutive entries per category. A category split into two runs would appear
// twice and fail the comparison. The group sizes, seven each and six for Memory, sum to 55, so
// Memory holds indices 49 to 54 and Growth holds 35 to 41.
TEST(BuiltInPrompts, FiftyFivePromptsGroupedByCategoryInOrder)
{
    ASSERT_EQ(builtInPrompts().size(), 55);
    QList<std::pair<QString, int>> groups;
    for (const WritingPromptEntry& entry : builtInPrompts()) {
        if (groups.isEmpty() || groups.last().first != entry.category())
            groups.append({entry.category(), 0});
        ++groups.last().second;
    }
    const QList<std::pair<QString, int>> expected = {{"Gratitude", 7}, {"Reflection", 7}, {"Goals", 7},
                                                     {"Creativity", 7}, {"Mindfulness", 7}, {"Growth", 7},
                                                     {"Relationships", 7}, {"Memory", 6}};
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(promptCategoryNames(), QStringList({"Gratitude", "Reflection", "Goals", "Creativity", "Mindfulness",
                                                  "Growth", "Relationships", "Memory"}));
    // Creativity starts at index 21, so index 23 is its third entry.
    EXPECT_EQ(prompt(23).text(), u"Write a short story that begins with \"The last time I saw them...\"");
    EXPECT_EQ(fallbackPrompt(), WritingPromptEntry("What are three things you are grateful for today?", "Gratitude"));
}

struct DailyCase {
    const char* what;
    LocalDateTime when;
    Categories categories;
    int expectedIndex;
};

// gtest calls this to label a parameter in test names and failure output, so each case shows its
// description.
void PrintTo(const DailyCase& c, std::ostream* os)
{
    *os << c.what;
}

class DailyPrompt : public ::testing::TestWithParam<DailyCase> {};

TEST_P(DailyPrompt, IsTheEntryAtTheDayCount)
{
    const DailyCase& c = GetParam();
    EXPECT_EQ(getDailyPrompt(c.when, c.categories), prompt(c.expectedIndex)) << c.what;
}

// Listed Growth first, yet the pool follows list order: Gratitude 0 to 6, then Growth 35 to 41, 14
// entries in all.
const QStringList kGrowthAndGratitude = {"Growth", "Gratitude"};

INSTANTIATE_TEST_SUITE_P(
    Part, DailyPrompt,
    ::testing::Values(
        DailyCase{"day 2,539 (noon, 14 December 2026): 2,539 mod 55 = 9",
                  LocalDateTime::fromParts(2026, 12, 14, 12), std::nullopt, 9},
        DailyCase{"an empty list means every category", LocalDateTime::fromParts(2026, 12, 14, 12), QStringList(), 9},
        DailyCase{"the epoch itself", LocalDateTime::fromParts(2020, 1, 1), std::nullopt, 0},
        DailyCase{"the last microsecond of the epoch day",
                  LocalDateTime::fromParts(2020, 1, 1, 23, 59, 59, 999, 999), std::nullopt, 0},
        DailyCase{"the next day", LocalDateTime::fromParts(2020, 1, 2), std::nullopt, 1},
        DailyCase{"less than a day before the epoch truncates to day 0",
                  LocalDateTime::fromParts(2019, 12, 31, 0, 0, 0, 0, 1), std::nullopt, 0},
        DailyCase{"exactly one day before the epoch is day -1: the last entry",
                  LocalDateTime::fromParts(2019, 12, 31), std::nullopt, 54},
        DailyCase{"55 days before the epoch wraps to the first entry", LocalDateTime::fromParts(2019, 11, 7),
                  std::nullopt, 0},
        DailyCase{"only Memory, day 0", LocalDateTime::fromParts(2020, 1, 1, 8), QStringList{"Memory"}, 49},
        DailyCase{"only Memory, day 5", LocalDateTime::fromParts(2020, 1, 6, 8), QStringList{"Memory"}, 54},
        DailyCase{"only Memory, day 6: period 6", LocalDateTime::fromParts(2020, 1, 7, 8), QStringList{"Memory"}, 49},
        DailyCase{"only Memory, day -1 (40 hours before)", LocalDateTime::fromParts(2019, 12, 30, 8),
                  QStringList{"Memory"}, 54},
        DailyCase{"Growth and Gratitude, day 6: the last Gratitude entry", LocalDateTime::fromParts(2020, 1, 7),
                  kGrowthAndGratitude, 6},
        DailyCase{"Growth and Gratitude, day 7: list order, not argument order",
                  LocalDateTime::fromParts(2020, 1, 8), kGrowthAndGratitude, 35},
        DailyCase{"Growth and Gratitude, day 13", LocalDateTime::fromParts(2020, 1, 14), kGrowthAndGratitude, 41},
        DailyCase{"Growth and Gratitude, day 14 starts over", LocalDateTime::fromParts(2020, 1, 15),
                  kGrowthAndGratitude, 0},
        DailyCase{"unknown names are ignored", LocalDateTime::fromParts(2020, 1, 2), QStringList{"Memory", "Sleep"}, 50},
        DailyCase{"only names of no category: the fallback", LocalDateTime::fromParts(2020, 1, 2),
                  QStringList{"memory"}, 0}));

TEST(DailyPrompt, CountsWholeDaysOfElapsedTimeAcrossDaylightSaving)
{
    // New York skips from 02:00 to 03:00 on 8 March 2020: from then on each 24-hour period
    // since the epoch ends at 01:00 local time, so the prompt turns over then, not at midnight.
    testing::ScopedTimeZone zone("America/New_York");
    // The epoch to midnight of the day after the change is 68 calendar days minus the skipped
    // hour. At 00:30 that makes 67 days and 23.5 hours elapsed, so day 67. At 01:30 it is day 68.
    EXPECT_EQ(getDailyPrompt(LocalDateTime::fromParts(2020, 3, 9, 0, 30), std::nullopt), prompt(67 % 55));
    EXPECT_EQ(getDailyPrompt(LocalDateTime::fromParts(2020, 3, 9, 1, 30), std::nullopt), prompt(68 % 55));
    // At noon the one-hour shift cannot change the day, so this matches the day 2,539 case run in
    // the default zone.
    EXPECT_EQ(getDailyPrompt(LocalDateTime::fromParts(2026, 12, 14, 12), std::nullopt), prompt(9));
}

struct RandomCase {
    const char* what;
    qint64 microsSinceUnixEpoch;
    Categories categories;
    int expectedIndex;
};

void PrintTo(const RandomCase& c, std::ostream* os)
{
    *os << c.what;
}

class RandomPrompt : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomPrompt, IsTheEntryAtTheCurrentMicrosecond)
{
    const RandomCase& c = GetParam();
    // In UTC, local midnight at the Unix epoch is microsecond 0, so the clock's count equals
    // `microsSinceUnixEpoch`.
    testing::ScopedTimeZone zone("UTC");
    const FixedClock clock(LocalDateTime::fromParts(1970, 1, 1).addMicroseconds(c.microsSinceUnixEpoch));
    EXPECT_EQ(getRandomPrompt(c.categories, clock), prompt(c.expectedIndex)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Part, RandomPrompt,
    ::testing::Values(RandomCase{"microsecond 54", 54, std::nullopt, 54},
                      RandomCase{"microsecond 55 wraps", 55, std::nullopt, 0},
                      RandomCase{"a time in 2026", 1'797'249'600'123'456LL, std::nullopt,
                                 int(1'797'249'600'123'456LL % 55)},
                      RandomCase{"only Memory", 54, QStringList{"Memory"}, 49},
                      RandomCase{"Growth and Gratitude, position 7", 7, kGrowthAndGratitude, 35},
                      RandomCase{"only names of no category: the fallback", 3, QStringList{"memory"}, 0}));

} // namespace
} // namespace penwick
