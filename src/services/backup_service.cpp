/*
 * Writes backups and decides when the next automatic one is due. Both createBackup and
 * createBackupNow snapshot the stores and hand the snapshot to writeBackupFile, which serializes,
 * compresses and writes it. Only after the file is written does recordCompletion store the current
 * time under lastBackupAt, which isAutoBackupDue reads back to measure the period. describe turns
 * any exception into the text a caller reports.
 */
#include "services/backup_service.h"

#include "core/compression/gzip.h"
#include "core/error.h"
#include "core/storage/replacing_write.h"
#include "core/storage/storage_service.h"
#include "services/backup_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <new>

namespace penwick {

namespace {

constexpr int kCompressionLevel = 6;

// Builds, compresses and writes the document; runs on any thread.
void writeBackupFile(const BackupContents& contents, const QString& path)
{
    const QByteArray compressed = gzip::compress(contents.toJson(), kCompressionLevel);
    writeFileReplacing(path, compressed);
}

QString describe(const std::exception& e)
{
    // Penwick errors keep their own message, running out of memory gets a readable sentence, and
    // anything else falls back to what() decoded as local 8-bit text.
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("There was not enough memory to build the backup.");
    return QString::fromLocal8Bit(e.what());
}

} // namespace

BackupService::BackupService(StorageService& storage, const Clock& clock) : storage_(storage), clock_(clock) {}

QString BackupService::fileNameFor(const LocalDateTime& time)
{
    // Hour, minute and second are zero-padded to two digits, so 9:07:03 gives "_090703" after the
    // date.
    return QStringLiteral("penwick_autobackup_%1_%2%3%4%5")
        .arg(time.date().toString(QStringLiteral("yyyy-MM-dd")))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kFileExtension));
}

QString BackupService::defaultFolder() const { return QDir(storage_.directory()).filePath(QStringLiteral("backups")); }

QString BackupService::folderFor(const AppSettings& settings) const
{
    const std::optional<QString>& location = settings.backupLocation();
    // A location of only whitespace counts as unset; a set location is returned untrimmed.
    if (location && !location->trimmed().isEmpty())
        return *location;
    return defaultFolder();
}

QString BackupService::newBackupPath(const AppSettings& settings) const
{
    const QString folder = folderFor(settings);
    // Only the default folder is created, and it is limited to the owner only when this call made
    // it.
    if (folder == defaultFolder() && !QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            throw Error(QStringLiteral("Could not create the backup folder \"%1\".").arg(folder));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QDir(folder).filePath(fileNameFor(clock_.now()));
}

bool BackupService::isAutoBackupDue(const AppSettings& settings) const
{
    if (!settings.autoBackupEnabled())
        return false;
    const Value stored = storage_.settingsBox().get(kLastBackupAtKey);
    // No stored time means no backup yet; text that does not parse is treated the same way, so
    // both make a backup due.
    if (stored.isNull())
        return true;
    if (!stored.isText())
        throw Error(QStringLiteral("The time of the last backup (\"lastBackupAt\") is stored as %1, not as text.")
                        .arg(Value::typeName(stored.type())));
    const std::optional<LocalDateTime> last = LocalDateTime::parseIso8601(stored.toText());
    if (!last)
        return true;
    qint64 periodDays = 7;
    switch (settings.autoBackupFrequencyHours()) {
    case 24: periodDays = 1; break;
    case 168: periodDays = 7; break;
    case 720: periodDays = 30; break;
    default: break;
    }
    const LocalDateTime now = clock_.now();
    // Integer division counts whole days: a last backup at 23:00 and now at 01:00 the next day
    // give 2 hours, that is 0 days, so a daily backup is not yet due. A last time later than now
    // gives a count below the period.
    const qint64 elapsedMicros = LocalDateTime::daysBetween(last->date(), now.date()) * LocalDateTime::kMicrosPerDay
                                 + (now.microsOfDay() - last->microsOfDay());
    return elapsedMicros / LocalDateTime::kMicrosPerDay >= periodDays;
}

void BackupService::createBackup(const QString& path, Done done)
{
    std::shared_ptr<BackupContents> contents;
    try {
        // The snapshot is taken on the calling thread and shared, so the worker copies only a
        // pointer; a snapshot failure still goes through the event loop, so done never runs inside
        // createBackup.
        contents = std::make_shared<BackupContents>(BackupContents::snapshot(storage_, clock_.now()));
    } catch (const std::exception& e) {
        QMetaObject::invokeMethod(this, [done, failure = describe(e)] { done({std::nullopt, failure}); },
                                  Qt::QueuedConnection);
        return;
    }
    QPointer<BackupService> self(this);
    QThreadPool::globalInstance()->start([self, contents, path, done] {
        QString failure;
        try {
            writeBackupFile(*contents, path);
        } catch (const std::exception& e) {
            failure = describe(e);
        }
        // Back on the UI thread; dropped when the service is gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, path, done, failure] {
                if (!self)
                    return;
                if (!failure.isEmpty()) {
                    done({std::nullopt, failure});
                    return;
                }
                try {
                    // If storing the time fails, the backup is reported as failed even though the
                    // file was written.
                    self->recordCompletion();
                } catch (const std::exception& e) {
                    done({std::nullopt, describe(e)});
                    return;
                }
                done({path, QString()});
            },
            Qt::QueuedConnection);
    });
}

QString BackupService::createBackupNow(const QString& path)
{
    try {
        // Any exception from the snapshot or the write becomes a penwick::Error with describe's
        // text; recordCompletion runs outside the try, so its errors pass through as thrown.
        writeBackupFile(BackupContents::snapshot(storage_, clock_.now()), path);
    } catch (const std::exception& e) {
        throw Error(describe(e));
    }
    recordCompletion();
    return path;
}

void BackupService::recordCompletion()
{
    // The time is stored as ISO 8601 text, the form isAutoBackupDue parses back.
    storage_.settingsBox().put(kLastBackupAtKey, clock_.now().toIso8601());
}

} // namespace penwick
