/*
 * Checks the name tables of the two enumerations. The mood list holds five moods in a fixed order,
 * and each mood maps to its stored name and display symbol and back again. The sort-order list's
 * names round-trip in menu order. Name lookups match exactly, so a differently cased or empty name
 * yields no value.
 */
#include "models/entry_mood.h"
#include "models/journal_sort_order.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(EntryMoodNames, FiveMoodsInOrderWithNamesAndSymbols)
{
    // Each case pairs a mood with the exact name and symbol it must map to, in the order
    // kEntryMoods is expected to hold.
    struct Case { EntryMood mood; const char* name; const char* symbol; };
    const Case cases[] = {
        {EntryMood::great, "great", "😊"},
        {EntryMood::good, "good", "🙂"},
        {EntryMood::neutral, "neutral", "😐"},
        {EntryMood::bad, "bad", "😟"},
        {EntryMood::terrible, "terrible", "😢"},
    };
    // ASSERT rather than EXPECT, so the loop below never indexes past the end of a list of a
    // different size.
    ASSERT_EQ(kEntryMoods.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(kEntryMoods[i], cases[i].mood);
        EXPECT_EQ(entryMoodName(cases[i].mood), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(entryMoodFromName(QString::fromUtf8(cases[i].name)), cases[i].mood);
        EXPECT_EQ(entryMoodSymbol(cases[i].mood), QString::fromUtf8(cases[i].symbol));
    }
    // Matching is case-sensitive, so the capitalised form of a valid name is not accepted.
    EXPECT_EQ(entryMoodFromName("Great"), std::nullopt);
    EXPECT_EQ(entryMoodFromName(""), std::nullopt);
}

TEST(JournalSortOrderNames, StoredByMemberNameInMenuOrder)
{
    // Names are the enumerators' own spellings, so they are stored by member name, listed in menu
    // order.
    const char* names[] = {"dateDesc", "dateAsc", "titleAsc", "titleDesc", "modified"};
    ASSERT_EQ(kJournalSortOrders.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(journalSortOrderName(kJournalSortOrders[i]), QString::fromLatin1(names[i]));
        EXPECT_EQ(journalSortOrderFromName(QString::fromLatin1(names[i])), kJournalSortOrders[i]);
    }
    // The all-lowercase spelling fails, which shows that stored names must match exactly.
    EXPECT_EQ(journalSortOrderFromName("datedesc"), std::nullopt);
}

} // namespace
} // namespace penwick
