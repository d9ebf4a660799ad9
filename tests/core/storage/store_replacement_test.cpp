// Replacing the stores' content all or none: a failure or the end of the process at any step
// leaves either the old content in every store or the new content in every store.

#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace penwick {
namespace {

using Step = StorageService::ReplacementStep;

// Contents for three stores, listed in the same order that contentOf reads them: settings,
// journals, entries.
const QList<StoreContents> kOld = {
    {"settings", {{"appSettings", ValueMap{{"theme", "old"}}}}},
    {"journals", {{"j-old", ValueMap{{"id", "j-old"}}}}},
    {"entries", {{"e1", ValueMap{{"id", "e1"}}}, {"e2", ValueMap{{"id", "e2"}}}}},
};
const QList<StoreContents> kNew = {
    {"settings", {{"appSettings", ValueMap{{"theme", "new"}}}, {"lastBackupAt", "2026-01-01T00:00:00.000"}}},
    {"journals", {{"j-new", ValueMap{{"id", "j-new"}}}}},
    {"entries", {{"e3", ValueMap{{"id", "e3"}}}}},
};

// Returns the store's key and value pairs in the order keys() gives, so StoreContents compare
// equal only when their order matches.
QList<std::pair<StoreKey, Value>> pairsOf(const Store& store)
{
    QList<std::pair<StoreKey, Value>> pairs;
    for (const StoreKey& key : store.keys())
        pairs.append({key, store.get(key)});
    return pairs;
}

// "old" or "new" when every store holds exactly that content; "mixed" otherwise.
QString contentOf(const StorageService& storage)
{
    const QList<std::pair<StoreKey, Value>> now[] = {pairsOf(storage.settingsBox()), pairsOf(storage.journalsBox()),
                                                     pairsOf(storage.entriesBox())};
    bool old = true;
    bool fresh = true;
    for (int i = 0; i < 3; ++i) {
        // now[i] is matched against kOld[i] and kNew[i], so the lists must keep the same store
        // order.
        old = old && now[i] == kOld[i].pairs;
        fresh = fresh && now[i] == kNew[i].pairs;
    }
    return old ? "old" : fresh ? "new" : "mixed";
}

struct StepCase {
    Step step;
    // Which named store the step is at; 2 is the third store, entries.
    int index;
    const char* expected;  // what a failure or an end of the process there leaves
};

// A failure or end while new files are still being written leaves old data. From MarkerWritten on,
// the replacement is completed, by a retry or at the next start, so new data is what remains.
const StepCase kSteps[] = {
    {Step::NewFileWritten, 0, "old"}, {Step::NewFileWritten, 2, "old"}, {Step::MarkerWritten, 0, "new"},
    {Step::StoresClosed, 0, "new"},   {Step::FileRenamed, 0, "new"},    {Step::FileRenamed, 2, "new"},
    {Step::MarkerRemoved, 0, "new"},
};

std::string describe(const StepCase& c) { return "step " + std::to_string(int(c.step)) + "/" + std::to_string(c.index); }

class StoreReplacementTest : public ::testing::Test {
protected:
    // Each test starts from kOld plus a search-index entry that replacement must leave alone. This
    // service closes when the constructor ends, so each test opens its own.
    StoreReplacementTest()
    {
        StorageService storage(tmp.path());
        storage.init();
        storage.replaceStores(kOld);
        storage.searchIndexBox().put("w:tram", QStringList{"e1"});
    }

    QString dir() const { return QDir(tmp.path()).filePath("penwick"); }
    // The "incoming" staging directory and the "incoming.ready" marker must be gone after success,
    // after a failure, and after a restart.
    bool leftovers() const { return QDir(dir()).exists("incoming") || QFile::exists(QDir(dir()).filePath("incoming.ready")); }

    QTemporaryDir tmp;
};

TEST_F(StoreReplacementTest, ReplacesEveryNamedStoreInPlaceKeepingTheHandles)
{
    StorageService storage(tmp.path());
    storage.init();
    Store* entries = &storage.entriesBox();
    const quint64 versionBefore = entries->version();
    storage.replaceStores(kNew);

    EXPECT_EQ(contentOf(storage), "new");
    EXPECT_EQ(&storage.entriesBox(), entries) << "holders keep their handle";
    EXPECT_GT(entries->version(), versionBefore) << "caches over the store see a change";
    // After a replacement no per-key change list exists, so caches must reload everything.
    EXPECT_FALSE(entries->changedKeysSince(versionBefore).has_value()) << "and start afresh";
    EXPECT_EQ(storage.searchIndexBox().get("w:tram"), Value(QStringList{"e1"})) << "stores not named stay";
    EXPECT_FALSE(leftovers());
}

TEST_F(StoreReplacementTest, WritesAfterReplacingLandInTheNewFiles)
{
    {
        StorageService storage(tmp.path());
        storage.init();
        storage.replaceStores(kNew);
        storage.entriesBox().put("e4", ValueMap{{"id", "e4"}});
    }
    StorageService again(tmp.path());
    again.init();
    EXPECT_EQ(again.entriesBox().keys(), (QList<StoreKey>{"e3", "e4"}));
    EXPECT_EQ(again.journalsBox().keys(), (QList<StoreKey>{"j-new"}));
}

TEST_F(StoreReplacementTest, AFailureOnceAtAnyStepLeavesOldOrNewData)
{
    for (const StepCase& c : kSteps) {
        {
            StorageService storage(tmp.path());
            storage.init();
            storage.replaceStores(kOld);
            bool failed = false;
            // The flag makes the probe fail only on its first hit, so the cases that expect "new"
            // succeed when the service tries once more.
            storage.setReplacementProbeForTesting([&](Step step, int index) {
                if (step == c.step && index == c.index && !failed) {
                    failed = true;
                    throw StoreError("disk trouble");
                }
            });
            if (QString(c.expected) == "old")
                EXPECT_THROW(storage.replaceStores(kNew), StoreError) << describe(c);
            else
                EXPECT_NO_THROW(storage.replaceStores(kNew)) << describe(c) << ": tried once more";
            EXPECT_TRUE(failed) << describe(c);
            EXPECT_EQ(contentOf(storage), c.expected) << describe(c);
            EXPECT_FALSE(leftovers()) << describe(c);
            // The store must still accept writes after the failure, and the next start must read
            // that write back.
            storage.settingsBox().put("still", "writable");
        }
        StorageService next(tmp.path());
        next.init();
        EXPECT_EQ(next.settingsBox().get("still"), Value("writable")) << describe(c);
    }
}

TEST_F(StoreReplacementTest, AStepThatKeepsFailingLeavesTheStoresClosedAndTheNextStartFinishes)
{
    {
        StorageService storage(tmp.path());
        storage.init();
        // Every rename fails, including on a retry, so the replacement cannot finish in this
        // process.
        storage.setReplacementProbeForTesting([](Step step, int) {
            if (step == Step::FileRenamed)
                throw StoreError("disk trouble");
        });
        try {
            storage.replaceStores(kNew);
            FAIL() << "the restore must fail";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("start it again")) << e.message().toStdString();
        }
        EXPECT_THROW(storage.entriesBox().put("e9", Value(1)), StoreError) << "no store is open on a mix";
    }
    StorageService next(tmp.path());
    next.init();
    // The next init completes the replacement from the marker that was left.
    EXPECT_EQ(contentOf(next), "new");
    EXPECT_FALSE(leftovers());
}

TEST_F(StoreReplacementTest, TheEndOfTheProcessAtAnyStepLeavesOldOrNewDataAtTheNextStart)
{
    for (const StepCase& c : kSteps) {
        {
            StorageService storage(tmp.path());
            storage.init();
            storage.replaceStores(kOld);
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StorageService storage(tmp.path());
            storage.init();
            storage.setReplacementProbeForTesting([&](Step step, int index) {
                // Ending the child with exit code 0 at the chosen step stands for the process
                // ending there with no cleanup; 2 means replaceStores threw and 3 means the step
                // was never reached.
                if (step == c.step && index == c.index)
                    _exit(0);
            });
            try {
                storage.replaceStores(kNew);
            } catch (...) {
                _exit(2);
            }
            _exit(3);  // the probe never ran
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << describe(c);

        StorageService next(tmp.path());
        next.init();
        // The next start sees only old or new data, as the case expects, with no staging files
        // left over.
        EXPECT_EQ(contentOf(next), c.expected) << describe(c);
        EXPECT_FALSE(leftovers()) << describe(c);
    }
}

} // namespace
} // namespace penwick
