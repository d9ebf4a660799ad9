/*
 * Tests `UpdateService` against a local `TestHttpServer` with a `FixedClock`. They check the
 * request it sends, how the JSON reply becomes an `UpdateInfo`, the time limit, the once-a-day
 * start-up check and which download addresses may be opened. Answers arrive through a callback,
 * and the fixture turns the event loop until it fires.
 */
#include "services/update_service.h"

#include "core/platform/url_opener.h"
#include "support/test_http_server.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace penwick {
namespace {

using namespace std::chrono_literals;
using test::TestHttpServer;

// Accepts every address and keeps each one, so a test can see whether `openDownload` passed
// anything on.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

class UpdateServiceTest : public ::testing::Test {
protected:
    // The last check time is static and shared by every `UpdateService`, so each test starts from
    // "never checked".
    UpdateServiceTest() { UpdateService::resetLastCheckTimeForTesting(); }

    // Runs `start` with a callback that records the answer, then processes events until it fires.
    // A callback run before `start` returns fails the test, because answers must come from the
    // event loop.
    template <class Start>
    std::optional<UpdateInfo> wait(Start start)
    {
        bool answered = false;
        std::optional<UpdateInfo> update;
        start([&](const std::optional<UpdateInfo>& u) {
            answered = true;
            update = u;
        });
        EXPECT_FALSE(answered) << "answers come from the event loop";
        // Throwing rather than returning `nullopt` keeps a hang from passing as "no update".
        if (!QTest::qWaitFor([&] { return answered; }, 15000))
            throw std::runtime_error("the update check never answered");
        return update;
    }
    std::optional<UpdateInfo> checkNow(UpdateService& target)
    {
        return wait([&](auto done) { target.checkNow(done); });
    }

    // Declared before `service`, which reads `server.baseUrl()` while being constructed.
    // Reordering these members would use an unstarted server.
    TestHttpServer server;
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 0)};
    UpdateService service{clock, "1.0.2", server.baseUrl() + "/"};
};

// The check is a single GET with the current version and platform in the query string and an empty
// body. A successful answer sets the last check time to the clock's now.
TEST_F(UpdateServiceTest, AsksWithVersionAndPlatformAndReadsTheUpdate)
{
    server.setResponse(200, R"({"update_available": true, "latest_version": "1.1.0",
                                "download_url": "https://example.com/penwick.tar.gz", "release_notes": "Faster search"})");
    EXPECT_EQ(checkNow(service), (UpdateInfo{"1.1.0", "https://example.com/penwick.tar.gz", "Faster search"}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/wp-json/brackwell/v1/updates/penwick?current_version=1.0.2&platform=linux");
    EXPECT_EQ(server.requests()[0].body, "");
    EXPECT_EQ(UpdateService::lastCheckTime(), clock.now());
}

// Only a 200 reply whose body is a JSON object with the boolean `true` in `update_available` gives
// an update. The string "true", an error status, broken JSON or an array all give `nullopt`. A
// null `download_url` becomes an empty string.
TEST_F(UpdateServiceTest, AnythingButATrueUpdateAvailableIsNoUpdate)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        std::optional<UpdateInfo> expected;
    };
    const Case cases[] = {
        {"no update", 200, R"({"update_available": false, "latest_version": "1.0.2"})", std::nullopt},
        {"text true", 200, R"({"update_available": "true", "latest_version": "9.9.9"})", std::nullopt},
        {"empty notes, null address", 200, R"({"update_available": true, "latest_version": "2.0.0", "download_url": null, "release_notes": ""})",
         UpdateInfo{"2.0.0", "", ""}},
        {"server error", 500, R"({"update_available": true})", std::nullopt},
        {"malformed body", 200, R"({"update_available": tru)", std::nullopt},
        {"not an object", 200, R"([{"update_available": true}])", std::nullopt},
    };
    for (const Case& c : cases) {
        server.setResponse(c.status, c.body);
        // Cleared per case, so the `has_value` check proves that this very check set the time,
        // even when it failed.
        UpdateService::resetLastCheckTimeForTesting();
        EXPECT_EQ(checkNow(service), c.expected) << c.name;
        EXPECT_TRUE(UpdateService::lastCheckTime().has_value()) << c.name << ": a failed check still counts";
    }
}

// The server waits 2000 ms but the limit is 300 ms. Finishing under 1800 ms shows the limit ended
// the wait instead of the reply arriving.
TEST_F(UpdateServiceTest, AServerSlowerThanTheLimitCountsAsNoAnswer)
{
    UpdateService quick(clock, "1.0.2", server.baseUrl(), 300ms);
    server.setResponse(200, R"({"update_available": true, "latest_version": "1.1.0"})");
    server.setDelayMs(2000);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(checkNow(quick), std::nullopt);
    EXPECT_LT(elapsed.elapsed(), 1800);
}

// An empty base address makes the service unconfigured. Both kinds of check still answer `nullopt`
// through the event loop, and the server receives nothing.
TEST_F(UpdateServiceTest, WithoutABaseAddressNothingIsSent)
{
    UpdateService unset(clock, "1.0.2", "");
    EXPECT_FALSE(unset.isConfigured());
    EXPECT_EQ(checkNow(unset), std::nullopt);
    EXPECT_EQ(wait([&](auto done) { unset.checkOnStartup(done); }), std::nullopt);
    EXPECT_TRUE(server.requests().isEmpty());
}

// 3,600,000,000 microseconds is one hour. After 23 hours the start-up check answers `nullopt`
// without asking. After 24 hours in all it asks again.
TEST_F(UpdateServiceTest, StartUpCheckAsksAtMostOnceADay)
{
    server.setResponse(200, R"({"update_available": true, "latest_version": "1.1.0"})");
    EXPECT_TRUE(wait([&](auto done) { service.checkOnStartup(done); }).has_value());
    clock.advanceMicroseconds(23 * 3'600'000'000LL);
    EXPECT_EQ(wait([&](auto done) { service.checkOnStartup(done); }), std::nullopt);
    EXPECT_EQ(server.requests().size(), 1);
    clock.advanceMicroseconds(3'600'000'000LL);
    EXPECT_TRUE(wait([&](auto done) { service.checkOnStartup(done); }).has_value());
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(UpdateDownloadTest, OnlyHttpsAddressesAreOpened)
{
    RecordingUrlOpener opener;
    EXPECT_FALSE(UpdateService::openDownload(opener, "http://example.com/penwick.tar.gz"));
    EXPECT_FALSE(UpdateService::openDownload(opener, "file:///etc/passwd"));
    EXPECT_FALSE(UpdateService::openDownload(opener, ""));
    EXPECT_FALSE(UpdateService::openDownload(opener, "https://"));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(UpdateService::openDownload(opener, "https://example.com/penwick.tar.gz"));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl("https://example.com/penwick.tar.gz")});
}

} // namespace
} // namespace penwick
