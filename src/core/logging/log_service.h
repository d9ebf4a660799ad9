#pragma once
// LogService: the application's in-memory log of AI requests, their failures and configuration
// changes. It keeps the most recent entries and announces each new one; nothing writes it to
// disk or shows it.

#include "core/logging/log_entry.h"

#include <QList>
#include <QObject>
#include <QString>

namespace penwick {

class Clock;

// Contract: holds at most kCapacity entries, oldest first; adding one more drops the oldest.
// Every entry added is also published through entryAdded() after it is in the list. Used from
// the UI event loop only. Callers must keep secrets (the AI API key) out of the messages.
class LogService final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kCapacity = 500;
    static inline const QString kInfo = QStringLiteral("INFO");
    static inline const QString kWarn = QStringLiteral("WARN");

    // clock stamps the entries and must outlive the log.
    explicit LogService(const Clock& clock, QObject* parent = nullptr);

    // The one log of the running application, created on first use, stamped by the system clock.
    static LogService& instance();

    void info(const QString& message) { log(kInfo, message); }
    void warn(const QString& message) { log(kWarn, message); }
    void log(const QString& level, const QString& message);

    // The kept entries, oldest first.
    const QList<LogEntry>& entries() const { return entries_; }

signals:
    void entryAdded(const penwick::LogEntry& entry);

private:
    const Clock& clock_;
    QList<LogEntry> entries_;
};

} // namespace penwick
