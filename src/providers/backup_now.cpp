/*
 * Starts one backup at the user's request and reports through done. When no path can be chosen,
 * the failure is posted to the event loop instead of being reported inside the call. On success
 * the backup time is recorded in the settings before done hears the saved path.
 */
#include "providers/backup_now.h"

#include "core/error.h"
#include "providers/app_scope.h"
#include "providers/settings_provider.h"
#include "services/backup_service.h"

#include <QCoreApplication>

namespace penwick {

void backUpNow(AppScope& scope, std::function<void(const BackupNowResult&)> done)
{
    BackupService& backups = scope.backups();
    QString path;
    try {
        path = backups.newBackupPath(scope.settings().state());
    } catch (const Error& e) {
        // Queued on the application object so done runs later on the event loop, like the
        // asynchronous path below, and never inside backUpNow.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done, failure = e.message()] { done({false, QStringLiteral("Backup failed: ") + failure}); },
            Qt::QueuedConnection);
        return;
    }
    // scope is captured by reference and read again when the write completes.
    backups.createBackup(path, [&scope, done](const BackupService::Outcome& outcome) {
        if (!outcome.path) {
            done({false, QStringLiteral("Backup failed: ") + outcome.failure});
            return;
        }
        scope.settings().recordBackupTimestamp();
        done({true, QStringLiteral("Backup saved to ") + *outcome.path});
    });
}

} // namespace penwick
