/*
 * Tests prompt pools and prompts as stored records. It checks the exact keys and values toJson
 * writes, the defaults and type checks fromJson applies on reading, how copyWith keeps a pool's
 * identity, and how a prompt's cooldown is judged. A FixedClock supplies every creation,
 * modification and use time, so stamps are predictable and can be moved with set. Reading a map
 * whose key has the wrong type or a missing required value is expected to throw RecordError.
 */
#include "models/journal_prompt.h"
#include "models/prompt_pool.h"
#include "models/record_reading.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// The 250 ms part makes the stored stamps show a ".250" fraction.
const LocalDateTime kCreated = LocalDateTime::fromParts(2026, 12, 1, 8, 5, 0, 250);

// Keys are collected in the map's iteration order, which the key-order tests compare against a
// fixed list.
QStringList keysOf(const ValueMap& map)
{
    QStringList keys;
    for (const auto& [key, value] : map)
        keys.append(key.toText());
    return keys;
}

TEST(PromptRecords, PoolStoredFormKeyByKey)
{
    FixedClock clock(kCreated);
    // The arguments give no description, the randomNoRepeat mode, enabled false and priority 3.
    // noRepeatUntilCycled is not passed, yet it is stored as true below.
    const PromptPool pool = PromptPool::create("Evening", std::nullopt, DeliveryMode::randomNoRepeat, false, 3, clock);
    const ValueMap map = pool.toJson();
    EXPECT_EQ(keysOf(map), QStringList({"id", "name", "description", "deliveryMode", "currentPosition", "enabled",
                                        "noRepeatUntilCycled", "priority", "createdAt", "modifiedAt"}));
    // The id is a freshly made 36-character text, the length of a hyphenated UUID.
    EXPECT_EQ(map.value("id").toText().size(), 36);
    EXPECT_EQ(map.value("name"), Value("Evening"));
    EXPECT_TRUE(map.value("description").isNull());
    EXPECT_EQ(map.value("deliveryMode"), Value("randomNoRepeat"));
    EXPECT_EQ(map.value("currentPosition"), Value(0));
    EXPECT_EQ(map.value("enabled"), Value(false));
    EXPECT_EQ(map.value("noRepeatUntilCycled"), Value(true));
    EXPECT_EQ(map.value("priority"), Value(3));
    EXPECT_EQ(map.value("createdAt"), Value("2026-12-01T08:05:00.250"));
    EXPECT_EQ(map.value("modifiedAt"), Value("2026-12-01T08:05:00.250"));
    // Reading the written map back gives an equal pool, so the round trip loses nothing.
    EXPECT_EQ(PromptPool::fromJson(map), pool);
}

TEST(PromptRecords, PromptStoredFormKeyByKey)
{
    FixedClock clock(kCreated);
    const JournalPrompt fresh = JournalPrompt::create("pool-1", "Why?", std::nullopt, 2.0, std::nullopt, clock);
    const ValueMap map = fresh.toJson();
    EXPECT_EQ(keysOf(map), QStringList({"id", "poolId", "text", "category", "weight", "used", "lastUsedAt",
                                        "useCount", "cooldownDays", "createdAt"}));
    EXPECT_EQ(map.value("poolId"), Value("pool-1"));
    EXPECT_EQ(map.value("text"), Value("Why?"));
    EXPECT_TRUE(map.value("category").isNull());
    // The weight must be stored as a Double even when it is whole, as 2.0 is here.
    EXPECT_EQ(map.value("weight").type(), Value::Type::Double);
    EXPECT_EQ(map.value("weight").toDouble(), 2.0);
    EXPECT_EQ(map.value("used"), Value(false));
    EXPECT_TRUE(map.value("lastUsedAt").isNull());
    EXPECT_EQ(map.value("useCount"), Value(0));
    EXPECT_TRUE(map.value("cooldownDays").isNull());
    EXPECT_EQ(map.value("createdAt"), Value("2026-12-01T08:05:00.250"));

    // The clock moves one day forward before markUsed. The prompt is created with its own
    // FixedClock at kCreated, so lastUsedAt becomes 2026-12-02 while createdAt stays at
    // 2026-12-01.
    clock.set(kCreated.addDays(1));
    const JournalPrompt used = JournalPrompt::create("p", "Why?", "Daily", 1.0, 2, FixedClock(kCreated)).markUsed(clock);
    const ValueMap usedMap = used.toJson();
    EXPECT_EQ(usedMap.value("category"), Value("Daily"));
    EXPECT_EQ(usedMap.value("used"), Value(true));
    EXPECT_EQ(usedMap.value("lastUsedAt"), Value("2026-12-02T08:05:00.250"));
    EXPECT_EQ(usedMap.value("useCount"), Value(1));
    EXPECT_EQ(usedMap.value("cooldownDays"), Value(2));
    // A used prompt also reads back equal, including its lastUsedAt and useCount.
    EXPECT_EQ(JournalPrompt::fromJson(usedMap), used);
}

// Only the required keys are present. This createdAt has no fractional seconds, so that shorter
// form must read as well.
ValueMap minimalPool()
{
    return ValueMap{{"id", "p1"}, {"name", "Pool"}, {"createdAt", "2026-01-02T03:04:05"},
                    {"modifiedAt", "2026-01-02T03:04:05.000"}};
}

TEST(PromptRecords, PoolReadingRules)
{
    const PromptPool defaults = PromptPool::fromJson(minimalPool());
    EXPECT_EQ(defaults.description(), std::nullopt);
    EXPECT_EQ(defaults.deliveryMode(), DeliveryMode::random);
    EXPECT_EQ(defaults.currentPosition(), 0);
    EXPECT_TRUE(defaults.enabled());
    EXPECT_TRUE(defaults.noRepeatUntilCycled());
    EXPECT_EQ(defaults.priority(), 0);

    // Text modes must match a mode name exactly. The capitalised "Weighted" and the integer 2 both
    // fall back to random instead of throwing.
    struct ModeCase {
        Value stored;
        DeliveryMode expected;
    } modes[] = {{"sequential", DeliveryMode::sequential}, {"weighted", DeliveryMode::weighted},
                 {"Weighted", DeliveryMode::random},      {2, DeliveryMode::random}};
    for (const ModeCase& c : modes) {
        ValueMap map = minimalPool();
        map.insert("deliveryMode", c.stored);
        EXPECT_EQ(PromptPool::fromJson(map).deliveryMode(), c.expected);
    }

    // Keys that must be there and of their type.
    for (const auto& [key, bad] : std::initializer_list<std::pair<QString, Value>>{
             {"id", 5}, {"name", nullptr}, {"description", true}, {"createdAt", "soon"}, {"modifiedAt", nullptr},
             {"enabled", "yes"}, {"priority", 1.5}}) {
        // Each case replaces one key of an otherwise valid map, so any throw can only come from
        // that key.
        ValueMap map = minimalPool();
        map.insert(key, bad);
        // The key is streamed into the failure message, so a case that did not throw is named.
        EXPECT_THROW(PromptPool::fromJson(map), RecordError) << key.toStdString();
    }
}

// The smallest prompt map that reads: id, poolId, text and createdAt.
ValueMap minimalPrompt()
{
    return ValueMap{{"id", "q1"}, {"poolId", "p1"}, {"text", "Why?"}, {"createdAt", "2026-01-02T03:04:05.000"}};
}

TEST(PromptRecords, PromptReadingRules)
{
    const JournalPrompt defaults = JournalPrompt::fromJson(minimalPrompt());
    EXPECT_EQ(defaults.category(), std::nullopt);
    EXPECT_EQ(defaults.weight(), 1.0);
    EXPECT_FALSE(defaults.used());
    EXPECT_EQ(defaults.lastUsedAt(), std::nullopt);
    EXPECT_EQ(defaults.useCount(), 0);
    EXPECT_EQ(defaults.cooldownDays(), std::nullopt);

    // An integer weight is accepted and read as a double, so 3 becomes 3.0.
    ValueMap integerWeight = minimalPrompt();
    integerWeight.insert("weight", 3);
    EXPECT_EQ(JournalPrompt::fromJson(integerWeight).weight(), 3.0);

    // lastUsedAt must parse as a date-time, and cooldownDays must be a whole number, so 1.5 fails.
    for (const auto& [key, bad] : std::initializer_list<std::pair<QString, Value>>{
             {"text", nullptr}, {"poolId", 1}, {"weight", "heavy"}, {"lastUsedAt", "never"}, {"cooldownDays", 1.5},
             {"createdAt", nullptr}}) {
        ValueMap map = minimalPrompt();
        map.insert(key, bad);
        EXPECT_THROW(JournalPrompt::fromJson(map), RecordError) << key.toStdString();
    }
}

TEST(PromptRecords, PoolCopyKeepsIdentityAndCanClearTheDescription)
{
    FixedClock clock(kCreated);
    const PromptPool pool = PromptPool::create("A", QString("notes"), DeliveryMode::sequential, true, 0, clock);
    clock.set(kCreated.addDays(2));
    // Only priority is given. Description, id and createdAt are kept, and modifiedAt takes the
    // clock's now, two days after kCreated.
    const PromptPool kept = pool.copyWith({.priority = 4}, clock);
    EXPECT_EQ(kept.description(), QString("notes"));
    EXPECT_EQ(kept.priority(), 4);
    EXPECT_EQ(kept.id(), pool.id());
    EXPECT_EQ(kept.createdAt(), kCreated);
    EXPECT_EQ(kept.modifiedAt(), kCreated.addDays(2));
    // Passing an explicitly empty optional clears the description. Leaving the field out, as
    // above, keeps it.
    EXPECT_EQ(pool.copyWith({.description = std::optional<QString>()}, clock).description(), std::nullopt);
}

// A prompt is on cooldown while fewer than cooldownDays whole days have passed since lastUsedAt. A
// zero or absent cooldown never applies.
TEST(PromptRecords, CooldownCountsWholeDaysSinceTheLastUse)
{
    const LocalDateTime delivered = LocalDateTime::fromParts(2026, 12, 15, 10, 0);
    struct Case {
        std::optional<qint64> cooldownDays;
        LocalDateTime now;
        bool expected;
    } cases[] = {
        {1, delivered, true},
        {1, delivered.addDays(1).addMicroseconds(-1000), true},
        {1, delivered.addDays(1), false},
        {2, delivered.addDays(1), true},
        {0, delivered, false},
        {std::nullopt, delivered, false},
    };
    for (const Case& c : cases) {
        // Creation and markUsed both use the delivered time, so lastUsedAt equals delivered in
        // every case.
        const JournalPrompt prompt =
            JournalPrompt::create("p", "t", std::nullopt, 1.0, c.cooldownDays, FixedClock(delivered)).markUsed(FixedClock(delivered));
        // The time being tested is streamed into the message, so a failing case can be told apart.
        EXPECT_EQ(prompt.isOnCooldown(c.now), c.expected) << c.now.toIso8601().toStdString();
    }
    // Never delivered: nothing to cool down from.
    EXPECT_FALSE(JournalPrompt::create("p", "t", std::nullopt, 1.0, 5, FixedClock(delivered)).isOnCooldown(delivered));
}

} // namespace
} // namespace penwick
