#pragma once
// BackupService: writes the user's whole data set into one gzip-compressed JSON file, says when
// an automatic backup is due, and where backups go.

#include "core/time/clock.h"
#include "models/app_settings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace penwick {

class StorageService;

// Contract: createBackup copies the stores' values on the calling (UI) thread, then builds,
// compresses and writes the file on a worker thread, so that the window never waits for a
// backup of tens of megabytes; the file is written beside its name and renamed into place, so
// a crash never leaves part of a backup under a backup's name, and it is readable by the user
// only. "lastBackupAt" in the "settings" store is set once the file is complete. done is called
// on the UI thread, never from inside createBackup; when the service is destroyed first it is
// not called at all. storage and clock must outlive the service.
class BackupService final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLastBackupAtKey = "lastBackupAt";
    static constexpr const char* kFileExtension = ".pwb";

    BackupService(StorageService& storage, const Clock& clock);

    // "penwick_autobackup_" + "yyyy-MM-dd_HHmmss" of time + ".pwb".
    static QString fileNameFor(const LocalDateTime& time);

    // The "backups" folder inside the data folder: where backups go while no location is set.
    QString defaultFolder() const;
    // backupLocation of settings when set and not empty, else defaultFolder().
    QString folderFor(const AppSettings& settings) const;

    // Where a backup written now goes: folderFor(settings) joined with fileNameFor(now). Creates
    // the default folder when it is the one in use and missing (a chosen location that is
    // missing, such as an unplugged drive, is not made); throws penwick::Error when it cannot.
    QString newBackupPath(const AppSettings& settings) const;

    // Whether the automatic backup is due: auto-backup on, and no previous backup, an unreadable
    // time of it, or at least the period (1, 7 or 30 days by autoBackupFrequencyHours 24, 168,
    // 720; 7 for any other value) of whole days since it. Throws penwick::Error when the stored
    // "lastBackupAt" is not text.
    bool isAutoBackupDue(const AppSettings& settings) const;

    // The outcome of a backup: the path written, or why nothing was.
    struct Outcome {
        std::optional<QString> path;
        QString failure;
    };
    using Done = std::function<void(const Outcome&)>;
    // Writes a backup of the stores as they are now to path (created or replaced).
    void createBackup(const QString& path, Done done);
    // The same, finished before it returns; returns path. Throws penwick::Error saying why
    // nothing was written; "lastBackupAt" is then unchanged.
    QString createBackupNow(const QString& path);

private:
    void recordCompletion();

    StorageService& storage_;
    const Clock& clock_;
};

} // namespace penwick
