/*
 * Builds, converts, prints and parses wall-clock times held as a date plus microseconds since
 * midnight. Every construction passes through the normalising constructor, so arithmetic and
 * parsing may hand it any microsecond count and still get a real date and time. Conversions to and
 * from QDateTime go through local time at millisecond precision, so the sub-millisecond part is
 * split off and restored by hand.
 */
#include "core/time/local_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace penwick {

LocalDateTime::LocalDateTime(QDate date, qint64 microsOfDay) : date_(date), micros_(microsOfDay)
{
    // Normalise a time of day outside one day into the neighbouring days.
    if (micros_ < 0 || micros_ >= kMicrosPerDay) {
        // Division truncates toward zero: -1 gives days 0 and remainder -1, which the next step
        // turns into the previous day at 23:59:59.999999.
        qint64 days = micros_ / kMicrosPerDay;
        micros_ %= kMicrosPerDay;
        if (micros_ < 0) {
            micros_ += kMicrosPerDay;
            --days;
        }
        date_ = date_.addDays(days);
    }
}

LocalDateTime LocalDateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                       int millisecond, int microsecond)
{
    // Parts are not range-checked: hour 25 becomes 01:00 of the next day through the constructor.
    const qint64 micros = ((qint64(hour) * 60 + minute) * 60 + second) * 1'000'000LL + qint64(millisecond) * 1000 + microsecond;
    return LocalDateTime(QDate(year, month, day), micros);
}

LocalDateTime LocalDateTime::fromQDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    return LocalDateTime(local.date(), qint64(local.time().msecsSinceStartOfDay()) * 1000);
}

LocalDateTime LocalDateTime::addMicroseconds(qint64 micros) const
{
    // Whole days go to the date and only the remainder to the time of day, so the sum stays within
    // about two days before the constructor normalises it.
    const qint64 days = micros / kMicrosPerDay;
    return LocalDateTime(date_.addDays(days), micros_ + micros % kMicrosPerDay);
}

QDateTime LocalDateTime::toQDateTime() const
{
    // Sub-millisecond digits are dropped here.
    return QDateTime(date_, QTime::fromMSecsSinceStartOfDay(int(micros_ / 1000)), Qt::LocalTime);
}

QString LocalDateTime::toIso8601() const
{
    const int year = date_.year();
    QString yearText;
    // Example: year 12345 prints as +012345, year -1 as -000001.
    if (year >= 0 && year <= 9999)
        yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    else
        yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QStringLiteral("%1").arg(std::abs(year), 6, 10, QLatin1Char('0'));
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(yearText)
                       .arg(date_.month(), 2, 10, QLatin1Char('0'))
                       .arg(date_.day(), 2, 10, QLatin1Char('0'))
                       .arg(hour(), 2, 10, QLatin1Char('0'))
                       .arg(minute(), 2, 10, QLatin1Char('0'))
                       .arg(second(), 2, 10, QLatin1Char('0'))
                       .arg(millisecond(), 3, 10, QLatin1Char('0'));
    // Three more digits extend the milliseconds to six, so .123 with 456 microseconds gives
    // .123456.
    if (microsecond() != 0)
        text += QStringLiteral("%1").arg(microsecond(), 3, 10, QLatin1Char('0'));
    return text;
}

std::optional<LocalDateTime> LocalDateTime::parseIso8601(const QString& text)
{
    // Date: [+-]YYYYYY or YYYY, then -MM-DD or MMDD (the same form on both sides).
    // Time: hh, hh:mm or hhmm, hh:mm:ss or hhmmss, then an optional fraction, then a zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]\d{6}|\d{4})(?:-(\d\d)-(\d\d)|(\d\d)(\d\d))(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)?)"
        R"(\s*(?:([zZ])|([+-])(\d\d)(?::?(\d\d))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const int year = m.captured(1).toInt();
    const int month = (m.capturedLength(2) ? m.captured(2) : m.captured(4)).toInt();
    const int day = (m.capturedLength(3) ? m.captured(3) : m.captured(5)).toInt();
    // QDate rejects dates such as month 13 or February 30, which the pattern alone lets through.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // An absent hour, minute or second is empty text, which reads as 0.
    const int hour = m.captured(6).toInt();
    const int minute = m.captured(7).toInt();
    const int second = m.captured(8).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    qint64 fractionMicros = 0;
    if (m.capturedLength(9)) {
        // Round the fraction to whole microseconds.
        const QString digits = m.captured(9);
        // Pads to at least seven digits, keeps six as whole microseconds and rounds half up on the
        // seventh: "1234565" gives (123456 × 10 + 5 + 5) / 10 = 123457; "9999995" gives 1000000, a
        // full second the constructor carries onward.
        const QString first7 = (digits + QStringLiteral("0000000")).left(7);
        fractionMicros = (first7.left(6).toLongLong() * 10 + first7.mid(6, 1).toLongLong() + 5) / 10;
    }
    LocalDateTime local(date, ((qint64(hour) * 60 + minute) * 60 + second) * 1'000'000LL + fractionMicros);

    const bool utc = m.capturedLength(10) > 0;
    const bool offset = m.capturedLength(11) > 0;
    if (!utc && !offset)
        return local;

    int offsetSeconds = 0;
    if (offset) {
        const int oh = m.captured(12).toInt();
        const int om = m.captured(13).toInt();
        if (oh > 23 || om > 59)
            return std::nullopt;
        // Example: "-05:30" gives (5 × 60 + 30) × 60 × -1 = -19800 seconds; Z leaves 0.
        offsetSeconds = (oh * 60 + om) * 60 * (m.captured(11) == QLatin1String("-") ? -1 : 1);
    }
    // The wall-clock time in the given zone, as an instant, then as local wall-clock time. The
    // microseconds below the millisecond are carried across unchanged.
    const qint64 subMillis = local.micros_ % 1000;
    const QDateTime zoned(local.date_, QTime::fromMSecsSinceStartOfDay(int(local.micros_ / 1000)),
                          QTimeZone(offsetSeconds));
    const LocalDateTime converted = fromQDateTime(zoned);
    return LocalDateTime(converted.date_, converted.micros_ + subMillis);
}

} // namespace penwick
