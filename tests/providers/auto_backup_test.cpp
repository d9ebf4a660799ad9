/*
 * Tests AutoBackup and backUpNow on a ScopeFixture's scope. AutoBackup is given a
 * ManualOneShotTimer that the test fires by hand, so each check runs on demand and the delay it
 * asked for can be read. The first check is due 5 s after start and later ones every 15 minutes. A
 * backup is written only when auto-backup is on, the location exists and a backup is due.
 * backUpNow reports either the saved file's path or why it failed.
 */
#include "providers/auto_backup.h"

#include "providers/backup_now.h"
#include "providers/settings_provider.h"
#include "services/backup_service.h"
#include "scope_fixture.h"

#include <QDir>
#include <QTest>

namespace penwick {
namespace {

class AutoBackupTest : public ScopeFixture {
protected:
    AutoBackupTest()
    {
        // The raw pointer is taken before the timer is moved into AutoBackup, which then owns it.
        // It stays valid while autoBackup lives.
        auto manual = std::make_unique<ManualOneShotTimer>();
        timer = manual.get();
        autoBackup = std::make_unique<AutoBackup>(scope.settings(), scope.backups(), std::move(manual));
    }

    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files); }
    QString defaultFolder() const { return QDir(storage.directory()).filePath("backups"); }
    void fireAndSettle()
    {
        timer->fire();
        // Writing finishes asynchronously, so the test waits up to 15 s for isWriting to turn
        // false.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !autoBackup->isWriting(); }, 15000));
    }

    ManualOneShotTimer* timer = nullptr;
    std::unique_ptr<AutoBackup> autoBackup;
};

TEST_F(AutoBackupTest, FirstCheckAfterFiveSecondsWritesIntoTheDefaultFolderThenEveryFifteenMinutes)
{
    scope.settings().setAutoBackup(true);
    autoBackup->start();
    EXPECT_EQ(timer->delay(), std::chrono::milliseconds(5000));
    EXPECT_TRUE(filesIn(defaultFolder()).isEmpty());

    fireAndSettle();
    // With no location set, the file goes into the default backups folder under a name carrying
    // the clock's date and time.
    EXPECT_EQ(filesIn(defaultFolder()), QStringList{"penwick_autobackup_2026-12-15_093000.pwb"});
    EXPECT_EQ(scope.settings().state().lastBackupAt(), clock.now()) << "\"Last backup\" shows it";
    EXPECT_FALSE(scope.settings().state().backupLocation().has_value()) << "the stored location stays unset";
    // 900000 ms is the fifteen-minute interval between later checks.
    EXPECT_EQ(timer->delay(), std::chrono::milliseconds(900000));

    // A day later with daily backups: the next tick writes another.
    clock.advanceMicroseconds(60'000'000);
    fireAndSettle();
    EXPECT_EQ(filesIn(defaultFolder()).size(), 1) << "not due a minute later";
    // 24 × 3,600,000,000 µs is one full day, so the next tick is due to write a second file.
    clock.advanceMicroseconds(24 * 3'600'000'000LL);
    fireAndSettle();
    EXPECT_EQ(filesIn(defaultFolder()).size(), 2);
}

TEST_F(AutoBackupTest, NothingIsWrittenWhenOffOrTheLocationIsMissing)
{
    // Auto-backup has not been turned on, so the first tick creates not even the folder.
    autoBackup->start();
    fireAndSettle();
    EXPECT_FALSE(QDir(defaultFolder()).exists()) << "auto-backup off";

    scope.settings().setAutoBackup(true);
    // The location does not exist, so the attempt fails. lastBackupAt stays unset, nothing is
    // written to the settings box, and the timer stays armed for the next tick.
    scope.settings().setBackupLocation(tmp.filePath("unplugged"));
    fireAndSettle();
    EXPECT_FALSE(scope.settings().state().lastBackupAt().has_value()) << "\"Last backup\" keeps its value";
    EXPECT_FALSE(storage.settingsBox().contains(BackupService::kLastBackupAtKey));
    EXPECT_TRUE(timer->isActive()) << "tried again at the next tick";
}

TEST_F(AutoBackupTest, BackupNowSaysWhereOrWhyNot)
{
    // Calls backUpNow, waits for its callback, and returns a default result if none arrives within
    // 15 s.
    const auto backUp = [&] {
        std::optional<BackupNowResult> result;
        backUpNow(scope, [&](const BackupNowResult& r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 15000));
        return result.value_or(BackupNowResult{});
    };
    const BackupNowResult saved = backUp();
    EXPECT_TRUE(saved.saved);
    // The success message gives the full path of the file written in the default folder.
    EXPECT_EQ(saved.message, "Backup saved to " + QDir(defaultFolder()).filePath("penwick_autobackup_2026-12-15_093000.pwb"));
    EXPECT_EQ(scope.settings().state().lastBackupAt(), clock.now());

    scope.settings().setBackupLocation(tmp.filePath("unplugged"));
    const BackupNowResult failed = backUp();
    EXPECT_FALSE(failed.saved);
    // A failure message starts with "Backup failed: " and names the missing location.
    EXPECT_TRUE(failed.message.startsWith("Backup failed: ")) << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains("unplugged")) << failed.message.toStdString();
}

} // namespace
} // namespace penwick
