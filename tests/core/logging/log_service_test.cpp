/*
 * Tests LogService against a FixedClock so that timestamps are exact. It checks the text form of
 * entries, the cap that keeps only the newest 500, the entryAdded signal, and the single shared
 * instance.
 */
#include "core/logging/log_service.h"

#include "core/time/clock.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

class LogServiceTest : public ::testing::Test {
protected:
    // The clock starts at 14:07:09 and 123 ms. Every entry logged before it is advanced carries
    // exactly that time.
    FixedClock clock{LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123)};
    LogService log{clock};
};

TEST_F(LogServiceTest, EntriesCarryTimeLevelAndMessageInTheirTextForm)
{
    log.info(QStringLiteral("AI configured"));
    // 1,000,456 µs moves the clock to 14:07:10.123456. The text form then shows six fraction
    // digits, where a whole millisecond showed three.
    clock.advanceMicroseconds(1'000'456);
    log.warn(QStringLiteral("AI request error: Connection refused"));
    // log() takes the level as a string and stores it unchanged.
    log.log(QStringLiteral("INFO"), QStringLiteral("through log()"));

    ASSERT_EQ(log.entries().size(), 3);
    EXPECT_EQ(log.entries()[0].toString(), QStringLiteral("[2024-03-05T14:07:09.123] INFO: AI configured"));
    EXPECT_EQ(log.entries()[1].toString(),
              QStringLiteral("[2024-03-05T14:07:10.123456] WARN: AI request error: Connection refused"));
    EXPECT_EQ(log.entries()[1].level(), QStringLiteral("WARN"));
    EXPECT_EQ(log.entries()[2].level(), QStringLiteral("INFO"));
}

TEST_F(LogServiceTest, KeepsTheLatestFiveHundredEntries)
{
    // The loop logs 501 entries, 0 through 500. With the cap at 500, "0" is dropped, so the first
    // entry kept is "1".
    for (int i = 0; i <= 500; ++i)
        log.info(QString::number(i));

    ASSERT_EQ(log.entries().size(), 500);
    EXPECT_EQ(log.entries().first().message(), QStringLiteral("1"));
    EXPECT_EQ(log.entries().last().message(), QStringLiteral("500"));

    // One more entry pushes out "1", and the size stays 500.
    log.warn(QStringLiteral("next"));
    ASSERT_EQ(log.entries().size(), 500);
    EXPECT_EQ(log.entries().first().message(), QStringLiteral("2"));
}

TEST_F(LogServiceTest, PublishesEveryNewEntryOnceItIsKept)
{
    QStringList published;
    QObject::connect(&log, &LogService::entryAdded, [&](const LogEntry& entry) {
        // Inside the slot the entry is already last in entries(), so the signal fires only after
        // the entry is stored.
        EXPECT_EQ(entry, log.entries().constLast());
        published << entry.toString();
    });
    log.info(QStringLiteral("one"));
    log.warn(QStringLiteral("two"));

    EXPECT_EQ(published, (QStringList{QStringLiteral("[2024-03-05T14:07:09.123] INFO: one"),
                                      QStringLiteral("[2024-03-05T14:07:09.123] WARN: two")}));
}

TEST(LogServiceInstance, IsOneLogForTheWholeApplication)
{
    EXPECT_EQ(&LogService::instance(), &LogService::instance());
}

} // namespace
} // namespace penwick
