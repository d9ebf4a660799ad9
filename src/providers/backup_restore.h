#pragma once
// BackupRestore: puts the user's data back as a backup file holds it: every store replaced at
// once, the search index rebuilt and every state holder reloaded, so the window shows the
// restored journals at once.

#include <QString>

namespace penwick {

class AppScope;
class BackupService;

// Contract: restore() reads, decompresses and decodes the whole file, and decodes every record
// as its kind, before anything changes; a file that is not a valid backup is refused with a
// BackupError saying why, changing nothing. Then it writes a safety backup of the current data
// into the backup folder in use ("penwick_before_restore_" + time + ".pwb"), and refuses,
// changing nothing, when that fails. Then every store the backup holds is replaced all or none
// (StorageService::replaceStores), the search index is emptied and rebuilt, and the journal,
// entry, tag, settings, theme and search holders read their stores again; the journal
// selection stays when the journal is still there. Every failure throws penwick::Error with a
// message a person can act on. Runs on the UI thread and returns when done. scope and backups
// must outlive it.
class BackupRestore {
public:
    struct Outcome {
        QString safetyBackupPath;  // the backup of the data as it was before
        qsizetype journals = 0;    // restored
        qsizetype entries = 0;
    };

    BackupRestore(AppScope& scope, BackupService& backups);

    Outcome restore(const QString& backupPath);

    // "penwick_before_restore_" + "yyyy-MM-dd_HHmmss" + ".pwb".
    static QString safetyFileNameFor(const class LocalDateTime& time);

private:
    void reloadHolders();

    AppScope& scope_;
    BackupService& backups_;
};

} // namespace penwick
