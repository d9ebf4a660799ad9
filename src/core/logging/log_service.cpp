/*
 * Keeps a bounded list of entries stamped by the injected clock; instance() builds one shared log
 * on the system clock.
 */
#include "core/logging/log_service.h"

#include "core/time/clock.h"

namespace penwick {

LogService::LogService(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

LogService& LogService::instance()
{
    static const SystemClock clock;
    static LogService log(clock);
    return log;
}

void LogService::log(const QString& level, const QString& message)
{
    // At 500 entries the oldest is dropped first, so the count stays 500.
    if (entries_.size() >= kCapacity)
        entries_.removeFirst();
    entries_.append(LogEntry(clock_.now(), level, message));
    emit entryAdded(entries_.constLast());
}

} // namespace penwick
