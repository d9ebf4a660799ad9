#include "services/index_rebuild.h"

#include "core/storage/store_error.h"
#include "search_fixture.h"
#include "support/run_events_until.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <optional>

namespace penwick::testing {
namespace {

// One unit of work per turn of the event loop: every step of the rebuild meets the changes the
// test makes between turns.
const RebuildPace kOneThingPerTurn{std::chrono::milliseconds(0), 1, 1};

// The index as the set of ids under each word, and the meta records, whatever the list order.
struct IndexContents {
    QMap<QString, QSet<QString>> postings;
    QMap<QString, Value> meta;
    friend bool operator==(const IndexContents&, const IndexContents&) = default;
};

IndexContents contentsOf(const Store& index)
{
    IndexContents contents;
    for (const StoreKey& key : index.keys()) {
        if (key.text().startsWith("w:")) {
            const QStringList ids = index.get(key).toTextList();
            contents.postings.insert(key.text(), QSet<QString>(ids.begin(), ids.end()));
        } else {
            contents.meta.insert(key.text(), index.get(key));
        }
    }
    return contents;
}

class IndexRebuildTest : public SearchTest {
protected:
    IndexRebuildTest()
    {
        for (int i = 0; i < 100; ++i) {
            const QString id = QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0'));
            storage.entriesBox().put(id, makeEntry(id, "Note", QStringLiteral("river stone number%1").arg(i)).toJson());
            live.append(id);
        }
    }

    std::unique_ptr<IndexRebuild> startRebuild()
    {
        auto rebuild = std::make_unique<IndexRebuild>(
            storage, *service, [this](std::exception_ptr failure) { outcome = failure; }, kOneThingPerTurn);
        rebuild->start();
        return rebuild;
    }

    QStringList live;                                  // the ids of the stored entries
    std::optional<std::exception_ptr> outcome;         // set when the rebuild calls back
};

TEST_F(IndexRebuildTest, SavesAndDeletionsMadeWhileItRunsEndUpInTheIndex)
{
    // Between any two turns: a save that adds a word, a deletion through the save path, a new
    // entry, or early on a record deleted with its journal (its postings left behind); as many
    // entries come as go. Copying the 100 entries alone takes a hundred turns.
    int turn = 0;
    QTimer changes;
    QObject::connect(&changes, &QTimer::timeout, [&] {
        const QString id = live[(turn * 7) % live.size()];
        switch (turn % 6) {
        case 0:
        case 3:
            save(makeEntry(id, "Note", QStringLiteral("river stone zebra%1").arg(turn)));
            break;
        case 1:
            storage.entriesBox().deleteKey(id);
            service->removeFromIndex(id);
            live.removeOne(id);
            break;
        case 2:
        case 4: {
            const QString fresh = QStringLiteral("n%1").arg(turn);
            save(makeEntry(fresh, "Fresh", QStringLiteral("harbour")));
            live.append(fresh);
            break;
        }
        case 5:
            // Only while the entries are still being copied: one deleted with its journal later
            // leaves its postings, as the save path does, until the next rebuild.
            storage.entriesBox().deleteKey(id);
            if (turn >= 40)
                service->removeFromIndex(id);
            live.removeOne(id);
            break;
        }
        ++turn;
    });
    const std::unique_ptr<IndexRebuild> rebuild = startRebuild();
    changes.start(0);
    ASSERT_TRUE(runEventsUntil([&] { return outcome.has_value(); }));
    changes.stop();
    ASSERT_FALSE(*outcome);
    ASSERT_GT(turn, 100);

    const IndexContents rebuilt = contentsOf(index());
    service->buildIndex();
    const IndexContents expected = contentsOf(index());
    EXPECT_EQ(rebuilt.postings.keys(), expected.postings.keys());
    EXPECT_TRUE(rebuilt == expected) << "after " << turn << " changes";
}

TEST_F(IndexRebuildTest, AnIndexClearedFromElsewhereWhileItIsWrittenFailsTheRebuild)
{
    const std::unique_ptr<IndexRebuild> rebuild = startRebuild();
    // The first slice has been written once the store holds a posting list.
    ASSERT_TRUE(runEventsUntil([&] { return index().length() > 0 || outcome; }));
    ASSERT_FALSE(outcome.has_value());
    service->clearIndex();
    ASSERT_TRUE(runEventsUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(*outcome);
    EXPECT_THROW(std::rethrow_exception(*outcome), StoreError);
}

TEST_F(IndexRebuildTest, ACancelledRebuildNeverCallsBackNorWritesAgain)
{
    std::unique_ptr<IndexRebuild> rebuild = startRebuild();
    QCoreApplication::processEvents();
    rebuild->cancel();
    service->clearIndex();
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    rebuild.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(index().length(), 0);
}

} // namespace
} // namespace penwick::testing
