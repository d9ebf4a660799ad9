/*
 * Restores a backup file in stages. The file is read, gunzipped and decoded on the global thread
 * pool into a shared Decoded, and the result is posted back to the UI thread. There a safety
 * backup of the current data is written. Only after that succeeds are all stores replaced, the
 * safety backup's lastBackupAt put back, and the holders reloaded. running_ is set when a restore
 * starts and is cleared by finish(), which the failure and success paths of decoded() all reach.
 * QPointer checks at each hop drop the work without calling done once the object is gone.
 */
#include "providers/backup_restore.h"

#include "core/compression/gzip.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"
#include "core/theme/theme_notifier.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/prompt_provider.h"
#include "providers/search_provider.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "services/backup_document.h"
#include "services/backup_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <new>

namespace penwick {

namespace {

// Open and read failures both become a BackupError naming the path with Qt's reason; a partly read
// file is never returned as data.
QByteArray readBackupFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("Could not open \"%1\": %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BackupError(QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    return bytes;
}

// Runs on a worker thread: touches no store.
QList<StoreContents> decodeBackupFile(const QString& path)
{
    QByteArray json;
    try {
        // Only gzip failures are rewrapped, with the bare file name, to say the file is not a
        // backup; errors from reading or decoding pass through unchanged.
        json = gzip::decompress(readBackupFile(path));
    } catch (const gzip::GzipError& e) {
        throw BackupError(QStringLiteral("\"%1\" is not a Penwick backup. %2").arg(QFileInfo(path).fileName(), e.message()));
    }
    return storeContentsOf(BackupContents::fromJson(json));
}

// Returns the pair count of the first store with that name, or 0 when the backup holds no such
// store.
qsizetype countOf(const QList<StoreContents>& stores, const QString& name)
{
    for (const StoreContents& store : stores)
        if (store.storeName == name)
            return store.pairs.size();
    return 0;
}

} // namespace

// Holds either the decoded stores or a failure; an empty failure means decoding worked. It lives
// in a shared_ptr so it survives the hop from the worker to the UI thread.
struct BackupRestore::Decoded {
    QList<StoreContents> stores;
    QString failure;
};

BackupRestore::BackupRestore(AppScope& scope, BackupService& backups) : scope_(scope), backups_(backups) {}

// A name beginning "penwick_autobackup_" keeps its time stamp and extension and takes the
// "penwick_before_restore_" prefix instead.
QString BackupRestore::safetyFileNameFor(const LocalDateTime& time)
{
    return BackupService::fileNameFor(time).replace(QStringLiteral("penwick_autobackup_"),
                                                    QStringLiteral("penwick_before_restore_"));
}

void BackupRestore::restore(const QString& backupPath, Done done)
{
    if (running_) {
        // The refusal is queued too, so done never runs inside restore(); running_ is left as the
        // running restore set it.
        QMetaObject::invokeMethod(
            this, [done] { done({std::nullopt, QStringLiteral("A restore is running already.")}); }, Qt::QueuedConnection);
        return;
    }
    running_ = true;
    QPointer<BackupRestore> self(this);
    // The worker uses only backupPath and its own Decoded, touching no store; self goes along so
    // the UI-thread step can tell whether this object still exists.
    QThreadPool::globalInstance()->start([self, backupPath, done] {
        auto decoded = std::make_shared<Decoded>();
        try {
            decoded->stores = decodeBackupFile(backupPath);
        } catch (const Error& e) {
            decoded->failure = e.message();
        } catch (const std::bad_alloc&) {
            decoded->failure = QStringLiteral("There is not enough memory to read \"%1\".").arg(backupPath);
        }
        // Posted to the application object, so the next step runs on the UI thread even if this
        // object has been destroyed by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, decoded, done] {
                if (self)
                    self->decoded(decoded, done);
            },
            Qt::QueuedConnection);
    });
}

void BackupRestore::decoded(const std::shared_ptr<Decoded>& decoded, const Done& done)
{
    if (!decoded->failure.isEmpty()) {
        finish(done, {std::nullopt, decoded->failure});
        return;
    }
    QString safetyPath;
    try {
        // The new backup path is used for its folder only: the safety file goes where a normal
        // backup would go, under its own name.
        const QString path = backups_.newBackupPath(scope_.settings().state());
        safetyPath = QDir(QFileInfo(path).absolutePath()).filePath(safetyFileNameFor(scope_.clock().now()));
    } catch (const Error& e) {
        finish(done, {std::nullopt, QStringLiteral("Nothing was restored: a backup of the current data could not be "
                                                   "written first. %1").arg(e.message())});
        return;
    }
    QPointer<BackupRestore> self(this);
    backups_.createBackup(safetyPath, [self, decoded, done](const BackupService::Outcome& safety) {
        if (!self)
            return;
        // Without a safety copy the stores are left untouched.
        if (!safety.path) {
            self->finish(done, {std::nullopt, QStringLiteral("Nothing was restored: a backup of the current data could "
                                                             "not be written first. %1").arg(safety.failure)});
            return;
        }
        StorageService& storage = self->scope_.storageService();
        // The safety backup is the last backup now, whatever the restored settings say.
        const Value lastBackupAt = storage.settingsBox().get(BackupService::kLastBackupAtKey);
        try {
            // A failure here ends the restore before any holder is reloaded.
            storage.replaceStores(decoded->stores);
        } catch (const Error& e) {
            self->finish(done, {std::nullopt, e.message()});
            return;
        }
        try {
            // The stores are already replaced by now, so a failure here is only logged and the
            // restore still reports success.
            storage.settingsBox().put(BackupService::kLastBackupAtKey, lastBackupAt);
        } catch (const Error& e) {
            qCWarning(lcPenwick, "Could not keep the time of the safety backup: %s", qUtf8Printable(e.message()));
        }
        // The holders are reloaded only after the stores have changed, so they read the restored
        // data.
        self->reloadHolders();
        Outcome outcome;
        outcome.safetyBackupPath = *safety.path;
        // The counts come from the decoded backup, not from the reloaded holders.
        outcome.journals = countOf(decoded->stores, QStringLiteral("journals"));
        outcome.entries = countOf(decoded->stores, QStringLiteral("entries"));
        self->finish(done, {outcome, QString()});
    });
}

void BackupRestore::finish(const Done& done, const Result& result)
{
    // Cleared before done runs, so done may start another restore.
    running_ = false;
    done(result);
}

void BackupRestore::reloadHolders()
{
    scope_.settings().reloadFromStorage();
    scope_.theme().reloadFromStorage();
    scope_.tags().loadTags();
    JournalListNotifier& journals = scope_.journals();
    journals.loadJournals();
    // A journal was selected before the restore, so its entries must either be reloaded or
    // dropped.
    if (const std::optional<QString> selected = journals.state().selectedJournalId()) {
        bool stillThere = false;
        // stillThere becomes true when any restored journal has the selected id.
        for (const Journal& journal : journals.state().journals())
            stillThere = stillThere || journal.id() == *selected;
        if (stillThere) {
            scope_.entries().loadEntries(*selected);
        } else {
            // The selected journal is missing from the restored data, so the selection is cleared
            // and its entries are dropped instead of loaded.
            journals.clearSelection();
            scope_.entries().dropJournal(*selected);
        }
    }
    scope_.prompts().loadAll();
    // The search holder reloads last, after every store it reads has been replaced.
    scope_.search().reloadFromStorage();
}

} // namespace penwick
