/*
 * Tests PromptNotifier, which keeps prompt pools, their prompts and each pool's no-repeat cycle in
 * the "prompts" store, and picks the next prompt according to the pool's delivery mode. The
 * fixture builds the notifier on first use with a ScriptedRandom whose pointer it keeps. That lets
 * a test script the random indices before a draw and read back how many prompts the draw chose
 * from. Helpers read the stored "pools" list, the "prompts_" lists and the "used_prompt_ids" map
 * directly, so persisted data can be compared with the notifier's state. Other tests cover starter
 * packs, JSON export and import, text limits, and damaged or wrongly shaped records, which must be
 * kept as stored.
 */
#include "providers/prompt_provider.h"

#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"
#include "services/pool_exchange.h"
#include "support/scripted_random.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

const LocalDateTime kNow = LocalDateTime::fromParts(2026, 12, 15, 10, 0);

// Real stores in a private directory; the holder is made on first use, after a test has put
// what it needs into the "prompts" store, and draws its chance numbers from random.
class PromptPoolsTest : public ::testing::Test {
protected:
    PromptPoolsTest() { storage.init(); }

    // Building on first call lets a test store records first. The raw pointer stays usable because
    // the notifier owns the ScriptedRandom for as long as the fixture keeps the notifier.
    PromptNotifier& prompts()
    {
        if (!notifier) {
            auto scripted = std::make_unique<ScriptedRandom>();
            random = scripted.get();
            notifier = std::make_unique<PromptNotifier>(storage, clock, std::move(scripted));
        }
        return *notifier;
    }

    Store& box() { return storage.promptsBox(); }

    // A pool of the mode holding prompts with the texts, in that order.
    PromptPool poolWith(DeliveryMode mode, const QStringList& texts, std::optional<qint64> cooldownDays = std::nullopt)
    {
        // Each pool is created enabled with priority 0 under the name "Pool", and every prompt
        // gets weight 1.0 and the same cooldown.
        const PromptPool pool = prompts().createPool("Pool", std::nullopt, mode, true, 0);
        for (const QString& text : texts)
            prompts().addPrompt(pool.id(), text, std::nullopt, 1.0, cooldownDays);
        return pool;
    }

    QString next(const QString& poolId)
    {
        const std::optional<JournalPrompt> prompt = prompts().getNextPrompt(poolId);
        // "none" stands for no delivery, so tests can compare plain strings.
        return prompt ? prompt->text() : QStringLiteral("none");
    }

    QList<JournalPrompt> storedPrompts(const QString& poolId)
    {
        QList<JournalPrompt> out;
        for (const Value& element : box().get("prompts_" + poolId).toList())
            out.append(JournalPrompt::fromJson(element.toMap()));
        return out;
    }

    PromptPool storedPool(const QString& poolId)
    {
        for (const Value& element : box().get("pools").toList()) {
            if (element.toMap().value("id") == Value(poolId))
                return PromptPool::fromJson(element.toMap());
        }
        // Throws so that a test fails rather than reading a pool that was never stored.
        throw Error("no stored pool " + poolId);
    }

    QStringList storedCycle(const QString& poolId)
    {
        // The cycle for every pool sits in one shared map, keyed by the pool's id.
        return box().get("used_prompt_ids").toMap().value(poolId).toTextList();
    }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{kNow};
    ScriptedRandom* random = nullptr;
    std::unique_ptr<PromptNotifier> notifier;
};

TEST_F(PromptPoolsTest, SequentialDeliveryWalksTheListAndStoresTheCursor)
{
    const PromptPool pool = poolWith(DeliveryMode::sequential, {"A", "B", "C"});
    // The cursor counts deliveries rather than wrapping at the list length. After A, B and C it is
    // 3, and the fourth delivery takes 3 modulo 3, which is A again, leaving the cursor at 4.
    EXPECT_EQ(QStringList({next(pool.id()), next(pool.id()), next(pool.id())}), QStringList({"A", "B", "C"}));
    EXPECT_EQ(storedPool(pool.id()).currentPosition(), 3);
    EXPECT_EQ(next(pool.id()), "A");
    EXPECT_EQ(prompts().state().pool(pool.id())->currentPosition(), 4);
    EXPECT_EQ(storedPool(pool.id()).currentPosition(), 4);

    const QList<JournalPrompt> stored = storedPrompts(pool.id());
    // A went out twice and B and C once each, and C's last use carries the clock's time.
    EXPECT_EQ(stored[0].useCount(), 2);
    EXPECT_EQ(stored[1].useCount(), 1);
    EXPECT_TRUE(stored[2].used());
    EXPECT_EQ(stored[2].lastUsedAt(), kNow);
    EXPECT_EQ(stored, prompts().state().promptsByPool.value(pool.id()));
}

TEST_F(PromptPoolsTest, SequentialCursorIndexesOnlyThePromptsOffCooldown)
{
    // With a one-day cooldown, a delivered prompt drops out of the available list. The cursor then
    // indexes that shorter list modulo its size.
    const PromptPool pool = poolWith(DeliveryMode::sequential, {"A", "B", "C"}, 1);
    EXPECT_EQ(next(pool.id()), "A");  // A cools down until tomorrow; the cursor is 1
    EXPECT_EQ(next(pool.id()), "C");  // available B, C: 1 modulo 2
    EXPECT_EQ(next(pool.id()), "B");  // available B: 2 modulo 1
    // With every prompt cooling down, nothing is delivered and the cursor stays at 3.
    EXPECT_EQ(next(pool.id()), "none");
    EXPECT_EQ(storedPool(pool.id()).currentPosition(), 3);
    clock.set(kNow.addDays(1));
    EXPECT_EQ(next(pool.id()), "A");  // 3 modulo 3
}

TEST_F(PromptPoolsTest, NoRepeatCycleIsStoredAndStartsAgainWhenAllWereDelivered)
{
    const PromptPool pool = poolWith(DeliveryMode::randomNoRepeat, {"A", "B"});
    prompts();
    // The script works like this. Index 1 from the two undelivered prompts gives B, and index 0
    // from the one left gives A. The final 1 is used after the cycle restarts.
    random->indices = {1, 0, 1};
    EXPECT_EQ(next(pool.id()), "B");
    EXPECT_EQ(next(pool.id()), "A");
    // Only one prompt was left to choose from on the second draw.
    EXPECT_EQ(random->lastCount, 1);
    const QList<JournalPrompt> listed = prompts().state().promptsByPool.value(pool.id());
    EXPECT_EQ(storedCycle(pool.id()), QStringList({listed[1].id(), listed[0].id()}));
    // Once both prompts were delivered the cycle starts again. The draw sees both prompts, index 1
    // gives B, and the stored cycle then holds only B.
    EXPECT_EQ(next(pool.id()), "B");
    EXPECT_EQ(random->lastCount, 2);
    EXPECT_EQ(storedCycle(pool.id()), QStringList({listed[1].id()}));
    EXPECT_EQ(prompts().state().usedPromptIds.value(pool.id()), QStringList({listed[1].id()}));
}

TEST_F(PromptPoolsTest, EmptyAndCoolingPoolsDeliverNothingAndChangeNothing)
{
    const PromptPool empty = poolWith(DeliveryMode::random, {});
    const PromptPool cooling = poolWith(DeliveryMode::sequential, {"A"}, 2);
    EXPECT_EQ(next(cooling.id()), "A");
    // Taken after A went out, so the three draws below that deliver nothing must leave the store's
    // version unchanged.
    const quint64 version = box().version();
    EXPECT_EQ(next(empty.id()), "none");
    EXPECT_EQ(next(cooling.id()), "none");
    EXPECT_EQ(next("no-such-pool"), "none");
    EXPECT_EQ(box().version(), version);
    // The cursor stays where the first delivery left it.
    EXPECT_EQ(storedPool(cooling.id()).currentPosition(), 1);
}

TEST_F(PromptPoolsTest, PoolsAreSortedByPriorityAndTheSelectionFollowsCreateAndDelete)
{
    // Priority -1 sorts Early ahead of Late at 5, and the pool created last ends up selected.
    const PromptPool late = prompts().createPool("Late", std::nullopt, DeliveryMode::random, true, 5);
    const PromptPool early = prompts().createPool("Early", QString("first"), DeliveryMode::random, true, -1);
    prompts().addPrompt(early.id(), "A", std::nullopt, 1.0, std::nullopt);
    EXPECT_EQ(prompts().state().selectedPoolId, early.id());
    ASSERT_EQ(prompts().state().pools.size(), 2);
    EXPECT_EQ(prompts().state().pools[0].name(), "Early");

    prompts().togglePoolEnabled(late.id());
    EXPECT_FALSE(storedPool(late.id()).enabled());

    prompts().deletePool(late.id());  // not the selected one
    EXPECT_EQ(prompts().state().selectedPoolId, early.id());
    // Deleting the selected pool clears the selection and also removes its prompt list from the
    // store.
    prompts().deletePool(early.id());
    EXPECT_EQ(prompts().state().selectedPoolId, std::nullopt);
    EXPECT_TRUE(prompts().state().pools.isEmpty());
    EXPECT_FALSE(box().contains("prompts_" + early.id()));
    EXPECT_EQ(box().get("pools").toList().size(), 0);

    // A second holder reads what the first left.
    PromptNotifier reread(storage, clock);
    EXPECT_TRUE(reread.state().pools.isEmpty());
}

TEST_F(PromptPoolsTest, StoredStateReadsBackWhole)
{
    const PromptPool pool = poolWith(DeliveryMode::randomNoRepeat, {"A", "B"});
    prompts().createPool("Other", std::nullopt, DeliveryMode::weighted, false, 2);
    // Index 0 delivers A, so a no-repeat cycle exists to be stored and read back.
    random->indices = {0};
    next(pool.id());
    const JournalPrompt first = prompts().state().promptsByPool.value(pool.id())[0];
    prompts().updatePrompt(first.copyWith({.text = QString("A, edited")}));
    prompts().deletePrompt(pool.id(), prompts().state().promptsByPool.value(pool.id())[1].id());

    // A fresh notifier reading the same store must see equal pools, prompts and cycles, but the
    // selection is not persisted.
    PromptNotifier reread(storage, clock);
    EXPECT_EQ(reread.state().pools, prompts().state().pools);
    EXPECT_EQ(reread.state().promptsByPool, prompts().state().promptsByPool);
    EXPECT_EQ(reread.state().usedPromptIds, prompts().state().usedPromptIds);
    EXPECT_EQ(reread.state().promptsByPool.value(pool.id())[0].text(), "A, edited");
    EXPECT_EQ(reread.state().selectedPoolId, std::nullopt);
}

TEST_F(PromptPoolsTest, StarterPacksAddIndependentSelectedPools)
{
    // Packs are found by these keys, and the lookup is case-sensitive, as the refused "Goals"
    // below shows.
    EXPECT_EQ(PromptNotifier::starterPackNames(),
              QStringList({"goals", "gratitude", "self_reflection", "creative_writing", "mindfulness"}));
    const PromptPool first = *prompts().loadStarterPack("goals");
    // Loading the same pack twice gives two pools with distinct ids and fresh prompt ids, twenty
    // in all, and selects the latest one.
    const PromptPool second = *prompts().loadStarterPack("goals");
    EXPECT_EQ(prompts().state().selectedPoolId, second.id());
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(second.name(), "Goals & Planning");
    EXPECT_EQ(second.description(), QString("Prompts to set intentions, plan your path, and track progress."));
    EXPECT_EQ(second.deliveryMode(), DeliveryMode::randomNoRepeat);
    EXPECT_EQ(second.priority(), 0);

    QSet<QString> ids;
    for (const PromptPool& pool : {first, second}) {
        const QList<JournalPrompt> stored = storedPrompts(pool.id());
        ASSERT_EQ(stored.size(), 10);
        EXPECT_EQ(stored[9].text(), "How will you measure progress toward your most important goal?");
        EXPECT_EQ(stored[9].category(), QString("Tracking"));
        for (const JournalPrompt& prompt : stored)
            ids.insert(prompt.id());
    }
    EXPECT_EQ(ids.size(), 20);

    const quint64 version = box().version();
    // An unknown pack name returns nullopt and writes nothing.
    EXPECT_EQ(prompts().loadStarterPack("Goals"), std::nullopt);
    EXPECT_EQ(box().version(), version);
}

TEST_F(PromptPoolsTest, ExportThenImportGivesAnEqualPoolWithNewIdsAndResetUsage)
{
    const PromptPool pool = poolWith(DeliveryMode::sequential, {"A", "B"});
    // Raising the priority and delivering one prompt makes the export carry a cursor of 1 and
    // usage that the import must reset.
    prompts().updatePool(prompts().state().pool(pool.id())->copyWith({.priority = 3}, clock));
    next(pool.id());
    const QString document = prompts().exportPoolAsJson(pool.id());

    // Import keeps the pool's name, priority and cursor but gives it new ids, resets each prompt's
    // use count and used flag, and selects the imported pool.
    const PromptPool imported = prompts().importFromJson(document);
    EXPECT_EQ(prompts().state().selectedPoolId, imported.id());
    EXPECT_NE(imported.id(), pool.id());
    EXPECT_EQ(imported.name(), "Pool");
    EXPECT_EQ(imported.currentPosition(), 1);
    EXPECT_EQ(imported.priority(), 3);
    const QList<JournalPrompt> stored = storedPrompts(imported.id());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].text(), "A");
    EXPECT_EQ(stored[0].useCount(), 0);
    EXPECT_FALSE(stored[0].used());
    EXPECT_EQ(storedPool(imported.id()), imported);
}

TEST_F(PromptPoolsTest, FailedImportsChangeNothing)
{
    const PromptPool pool = poolWith(DeliveryMode::random, {"A"});
    const PromptState before = prompts().state();
    const quint64 version = box().version();
    // The four documents are broken JSON, prompts without a pool, a pool without prompts, and a
    // pool with one bare prompt. Each is refused with PoolImportError, leaving the store version,
    // the pool list and the selection as they were.
    for (const QString& text : {QString("{"), QString(R"({"prompts": []})"), QString(R"({"pool": {"name": "P"}})"),
                                QString(R"({"pool": {"name": "P"}, "prompts": [{"text": "T"}]})")}) {
        EXPECT_THROW(prompts().importFromJson(text), PoolImportError) << text.toStdString();
    }
    EXPECT_EQ(box().version(), version);
    EXPECT_EQ(prompts().state().pools, before.pools);
    EXPECT_EQ(prompts().state().selectedPoolId, pool.id());
}

TEST_F(PromptPoolsTest, HandAddedPromptsShareTheImportLimits)
{
    const PromptPool pool = poolWith(DeliveryMode::random, {});
    // One character over kMaxTextLength is refused when adding. Exactly the limit is accepted, but
    // growing it by one through an update is refused.
    EXPECT_THROW(prompts().addPrompt(pool.id(), QString(JournalPrompt::kMaxTextLength + 1, 'x'), std::nullopt, 1.0,
                                     std::nullopt),
                 Error);
    const JournalPrompt longest =
        prompts().addPrompt(pool.id(), QString(JournalPrompt::kMaxTextLength, 'x'), std::nullopt, 1.0, std::nullopt);
    EXPECT_THROW(prompts().updatePrompt(longest.copyWith({.text = longest.text() + "x"})), Error);
    // Adding to a pool id that does not exist throws.
    EXPECT_THROW(prompts().addPrompt("gone", "A", std::nullopt, 1.0, std::nullopt), Error);
    // The longest prompt goes out and comes back in.
    EXPECT_NO_THROW(prompts().importFromJson(prompts().exportPoolAsJson(pool.id())));
}

// A stored "pools" list whose second pool lacks its creation time, and a prompt list with one
// prompt that is not a map.
class DamagedPromptStoreTest : public PromptPoolsTest {
protected:
    DamagedPromptStoreTest()
    {
        // The good pool is complete and loads with its one map prompt. The bad pool lacks
        // createdAt and other fields, and its prompt list and its cycle value 17 are unreadable.
        good = ValueMap{{"id", "good"}, {"name", "Good"}, {"description", nullptr}, {"deliveryMode", "sequential"},
                        {"currentPosition", 0}, {"enabled", true}, {"noRepeatUntilCycled", true}, {"priority", 0},
                        {"createdAt", "2026-01-01T00:00:00.000"}, {"modifiedAt", "2026-01-01T00:00:00.000"}};
        bad = ValueMap{{"id", "bad"}, {"name", "Bad"}, {"deliveryMode", "random"}};
        box().put("pools", ValueList{good, bad});
        box().put("prompts_good", ValueList{ValueMap{{"id", "q1"}, {"poolId", "good"}, {"text", "Kept"},
                                                     {"createdAt", "2026-01-01T00:00:00.000"}},
                                            "not a prompt"});
        box().put("prompts_bad", ValueList{ValueMap{{"id", "q2"}}});
        box().put("used_prompt_ids", ValueMap{{"good", QStringList{"q1"}}, {"bad", 17}});
    }

    ValueMap good;
    ValueMap bad;
};

TEST_F(DamagedPromptStoreTest, UnreadRecordsAreSkippedAndWrittenBackUnchanged)
{
    ASSERT_EQ(prompts().state().pools.size(), 1);
    EXPECT_EQ(prompts().state().pools[0].id(), "good");
    ASSERT_EQ(prompts().state().promptsByPool.value("good").size(), 1);
    EXPECT_EQ(prompts().state().usedPromptIds.value("good"), QStringList({"q1"}));

    const PromptPool added = prompts().createPool("New", std::nullopt, DeliveryMode::sequential, true, 9);
    prompts().addPrompt("good", "Added", std::nullopt, 1.0, std::nullopt);
    random->indices = {};
    prompts().deletePool(added.id());

    // Later writes must put back the unread pool, the bad pool's prompt list and cycle value
    // exactly as stored. Readable prompts come first in order, followed by the unreadable item.
    const ValueList pools = box().get("pools").toList();
    ASSERT_EQ(pools.size(), 2);
    EXPECT_EQ(pools[1], Value(bad));  // the unread pool, as it was stored
    const ValueList goodPrompts = box().get("prompts_good").toList();
    ASSERT_EQ(goodPrompts.size(), 3);
    EXPECT_EQ(goodPrompts[0].toMap().value("text"), Value("Kept"));
    EXPECT_EQ(goodPrompts[1].toMap().value("text"), Value("Added"));
    EXPECT_EQ(goodPrompts[2], Value("not a prompt"));
    EXPECT_EQ(box().get("prompts_bad"), Value(ValueList{ValueMap{{"id", "q2"}}}));
    EXPECT_EQ(box().get("used_prompt_ids").toMap().value("bad"), Value(17));
}

TEST(DamagedPromptStore, StoredValuesOfTheWrongShapeAreKeptAndChangesOverThemRefused)
{
    QTemporaryDir tmp;
    StorageService storage(tmp.path());
    storage.init();
    // A map sits where a list of pools is expected. Nothing loads and loading still finishes, but
    // creating a pool or loading a pack throws rather than overwrite the stored value.
    storage.promptsBox().put("pools", ValueMap{{"id", "x"}});
    const FixedClock clock(kNow);
    PromptNotifier prompts(storage, clock);
    EXPECT_TRUE(prompts.state().pools.isEmpty());
    EXPECT_FALSE(prompts.state().isLoading);
    EXPECT_THROW(prompts.createPool("New", std::nullopt, DeliveryMode::random, true, 0), Error);
    EXPECT_THROW(prompts.loadStarterPack("goals"), Error);
    EXPECT_TRUE(prompts.state().pools.isEmpty());
    EXPECT_EQ(storage.promptsBox().get("pools"), Value(ValueMap{{"id", "x"}}));
}

} // namespace
} // namespace penwick
