#pragma once
// runEventsUntil: turns the event loop until a condition holds, for tests of work that goes on
// in the background; the time limit is a safety net against a hang, not something tests measure.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace penwick::testing {

// Processes events until done() holds; false when it still does not after limitMs.
inline bool runEventsUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    const QDeadlineTimer deadline(limitMs);
    QTimer wake;  // ends a wait for events now and then even when none comes
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace penwick::testing
