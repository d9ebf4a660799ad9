#pragma once
// Clock: where logic asks for the current time, so tests can fix it.

#include "core/time/local_date_time.h"

#include <QDateTime>

namespace penwick {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The machine's local time, to the microsecond.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

// A clock that says what it is told; for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    LocalDateTime now() const override { return now_; }
    void set(LocalDateTime now) { now_ = now; }
    void advanceMicroseconds(qint64 micros) { now_ = now_.addMicroseconds(micros); }

private:
    LocalDateTime now_;
};

} // namespace penwick
