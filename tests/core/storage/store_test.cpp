#include "core/storage/store.h"
#include "core/storage/store_error.h"
#include "core/storage/value_format.h"
#include "support/file_size_limit.h"
#include "temp_store_dir.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <random>
#include <set>
#include <sys/resource.h>

namespace penwick {
namespace {

using testing::StoreDirTest;

class StoreTest : public StoreDirTest {
protected:
    std::shared_ptr<Store> open(const QString& name = QStringLiteral("notes")) { return Store::open(name, dir()); }
    qint64 fileSize(const QString& name = QStringLiteral("notes")) { return QFileInfo(dataPath(name)).size(); }

    // Fills a store with `keys` keys, then overwrites the first ones until `superseded` frames
    // are superseded, one write per frame.
    static void fill(Store& store, int keys, int superseded)
    {
        QList<std::pair<StoreKey, Value>> pairs;
        for (int i = 0; i < keys; ++i)
            pairs.append({StoreKey(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'))), Value(i)});
        store.putAll(pairs);
        for (int i = 0; i < superseded; ++i)
            store.put(pairs[i % keys].first, Value(-i));
    }
};

TEST_F(StoreTest, ValuesSurviveReopenAndKeysListInCodeUnitOrder)
{
    const QStringList keys = {QString::fromUtf16(u"\uffff"), QString::fromUtf16(u"😀"), "é", "a", "B", ""};
    {
        auto store = open();
        for (int i = 0; i < keys.size(); ++i)
            store->put(keys[i], Value(i));
        EXPECT_EQ(store->get("a"), Value(3));  // visible at once
    }
    auto store = open();
    QStringList listed;
    for (const StoreKey& k : store->keys())
        listed << k.text();
    // U+1F600 is stored as the surrogates D83D DE00, which sort below U+FFFF by code unit.
    EXPECT_EQ(listed, (QStringList{"", "B", "a", "é", QString::fromUtf16(u"😀"), QString::fromUtf16(u"\uffff")}));
    EXPECT_EQ(store->length(), 6);
    EXPECT_EQ(store->get("é"), Value(2));
    EXPECT_TRUE(store->get("missing").isNull());
    EXPECT_FALSE(store->contains("missing"));
}

TEST_F(StoreTest, KeyOrderStaysRightThroughPutsDeletesAndListings)
{
    // Random changes, listing now and then, against an ordered model of the same keys.
    auto store = open();
    std::set<StoreKey> model;
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const StoreKey key(QStringLiteral("k%1").arg(random() % 200));
        if (random() % 3 == 0) {
            store->deleteKey(key);
            model.erase(key);
        } else {
            store->put(key, step);
            model.insert(key);
        }
        if (step % 97 == 0 || step == 2999)
            ASSERT_EQ(store->keys(), QList<StoreKey>(model.begin(), model.end())) << "step " << step;
    }
    store.reset();
    EXPECT_EQ(open()->keys(), QList<StoreKey>(model.begin(), model.end()));
}

TEST_F(StoreTest, OpeningTwiceInOneProcessYieldsTheSameStore)
{
    auto a = open("Notes");
    auto b = open("notes");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->dataPath(), dataPath("notes"));
}

TEST_F(StoreTest, EachChangeIsOneAppend)
{
    auto store = open();
    store->putAll({{"a", "xy"}, {"b", 1}, {"a", "z"}});
    EXPECT_EQ(store->get("a"), Value("z"));
    EXPECT_EQ(store->supersededFrames(), 1);
    const qint64 afterPut = fileSize();
    EXPECT_EQ(afterPut, store->writePosition());

    store->deleteAll({"nope", "also-nope"});  // nothing present: nothing written
    EXPECT_EQ(fileSize(), afterPut);

    store->deleteAll({"a", "missing", "a"});
    EXPECT_EQ(fileSize(), afterPut + 11);  // one deletion frame for the one present key
    EXPECT_FALSE(store->contains("a"));
    EXPECT_EQ(store->supersededFrames(), 2);

    const quint64 version = store->version();
    store->deleteAll({"missing"});
    EXPECT_EQ(store->version(), version);  // nothing changed
    store->put("b", nullptr);  // a stored null is a present key whose value is nothing
    EXPECT_GT(store->version(), version);
    EXPECT_TRUE(store->contains("b"));
    EXPECT_TRUE(store->get("b").isNull());
}

TEST_F(StoreTest, ClearEmptiesFileAndMemory)
{
    auto store = open();
    store->putAll({{"a", 1}, {"b", 2}});
    EXPECT_EQ(store->clear(), 2);
    EXPECT_EQ(store->length(), 0);
    EXPECT_EQ(fileSize(), 0);
    store->put("c", 3);
    store.reset();
    EXPECT_EQ(open()->keys(), QList<StoreKey>{StoreKey("c")});
}

TEST_F(StoreTest, CompactionStartsOnlyPastBothThresholds)
{
    struct Case { int keys; int superseded; bool compacts; };
    const Case cases[] = {
        {62, 60, false},  // 60 is not more than 60
        {62, 61, true},   // 61 > 60 and 61/62 > 0.15
        {500, 61, false}, // ratio 0.122
        {400, 61, true},  // ratio 0.1525
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("s%1_%2").arg(c.keys).arg(c.superseded);
        auto store = open(name);
        fill(*store, c.keys, c.superseded);
        EXPECT_EQ(store->supersededFrames(), c.compacts ? 0 : c.superseded) << name.toStdString();
        if (c.compacts) {
            // Exactly one frame per key remains, and every value reads back after reopening.
            store.reset();
            const QByteArray bytes = readFile(dataPath(name));
            int frames = 0;
            for (qsizetype at = 0; at < bytes.size(); ++frames)
                at += frameformat::readUint32(bytes.constData() + at);
            EXPECT_EQ(frames, c.keys);
            store = open(name);
            EXPECT_EQ(store->supersededFrames(), 0);
            const int last = c.superseded - 1;
            EXPECT_EQ(store->get(QStringLiteral("k%1").arg(last % c.keys, 3, 10, QLatin1Char('0'))), Value(-last));
            EXPECT_EQ(store->get(QStringLiteral("k%1").arg(c.keys - 1, 3, 10, QLatin1Char('0'))), Value(c.keys - 1));
        }
    }
}

TEST_F(StoreTest, FewFramesHoldingManyDeadBytesAlsoStartACompaction)
{
    // 200 small keys and one long list: rewriting the list a few times leaves too few
    // superseded frames for the frame rule, but its dead bytes pass twice the live ones.
    auto store = open();
    fill(*store, 200, 0);
    const QStringList longList(40000, QStringLiteral("an-identifier"));
    store->put("list", longList);
    const qint64 live = store->liveFrameBytes();
    EXPECT_EQ(live, fileSize());

    store->put("list", longList);  // 1x live dead: not yet
    EXPECT_EQ(store->supersededFrames(), 1);
    store->put("list", longList);  // 2x: not more than twice
    EXPECT_EQ(store->supersededFrames(), 2);
    EXPECT_GT(fileSize(), 2 * live);
    store->put("list", longList);  // past 2x: compacted
    EXPECT_EQ(store->supersededFrames(), 0);
    EXPECT_EQ(fileSize(), live);
    EXPECT_EQ(store->liveFrameBytes(), live);

    // Small stores are left to the frame rule: a few hundred dead bytes never compact.
    auto small = open(QStringLiteral("small"));
    small->put("a", QString(100, QLatin1Char('x')));
    for (int i = 0; i < 10; ++i)
        small->put("a", QString(100, QLatin1Char('y')));
    EXPECT_EQ(small->supersededFrames(), 10);

    // The live byte count is rebuilt on opening.
    store.reset();
    EXPECT_EQ(open()->liveFrameBytes(), live);
}

TEST_F(StoreTest, ChangedKeysSinceNamesWhatChangedWhileItRemembers)
{
    auto store = open();
    store->putAll({{"a", 1}, {"b", 2}});
    const quint64 start = store->version();
    EXPECT_EQ(store->changedKeysSince(start), QList<StoreKey>{});

    store->put("b", 3);
    store->deleteAll({"a", "absent"});
    store->deleteKey("absent");  // changes nothing, remembers nothing
    EXPECT_EQ(store->changedKeysSince(start), (QList<StoreKey>{"a", "b"}));
    {
        FileSizeLimit limit(rlim_t(store->writePosition()));
        EXPECT_THROW(store->put("c", 4), StoreError);
    }
    EXPECT_EQ(store->changedKeysSince(start), (QList<StoreKey>{"a", "b"}));

    EXPECT_FALSE(store->changedKeysSince(store->version() + 1));  // a version it never had
    store->clear();
    EXPECT_FALSE(store->changedKeysSince(start));
    EXPECT_EQ(store->changedKeysSince(store->version()), QList<StoreKey>{});

    // Only the last few thousand changed keys are kept.
    const quint64 beforeMany = store->version();
    for (int i = 0; i < 5000; ++i)
        store->put(StoreKey(qint64(i)), i);
    EXPECT_FALSE(store->changedKeysSince(beforeMany));
    EXPECT_EQ(store->changedKeysSince(store->version() - 2), (QList<StoreKey>{StoreKey(qint64(4999)), StoreKey(qint64(4998))}));
}

TEST_F(StoreTest, WritesAfterCompactionLandAtTheNewEnd)
{
    auto store = open();
    fill(*store, 62, 61);
    ASSERT_EQ(store->supersededFrames(), 0);
    store->put("after", "compaction");
    store->deleteKey("k001");
    store.reset();
    store = open();
    EXPECT_EQ(store->get("after"), Value("compaction"));
    EXPECT_FALSE(store->contains("k001"));
    EXPECT_EQ(store->length(), 62);
    EXPECT_FALSE(QFile::exists(compactionPath("notes")));
}

TEST_F(StoreTest, ACompactionThatRunsOutOfMemoryNeverFailsThePutThatStartedIt)
{
    auto store = open();
    fill(*store, 62, 60);
    ASSERT_EQ(store->supersededFrames(), 60);
    const qint64 before = fileSize();

    store->failCompactionAllocationsForTesting(1);
    EXPECT_NO_THROW(store->put("k000", "kept"));  // the 61st superseded frame starts a compaction
    // The change is in memory and on disk; the old file is in place, the half-made one gone.
    EXPECT_EQ(store->get("k000"), Value("kept"));
    EXPECT_EQ(store->supersededFrames(), 61);
    EXPECT_GT(fileSize(), before);
    EXPECT_FALSE(QFile::exists(compactionPath("notes")));

    // The next write tries the compaction again, and it goes through.
    store->put("k001", "also kept");
    EXPECT_EQ(store->supersededFrames(), 0);
    store.reset();
    store = open();
    EXPECT_EQ(store->get("k000"), Value("kept"));
    EXPECT_EQ(store->get("k001"), Value("also kept"));
    EXPECT_EQ(store->get("k061"), Value(61));
    EXPECT_EQ(store->length(), 62);
}

TEST_F(StoreTest, RefusedChangesLeaveEverythingAsItWas)
{
    auto store = open();
    store->put("a", 1);
    const qint64 size = fileSize();
    struct Case { const char* what; std::function<void()> change; };
    const Case cases[] = {
        {"key too long", [&] { store->put(QString(256, QLatin1Char('k')), 1); }},
        {"unwritable value", [&] { store->putAll({{"a", 2}, {"b", Value::fromBytes("x")}}); }},
        {"delete with a key too long", [&] { store->deleteAll({"a", QString(300, QLatin1Char('k'))}); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.change(), StoreError) << c.what;
        EXPECT_EQ(store->get("a"), Value(1)) << c.what;
        EXPECT_EQ(store->length(), 1) << c.what;
        EXPECT_EQ(fileSize(), size) << c.what;
    }
}

TEST_F(StoreTest, FailedAppendRestoresMemoryExactly)
{
    auto store = open();
    store->putAll({{"keep", "old"}, {"gone", 1}});
    store->put("keep", "older");  // one superseded frame
    const qint64 position = store->writePosition();
    const auto keysBefore = store->keys();

    {
        // Room for a few bytes of the change: the write stops part-way and then fails.
        FileSizeLimit limit(rlim_t(position + 10));
        try {
            store->putAll({{"keep", "new"}, {"fresh", ValueMap{{"x", 1}}}, {"keep", "newer"}});
            ADD_FAILURE() << "the write did not fail";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("notes")) << e.message().toStdString();
        }
        EXPECT_THROW(store->deleteAll({"gone", "keep"}), StoreError);
    }

    EXPECT_EQ(store->keys(), keysBefore);
    EXPECT_EQ(store->get("keep"), Value("older"));
    EXPECT_EQ(store->get("gone"), Value(1));
    EXPECT_FALSE(store->contains("fresh"));
    EXPECT_EQ(store->supersededFrames(), 1);
    EXPECT_EQ(store->writePosition(), position);
    EXPECT_EQ(fileSize(), position);  // the partial bytes were cut off

    // The store carries on as if nothing happened, on disk too.
    store->put("fresh", 2);
    store.reset();
    store = open();
    EXPECT_EQ(store->get("keep"), Value("older"));
    EXPECT_EQ(store->get("fresh"), Value(2));
    EXPECT_EQ(store->length(), 3);
}

TEST_F(StoreTest, ValuesTheCallerEncodesLandAsTheStoreWouldWriteThem)
{
    // Small changes are copied out of the write buffer; one past 1 MiB leaves its values in the
    // buffer, which the store then keeps. Both must read, reopen and fail like putAll of values.
    QStringList big;
    for (int i = 0; i < 40000; ++i)
        big.append(QStringLiteral("id-%1-%2").arg(i).arg(QString(20, QLatin1Char('x'))));
    const QList<QList<std::pair<StoreKey, Value>>> changes = {
        {{"meta", ValueMap{{"t", "é"}}}, {"w:a", QStringList{"x", "yé"}}},
        {{"w:big", big}, {"w:a", QStringList{"z"}}},
        {{"w:b", QStringList{"1"}}},
    };
    const auto encodedPutAll = [](Store& store, const QList<std::pair<StoreKey, Value>>& pairs) {
        std::vector<std::pair<StoreKey, Store::EncodedValue>> encoded;
        for (const auto& [key, value] : pairs)
            encoded.emplace_back(key, [value](ByteBuffer& out) { valueformat::encode(value, out); });
        store.putAll({}, encoded);
    };
    auto plain = open(QStringLiteral("plain"));
    auto encoded = open(QStringLiteral("encoded"));
    for (const auto& change : changes) {
        plain->putAll(change);
        encodedPutAll(*encoded, change);
    }
    const auto readAll = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    EXPECT_EQ(readAll(dataPath("encoded")), readAll(dataPath("plain")));
    EXPECT_EQ(encoded->get("w:big"), Value(big));
    EXPECT_EQ(encoded->get("w:a"), Value(QStringList{"z"}));

    {
        // A large change that fails leaves the values from before it.
        FileSizeLimit limit(rlim_t(encoded->writePosition() + 100));
        EXPECT_THROW(encodedPutAll(*encoded, {{"w:big", big.mid(1)}, {"w:b", QStringList{"2"}}}), StoreError);
    }
    EXPECT_EQ(encoded->get("w:big"), Value(big));
    EXPECT_EQ(encoded->get("w:b"), Value(QStringList{"1"}));

    encoded->compact();
    encoded.reset();
    encoded = open(QStringLiteral("encoded"));
    EXPECT_EQ(encoded->get("w:big"), Value(big));
    EXPECT_EQ(encoded->get("meta"), Value(ValueMap{{"t", "é"}}));
}

} // namespace
} // namespace penwick
