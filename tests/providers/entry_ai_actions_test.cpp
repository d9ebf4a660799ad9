// The metadata bar's AI actions without the bar: real stores, a local chat endpoint, and the
// text each run reports.

#include "providers/entry_ai_actions.h"

#include "core/logging/log_service.h"
#include "providers/settings_provider.h"
#include "scope_fixture.h"
#include "support/test_http_server.h"

#include <QTest>

#include <memory>

namespace penwick {
namespace {

class EntryAiActionsTest : public ScopeFixture {
protected:
    // Every run in these tests goes to the local test server through the OpenAI provider under
    // "/v1".
    EntryAiActionsTest()
    {
        // The fixture sets the provider first and then points the endpoint at the test server's
        // base URL.
        scope.settings().setAiProvider(AiProvider::openai);
        scope.settings().setAiEndpoint(server.baseUrl() + QStringLiteral("/v1"));
    }

    // Runs action and waits for its one report.
    QString run(EntryAiAction action)
    {
        // Collects every report, so a second, late report would show as a size above one.
        QStringList reports;
        const bool sent = actions->run(action, entry.id(), QStringLiteral("Gulls over the harbour."),
                                       [&](const QString& result) { reports << result; });
        EXPECT_TRUE(sent);
        // A report made during run would mean the callback ran synchronously. The answer must come
        // later, from the event loop.
        EXPECT_TRUE(reports.isEmpty()) << "reported inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 15000));
        // The short extra wait gives a second report time to arrive before the count is checked.
        QTest::qWait(20);
        EXPECT_EQ(reports.size(), 1);
        return reports.value(0);
    }

    test::TestHttpServer server;
    LogService log{clock};
    // actions is held in a unique_ptr so that a test can destroy it while a request is still in
    // flight.
    std::unique_ptr<EntryAiActions> actions =
        std::make_unique<EntryAiActions>(scope.entries(), scope.tags(), scope.settings(), log);
    JournalEntry entry = scope.entries().createEntry(QStringLiteral("j1"), QStringLiteral("Harbour walk"));
};

TEST_F(EntryAiActionsTest, SuggestedTagsTheEntryLacksAreAddedCountedAndReported)
{
    // harbour is already on the entry, so the reply's duplicate of it must not be counted or added
    // again.
    scope.entries().addTag(entry.id(), QStringLiteral("harbour"));
    server.setReplyContent(QStringLiteral("[\"travel\", \"harbour\", \"gulls\"]"));
    // Of travel, harbour and gulls only two are new. They are appended after the existing tag in
    // reply order, and each tag's usage count becomes 1.
    EXPECT_EQ(run(EntryAiAction::suggestTags), "Added 2 tags.");
    EXPECT_EQ(stored(entry.id()).tags(), (QStringList{"harbour", "travel", "gulls"}));
    EXPECT_EQ(usageOf("travel"), 1);
    EXPECT_EQ(usageOf("gulls"), 1);

    // A 503 reply turns the next run's report into text that starts with "Error:". Nothing is
    // thrown.
    server.setResponse(503, "{}");
    EXPECT_EQ(run(EntryAiAction::summarize), "Error: AiServiceException: API returned 503");
}

TEST_F(EntryAiActionsTest, WithoutAProviderItSaysSoAtOnceAndWithoutItNothingIsReported)
{
    scope.settings().setAiProvider(AiProvider::none);
    QStringList reports;
    EXPECT_FALSE(actions->run(EntryAiAction::analyzeMood, entry.id(), QStringLiteral("Rain."),
                              [&](const QString& result) { reports << result; }));
    // With no provider, run returns false and reports kNotConfigured before it returns, unlike the
    // asynchronous path.
    EXPECT_EQ(reports, QStringList{EntryAiActions::kNotConfigured});

    // Gone before the answer: the request is abandoned and nothing is reported or tagged.
    scope.settings().setAiProvider(AiProvider::openai);
    // The 200 ms delay keeps the reply pending while actions is destroyed. The 400 ms wait then
    // covers the delayed reply.
    server.setDelayMs(200);
    server.setReplyContent(QStringLiteral("[\"gulls\"]"));
    reports.clear();
    EXPECT_TRUE(actions->run(EntryAiAction::suggestTags, entry.id(), QStringLiteral("Gulls."),
                             [&](const QString& result) { reports << result; }));
    actions.reset();
    QTest::qWait(400);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(stored(entry.id()).tags().isEmpty());
}

} // namespace
} // namespace penwick
