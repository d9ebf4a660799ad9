#pragma once
// OneShotTimer: a timer that calls back once after a delay, injected where logic waits (the
// search debounce) so that tests decide when it fires instead of waiting on the wall clock.

#include <QTimer>

#include <chrono>
#include <functional>

namespace penwick {

// Contract: start arms the timer to call fire once, after delay, on the event loop of the
// thread that started it; starting again replaces the pending call and its delay. cancel drops
// the pending call, if any. isActive is true from start until the call is made or cancelled.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// The event loop's timer.
class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer();
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel() override;
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

// A timer that fires only when told; for tests.
class ManualOneShotTimer final : public OneShotTimer {
public:
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void cancel() override;
    bool isActive() const override { return static_cast<bool>(fire_); }

    // The delay of the last start.
    std::chrono::milliseconds delay() const { return delay_; }
    // Makes the pending call, as if the delay had passed; does nothing when none is pending.
    void fire();

private:
    std::function<void()> fire_;
    std::chrono::milliseconds delay_{0};
};

} // namespace penwick
