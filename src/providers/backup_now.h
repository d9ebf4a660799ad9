#pragma once
// "Backup Now": one backup written at the user's request into the backup folder in use.

#include <QString>

#include <functional>

namespace penwick {

class AppScope;

// What the settings view shows afterwards: "Backup saved to PATH", or "Backup failed: " and why.
struct BackupNowResult {
    bool saved = false;
    QString message;
};

// Writes a backup as the automatic backup does (the chosen location, or the "backups" folder
// inside the data folder when none is chosen) and records its time as the last backup. done
// is called once, on the UI thread, never from inside the call. scope must outlive the backup.
void backUpNow(AppScope& scope, std::function<void(const BackupNowResult&)> done);

} // namespace penwick
