// The decoded-record cache over a real store: it answers what decoding the store would, decodes
// a record only after it was written, and follows changes whoever made them.

#include "core/storage/store.h"
#include "core/storage/store_error.h"
#include "services/decoded_record_cache.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

struct Note {
    QString title;
    friend bool operator==(const Note&, const Note&) = default;
};

int decodes = 0;

Note decodeNote(const StoreKey&, const ValueMap& map)
{
    ++decodes;
    return Note{map.value("title").toText()};
}

Value note(const QString& title) { return Value(ValueMap{{"title", title}}); }

QStringList titles(const QList<Note>& notes)
{
    QStringList out;
    for (const Note& n : notes)
        out << n.title;
    return out;
}

// Hears what the cache gains and loses, as "+key title", "-key title" and "clear".
class Recorder final : public RecordCacheObserver<Note> {
public:
    void cleared() override { heard << QStringLiteral("clear"); }
    void added(const StoreKey& key, const Note& n) override { heard << "+" + key.text() + " " + n.title; }
    void removed(const StoreKey& key, const Note& n) override { heard << "-" + key.text() + " " + n.title; }
    QStringList heard;
};

class DecodedRecordCacheTest : public ::testing::Test {
protected:
    DecodedRecordCacheTest() { decodes = 0; }

    QTemporaryDir tmp;
    std::shared_ptr<Store> store = Store::open(QStringLiteral("notes"), tmp.path());
    DecodedRecordCache<Note> cache{decodeNote};
};

TEST_F(DecodedRecordCacheTest, RecordAtDecodesOnlyTheRecordAskedForAndAgainOnlyAfterItWasWritten)
{
    store->putAll({{"a", note("A")}, {"b", note("B")}, {"c", Value()}});

    EXPECT_EQ(cache.recordAt(*store, "a"), Note{"A"});
    EXPECT_EQ(cache.recordAt(*store, "a"), Note{"A"});
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(cache.recordAt(*store, "c"), std::nullopt);
    EXPECT_EQ(cache.recordAt(*store, "missing"), std::nullopt);

    store->put("b", note("B2"));  // not held yet: nothing to drop
    store->put("a", note("A2"));
    EXPECT_EQ(cache.recordAt(*store, "a"), Note{"A2"});
    EXPECT_EQ(cache.recordAt(*store, "b"), Note{"B2"});
    EXPECT_EQ(decodes, 3);
    store->deleteKey("a");
    EXPECT_EQ(cache.recordAt(*store, "a"), std::nullopt);

    // Asking for all of them afterwards decodes only those not held.
    store->put("d", note("D"));
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"B2", "D"}));
    EXPECT_EQ(decodes, 4);
}

TEST_F(DecodedRecordCacheTest, AllFollowsEveryChangeAndTellsTheObserver)
{
    Recorder recorder;
    cache.setObserver(&recorder);
    store->putAll({{"b", note("B")}, {"a", note("A")}, {"n", Value()}});
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"A", "B"}));  // key order, null skipped
    const quint64 generation = cache.generation();

    // A write of an equal record changes nothing a caller could see.
    store->put("a", note("A"));
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"A", "B"}));
    EXPECT_EQ(cache.generation(), generation);
    EXPECT_EQ(cache.recordAt(*store, "zzz"), std::nullopt);  // held every record: no read

    recorder.heard.clear();
    decodes = 0;
    store->put("b", note("B2"));
    store->deleteKey("a");
    store->put("c", note("C"));
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"B2", "C"}));
    EXPECT_EQ(decodes, 2);
    EXPECT_NE(cache.generation(), generation);
    EXPECT_EQ(recorder.heard, (QStringList{"+c C", "-a A", "-b B", "+b B2"}));

    // After a clear the store cannot say what changed: the cache starts afresh.
    recorder.heard.clear();
    store->clear();
    store->put("e", note("E"));
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"E"}));
    EXPECT_EQ(recorder.heard, (QStringList{"clear", "+e E"}));
}

TEST_F(DecodedRecordCacheTest, ARecordThatIsNotAMapFailsWithItsKeyAndLeavesTheOthersReadable)
{
    store->putAll({{"a", note("A")}, {"bad", Value(7)}, {"c", note("C")}});
    try {
        cache.all(*store);
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("\"bad\"")) << e.message().toStdString();
    }
    EXPECT_EQ(cache.recordAt(*store, "c"), Note{"C"});
    EXPECT_THROW(cache.recordAt(*store, "bad"), StoreError);

    store->put("bad", note("Mended"));
    EXPECT_EQ(titles(cache.all(*store)), (QStringList{"A", "Mended", "C"}));
}

} // namespace
} // namespace penwick
