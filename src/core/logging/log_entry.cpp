/*
 * Keeps the timestamp, level and message as given; toString joins them into one bracketed line.
 */
#include "core/logging/log_entry.h"

#include <utility>

namespace penwick {

LogEntry::LogEntry(LocalDateTime timestamp, QString level, QString message)
    : timestamp_(timestamp), level_(std::move(level)), message_(std::move(message))
{
}

QString LogEntry::toString() const
{
    return QLatin1Char('[') + timestamp_.toIso8601() + QLatin1String("] ") + level_ + QLatin1String(": ")
        + message_;
}

} // namespace penwick
