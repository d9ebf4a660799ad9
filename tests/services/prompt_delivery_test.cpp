/*
 * Tests choosePrompt, which picks the next prompt from a pool according to its delivery mode,
 * skips prompts still in cooldown, and returns nothing when no prompt is available. A choice
 * carries the advanced cursor for sequential pools and the updated used-id list for no-repeat
 * pools. ScriptedRandom supplies fixed doubles and indices and records the count of the last index
 * draw, so each case pins one exact pick. The helpers build a pool at a given cursor and prompts
 * named "A", "B" and so on, each with a weight, a last use and a cooldown.
 */
#include "services/prompt_delivery.h"

#include "support/scripted_random.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

const LocalDateTime kNow = LocalDateTime::fromParts(2026, 12, 15, 10, 0);

// A pool of the given mode and cursor, and prompts "A", "B", ... built from (weight, days since
// last use or -1 for never, cooldown days or -1 for none).
struct Prompt {
    double weight = 1.0;
    int usedDaysAgo = -1;
    int cooldownDays = -1;
};

PromptPool pool(DeliveryMode mode, qint64 position = 0)
{
    // The clock is fixed, so the pool's dates match those of the prompts built below.
    const FixedClock clock(kNow);
    return PromptPool::create("Pool", std::nullopt, mode, true, 0, clock)
        .copyWith({.currentPosition = position}, clock);
}

QList<JournalPrompt> prompts(const QList<Prompt>& specs)
{
    QList<JournalPrompt> out;
    FixedClock clock(kNow);
    for (qsizetype i = 0; i < specs.size(); ++i) {
        const Prompt& spec = specs[i];
        JournalPrompt prompt =
            JournalPrompt::create("pool", QString(QChar(char16_t('A' + i))), std::nullopt, spec.weight,
                                  spec.cooldownDays < 0 ? std::nullopt : std::optional<qint64>(spec.cooldownDays), clock);
        if (spec.usedDaysAgo >= 0) {
            // markUsed with a clock set back by usedDaysAgo records that day as the last use.
            FixedClock then(kNow.addDays(-spec.usedDaysAgo));
            prompt = prompt.markUsed(then);
        }
        out.append(prompt);
    }
    return out;
}

// "none" marks an empty choice, so failures read clearly in the expectations.
QString picked(const std::optional<PromptChoice>& choice) { return choice ? choice->prompt.text() : QStringLiteral("none"); }

TEST(PromptDelivery, SequentialIndexesTheAvailablePromptsWithTheUnreducedCursor)
{
    ScriptedRandom random;
    const QList<JournalPrompt> abc = prompts({{}, {}, {}});
    struct Case {
        qint64 position;
        QList<JournalPrompt> prompts;
        QString expected;
        qint64 nextPosition;
    } cases[] = {
        {0, abc, "A", 1},
        {2, abc, "C", 3},
        {3, abc, "A", 4},  // 3 modulo 3
        {7, abc, "B", 8},
        // B was used today with a one-day cooldown: the cursor indexes A, C.
        {1, prompts({{}, {1.0, 0, 1}, {}}), "C", 2},
    };
    // The cursor is taken modulo the count of available prompts, and nextPosition is the cursor
    // plus 1 without wrapping. For example, 7 mod 3 = 1 picks B, and the next position is 8.
    for (const Case& c : cases) {
        const auto choice = choosePrompt(pool(DeliveryMode::sequential, c.position), c.prompts, {}, kNow, random);
        EXPECT_EQ(picked(choice), c.expected) << "position " << c.position;
        EXPECT_EQ(choice->nextPosition, c.nextPosition);
        // Sequential delivery reports no used ids.
        EXPECT_FALSE(choice->usedIds);
    }
}

TEST(PromptDelivery, WeightedWalksTheDrawTimesTheTotalWeight)
{
    const QList<JournalPrompt> oneAndThree = prompts({{1.0}, {3.0}});
    struct Case {
        double draw;
        QString expected;
    } cases[] = {
        {0.3, "B"},   // r = 1.2 is still above 0 after A's weight
        {0.2, "A"},   // r = 0.8
        {0.25, "A"},  // r = 1.0 reaches exactly 0 at A
        {0.0, "A"},
        {0.999, "B"},
    };
    // r = draw × total weight (here 4), and each prompt's weight is subtracted in turn. The first
    // prompt that brings r to 0 or below wins.
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.doubles = {c.draw};
        EXPECT_EQ(picked(choosePrompt(pool(DeliveryMode::weighted), oneAndThree, {}, kNow, random)), c.expected)
            << "draw " << c.draw;
    }
}

TEST(PromptDelivery, WeightedWithoutPositiveTotalDrawsUniformly)
{
    // Both weight lists sum to 0, which falls back to a uniform index draw over all three prompts.
    // Index 2 picks C.
    for (const QList<Prompt>& specs : {QList<Prompt>{{0.0}, {0.0}, {0.0}}, QList<Prompt>{{-1.0}, {1.0}, {0.0}}}) {
        ScriptedRandom random;
        random.indices = {2};
        EXPECT_EQ(picked(choosePrompt(pool(DeliveryMode::weighted), prompts(specs), {}, kNow, random)), "C");
        // The draw covers all 3 prompts, including those with zero or negative weight.
        EXPECT_EQ(random.lastCount, 3);
    }
}

TEST(PromptDelivery, WeightedSkipsPromptsOnCooldownInTheWalk)
{
    ScriptedRandom random;
    random.doubles = {0.5};  // total 2 (A is cooling): r = 1.0 reaches 0 at B
    const auto choice =
        choosePrompt(pool(DeliveryMode::weighted), prompts({{5.0, 0, 2}, {1.0}, {1.0}}), {}, kNow, random);
    EXPECT_EQ(picked(choice), "B");
}

TEST(PromptDelivery, RandomDrawsAmongTheAvailablePrompts)
{
    ScriptedRandom random;
    // A is cooling, so the draw covers B and C only, and index 1 picks C.
    random.indices = {1};
    const auto choice = choosePrompt(pool(DeliveryMode::random), prompts({{1.0, 0, 3}, {}, {}}), {}, kNow, random);
    EXPECT_EQ(picked(choice), "C");
    EXPECT_EQ(random.lastCount, 2);
    // Random mode leaves the cursor unset.
    EXPECT_FALSE(choice->nextPosition);
}

TEST(PromptDelivery, NoRepeatDrawsAmongTheUnusedAndStartsANewCycleWhenAllWereUsed)
{
    const QList<JournalPrompt> abc = prompts({{}, {}, {}});
    ScriptedRandom random;
    random.indices = {0, 1};

    // With A already used, the draw covers B and C. Index 0 picks B, and B is appended to the used
    // ids.
    const auto second = choosePrompt(pool(DeliveryMode::randomNoRepeat), abc, {abc[0].id()}, kNow, random);
    EXPECT_EQ(picked(second), "B");
    EXPECT_EQ(random.lastCount, 2);
    EXPECT_EQ(second->usedIds, QStringList({abc[0].id(), abc[1].id()}));

    const QStringList all{abc[2].id(), abc[0].id(), abc[1].id()};
    // All three are used, so a new cycle draws over all of them. Index 1 picks B, and the used ids
    // restart with B alone.
    const auto fresh = choosePrompt(pool(DeliveryMode::randomNoRepeat), abc, all, kNow, random);
    EXPECT_EQ(picked(fresh), "B");
    EXPECT_EQ(random.lastCount, 3);
    EXPECT_EQ(fresh->usedIds, QStringList({abc[1].id()}));
}

TEST(PromptDelivery, NothingIsDeliveredFromAnEmptyOrCoolingPool)
{
    // Every mode returns nothing for an empty list. The same holds when every prompt is cooling:
    // one used today with a 1-day cooldown, and one used 2 days ago with a 3-day cooldown.
    for (DeliveryMode mode : kDeliveryModes) {
        ScriptedRandom random;
        EXPECT_FALSE(choosePrompt(pool(mode), {}, {}, kNow, random));
        EXPECT_FALSE(choosePrompt(pool(mode), prompts({{1.0, 0, 1}, {1.0, 2, 3}}), {}, kNow, random));
    }
}

} // namespace
} // namespace penwick
