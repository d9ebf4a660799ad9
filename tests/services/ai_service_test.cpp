/*
 * Drives AiService against a local TestHttpServer and checks what it sends and how it reports
 * back. Each fixture helper starts one service action and spins the Qt event loop in waitFor until
 * the completion callback delivers an outcome, so every test runs the real asynchronous path. The
 * fixture owns a fixed clock, a LogService on that clock, the server and the service. A test
 * configures a provider, shapes the server's reply, then inspects the recorded requests, the
 * outcome and the log lines. Cases cover endpoint defaults, request paths, headers and bodies,
 * truncation, reply parsing, failures, timeouts, key redaction and request lifetimes.
 */
#include "services/ai_service.h"

#include "core/logging/log_service.h"
#include "core/storage/json_codec.h"
#include "services/ai_request.h"
#include "core/time/clock.h"
#include "support/test_http_server.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace penwick {
namespace {

using test::CannedResponse;
using test::RecordedRequest;
using test::TestHttpServer;

// The tests search log text and failure messages for this key to check that it never appears
// there.
const QString kKey = QStringLiteral("sk-test-0123456789abcdef");

// Expected system prompts, compared word for word with message 0 of each request body. Any change
// of wording in the service has to be mirrored here.
const QString kMoodPrompt = QStringLiteral(
    "You are a mood analysis assistant for a journaling app. Analyze the emotional tone of the journal entry "
    "and respond with a single word or short phrase describing the primary mood. Examples: \"reflective\", "
    "\"grateful\", \"anxious\", \"hopeful\", \"melancholic\". Respond with ONLY the mood label, nothing else.");
const QString kSummaryPrompt = QStringLiteral(
    "You are a summarization assistant for a journaling app. Summarize the following journal entry in 2-3 "
    "sentences. Be concise and preserve the key points and emotional tone.");
const QString kTagPrompt = QStringLiteral(
    "You are a tagging assistant for a journaling app. Given journal entry text, suggest 3-7 relevant tags. "
    "Return ONLY a JSON array of lowercase tag strings, nothing else. Example: [\"travel\", \"reflection\", "
    "\"goals\"]");

// Spins the event loop until the callback has run; bounded so a lost callback fails the test.
template <class Outcome, class Start>
Outcome waitFor(Start start)
{
    // Stays empty until the callback fires; the callback copies the outcome in, so the value
    // outlives the service's own copy.
    std::optional<Outcome> result;
    start([&](const Outcome& outcome) { result = outcome; });
    // qWaitFor processes events until the predicate holds or 15000 ms pass. Throwing makes a
    // callback that never fires a test error instead of a hang.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 15000))
        throw std::runtime_error("the AI request never completed");
    return *result;
}

class AiServiceTest : public ::testing::Test {
protected:
    // Each helper turns one action into a synchronous read of its outcome. Capturing by reference
    // is sound here because waitFor does not return before the callback has run or the wait has
    // failed.
    AiService::TextOutcome mood(const QString& text)
    {
        return waitFor<AiService::TextOutcome>([&](auto done) { service.analyzeMood(text, done); });
    }
    AiService::TextOutcome summary(const QString& text)
    {
        return waitFor<AiService::TextOutcome>([&](auto done) { service.summarize(text, done); });
    }
    AiService::TagsOutcome tags(const QString& text)
    {
        return waitFor<AiService::TagsOutcome>([&](auto done) { service.suggestTags(text, done); });
    }
    std::optional<QString> connectionTest()
    {
        return waitFor<std::optional<QString>>([&](auto done) { service.testConnection(done); });
    }

    // Points the service at the test server as openai with no model, so configure fills in its
    // default model. The /v1 suffix is the path that chat/completions is appended to.
    void useOpenAi(const std::optional<QString>& key = kKey)
    {
        service.configure(key, server.baseUrl() + QStringLiteral("/v1"), std::nullopt, AiProvider::openai);
    }
    // The same for the ollama shape, with no key by default; requests then go to /api/chat.
    void useOllama(const std::optional<QString>& key = std::nullopt)
    {
        service.configure(key, server.baseUrl() + QStringLiteral("/api"), std::nullopt, AiProvider::ollama);
    }

    // The "content" of message i of the last request's body.
    QString sentContent(int i) const
    {
        // Index 0 holds the system prompt and index 1 the user text, as the exact bodies checked
        // below show.
        const Value body = json::parse(server.requests().constLast().body);
        return body.toMap().value(QStringLiteral("messages")).toList().at(i).toMap().value(QStringLiteral("content")).toText();
    }

    // Drops the timestamp and keeps level and message, so assertions do not depend on the clock's
    // format.
    QStringList logLines() const
    {
        QStringList lines;
        for (const LogEntry& entry : log.entries())
            lines << entry.level() + QStringLiteral(": ") + entry.message();
        return lines;
    }

    // The fixed clock gives every log line the same timestamp, which lets whole lines be compared.
    // Declaration order matters: log uses clock and service uses log, so each is built after and
    // destroyed before what it refers to.
    FixedClock clock{LocalDateTime::fromParts(2024, 3, 5, 9, 30)};
    LogService log{clock};
    TestHttpServer server;
    AiService service{log};
};

TEST_F(AiServiceTest, ConfigureFillsInOnlyAbsentEndpointAndModel)
{
    struct Case {
        AiProvider provider;
        std::optional<QString> endpoint, model;
        QString expectedEndpoint, expectedModel;
    };
    // Only an absent endpoint or model gets the provider's default. An empty string is kept as
    // given, custom and none get no defaults, and explicit values pass through unchanged.
    const QList<Case> cases{
        {AiProvider::openai, std::nullopt, std::nullopt, "https://api.openai.com/v1", "gpt-4o-mini"},
        {AiProvider::ollama, std::nullopt, std::nullopt, "http://127.0.0.1:11434/api", "llama3.2"},
        {AiProvider::custom, std::nullopt, std::nullopt, "", ""},
        {AiProvider::none, std::nullopt, std::nullopt, "", ""},
        {AiProvider::openai, QString(""), QString(""), "", ""},
        {AiProvider::ollama, QString("http://box:1/api"), QString("mistral"), "http://box:1/api", "mistral"},
    };
    for (const Case& c : cases) {
        service.configure(kKey, c.endpoint, c.model, c.provider);
        EXPECT_EQ(service.configuration().provider, c.provider);
        EXPECT_EQ(service.configuration().endpoint, c.expectedEndpoint);
        EXPECT_EQ(service.configuration().model, c.expectedModel);
        EXPECT_EQ(service.configuration().apiKey, kKey);
        // Each configure logs one INFO line with provider, endpoint and model as they stand after
        // defaults are applied.
        EXPECT_EQ(log.entries().constLast().toString(),
                  QStringLiteral("[2024-03-05T09:30:00.000] INFO: AI configured: provider=%1, endpoint=%2, model=%3")
                      .arg(aiProviderName(c.provider), c.expectedEndpoint, c.expectedModel));
    }

    // reset clears the key, endpoint and model as well as setting the provider back to none.
    service.reset();
    EXPECT_EQ(service.configuration().provider, AiProvider::none);
    EXPECT_FALSE(service.configuration().apiKey);
    EXPECT_FALSE(service.configuration().endpoint);
    EXPECT_FALSE(service.configuration().model);
}

TEST_F(AiServiceTest, RequestsGoToTheChatPathOfTheProvidersShape)
{
    struct Case {
        AiProvider provider;
        QString endpointPath;
        QByteArray expectedTarget;
    };
    // The cases fix the path rules. Trailing slashes are dropped first. For openai and custom, a
    // path already ending in chat/completions is kept, one ending in /v1 gets /chat/completions,
    // and anything else gets /v1/chat/completions, so "//" becomes /v1/chat/completions. For
    // ollama, /chat is added unless it is already there.
    const QList<Case> cases{
        {AiProvider::openai, "/v1/", "/v1/chat/completions"},
        {AiProvider::openai, "/v1", "/v1/chat/completions"},
        {AiProvider::custom, "/proxy/v1/chat/completions", "/proxy/v1/chat/completions"},
        {AiProvider::custom, "/proxy", "/proxy/v1/chat/completions"},
        {AiProvider::custom, "//", "/v1/chat/completions"},
        {AiProvider::ollama, "/api/chat", "/api/chat"},
        {AiProvider::ollama, "/api", "/api/chat"},
        {AiProvider::ollama, "/api/chat///", "/api/chat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpointPath.toStdString());
        service.configure(std::nullopt, server.baseUrl() + c.endpointPath, QStringLiteral("m"), c.provider);
        // The reply names the expected path, so a mismatch in the outcome shows which case's
        // request was answered.
        server.setReplyContent(QStringLiteral("calm via ") + QString::fromLatin1(c.expectedTarget));

        const auto outcome = mood(QStringLiteral("A quiet day."));

        EXPECT_EQ(server.requests().constLast().method, "POST");
        EXPECT_EQ(server.requests().constLast().target, c.expectedTarget);
        EXPECT_EQ(outcome.value(), QStringLiteral("calm via ") + QString::fromLatin1(c.expectedTarget));
        // A successful reply adds nothing to the log, so the request-URL line is still the last
        // entry.
        EXPECT_EQ(log.entries().constLast().message(),
                  QStringLiteral("AI request to: ") + server.baseUrl() + QString::fromLatin1(c.expectedTarget));
    }
}

TEST_F(AiServiceTest, SendsHeadersAndBodyKeysInTheOrderOfEachShape)
{
    useOpenAi();
    ASSERT_EQ(connectionTest(), std::nullopt);
    const RecordedRequest openAi = server.requests().constLast();
    // The body is compared as bytes, so key order and number formatting are part of the contract.
    // The openai shape sends temperature and max_tokens after the messages.
    EXPECT_EQ(openAi.body, "{\"model\":\"gpt-4o-mini\",\"messages\":[{\"role\":\"system\",\"content\":\"Reply with "
                           "exactly: OK\"},{\"role\":\"user\",\"content\":\"Test connection.\"}],\"temperature\":0.7,"
                           "\"max_tokens\":500}");
    EXPECT_EQ(openAi.header("Content-Type"), "application/json");
    EXPECT_EQ(openAi.header("Authorization"), "Bearer " + kKey.toUtf8());

    useOllama();
    ASSERT_EQ(connectionTest(), std::nullopt);
    const RecordedRequest ollama = server.requests().constLast();
    // The ollama shape sends stream false in place of temperature and max_tokens, and with no key
    // it sends no Authorization header.
    EXPECT_EQ(ollama.body, "{\"model\":\"llama3.2\",\"messages\":[{\"role\":\"system\",\"content\":\"Reply with "
                           "exactly: OK\"},{\"role\":\"user\",\"content\":\"Test connection.\"}],\"stream\":false}");
    EXPECT_EQ(ollama.header("Content-Type"), "application/json");
    EXPECT_FALSE(ollama.hasHeader("Authorization"));

    useOpenAi(QString(""));  // an empty key is no key
    ASSERT_EQ(connectionTest(), std::nullopt);
    EXPECT_FALSE(server.requests().constLast().hasHeader("Authorization"));

    useOllama(kKey);  // a key goes with every provider
    ASSERT_EQ(connectionTest(), std::nullopt);
    EXPECT_EQ(server.requests().constLast().header("Authorization"), "Bearer " + kKey.toUtf8());
}

TEST_F(AiServiceTest, EachActionSendsItsPromptAndTheTextCutToItsLimit)
{
    useOpenAi();
    struct Case {
        const char* name;
        std::function<void(const QString&)> run;
        QString prompt;
        qsizetype limit;
    };
    const QList<Case> cases{
        {"mood", [&](const QString& t) { mood(t); }, kMoodPrompt, 2000},
        {"summary", [&](const QString& t) { summary(t); }, kSummaryPrompt, 4000},
        {"tags", [&](const QString& t) { tags(t); }, kTagPrompt, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is the limit plus 500 characters, and the expected user message is the first
        // limit characters plus "...". The limits are 2000 for mood and tags and 4000 for summary.
        const QString longText = QString(c.limit + 500, QLatin1Char('a'));
        c.run(longText);
        EXPECT_EQ(sentContent(0), c.prompt);
        EXPECT_EQ(sentContent(1), QString(c.limit, QLatin1Char('a')) + QStringLiteral("..."));

        // Two blanks plus limit minus 2 letters is exactly limit long, so no "..." is added. The
        // leading blanks show that the blank-text check does not strip what is sent.
        const QString exactlyAtLimit = QStringLiteral("  ") + QString(c.limit - 2, QLatin1Char('b'));
        c.run(exactlyAtLimit);
        EXPECT_EQ(sentContent(1), exactlyAtLimit);  // untrimmed and uncut
    }
}

TEST_F(AiServiceTest, TruncationNeverSplitsACharacterMadeOfTwoUnits)
{
    // Lengths count UTF-16 units. "abcd" cut at 3 gives "abc...". The emoji takes two units: in
    // "ab" plus emoji, unit 3 is the first half of the pair, so the cut falls back to 2. In "a"
    // plus emoji the pair ends exactly at unit 3 and is kept whole.
    EXPECT_EQ(truncateText(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(truncateText(QStringLiteral("abcd"), 3), QStringLiteral("abc..."));
    EXPECT_EQ(truncateText(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab..."));
    EXPECT_EQ(truncateText(QStringLiteral("a\U0001F600b"), 3), QStringLiteral("a\U0001F600..."));
}

TEST_F(AiServiceTest, NothingIsSentWithoutAProviderTextOrEndpoint)
{
    useOpenAi();
    // Whitespace-only or null text yields an empty value, not a failure, and tags yields an empty
    // list.
    EXPECT_EQ(mood(QStringLiteral(" \n\t ")).value(), std::nullopt);
    EXPECT_EQ(tags(QString()).value(), QStringList());

    service.reset();
    EXPECT_EQ(summary(QStringLiteral("Words.")).value(), std::nullopt);
    // With no provider, the actions quietly return empty while testConnection names the problem.
    EXPECT_EQ(connectionTest(), QStringLiteral("No AI provider configured"));

    // A custom provider gets no default endpoint, so there is nowhere to send. The actions return
    // empty, and testConnection reports an empty response rather than a configuration error.
    service.configure(kKey, std::nullopt, std::nullopt, AiProvider::custom);
    EXPECT_EQ(mood(QStringLiteral("Words.")).value(), std::nullopt);
    EXPECT_EQ(summary(QStringLiteral("Words.")).value(), std::nullopt);
    EXPECT_EQ(tags(QStringLiteral("Words.")).value(), QStringList());
    EXPECT_EQ(connectionTest(), QStringLiteral("Empty response from AI provider"));

    // None of the calls above reached the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AiServiceTest, CompletionsNeverRunInsideTheCall)
{
    bool called = false;
    // The service here is unconfigured and makes no request, yet the callback is still queued
    // rather than called before analyzeMood returns.
    service.analyzeMood(QStringLiteral("Words."), [&](const auto&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
}

TEST_F(AiServiceTest, ReadsTheReplyOfEitherShapeUnchanged)
{
    useOpenAi();
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<QString> expected;
        bool warns;
    };
    // The cases fix the parsing rules. A top-level message.content wins over
    // choices[0].message.content. Missing, empty or null content gives no value silently.
    // Unparseable JSON, a non-object, or content that is not a string gives no value plus a parse
    // warning. Text comes back exactly as sent, whitespace included.
    const QList<Case> cases{
        {"openai", TestHttpServer::openAiBody(QStringLiteral("  hopeful\n")), QStringLiteral("  hopeful\n"), false},
        {"ollama", TestHttpServer::ollamaBody(QStringLiteral("grateful")), QStringLiteral("grateful"), false},
        {"message wins", R"({"choices":[{"message":{"content":"from choices"}}],"message":{"content":"from message"}})",
         QStringLiteral("from message"), false},
        {"no choices", R"({"choices":[]})", std::nullopt, false},
        {"neither", R"({"error":null})", std::nullopt, false},
        {"null content", R"({"message":{"content":null}})", std::nullopt, false},
        {"not json", "<html>busy</html>", std::nullopt, true},
        {"not an object", "[1,2]", std::nullopt, true},
        {"content a number", R"({"choices":[{"message":{"content":7}}]})", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setResponse(200, c.body);
        const qsizetype before = log.entries().size();
        EXPECT_EQ(summary(QStringLiteral("Words.")).value(), c.expected);
        // Every request logs one request-URL line, so any further entry is the warning.
        const bool warned = log.entries().size() > before + 1;
        EXPECT_EQ(warned, c.warns);
        if (c.warns) {
            EXPECT_TRUE(log.entries().constLast().message().startsWith(QStringLiteral("Failed to parse AI response: ")))
                << log.entries().constLast().toString().toStdString();
        }
    }
}

TEST_F(AiServiceTest, TagsComeFromTheFirstArrayInTheReply)
{
    useOllama();
    struct Case {
        const char* name;
        QString reply;
        QStringList expected;
        bool warns;
    };
    // The first bracketed array in the reply is read as JSON even amid prose, and later arrays are
    // ignored. Strings keep their case and spaces, and only the first ten are kept. A non-string
    // element or invalid JSON gives no tags plus a warning, while no array or an empty one gives
    // none silently.
    const QList<Case> cases{
        {"bare", R"(["travel", "reflection"])", {"travel", "reflection"}, false},
        {"prose around", "Here are some tags:\n[\"travel\",\n \"Goals \"]\nHope that helps! [\"x\"]",
         {"travel", "Goals "}, false},
        {"twelve", R"(["a","b","c","d","e","f","g","h","i","j","k","l"])",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, false},
        {"a number", R"(["travel", 3, "goals"])", {}, true},
        {"not json", "[travel, goals]", {}, true},
        {"no array", "travel, goals", {}, false},
        {"empty array", "[]", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReplyContent(c.reply);
        const qsizetype before = log.entries().size();
        EXPECT_EQ(tags(QStringLiteral("Went hiking.")).value(), c.expected);
        const bool warned = log.entries().constLast().message().startsWith(QStringLiteral("Failed to parse AI tag response: "));
        EXPECT_EQ(warned, c.warns);
        // Exactly one extra log line when the case warns, and none otherwise.
        EXPECT_EQ(log.entries().size(), before + 1 + (c.warns ? 1 : 0));
    }

    // Null content yields an empty tag list, not a failure.
    server.setResponse(200, R"({"message":{"content":null}})");
    EXPECT_EQ(tags(QStringLiteral("Went hiking.")).value(), QStringList());
}

TEST_F(AiServiceTest, AnyStatusButOkFailsWithTheStatusAndLogsTheBody)
{
    useOpenAi();
    // Every status but 200 fails, 201 and an unfollowed 307 included. The failure message holds
    // only the status, while the WARN line also carries the response body.
    for (const int status : {500, 401, 404, 307, 201}) {
        SCOPED_TRACE(status);
        server.setResponse(status, R"({"error":"overloaded"})");

        const auto outcome = mood(QStringLiteral("Words."));

        ASSERT_NE(outcome.failure(), nullptr);
        EXPECT_EQ(outcome.failure()->message(), QStringLiteral("API returned %1").arg(status));
        EXPECT_EQ(outcome.failure()->toString(), QStringLiteral("AiServiceException: API returned %1").arg(status));
        EXPECT_THROW(outcome.value(), AiServiceException);
        EXPECT_EQ(logLines().constLast(), QStringLiteral("WARN: AI request failed: %1 {\"error\":\"overloaded\"}").arg(status));
    }
    EXPECT_EQ(server.requests().size(), 5);  // the redirect was not followed

    server.setResponse(500, "down");
    EXPECT_EQ(tags(QStringLiteral("Words.")).failure()->message(), QStringLiteral("API returned 500"));
    // testConnection reports a failure as its toString text, prefixed with the exception's type,
    // instead of handing back an outcome.
    EXPECT_EQ(connectionTest(), QStringLiteral("AiServiceException: API returned 500"));
}

TEST_F(AiServiceTest, AServerThatNeverAnswersFailsAtTheTimeLimit)
{
    useOllama();
    server.setNeverAnswer(true);
    // With a 200 ms limit and a silent server, the failure message gives the limit in seconds
    // (0.2). A single recorded request shows there is no retry.
    service.setTimeLimit(std::chrono::milliseconds(200));

    const auto outcome = mood(QStringLiteral("Words."));

    ASSERT_NE(outcome.failure(), nullptr);
    EXPECT_EQ(outcome.failure()->message(), QStringLiteral("Connection failed: No answer within 0.2 seconds"));
    EXPECT_EQ(logLines().constLast(), QStringLiteral("WARN: AI request error: No answer within 0.2 seconds"));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(AiServiceTest, TheTimeLimitCoversAnAnswerThatIsTooLate)
{
    useOpenAi();
    // The server answers after 2000 ms, well past the 100 ms limit, so a late answer counts as a
    // timeout and is never read.
    server.setDelayMs(2000);
    service.setTimeLimit(std::chrono::milliseconds(100));
    EXPECT_EQ(connectionTest(), QStringLiteral("AiServiceException: Connection failed: No answer within 0.1 seconds"));
}

TEST_F(AiServiceTest, NetworkFailuresAndBadAddressesFailAsConnectionFailures)
{
    quint16 closedPort = 0;
    {
        // The server is started and destroyed only to obtain a port with no listener behind it,
        // which produces a refused connection.
        TestHttpServer gone;
        closedPort = gone.port();
    }
    service.configure(std::nullopt, QStringLiteral("http://127.0.0.1:%1").arg(closedPort), std::nullopt, AiProvider::ollama);
    const auto refused = summary(QStringLiteral("Words."));
    ASSERT_NE(refused.failure(), nullptr);
    EXPECT_EQ(refused.failure()->message(), QStringLiteral("Connection failed: Connection refused"));
    EXPECT_EQ(logLines().constLast(), QStringLiteral("WARN: AI request error: Connection refused"));

    // A missing scheme, a non-http scheme and an http address with no host all fail before any
    // network use.
    for (const QString& endpoint : {QStringLiteral("localhost:11434/api"), QStringLiteral("ftp://127.0.0.1/api"),
                                    QStringLiteral("http://")}) {
        SCOPED_TRACE(endpoint.toStdString());
        service.configure(std::nullopt, endpoint, std::nullopt, AiProvider::ollama);
        const auto outcome = summary(QStringLiteral("Words."));
        ASSERT_NE(outcome.failure(), nullptr);
        EXPECT_TRUE(outcome.failure()->message().startsWith(QStringLiteral("Connection failed: ")));
        EXPECT_TRUE(outcome.failure()->message().endsWith(QStringLiteral("is not an http or https address")));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AiServiceTest, TheKeyStaysOutOfTheLogAndEveryFailureText)
{
    // A server that echoes everything it was sent, the Authorization header included.
    server.setResponder([](const RecordedRequest& request) {
        return CannedResponse{401, "bad credentials: " + request.header("Authorization")};
    });
    useOpenAi();
    const auto rejected = mood(QStringLiteral("Words."));
    ASSERT_NE(rejected.failure(), nullptr);
    EXPECT_EQ(server.requests().constLast().header("Authorization"), "Bearer " + kKey.toUtf8());

    server.setResponder({});
    // A non-JSON body containing the key goes down the parse-warning path, so that warning's
    // logged body is checked for redaction too.
    server.setResponse(200, "not json " + kKey.toUtf8());
    EXPECT_EQ(mood(QStringLiteral("Words.")).value(), std::nullopt);

    server.setNeverAnswer(true);
    service.setTimeLimit(std::chrono::milliseconds(100));
    const auto timedOut = mood(QStringLiteral("Words."));
    ASSERT_NE(timedOut.failure(), nullptr);

    // The key appears as the password in an endpoint URL; the configure log line prints the
    // endpoint, and the final loop checks it is masked there as well.
    service.configure(kKey, QStringLiteral("https://user:%1@example.invalid/v1").arg(kKey), std::nullopt,
                      AiProvider::openai);
    const qsizetype sent = server.requests().size();
    // A key holding CR LF cannot be a valid header value; the request fails without a byte
    // reaching the server.
    service.configure(QStringLiteral("line\r\nX-Injected: 1"), server.baseUrl(), std::nullopt, AiProvider::custom);
    const auto badKey = mood(QStringLiteral("Words."));
    ASSERT_NE(badKey.failure(), nullptr);
    EXPECT_EQ(server.requests().size(), sent);  // a key that would break the header is never sent

    // Neither the message nor what() of any failure may contain the key. In the log the key is
    // replaced by "[API key]", which the echoed 401 body shows.
    for (const auto* failure : {rejected.failure(), timedOut.failure(), badKey.failure()}) {
        EXPECT_FALSE(failure->message().contains(kKey));
        EXPECT_FALSE(QString::fromUtf8(failure->what()).contains(kKey));
    }
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("bad credentials: Bearer [API key]")));
    for (const LogEntry& entry : log.entries())
        EXPECT_FALSE(entry.toString().contains(kKey)) << entry.toString().toStdString();
}

TEST_F(AiServiceTest, ARequestKeepsTheSettingsItStartedWith)
{
    useOllama();
    server.setDelayMs(50);
    // The first request is still in flight, delayed 50 ms, when reset runs. It completes against
    // its original ollama settings with the server's default "OK" reply, while the second request,
    // made after reset, gets no value.
    std::optional<AiService::TextOutcome> first;
    service.analyzeMood(QStringLiteral("Words."), [&](const auto& outcome) { first = outcome; });
    service.reset();
    const auto second = mood(QStringLiteral("Words."));

    EXPECT_EQ(second.value(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 15000));
    EXPECT_EQ(first->value(), QStringLiteral("OK"));
    EXPECT_EQ(server.requests().constLast().target, "/api/chat");
}

TEST_F(AiServiceTest, DroppingTheServiceAbandonsItsRequests)
{
    // The server never answers, so both requests stay pending. Once the server has recorded both,
    // destroying the service must drop their callbacks, and the 50 ms wait gives any queued
    // callback a chance to run.
    server.setNeverAnswer(true);
    auto dropped = std::make_unique<AiService>(log);
    dropped->configure(std::nullopt, server.baseUrl(), std::nullopt, AiProvider::ollama);
    bool called = false;
    dropped->summarize(QStringLiteral("Words."), [&](const auto&) { called = true; });
    dropped->testConnection([&](const auto&) { called = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 15000));

    dropped.reset();
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace penwick
