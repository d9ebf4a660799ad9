#pragma once
// BackupRestore: puts the user's data back as a backup file holds it: every store replaced at
// once, the search index rebuilt and every state holder reloaded, so the window shows the
// restored journals at once.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace penwick {

class AppScope;
class BackupService;
class LocalDateTime;

// Contract: restore() reads, decompresses and decodes the whole file on a worker thread, every
// record as its kind, before anything changes; a file that is not a valid backup is refused with
// the reason, changing nothing. Then a safety backup of the current data is written into the
// backup folder in use ("penwick_before_restore_" + time + ".pwb"); when that fails, nothing is
// restored. Then every store the backup holds is replaced, all or none
// (StorageService::replaceStores), "lastBackupAt" is set to the safety backup's time, the search
// index is emptied and rebuilt, and the journal, entry, tag, settings, theme and search holders
// read their stores again; the journal selection stays when the journal is still there. done is
// called once, on the UI thread and never from inside restore(); not at all when the object is
// destroyed first. One restore runs at a time. scope and backups must outlive the object.
class BackupRestore final : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        QString safetyBackupPath;  // the backup of the data as it was before
        qsizetype journals = 0;    // restored
        qsizetype entries = 0;
    };
    // The outcome, or why nothing (or, rarely, not everything: see StorageService::replaceStores)
    // was restored, in words a person can act on.
    struct Result {
        std::optional<Outcome> outcome;
        QString failure;
    };
    using Done = std::function<void(const Result&)>;

    BackupRestore(AppScope& scope, BackupService& backups);

    void restore(const QString& backupPath, Done done);
    bool isRunning() const { return running_; }

    // "penwick_before_restore_" + "yyyy-MM-dd_HHmmss" + ".pwb".
    static QString safetyFileNameFor(const LocalDateTime& time);

private:
    struct Decoded;
    void decoded(const std::shared_ptr<Decoded>& decoded, const Done& done);
    void finish(const Done& done, const Result& result);
    void reloadHolders();

    AppScope& scope_;
    BackupService& backups_;
    bool running_ = false;
};

} // namespace penwick
