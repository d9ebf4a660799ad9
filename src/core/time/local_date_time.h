#pragma once
// LocalDateTime: a wall-clock date and time on the user's calendar, to the microsecond. It is
// how every record stores time: ISO-8601 text without a zone, with milliseconds and, when not
// zero, microseconds.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace penwick {

class LocalDateTime {
public:
    static constexpr qint64 kMicrosPerDay = 86'400'000'000LL;

    LocalDateTime() = default;  // 1970-01-01T00:00:00.000
    LocalDateTime(QDate date, qint64 microsOfDay);

    static LocalDateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                   int millisecond = 0, int microsecond = 0);
    // A QDateTime in any time spec, as the local wall-clock time of the same instant.
    static LocalDateTime fromQDateTime(const QDateTime& dateTime);

    // Reads any ISO-8601 date or date-time: extended ("2024-03-05T14:07:09.123456") or basic
    // ("20240305T140709") form, a space instead of T, a fraction after '.' or ',' (rounded to
    // the microsecond), a signed six-digit year, and a zone (Z or ±hh[:mm]), which converts the
    // time to local. Nothing when the text is not a valid date-time.
    static std::optional<LocalDateTime> parseIso8601(const QString& text);

    // "2024-03-05T14:07:09.123", or "2024-03-05T14:07:09.123456" when the microseconds are not
    // zero; years outside 0..9999 as a sign and six digits ("+012345-01-01T00:00:00.000").
    QString toIso8601() const;

    QDate date() const { return date_; }
    qint64 microsOfDay() const { return micros_; }
    int hour() const { return int(micros_ / 3'600'000'000LL); }
    int minute() const { return int(micros_ / 60'000'000LL % 60); }
    int second() const { return int(micros_ / 1'000'000 % 60); }
    int millisecond() const { return int(micros_ / 1000 % 1000); }
    int microsecond() const { return int(micros_ % 1000); }

    // The local QDateTime of this wall-clock time, to the millisecond.
    QDateTime toQDateTime() const;

    LocalDateTime addDays(qint64 days) const { return LocalDateTime(date_.addDays(days), micros_); }
    LocalDateTime addMicroseconds(qint64 micros) const;

    // Whole calendar days from a to b (b - a), ignoring the time of day.
    static qint64 daysBetween(QDate a, QDate b) { return a.daysTo(b); }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend std::strong_ordering operator<=>(const LocalDateTime& a, const LocalDateTime& b)
    {
        if (auto c = a.date_.toJulianDay() <=> b.date_.toJulianDay(); c != 0)
            return c;
        return a.micros_ <=> b.micros_;
    }

private:
    QDate date_ = QDate(1970, 1, 1);
    qint64 micros_ = 0;
};

} // namespace penwick
