#pragma once
// AutoBackup: the automatic backup, checked 5 seconds after start and then every 15 minutes,
// written when one is due.

#include "core/time/one_shot_timer.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace penwick {

class BackupService;
class SettingsNotifier;

// Contract: start() arms the first check after kFirstDelay; every check arms the next one
// kPeriod later, whatever it found. A check writes a backup when BackupService says one is due,
// into the backup folder in use (the chosen location, or the "backups" folder inside the data
// folder when none is chosen), and when the file is complete records the time in the settings
// record. A check finds nothing to do while the previous backup is still being written. A
// failure (an unreadable "lastBackupAt", a missing or unwritable location) is logged and ends
// the check; the backup stays due and is tried at the next one. settings and backups must
// outlive the object.
class AutoBackup final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFirstDelay{5'000};
    static constexpr std::chrono::milliseconds kPeriod{900'000};

    AutoBackup(SettingsNotifier& settings, BackupService& backups, std::unique_ptr<OneShotTimer> timer);

    void start();
    // One check, as the timer runs it.
    void check();
    bool isWriting() const { return writing_; }

private:
    SettingsNotifier& settings_;
    BackupService& backups_;
    std::unique_ptr<OneShotTimer> timer_;
    bool writing_ = false;
};

} // namespace penwick
