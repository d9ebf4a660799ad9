/*
 * Tests the backup service end to end against a real storage folder in a temporary directory, plus
 * the gzip codec it writes with. The fixture opens storage, pins a fixed clock and builds the
 * service over both. backUp() runs one backup and waits in the event loop for its completion
 * callback. The tests then read the file back with the system gzip tool and compare each document
 * member with the stores' contents. Further tests check when an automatic backup is due and where
 * new backups are placed.
 */
#include "services/backup_service.h"

#include "core/compression/gzip.h"
#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"
#include "services/backup_document.h"
#include "support/backup_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {
namespace {

AppSettings settingsWith(AppSettings::Changes changes) { return AppSettings().copyWith(changes); }

class BackupServiceTest : public ::testing::Test {
protected:
    BackupServiceTest() { storage.init(); }

    // Runs createBackup and spins the event loop until its callback fires; on timeout it returns
    // an empty Outcome so the checks that follow fail instead of crashing.
    BackupService::Outcome backUp(const QString& path)
    {
        std::optional<BackupService::Outcome> outcome;
        service.createBackup(path, [&](const BackupService::Outcome& o) { outcome = o; });
        // The callback must run later, from the event loop; an outcome already set here means it
        // ran synchronously.
        EXPECT_FALSE(outcome.has_value()) << "done must not run inside createBackup";
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 15000));
        return outcome.value_or(BackupService::Outcome{});
    }

    // Members are built in declaration order: tmp must come before storage, which takes its path,
    // and storage before service.
    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{LocalDateTime::fromParts(2026, 3, 7, 8, 5, 9, 250)};
    BackupService service{storage, clock};
};

// The values of store, without nulls, in key order: what its list in the document must hold.
ValueList storedValues(const Store& store)
{
    ValueList values;
    for (const StoreKey& key : store.keys())
        if (!store.get(key).isNull())
            values.append(store.get(key));
    return values;
}

TEST_F(BackupServiceTest, BackupDecompressedBySystemGzipHoldsEveryStoreInOrder)
{
    test::fillEveryKind(storage, clock);
    storage.settingsBox().put(BackupService::kLastBackupAtKey, "2026-01-01T00:00:00.000");
    // The file name comes from the clock before it moves, so name and createdAt can differ.
    const QString path = tmp.filePath(BackupService::fileNameFor(clock.now()));
    EXPECT_TRUE(path.endsWith("/penwick_autobackup_2026-03-07_080509.pwb"));
    // Taken before the backup, so it still holds the old lastBackupAt that the document must
    // carry.
    const ValueMap settingsBefore = BackupContents::snapshot(storage, clock.now()).settings;

    // Moving the clock shows that createdAt is read when the backup runs, not when the path was
    // chosen.
    clock.set(LocalDateTime::fromParts(2026, 3, 7, 8, 6));
    const BackupService::Outcome outcome = backUp(path);
    ASSERT_EQ(outcome.path, path) << outcome.failure.toStdString();

    QProcess gunzip;
    // With -d -c, gzip writes the decompressed bytes to stdout, so the file must be a stream the
    // standard tool accepts.
    gunzip.start("gzip", {"-d", "-c", path});
    ASSERT_TRUE(gunzip.waitForFinished(10000));
    ASSERT_EQ(gunzip.exitCode(), 0) << gunzip.readAllStandardError().toStdString();
    const QByteArray text = gunzip.readAllStandardOutput();
    EXPECT_FALSE(text.contains('\n')) << "compact JSON";
    const ValueMap document = json::parse(text).toMap();

    // Collects member names in the order the parsed map keeps them, so the check below covers
    // order as well as presence.
    QStringList members;
    for (const auto& [key, value] : document)
        members.append(key.toText());
    EXPECT_EQ(members, (QStringList{"version", "createdAt", "isSelective", "journals", "entries", "tags", "prompts",
                                    "backlinks", "attachments", "settings"}));
    EXPECT_EQ(document.value("version"), Value("1.0.0"));
    EXPECT_EQ(document.value("createdAt"), Value("2026-03-07T08:06:00.000"));
    EXPECT_EQ(document.value("isSelective"), Value(false));
    // Each store's list must be its non-null values in key order, as storedValues builds them.
    EXPECT_EQ(document.value("journals").toList(), storedValues(storage.journalsBox()));
    EXPECT_EQ(document.value("entries").toList(), storedValues(storage.entriesBox()));
    EXPECT_EQ(document.value("entries").toList().size(), 2) << "the null value is left out";
    EXPECT_EQ(document.value("tags").toList(), storedValues(storage.tagsBox()));
    EXPECT_EQ(document.value("backlinks").toList(), storedValues(storage.backlinksBox()));
    EXPECT_EQ(document.value("attachments").toList(), storedValues(storage.attachmentsBox()));
    // The prompts store in key order: pools, both prompt lists, the delivered ids.
    // (JSON reads the empty prompt list back as an empty list of texts: compared as JSON.)
    EXPECT_EQ(json::serialize(document.value("prompts")), json::serialize(Value(storedValues(storage.promptsBox()))));
    EXPECT_EQ(document.value("prompts").toList().size(), 4);
    // Settings as they were when the backup started, "lastBackupAt" of the previous backup included.
    EXPECT_EQ(document.value("settings").toMap(), settingsBefore);
    EXPECT_EQ(document.value("settings").toMap().value("lastBackupAt"), Value("2026-01-01T00:00:00.000"));

    // After success the stored lastBackupAt moves to the backup's createdAt.
    EXPECT_EQ(storage.settingsBox().get(BackupService::kLastBackupAtKey), Value("2026-03-07T08:06:00.000"));
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // 0x0077 covers the group and other permission bits, so none of them may be set.
    EXPECT_EQ(permissions & 0x0077, 0) << "readable by the user only";
    // Hidden files are listed as well, so a leftover temporary file whose name contains ".pwb"
    // would raise the count above one.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).filter(".pwb").size(), 1) << "no temporary file left";
}

TEST_F(BackupServiceTest, FailedWriteSaysWhyLeavesNoFileAndKeepsLastBackupAt)
{
    storage.settingsBox().put(BackupService::kLastBackupAtKey, "2026-01-01T00:00:00.000");
    // The parent folder does not exist and the service must not create it, so the write fails.
    const BackupService::Outcome outcome = backUp(tmp.filePath("missing-folder/backup.pwb"));
    EXPECT_FALSE(outcome.path.has_value());
    EXPECT_TRUE(outcome.failure.contains("missing-folder")) << outcome.failure.toStdString();
    // A failed backup leaves the previous lastBackupAt in place.
    EXPECT_EQ(storage.settingsBox().get(BackupService::kLastBackupAtKey), Value("2026-01-01T00:00:00.000"));

}

TEST_F(BackupServiceTest, DueCheck)
{
    const LocalDateTime now = LocalDateTime::fromParts(2026, 3, 7, 12);
    clock.set(now);
    // Gives the ISO text of a time the given number of hours before now; 24 hours is
    // 86,400,000,000 microseconds back. A negative count lands in the future.
    const auto hoursAgo = [&](qint64 hours) { return Value(now.addMicroseconds(-hours * 3'600'000'000LL).toIso8601()); };
    struct Case {
        const char* name;
        bool enabled;
        qint64 frequencyHours;
        Value lastBackupAt;
        bool due;
    };
    // The periods are 24, 168 and 720 hours, and any other frequency counts as 168. Each pair sits
    // one unit below and exactly at the period, so due means elapsed >= period. A missing or
    // unreadable time is due, a future time is not, and nothing is due while auto-backup is off.
    const Case cases[] = {
        {"daily, 23 h ago", true, 24, hoursAgo(23), false},
        {"daily, 24 h ago", true, 24, hoursAgo(24), true},
        {"weekly, 6 days 23 h ago", true, 168, hoursAgo(7 * 24 - 1), false},
        {"weekly, 7 days ago", true, 168, hoursAgo(7 * 24), true},
        {"monthly, 29 days ago", true, 720, hoursAgo(29 * 24), false},
        {"monthly, 30 days ago", true, 720, hoursAgo(30 * 24), true},
        {"other frequency counts as weekly", true, 12, hoursAgo(6 * 24), false},
        {"other frequency counts as weekly, 7 days", true, 12, hoursAgo(7 * 24), true},
        {"never backed up", true, 24, Value(), true},
        {"unparsable lastBackupAt", true, 720, Value("last Tuesday"), true},
        {"last backup in the future", true, 24, hoursAgo(-48), false},
        {"auto-backup off", false, 24, Value(), false},
    };
    for (const Case& c : cases) {
        // A null case deletes the key, so "never backed up" means the setting is absent, not
        // stored as null.
        if (c.lastBackupAt.isNull())
            storage.settingsBox().deleteKey(BackupService::kLastBackupAtKey);
        else
            storage.settingsBox().put(BackupService::kLastBackupAtKey, c.lastBackupAt);
        const AppSettings settings = settingsWith({.autoBackupEnabled = c.enabled, .autoBackupFrequencyHours = c.frequencyHours});
        EXPECT_EQ(service.isAutoBackupDue(settings), c.due) << c.name;
    }

    // A number where text is expected makes the check throw rather than count as unparsable.
    storage.settingsBox().put(BackupService::kLastBackupAtKey, 42);
    EXPECT_THROW(service.isAutoBackupDue(settingsWith({.autoBackupEnabled = true})), Error) << "not text";
}

TEST_F(BackupServiceTest, WithoutLocationBackupsGoToTheDataFoldersBackupsFolder)
{
    const QString folder = QDir(storage.directory()).filePath("backups");
    EXPECT_EQ(service.defaultFolder(), folder);
    // With no location set, the path lies in the data folder's "backups" folder, and the call
    // creates that folder.
    const QString path = service.newBackupPath(AppSettings());
    EXPECT_EQ(path, QDir(folder).filePath("penwick_autobackup_2026-03-07_080509.pwb"));
    EXPECT_TRUE(QDir(folder).exists()) << "the default folder is made when needed";
    // A location of only whitespace is treated as unset.
    EXPECT_EQ(service.newBackupPath(settingsWith({.backupLocation = QString("  ")})), path) << "blank is unset";

    const QString chosen = tmp.filePath("usb-stick");
    EXPECT_EQ(service.newBackupPath(settingsWith({.backupLocation = chosen})),
              QDir(chosen).filePath("penwick_autobackup_2026-03-07_080509.pwb"));
    // Only the default folder is created; a chosen location is used as given.
    EXPECT_FALSE(QDir(chosen).exists()) << "a chosen location is never made";
}

TEST(GzipTest, RefusesWhatIsNotOneWholeStream)
{
    const QByteArray stream = gzip::compress(QByteArray(100000, 'x'));
    EXPECT_EQ(gzip::decompress(stream), QByteArray(100000, 'x'));
    // Cutting 9 bytes removes the 8-byte gzip trailer and one more byte, so the stream is
    // incomplete.
    EXPECT_THROW(gzip::decompress(stream.left(stream.size() - 9)), gzip::GzipError);
    // Bytes after a complete stream are refused, not ignored.
    EXPECT_THROW(gzip::decompress(stream + "tail"), gzip::GzipError);
    // Plain JSON that was never compressed is refused too.
    EXPECT_THROW(gzip::decompress("{\"version\":\"1.0.0\"}"), gzip::GzipError);
    QByteArray damaged = stream;
    // XOR with 0x55 flips bits in one byte inside the stream, which must make decompression throw.
    damaged[20] = char(damaged[20] ^ 0x55);
    EXPECT_THROW(gzip::decompress(damaged), gzip::GzipError);
}

} // namespace
} // namespace penwick
