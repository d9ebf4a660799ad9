/*
 * Runs one delayed update check. start() marks the object started, gives up when the setting is
 * off or the service is not configured, and otherwise arms the timer, whose callback asks the
 * service and passes any reported update to announce.
 */
#include "providers/startup_update_check.h"

#include "providers/settings_provider.h"

#include <QPointer>

namespace penwick {

StartupUpdateCheck::StartupUpdateCheck(const SettingsNotifier& settings, UpdateService& service,
                                       std::unique_ptr<OneShotTimer> timer)
    : settings_(settings), service_(service), timer_(std::move(timer))
{
}

void StartupUpdateCheck::start(Announce announce)
{
    if (started_)
        return;
    // started_ is set before the checks, so a call that gave up is not retried by a later start().
    started_ = true;
    if (!settings_.state().autoUpdateEnabled() || !service_.isConfigured())
        return;
    timer_->start(kDelay, [this, announce] {
        // The service answers later; the QPointer becomes null if this object is destroyed first,
        // and the answer is then dropped.
        QPointer<StartupUpdateCheck> self(this);
        service_.checkOnStartup([self, announce](const std::optional<UpdateInfo>& update) {
            if (self && update)
                announce(*update);
        });
    });
}

} // namespace penwick
