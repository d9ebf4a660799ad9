/*
 * Sends AI actions as asynchronous HTTP chat requests and reports each result through a callback,
 * never from inside the calling function. Early refusals go through completeLater, and network
 * replies go through finishReply. analyzeMood, summarize and suggestTags share runAction, which
 * truncates the text and calls chatCompletion; testConnection calls chatCompletion directly.
 * chatCompletion copies the current configuration and tracks each reply in inFlight_ until it
 * finishes or the service is destroyed. A per-reply timer aborts the reply after timeLimit_.
 */
#include "services/ai_service.h"

#include "core/logging/log_service.h"
#include "services/ai_request.h"
#include "services/ai_response_parser.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace penwick {
namespace {

// The system prompt sent with each action. kTagPrompt asks for a JSON array, which is the shape
// parseTagList reads.
const QString kMoodPrompt = QStringLiteral(
    "You are a mood analysis assistant for a journaling app. Analyze the emotional tone of the journal "
    "entry and respond with a single word or short phrase describing the primary mood. Examples: "
    "\"reflective\", \"grateful\", \"anxious\", \"hopeful\", \"melancholic\". Respond with ONLY the mood "
    "label, nothing else.");
const QString kSummaryPrompt = QStringLiteral(
    "You are a summarization assistant for a journaling app. Summarize the following journal entry in 2-3 "
    "sentences. Be concise and preserve the key points and emotional tone.");
const QString kTagPrompt = QStringLiteral(
    "You are a tagging assistant for a journaling app. Given journal entry text, suggest 3-7 relevant tags. "
    "Return ONLY a JSON array of lowercase tag strings, nothing else. Example: [\"travel\", \"reflection\", "
    "\"goals\"]");
const QString kTestPrompt = QStringLiteral("Reply with exactly: OK");
const QString kTestMessage = QStringLiteral("Test connection.");

// Error pages can be large; the log keeps the start of one.
constexpr qsizetype kLoggedBodyLimit = 4000;

// The text with every occurrence of the key masked, for texts that leave the request: a server
// may echo what it was sent.
QString withoutKey(QString text, const std::optional<QString>& apiKey)
{
    if (apiKey && !apiKey->isEmpty())
        text.replace(*apiKey, QStringLiteral("[API key]"));
    return text;
}

// An address as the log shows it: a password written into it is left out.
QString addressForLog(const QString& address)
{
    const QUrl url(address);
    // Only a parsable address that carries a password is rewritten; any other text is logged as
    // given.
    if (url.isValid() && !url.password().isEmpty())
        return url.toString(QUrl::RemovePassword);
    return address;
}

bool isSendableAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A host is required, so an address such as "http:/path", or one with another scheme, is
    // refused before any network use.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Header values must be printable ASCII; anything else could end the header early.
bool fitsInHeader(const QString& apiKey)
{
    // 0x20 to 0x7e runs from space to tilde, so a tab, a line break or any non-ASCII letter fails.
    for (const QChar c : apiKey) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QString secondsText(std::chrono::milliseconds limit)
{
    // Example: 30000 ms gives "30" and 1500 ms gives "1.5".
    return QString::number(double(limit.count()) / 1000.0);
}

} // namespace

AiService::AiService(LogService& log, QObject* parent) : QObject(parent), log_(log) {}

AiService::~AiService()
{
    // The set is swapped out first, so nothing changes it during the loop. Disconnecting before
    // abort() keeps the finished handler from running finishReply on a service being destroyed.
    const QSet<QNetworkReply*> abandoned = std::exchange(inFlight_, {});
    for (QNetworkReply* reply : abandoned) {
        reply->disconnect(this);
        reply->abort();
    }
}

void AiService::configure(const std::optional<QString>& apiKey, const std::optional<QString>& endpoint,
                          const std::optional<QString>& model, AiProvider provider)
{
    configuration_ = AiConfiguration::withDefaults(apiKey, endpoint, model, provider);
    // withDefaults always sets endpoint and model, so both dereferences have a value. The key is
    // masked in case it appears in the endpoint or model text.
    log_.info(withoutKey(QStringLiteral("AI configured: provider=%1, endpoint=%2, model=%3")
                             .arg(aiProviderName(provider), addressForLog(*configuration_.endpoint),
                                  *configuration_.model),
                         apiKey));
}

void AiService::configure(const AppSettings& settings)
{
    configure(settings.aiApiKey(), settings.aiEndpoint(), settings.aiModel(), settings.aiProvider());
}

// Returns to provider none, so later actions complete with no content and testConnection reports
// that no provider is configured.
void AiService::reset() { configuration_ = AiConfiguration(); }

void AiService::analyzeMood(const QString& text, TextCallback done)
{
    runAction(kMoodPrompt, text, kMoodTextLimit, std::move(done));
}

void AiService::summarize(const QString& text, TextCallback done)
{
    runAction(kSummaryPrompt, text, kSummaryTextLimit, std::move(done));
}

void AiService::suggestTags(const QString& text, TagsCallback done)
{
    // Failures pass through unchanged. A null content gives an empty list, and so does an
    // unparsable tag reply, which is also logged.
    runAction(kTagPrompt, text, kTagTextLimit, [this, done = std::move(done)](const TextOutcome& outcome) {
        if (const AiServiceException* failure = outcome.failure()) {
            done(*failure);
            return;
        }
        const std::optional<QString>& content = outcome.value();
        QStringList tags;
        if (content) {
            try {
                tags = ai_response::parseTagList(*content);
            } catch (const Error& e) {
                log_.warn(QStringLiteral("Failed to parse AI tag response: ") + e.message());
            }
        }
        done(tags);
    });
}

void AiService::testConnection(ConnectionCallback done)
{
    if (configuration_.provider == AiProvider::none) {
        // Deferred with a zero timer so the callback never runs inside testConnection, matching
        // every other path.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(QStringLiteral("No AI provider configured")); });
        return;
    }
    chatCompletion(kTestPrompt, kTestMessage, [done = std::move(done)](const TextOutcome& outcome) {
        if (const AiServiceException* failure = outcome.failure()) {
            done(failure->toString());
            return;
        }
        const std::optional<QString>& answer = outcome.value();
        // A null or empty answer counts as a failure; only non-empty text reports success as
        // std::nullopt.
        if (answer && !answer->isEmpty())
            done(std::nullopt);
        else
            done(QStringLiteral("Empty response from AI provider"));
    });
}

void AiService::runAction(const QString& systemPrompt, const QString& text, qsizetype limit, TextCallback done)
{
    // No provider or blank text completes with no content rather than a failure.
    if (configuration_.provider == AiProvider::none || text.trimmed().isEmpty()) {
        completeLater(std::move(done), std::optional<QString>());
        return;
    }
    chatCompletion(systemPrompt, truncateText(text, limit), std::move(done));
}

void AiService::chatCompletion(const QString& systemPrompt, const QString& userMessage, TextCallback done)
{
    // Copied so this request keeps its key and settings even if configure or reset runs before it
    // finishes.
    const AiConfiguration configuration = configuration_;
    // An endpoint explicitly given as "" is treated like no provider.
    if (configuration.provider == AiProvider::none || configuration.endpoint.value_or(QString()).isEmpty()) {
        completeLater(std::move(done), std::optional<QString>());
        return;
    }
    const std::optional<QString>& apiKey = configuration.apiKey;
    const AiRequest request = AiRequest::build(configuration, systemPrompt, userMessage);
    const QString shownAddress = withoutKey(addressForLog(request.url()), apiKey);
    log_.info(QStringLiteral("AI request to: ") + shownAddress);

    // StrictMode makes QUrl reject malformed input instead of correcting it, so isSendableAddress
    // sees it as invalid.
    const QUrl url(request.url(), QUrl::StrictMode);
    if (!isSendableAddress(url)) {
        completeLater(std::move(done),
                      connectionFailure(QStringLiteral("\"%1\" is not an http or https address").arg(shownAddress),
                                        apiKey));
        return;
    }
    // Checked before any header is set, so an unfit key never reaches the network layer.
    if (configuration.hasApiKey() && !fitsInHeader(*apiKey)) {
        completeLater(std::move(done),
                      connectionFailure(QStringLiteral("The API key holds characters a request header cannot carry "
                                                       "(line breaks or letters beyond plain ASCII)"),
                                        apiKey));
        return;
    }

    QNetworkRequest networkRequest(url);
    for (const AiRequest::Header& header : request.headerList())
        networkRequest.setRawHeader(header.first, header.second);
    // A redirect would carry the key to wherever it points; it counts as an unexpected status.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = network_.post(networkRequest, request.bodyJson());
    inFlight_.insert(reply);
    // Shared between the timer and the finished handler. abort() makes the reply finish with an
    // error, and the flag lets finishReply report a timeout instead.
    auto timedOut = std::make_shared<bool>(false);
    // Parented to the reply, so the timer is deleted along with it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(timeLimit_);
    // The key is captured by value for masking later. With this as the context object, the
    // connection drops if the service is destroyed first.
    connect(reply, &QNetworkReply::finished, this, [this, reply, timedOut, apiKey, done = std::move(done)] {
        finishReply(reply, *timedOut, apiKey, done);
    });
}

void AiService::finishReply(QNetworkReply* reply, bool timedOut, const std::optional<QString>& apiKey,
                            const TextCallback& done)
{
    // Removed first, so the destructor never aborts a reply that has already finished. deleteLater
    // waits for the event loop, so the reply can still be read below.
    inFlight_.remove(reply);
    reply->deleteLater();
    const TextCallback callback = done;  // the callback may destroy this service and the connection

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The checks run in order. A timeout wins over whatever the aborted reply holds. Next, a
    // non-200 status is a server failure whose body goes only to the log; for example, 401 gives
    // "API returned 401". Next, a missing status or a network error is a connection failure. Only
    // then is the body parsed.
    const TextOutcome outcome = [&]() -> TextOutcome {
        if (timedOut)
            return connectionFailure(QStringLiteral("No answer within %1 seconds").arg(secondsText(timeLimit_)),
                                     apiKey);
        if (status.isValid() && status.toInt() != 200) {
            const QString body = truncateText(QString::fromUtf8(reply->readAll()), kLoggedBodyLimit);
            log_.warn(withoutKey(QStringLiteral("AI request failed: %1 %2").arg(status.toInt()).arg(body), apiKey));
            return AiServiceException(QStringLiteral("API returned %1").arg(status.toInt()));
        }
        if (!status.isValid() || reply->error() != QNetworkReply::NoError)
            return connectionFailure(reply->errorString(), apiKey);
        return contentOf(reply->readAll(), apiKey);
    }();
    // Called last, after the reply is untracked, because the callback may delete this service.
    callback(outcome);
}

std::optional<QString> AiService::contentOf(const QByteArray& body, const std::optional<QString>& apiKey)
{
    try {
        return ai_response::extractContent(body);
    } catch (const Error& e) {
        // A body that is not JSON, or has another shape, ends as no content rather than a failure.
        log_.warn(withoutKey(QStringLiteral("Failed to parse AI response: ") + e.message(), apiKey));
        return std::nullopt;
    }
}

AiService::TextOutcome AiService::connectionFailure(const QString& reason, const std::optional<QString>& apiKey)
{
    const QString text = withoutKey(reason, apiKey);
    log_.warn(QStringLiteral("AI request error: ") + text);
    // The reason is masked once, and that same text goes to both the log and the exception.
    return AiServiceException(QStringLiteral("Connection failed: ") + text);
}

void AiService::completeLater(TextCallback done, TextOutcome outcome)
{
    // The zero-delay timer, with this as its context, runs the callback from the event loop after
    // the caller returns. It is dropped if the service is destroyed first.
    QTimer::singleShot(0, this, [done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
}

} // namespace penwick
