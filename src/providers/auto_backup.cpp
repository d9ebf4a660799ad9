/*
 * Runs automatic backups on a one-shot timer that every check arms again. A check asks
 * BackupService whether a backup is due and for a path, then starts an asynchronous write.
 * writing_ keeps checks from overlapping while a write is in progress. The completion callback
 * records the backup time only when a file was written.
 */
#include "providers/auto_backup.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "providers/settings_provider.h"
#include "services/backup_service.h"

#include <QPointer>

namespace penwick {

AutoBackup::AutoBackup(SettingsNotifier& settings, BackupService& backups, std::unique_ptr<OneShotTimer> timer)
    : settings_(settings), backups_(backups), timer_(std::move(timer))
{
}

void AutoBackup::start()
{
    timer_->start(kFirstDelay, [this] { check(); });
}

void AutoBackup::check()
{
    // Armed before any early return, so skips, errors and running writes still leave the next
    // check scheduled.
    timer_->start(kPeriod, [this] { check(); });
    if (writing_)
        return;
    QString path;
    try {
        if (!backups_.isAutoBackupDue(settings_.state()))
            return;
        path = backups_.newBackupPath(settings_.state());
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Automatic backup skipped: %s", qUtf8Printable(e.message()));
        return;
    }
    writing_ = true;
    // Lets the completion callback tell that this object was deleted during the write, and then do
    // nothing.
    QPointer<AutoBackup> self(this);
    backups_.createBackup(path, [self](const BackupService::Outcome& outcome) {
        if (!self)
            return;
        self->writing_ = false;
        // writing_ is cleared on both outcomes; the time is recorded only on success, so a failed
        // backup stays due for the next check.
        if (outcome.path)
            self->settings_.recordBackupTimestamp();
        else
            qCWarning(lcPenwick, "Automatic backup failed: %s", qUtf8Printable(outcome.failure));
    });
}

} // namespace penwick
