/*
 * Tests LocalDateTime's ISO 8601 writing and parsing, its ordering and calendar arithmetic, and
 * the form of newUuid. Text with a zone offset is converted to an instant and read as local time.
 * A failed parse gives an empty optional.
 */
#include "core/time/clock.h"
#include "core/time/local_date_time.h"
#include "core/id/uuid.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QSet>

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(LocalDateTime, WritesMillisecondsAndMicrosecondsOnlyWhenSet)
{
    struct Case { LocalDateTime value; const char* text; };
    // Milliseconds are always written with three digits, and three more digits appear only when
    // microseconds are non-zero. Years outside 0..9999 get a sign and six digits. Each text parses
    // back to its value.
    const Case cases[] = {
        {LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9), "2024-03-05T14:07:09.000"},
        {LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123), "2024-03-05T14:07:09.123"},
        {LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123, 456), "2024-03-05T14:07:09.123456"},
        {LocalDateTime::fromParts(2024, 3, 5, 0, 0, 0, 0, 7), "2024-03-05T00:00:00.000007"},
        {LocalDateTime::fromParts(33, 1, 2), "0033-01-02T00:00:00.000"},
        {LocalDateTime::fromParts(12345, 1, 2), "+012345-01-02T00:00:00.000"},
        {LocalDateTime::fromParts(-44, 3, 15), "-000044-03-15T00:00:00.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toIso8601(), QString::fromLatin1(c.text));
        EXPECT_EQ(LocalDateTime::parseIso8601(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(LocalDateTime, ReadsAnyIso8601Form)
{
    const LocalDateTime base = LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9);
    struct Case { const char* text; LocalDateTime expected; };
    // Basic and extended forms, a space in place of T, reduced precision and a comma as the
    // decimal mark are all accepted. Fractions are rounded to microseconds: .1234567 gives 123457,
    // and .9999996 rounds up and carries into the next second.
    const Case cases[] = {
        {"2024-03-05", LocalDateTime::fromParts(2024, 3, 5)},
        {"20240305", LocalDateTime::fromParts(2024, 3, 5)},
        {"2024-03-05T14:07:09", base},
        {"2024-03-05 14:07:09", base},
        {"20240305T140709", base},
        {"2024-03-05T14:07", LocalDateTime::fromParts(2024, 3, 5, 14, 7)},
        {"2024-03-05T14", LocalDateTime::fromParts(2024, 3, 5, 14)},
        {"2024-03-05T14:07:09,5", LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 500)},
        {"2024-03-05T14:07:09.1234567", LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123, 457)},
        {"2024-03-05T14:07:09.9999996", LocalDateTime::fromParts(2024, 3, 5, 14, 7, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalDateTime::parseIso8601(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(LocalDateTime, ZonedTextsBecomeLocalTime)
{
    // All three offset forms below, Z, +02:30 and -0500, name this UTC noon instant, read as local
    // time.
    const QDateTime instant(QDate(2024, 7, 1), QTime(12, 0), QTimeZone::utc());
    const LocalDateTime local = LocalDateTime::fromQDateTime(instant);
    EXPECT_EQ(LocalDateTime::parseIso8601("2024-07-01T12:00:00Z"), local);
    EXPECT_EQ(LocalDateTime::parseIso8601("2024-07-01T14:30:00+02:30"), local);
    EXPECT_EQ(LocalDateTime::parseIso8601("2024-07-01T07:00:00-0500"), local);
    // Microseconds survive the zone conversion.
    EXPECT_EQ(LocalDateTime::parseIso8601("2024-07-01T12:00:00.000001Z")->microsecond(), 1);
}

TEST(LocalDateTime, RefusesWhatIsNotADateTime)
{
    // Refused cases include an out-of-range month, day, hour, minute or offset, a trailing T,
    // mixed basic and extended forms, and trailing text.
    for (const char* text : {"", "yesterday", "2024-13-01", "2024-02-30", "2024-03-05T24:00:00", "2024-03-05T12:60",
                             "2024-03-05T", "2024-0305", "2024-03-05T12:00:00+25:00", "2024-03-05T12:00:00 junk"})
        EXPECT_FALSE(LocalDateTime::parseIso8601(QString::fromLatin1(text)).has_value()) << text;
}

TEST(LocalDateTime, OrdersAndCountsCalendarDays)
{
    const LocalDateTime late = LocalDateTime::fromParts(2024, 2, 28, 23, 59, 59, 999, 999);
    EXPECT_LT(late, late.addMicroseconds(1));
    // One microsecond past the last instant of 28 February 2024 is midnight on the leap day.
    EXPECT_EQ(late.addMicroseconds(1), LocalDateTime::fromParts(2024, 2, 29));
    EXPECT_EQ(late.addDays(2).date(), QDate(2024, 3, 1));
    // daysBetween counts calendar days, so 28 February to 1 March 2024 is 2.
    EXPECT_EQ(LocalDateTime::daysBetween(QDate(2024, 2, 28), QDate(2024, 3, 1)), 2);
}

TEST(Uuid, RandomVersion4InLowerCase)
{
    // Lower-case hex, the version digit 4, and a variant digit of 8, 9, a or b.
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString id = newUuid();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // All 100 ids are distinct.
    EXPECT_EQ(seen.size(), 100);
}

} // namespace
} // namespace penwick
