/*
 * Tests restoring a backup file through the scope's restore provider, over real stores filled by
 * fillEveryKind. A good backup must bring every store back, rebuild the search index and reload
 * the journal, settings and prompt holders. A file that is not a valid backup must leave the
 * stores untouched and make no safety backup. A restore whose safety backup cannot be written must
 * restore nothing. Each test writes a backup with createBackupNow and then changes or breaks
 * something. contentsOf snapshots the seven backed-up stores for before-and-after comparison, and
 * restore() waits for the completion callback that the provider runs later from the event loop.
 */
#include "providers/backup_restore.h"

#include "core/compression/gzip.h"
#include "core/storage/json_codec.h"
#include "providers/journal_provider.h"
#include "providers/prompt_provider.h"
#include "providers/search_provider.h"
#include "providers/settings_provider.h"
#include "services/backup_document.h"
#include "services/backup_service.h"
#include "services/search_service.h"
#include "scope_fixture.h"
#include "support/backup_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <map>

namespace penwick {
namespace {

using StorePairs = QList<std::pair<StoreKey, Value>>;

// Every store a backup holds, as key/value pairs, by store name.
std::map<QString, StorePairs> contentsOf(const StorageService& storage)
{
    // Only stores with at least one non-null value get a key here. An empty store gets no entry,
    // so the lookups later read it as an empty list through operator[].
    std::map<QString, StorePairs> all;
    // This list decides which stores are compared. Any other store, the search index included, is
    // left out of every comparison.
    for (const QString name : {"settings", "journals", "entries", "tags", "prompts", "backlinks", "attachments"}) {
        // The final branch takes every name not matched above, which in this list is only
        // "attachments".
        const Store* store = name == "settings"   ? &storage.settingsBox()
                             : name == "journals" ? &storage.journalsBox()
                             : name == "entries"  ? &storage.entriesBox()
                             : name == "tags"     ? &storage.tagsBox()
                             : name == "prompts"  ? &storage.promptsBox()
                             : name == "backlinks" ? &storage.backlinksBox()
                                                   : &storage.attachmentsBox();
        // Keys whose value reads as null are left out, so such a key compares equal to a key that
        // is absent.
        for (const StoreKey& key : store->keys())
            if (!store->get(key).isNull())
                all[name].append({key, store->get(key)});
    }
    return all;
}

// An ASSERT_TRUE inside a void helper returns only from the helper, so on failure the calling test
// goes on with the file unwritten.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class BackupRestoreTest : public ScopeFixture {
protected:
    // Every test starts from the stores filled by fillEveryKind. ids keeps the keys it made, so
    // tests can name particular records.
    BackupRestoreTest() { ids = test::fillEveryKind(storage, clock); }

    BackupRestore::Result restore(const QString& path)
    {
        std::optional<BackupRestore::Result> result;
        // restore must report through the callback only after it returns, so the result is still
        // empty right after this call.
        scope.backupRestore().restore(path, [&](const BackupRestore::Result& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "done must not run inside restore";
        // Spins the event loop for up to 15 seconds while waiting for the callback.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 15000));
        // If nothing arrived, a Result with no outcome and the failure "never finished" is
        // returned, so the caller's outcome check fails instead of the test crashing.
        return result.value_or(BackupRestore::Result{std::nullopt, "never finished"});
    }

    // Safety backups are written to a "backups" folder under the storage directory, and the tests
    // count the files there.
    QString backupsFolder() const { return QDir(storage.directory()).filePath("backups"); }
    QStringList backupFiles() const { return QDir(backupsFolder()).entryList(QDir::Files); }

    test::FilledIds ids;
};

TEST_F(BackupRestoreTest, RestoreBringsBackEveryStoreRebuildsTheIndexAndReloadsTheHolders)
{
    const std::map<QString, StorePairs> before = contentsOf(storage);
    const QString backup = tmp.filePath("journal.pwb");
    // The backup captures this state, and the restore must undo every change made after it.
    scope.backups().createBackupNow(backup);

    // Change and delete data, and load the holders with the changed data.
    clock.advanceMicroseconds(60'000'000);
    scope.journals().createJournal("After the backup", std::nullopt, std::nullopt, std::nullopt);
    storage.entriesBox().deleteKey(ids.entryA);
    storage.promptsBox().clear();
    storage.tagsBox().clear();
    storage.attachmentsBox().put("extra", ValueMap{{"id", "extra"}});
    scope.settings().setAutoBackup(true);
    // The built index, the two journals and the empty prompt pools prove the holders carry the
    // changed data, so the checks after the restore show a reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.search().state().indexBuilt(); }, 15000));
    ASSERT_EQ(scope.journals().state().journals().size(), 2);
    scope.prompts().loadAll();
    ASSERT_TRUE(scope.prompts().state().pools.isEmpty());

    const BackupRestore::Result result = restore(backup);
    ASSERT_TRUE(result.outcome.has_value()) << result.failure.toStdString();
    const BackupRestore::Outcome& outcome = *result.outcome;
    // The counts are those of the backup: one journal and two entries, not the journal created
    // after it.
    EXPECT_EQ(outcome.journals, 1);
    EXPECT_EQ(outcome.entries, 2);

    std::map<QString, StorePairs> after = contentsOf(storage);
    // The restore's own safety backup is the last backup now.
    const auto lastBackupAt = std::find_if(after["settings"].begin(), after["settings"].end(),
                                           [](const auto& pair) { return pair.first == StoreKey("lastBackupAt"); });
    ASSERT_NE(lastBackupAt, after["settings"].end());
    // The clock was moved 60 seconds before the restore, so lastBackupAt matching now() shows the
    // stamp came from the safety backup and not from the first one. The stamp is then removed so
    // settings can be compared with the snapshot.
    EXPECT_EQ(lastBackupAt->second, Value(clock.now().toIso8601()));
    after["settings"].erase(lastBackupAt);
    std::map<QString, StorePairs> expected = before;
    // Comparing store by store makes a failure name the store that differs. A store missing from
    // after compares as an empty list.
    for (const auto& [name, pairs] : expected)
        EXPECT_EQ(after[name], pairs) << name.toStdString();
    // Key order is checked as well: the pool list, one prompt list per pool (the empty pool
    // included), and the used prompt ids.
    EXPECT_EQ(storage.promptsBox().keys(),
              (QList<StoreKey>{"pools", "prompts_" + ids.pool, "prompts_" + ids.emptyPool, "used_prompt_ids"}));

    // The holders show the restored data at once, and the index holds the restored entries.
    ASSERT_EQ(scope.journals().state().journals().size(), 1);
    EXPECT_EQ(scope.journals().state().journals()[0].id(), ids.journal);
    EXPECT_FALSE(scope.settings().state().autoBackupEnabled());
    EXPECT_EQ(scope.prompts().state().pools.size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.search().state().indexBuilt(); }, 15000));
    // "tiles" finds entryA, which was deleted after the backup, so the rebuilt index holds the
    // restored entries.
    const QList<SearchResult> found = scope.searchService().search("tiles", SearchFilters());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].entryId(), ids.entryA);

    // The data as it was before the restore is kept in a safety backup.
    ASSERT_EQ(backupFiles().size(), 1);
    // The backup made by createBackupNow went to tmp, so the one file in the backups folder is the
    // safety backup.
    EXPECT_TRUE(backupFiles()[0].startsWith("penwick_before_restore_"));
    EXPECT_EQ(QDir(backupsFolder()).filePath(backupFiles()[0]), outcome.safetyBackupPath);
    QFile safety(outcome.safetyBackupPath);
    ASSERT_TRUE(safety.open(QIODevice::ReadOnly));
    // The safety backup is gzip data. The journal title created after the backup shows that it
    // holds the data as it was before the restore.
    EXPECT_TRUE(gzip::decompress(safety.readAll()).contains("After the backup"));
}

TEST_F(BackupRestoreTest, AFileThatIsNotAValidBackupChangesNothingAndSaysWhy)
{
    const QString good = tmp.filePath("good.pwb");
    scope.backups().createBackupNow(good);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    // The decompressed JSON of a good backup is the base for the last case. That case spoils one
    // record while the document stays well-formed.
    QByteArray json = gzip::decompress(goodBytes);

    ValueMap document = json::parse(json).toMap();
    ValueList entries = document.value("entries").toList();
    // entries[1] is the second record. The failure text counts from 1, hence the "Record 2"
    // expected below.
    ValueMap broken = entries[1].toMap();
    // A createdAt that is not a timestamp makes this one record undecodable.
    broken.insert(Value("createdAt"), Value("yesterday"));
    entries[1] = Value(broken);
    document.insert(Value("entries"), Value(entries));

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // Each case fails at a different stage: gzip framing (truncated, plain text), JSON parsing,
    // the missing version field, and record decoding. says is a fragment the failure text must
    // contain.
    const Case cases[] = {
        {"truncated", goodBytes.left(goodBytes.size() / 2), "cut short"},
        {"plain text", "Dear diary", "not gzip"},
        {"gzip of something else", gzip::compress("<html></html>"), "not JSON"},
        {"another JSON document", gzip::compress(R"({"name": "pool", "prompts": []})"), "no \"version\""},
        {"one undecodable record", gzip::compress(json::serialize(Value(document))), "Record 2 of \"entries\""},
    };
    const std::map<QString, StorePairs> before = contentsOf(storage);
    for (const Case& c : cases) {
        // Every case writes to the same path, so each one replaces the bytes of the case before
        // it.
        const QString path = tmp.filePath("bad.pwb");
        writeFile(path, c.bytes);
        const BackupRestore::Result result = restore(path);
        EXPECT_FALSE(result.outcome.has_value()) << c.name << ": restored";
        EXPECT_TRUE(result.failure.contains(c.says)) << c.name << ": " << result.failure.toStdString();
        // The stores must match the snapshot and no safety backup may exist, so a refused file is
        // turned down before the safety backup is written.
        EXPECT_TRUE(contentsOf(storage) == before) << c.name;
        EXPECT_TRUE(backupFiles().isEmpty()) << c.name << ": no safety backup for a refused file";
    }
    // A path that does not exist fails too, and the failure text names the file.
    EXPECT_TRUE(restore(tmp.filePath("missing.pwb")).failure.contains("missing.pwb"));
}

TEST_F(BackupRestoreTest, NoSafetyBackupNoRestore)
{
    const QString backup = tmp.filePath("journal.pwb");
    scope.backups().createBackupNow(backup);
    // Clearing the journals makes the current data differ from the backup, so a restore that went
    // ahead would show in the comparison.
    storage.journalsBox().clear();
    // With the backup location set to a folder that does not exist, the safety backup cannot be
    // written, and the restore must stop before changing any store.
    scope.settings().setBackupLocation(tmp.filePath("unplugged-drive"));
    const std::map<QString, StorePairs> before = contentsOf(storage);
    const BackupRestore::Result result = restore(backup);
    EXPECT_FALSE(result.outcome.has_value()) << "restored without a safety backup";
    EXPECT_TRUE(result.failure.startsWith("Nothing was restored")) << result.failure.toStdString();
    EXPECT_TRUE(contentsOf(storage) == before);
}

} // namespace
} // namespace penwick
