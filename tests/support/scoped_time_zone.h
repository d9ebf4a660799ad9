#pragma once
// ScopedTimeZone: runs part of a test in a chosen local time zone (through TZ), so that local
// wall-clock times, daylight-saving changes included, are those of that zone.

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

namespace penwick::testing {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : hadPrevious_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadPrevious_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadPrevious_;
    QByteArray previous_;
};

} // namespace penwick::testing
