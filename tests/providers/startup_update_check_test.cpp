/*
 * Checks StartupUpdateCheck, which waits on an injected one-shot timer before asking
 * UpdateService, against a local HTTP server that reports an update. The fixture resets the
 * service's remembered check time so each test may ask again, and keeps a raw pointer to the
 * manual timer whose ownership passes to the check.
 */
#include "providers/startup_update_check.h"

#include "providers/settings_provider.h"
#include "scope_fixture.h"
#include "support/test_http_server.h"

#include <QTest>

namespace penwick {
namespace {

class StartupUpdateCheckTest : public ScopeFixture {
protected:
    StartupUpdateCheckTest()
    {
        UpdateService::resetLastCheckTimeForTesting();
        server.setResponse(200, R"({"update_available": true, "latest_version": "1.1.0", "download_url": null})");
        auto manual = std::make_unique<ManualOneShotTimer>();
        timer = manual.get();
        check = std::make_unique<StartupUpdateCheck>(scope.settings(), service, std::move(manual));
    }

    test::TestHttpServer server;
    UpdateService service{clock, "1.0.2", server.baseUrl()};
    ManualOneShotTimer* timer = nullptr;
    std::unique_ptr<StartupUpdateCheck> check;
    QList<UpdateInfo> announced;
};

TEST_F(StartupUpdateCheckTest, AsksTwoSecondsAfterStartOnceAndAnnouncesTheUpdate)
{
    check->start([&](const UpdateInfo& update) { announced.append(update); });
    // A second start must neither rearm nor send again: one request is expected.
    check->start([&](const UpdateInfo& update) { announced.append(update); });
    EXPECT_EQ(timer->delay(), std::chrono::milliseconds(2000));
    EXPECT_TRUE(server.requests().isEmpty());
    timer->fire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !announced.isEmpty(); }, 15000));
    // A short extra wait lets any duplicate announcement arrive before counting.
    QTest::qWait(50);
    EXPECT_EQ(announced, (QList<UpdateInfo>{{"1.1.0", "", ""}}));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(StartupUpdateCheckTest, WithCheckOnLaunchOffNothingIsSentAndCheckNowStillWorks)
{
    // With autoUpdate off, start never arms the timer, yet a manual checkNow still reaches the
    // server and nothing is announced.
    scope.settings().setAutoUpdate(false);
    check->start([&](const UpdateInfo& update) { announced.append(update); });
    EXPECT_FALSE(timer->isActive());

    std::optional<std::optional<UpdateInfo>> manual;
    service.checkNow([&](const std::optional<UpdateInfo>& update) { manual = update; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return manual.has_value(); }, 15000));
    EXPECT_TRUE(manual->has_value());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(announced.isEmpty());
}

} // namespace
} // namespace penwick
