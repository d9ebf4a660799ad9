#pragma once
// LogEntry: one line of the application's in-memory log, with the time it was written.

#include "core/time/local_date_time.h"

#include <QMetaType>
#include <QString>

namespace penwick {

// Contract: an immutable value. toString() is "[" + ISO-8601 local time + "] " + level + ": " +
// message, for example "[2024-03-05T14:07:09.123] WARN: AI request error: Connection refused".
class LogEntry {
public:
    LogEntry() = default;
    LogEntry(LocalDateTime timestamp, QString level, QString message);

    const LocalDateTime& timestamp() const { return timestamp_; }
    const QString& level() const { return level_; }
    const QString& message() const { return message_; }

    QString toString() const;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;

private:
    LocalDateTime timestamp_;
    QString level_;
    QString message_;
};

} // namespace penwick

Q_DECLARE_METATYPE(penwick::LogEntry)
