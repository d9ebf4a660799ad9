#pragma once
// AiService: the client for chat-completion endpoints (OpenAI-style or Ollama) behind the
// journaling actions mood analysis, summary and tag suggestion, and the connection test.

#include "services/ai_configuration.h"
#include "services/ai_outcome.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;

namespace penwick {

class LogService;

// Contract: each operation sends at most one POST and reports through its callback, always later
// on the event loop, never inside the call. Requests read the configuration as it is when they
// start and run independently; several may be in flight. A request ends with the extracted
// answer (none when the endpoint is unset or the answer has an unexpected shape), or fails with
// AiServiceException: "API returned <status>" for any status but 200 (redirects are not
// followed), "Connection failed: <reason>" for network failures and for no answer within the
// time limit. The API key goes into the Authorization header and nowhere else: log lines and
// failure texts never contain it. Destroying the service abandons its requests without calling
// their callbacks.
class AiService final : public QObject {
    Q_OBJECT
public:
    using TextOutcome = AiOutcome<std::optional<QString>>;
    using TagsOutcome = AiOutcome<QStringList>;
    using TextCallback = std::function<void(const TextOutcome&)>;
    using TagsCallback = std::function<void(const TagsOutcome&)>;
    // None when the endpoint answered with text; otherwise what went wrong, for the user.
    using ConnectionCallback = std::function<void(const std::optional<QString>& problem)>;

    static constexpr std::chrono::milliseconds kDefaultTimeLimit{30'000};
    static constexpr qsizetype kMoodTextLimit = 2000;
    static constexpr qsizetype kSummaryTextLimit = 4000;
    static constexpr qsizetype kTagTextLimit = 2000;

    // log receives a line for every request, failure and configuration change; it must outlive
    // the service.
    explicit AiService(LogService& log, QObject* parent = nullptr);
    ~AiService() override;

    // Sets all four fields; an absent endpoint or model becomes the provider's default, a given
    // empty one stays empty.
    void configure(const std::optional<QString>& apiKey, const std::optional<QString>& endpoint,
                   const std::optional<QString>& model, AiProvider provider);
    // configure() with the AI fields of the settings record.
    void configure(const AppSettings& settings);
    // Back to unconfigured: provider none, no key, endpoint or model.
    void reset();

    const AiConfiguration& configuration() const { return configuration_; }

    // How long a request may take from sending to the last byte of the answer.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    std::chrono::milliseconds timeLimit() const { return timeLimit_; }

    // The actions. With provider none or a blank text they complete with none (an empty list)
    // and send nothing. The text goes out untrimmed, cut to the action's limit.
    void analyzeMood(const QString& text, TextCallback done);
    void summarize(const QString& text, TextCallback done);
    // At most 10 tags, read from the JSON array in the answer; an unreadable answer gives none.
    void suggestTags(const QString& text, TagsCallback done);

    // One short request; never fails: the problem, if any, is handed over as text.
    void testConnection(ConnectionCallback done);

private:
    void runAction(const QString& systemPrompt, const QString& text, qsizetype limit, TextCallback done);
    void chatCompletion(const QString& systemPrompt, const QString& userMessage, TextCallback done);
    void finishReply(QNetworkReply* reply, bool timedOut, const std::optional<QString>& apiKey,
                     const TextCallback& done);
    std::optional<QString> contentOf(const QByteArray& body, const std::optional<QString>& apiKey);
    TextOutcome connectionFailure(const QString& reason, const std::optional<QString>& apiKey);
    void completeLater(TextCallback done, TextOutcome outcome);

    LogService& log_;
    AiConfiguration configuration_;
    std::chrono::milliseconds timeLimit_ = kDefaultTimeLimit;
    QNetworkAccessManager network_;
    QSet<QNetworkReply*> inFlight_;
};

} // namespace penwick
