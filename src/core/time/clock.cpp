/*
 * Reads the system clock to the microsecond and turns it into local wall-clock time.
 */
#include "core/time/clock.h"

#include <chrono>

namespace penwick {

LocalDateTime SystemClock::now() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // QDateTime holds milliseconds only, so the sub-millisecond remainder is added back after the
    // conversion.
    const LocalDateTime local = LocalDateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(micros / 1000));
    return local.addMicroseconds(micros % 1000);
}

} // namespace penwick
