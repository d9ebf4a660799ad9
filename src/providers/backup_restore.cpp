#include "providers/backup_restore.h"

#include "core/compression/gzip.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/search_provider.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "core/theme/theme_notifier.h"
#include "services/backup_document.h"
#include "services/backup_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace penwick {

namespace {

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

QList<StoreContents> decodeBackupFile(const QString& path)
{
    QByteArray json;
    try {
        json = gzip::decompress(readBackupFile(path));
    } catch (const gzip::GzipError& e) {
        throw BackupError(QStringLiteral("\"%1\" is not a Penwick backup. %2").arg(QFileInfo(path).fileName(), e.message()));
    } catch (const std::bad_alloc&) {
        throw BackupError(QStringLiteral("There is not enough memory to read \"%1\".").arg(path));
    }
    return storeContentsOf(BackupContents::fromJson(json));
}

qsizetype countOf(const QList<StoreContents>& stores, const QString& name)
{
    for (const StoreContents& store : stores)
        if (store.storeName == name)
            return store.pairs.size();
    return 0;
}

} // namespace

BackupRestore::BackupRestore(AppScope& scope, BackupService& backups) : scope_(scope), backups_(backups) {}

QString BackupRestore::safetyFileNameFor(const LocalDateTime& time)
{
    return BackupService::fileNameFor(time).replace(QStringLiteral("penwick_autobackup_"),
                                                    QStringLiteral("penwick_before_restore_"));
}

BackupRestore::Outcome BackupRestore::restore(const QString& backupPath)
{
    const QList<StoreContents> stores = decodeBackupFile(backupPath);

    Outcome outcome;
    outcome.journals = countOf(stores, QStringLiteral("journals"));
    outcome.entries = countOf(stores, QStringLiteral("entries"));
    try {
        const QString path = backups_.newBackupPath(scope_.settings().state());
        outcome.safetyBackupPath = backups_.createBackupNow(
            QDir(QFileInfo(path).absolutePath()).filePath(safetyFileNameFor(scope_.clock().now())));
    } catch (const Error& e) {
        throw Error(QStringLiteral("Nothing was restored: a backup of the current data could not be written first. %1")
                        .arg(e.message()));
    }

    // The safety backup is the last backup now, whatever the restored settings say.
    const Value lastBackupAt = scope_.storageService().settingsBox().get(BackupService::kLastBackupAtKey);
    scope_.storageService().replaceStores(stores);
    try {
        scope_.storageService().settingsBox().put(BackupService::kLastBackupAtKey, lastBackupAt);
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Could not keep the time of the safety backup: %s", qUtf8Printable(e.message()));
    }
    reloadHolders();
    return outcome;
}

void BackupRestore::reloadHolders()
{
    scope_.settings().reloadFromStorage();
    scope_.theme().reloadFromStorage();
    scope_.tags().loadTags();
    JournalListNotifier& journals = scope_.journals();
    journals.loadJournals();
    if (const std::optional<QString> selected = journals.state().selectedJournalId()) {
        bool stillThere = false;
        for (const Journal& journal : journals.state().journals())
            stillThere = stillThere || journal.id() == *selected;
        if (stillThere) {
            scope_.entries().loadEntries(*selected);
        } else {
            journals.clearSelection();
            scope_.entries().dropJournal(*selected);
        }
    }
    scope_.search().reloadFromStorage();
}

} // namespace penwick
