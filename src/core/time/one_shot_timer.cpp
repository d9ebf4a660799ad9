/*
 * Two one-shot timers behind one interface, one driven by QTimer on the event loop and one fired
 * by hand; each clears its stored callback before calling it.
 */
#include "core/time/one_shot_timer.h"

#include <utility>

namespace penwick {

QtOneShotTimer::QtOneShotTimer()
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The call may start the timer again: it runs from a copy.
        const std::function<void()> fire = std::exchange(fire_, nullptr);
        if (fire)
            fire();
    });
}

void QtOneShotTimer::start(std::chrono::milliseconds delay, std::function<void()> fire)
{
    fire_ = std::move(fire);
    // QTimer::start restarts a running timer, so a second start replaces the pending delay.
    timer_.start(delay);
}

void QtOneShotTimer::cancel()
{
    timer_.stop();
    fire_ = nullptr;
}

void ManualOneShotTimer::start(std::chrono::milliseconds delay, std::function<void()> fire)
{
    delay_ = delay;
    fire_ = std::move(fire);
}

void ManualOneShotTimer::cancel() { fire_ = nullptr; }

void ManualOneShotTimer::fire()
{
    // Cleared before the call, so a start made inside the callback stays pending.
    const std::function<void()> fire = std::exchange(fire_, nullptr);
    if (fire)
        fire();
}

} // namespace penwick
