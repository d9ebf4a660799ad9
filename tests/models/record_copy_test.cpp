/*
 * Tests copyWith on journals, entries and tags. Fields named in the change set are replaced, all
 * others are kept, and id and creation time stay the same. modifiedAt takes the clock's now unless
 * the change gives a time. An optional field has three cases: left out keeps the old value, a
 * value sets it, and the entry mood's explicit kNoMood clears it.
 */
#include "core/time/clock.h"
#include "models/entry.h"
#include "models/journal.h"
#include "models/tag.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Two times a day apart, so a modifiedAt stamped from the advanced clock is told apart from
// createdAt.
const LocalDateTime kMonday = LocalDateTime::fromParts(2024, 3, 4, 9);
const LocalDateTime kTuesday = LocalDateTime::fromParts(2024, 3, 5, 9);

TEST(JournalCopy, OnlyFavoriteGivenChangesItAndStampsNow)
{
    FixedClock clock(kMonday);
    const Journal journal = Journal::create("Travel", QString("Trips"), QString("3498DB"), std::nullopt, clock);
    clock.set(kTuesday);

    // Only isFavorite is given. Every other field must come through unchanged, apart from
    // modifiedAt.
    const Journal copy = journal.copyWith({.isFavorite = true}, clock);
    EXPECT_TRUE(copy.isFavorite());
    EXPECT_EQ(copy.modifiedAt(), kTuesday);
    EXPECT_EQ(copy.id(), journal.id());
    EXPECT_EQ(copy.title(), "Travel");
    EXPECT_EQ(copy.description(), QString("Trips"));
    EXPECT_EQ(copy.color(), QString("3498DB"));
    EXPECT_EQ(copy.createdAt(), kMonday);
}

TEST(JournalCopy, NoneKeepsOptionalTextsAndAGivenTimeWins)
{
    FixedClock clock(kMonday);
    const Journal journal = Journal::create("Travel", QString("Trips"), QString("3498DB"), QString("plane"), clock);

    // An explicit modifiedAt wins over the clock: the clock still reads Monday, yet the copy
    // carries Tuesday plus three days.
    const Journal kept = journal.copyWith({.title = "Trips abroad", .modifiedAt = kTuesday.addDays(3)}, clock);
    EXPECT_EQ(kept.title(), "Trips abroad");
    EXPECT_EQ(kept.description(), QString("Trips"));
    EXPECT_EQ(kept.color(), QString("3498DB"));
    EXPECT_EQ(kept.icon(), QString("plane"));
    EXPECT_EQ(kept.modifiedAt(), kTuesday.addDays(3));

    // An empty description is a value, so it replaces "Trips" with an empty text instead of
    // clearing it.
    const Journal changedTexts = journal.copyWith({.description = "", .color = "E74C3C", .icon = "book"}, clock);
    EXPECT_EQ(changedTexts.description(), QString(""));
    EXPECT_EQ(changedTexts.color(), QString("E74C3C"));
    EXPECT_EQ(changedTexts.icon(), QString("book"));
}

TEST(EntryCopy, MoodCanBeKeptSetOrClearedExplicitly)
{
    FixedClock clock(kMonday);
    const JournalEntry entry = JournalEntry::create("j1", "Day one", clock).copyWith({.mood = EntryMood::bad}, clock);
    ASSERT_EQ(entry.mood(), EntryMood::bad);

    // A change that leaves mood out keeps the earlier mood.
    EXPECT_EQ(entry.copyWith({.title = "Renamed"}, clock).mood(), EntryMood::bad);
    EXPECT_EQ(entry.copyWith({.mood = EntryMood::great}, clock).mood(), EntryMood::great);
    // kNoMood is the explicit "clear" value, so the copy ends with no mood at all.
    EXPECT_EQ(entry.copyWith({.mood = EntryChanges::kNoMood}, clock).mood(), std::nullopt);
}

TEST(EntryCopy, NoPlainTextKeepsTheOldOneAndFixedFieldsStay)
{
    FixedClock clock(kMonday);
    // plainText is set first, so the copy below can show that leaving it out keeps it.
    const JournalEntry entry = JournalEntry::create("j1", "Day one", clock).copyWith({.plainText = "hello"}, clock);
    clock.set(kTuesday);

    // The change names no plainText and no isBookmarked, so both keep their earlier values.
    const JournalEntry copy = entry.copyWith({.content = "[]", .tags = QStringList{"x"}, .isPinned = true}, clock);
    EXPECT_EQ(copy.plainText(), QString("hello"));
    EXPECT_EQ(copy.content(), "[]");
    EXPECT_EQ(copy.tags(), QStringList{"x"});
    EXPECT_TRUE(copy.isPinned());
    EXPECT_FALSE(copy.isBookmarked());
    EXPECT_EQ(copy.id(), entry.id());
    EXPECT_EQ(copy.journalId(), "j1");
    EXPECT_EQ(copy.createdAt(), kMonday);
    EXPECT_EQ(copy.modifiedAt(), kTuesday);
}

TEST(TagCopy, ChangesOnlyTheCountAndNeverBelowZero)
{
    const Tag tag = Tag::create("work");
    const Tag used = tag.copyWith(2);
    EXPECT_EQ(used.usageCount(), 2);
    EXPECT_EQ(used.id(), tag.id());
    EXPECT_EQ(used.name(), "work");
    // A negative count is clamped, so -1 gives 0.
    EXPECT_EQ(used.copyWith(-1).usageCount(), 0);
    // With no count given, the copy equals the original.
    EXPECT_EQ(used.copyWith(std::nullopt), used);
}

} // namespace
} // namespace penwick
