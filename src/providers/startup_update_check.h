#pragma once
// StartupUpdateCheck: the update check run once, 2 seconds after start, when the user allows it.

#include "core/time/one_shot_timer.h"
#include "services/update_service.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace penwick {

class SettingsNotifier;

// Contract: start() runs at most once per object. With "Check for updates on launch" off
// (autoUpdateEnabled) or no update service set up in this build, it does nothing; otherwise it
// waits kDelay, then runs UpdateService::checkOnStartup and calls announce with the update when
// one is reported. Destroying the object first cancels the wait and drops the answer. settings
// and service must outlive it.
class StartupUpdateCheck final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDelay{2'000};
    using Announce = std::function<void(const UpdateInfo& update)>;

    StartupUpdateCheck(const SettingsNotifier& settings, UpdateService& service, std::unique_ptr<OneShotTimer> timer);

    void start(Announce announce);

private:
    const SettingsNotifier& settings_;
    UpdateService& service_;
    std::unique_ptr<OneShotTimer> timer_;
    bool started_ = false;
};

} // namespace penwick
