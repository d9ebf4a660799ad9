/*
 * Assembles one chat-completion request from a configuration snapshot. build fills the URL, the
 * header list and the JSON body from three independent static helpers. truncateText shortens user
 * text before AiService sends it.
 */
#include "services/ai_request.h"

#include "core/storage/json_codec.h"
#include "core/storage/value.h"

#include <QRegularExpression>

namespace penwick {

AiRequest AiRequest::build(const AiConfiguration& configuration, const QString& systemPrompt,
                           const QString& userMessage)
{
    AiRequest request;
    // An absent endpoint becomes "". AiService checks for an empty endpoint before it ever calls
    // build.
    request.url_ = completionUrl(configuration.provider, configuration.endpoint.value_or(QString()));
    request.headers_ = headers(configuration);
    request.body_ = body(configuration, systemPrompt, userMessage);
    return request;
}

QString AiRequest::completionUrl(AiProvider provider, const QString& endpoint)
{
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    QString base = endpoint;
    base.remove(trailingSlashes);
    if (provider == AiProvider::ollama)
        return base.endsWith(QLatin1String("/chat")) ? base : base + QLatin1String("/chat");
    if (base.endsWith(QLatin1String("/chat/completions")))
        return base;
    if (base.endsWith(QLatin1String("/v1")))
        return base + QLatin1String("/chat/completions");
    return base + QLatin1String("/v1/chat/completions");
}

QList<AiRequest::Header> AiRequest::headers(const AiConfiguration& configuration)
{
    QList<Header> list{{"Content-Type", "application/json"}};
    if (configuration.hasApiKey())
        list.append({"Authorization", "Bearer " + configuration.apiKey->toUtf8()});
    return list;
}

QByteArray AiRequest::body(const AiConfiguration& configuration, const QString& systemPrompt,
                           const QString& userMessage)
{
    const ValueList messages{
        ValueMap{{QStringLiteral("role"), "system"}, {QStringLiteral("content"), systemPrompt}},
        ValueMap{{QStringLiteral("role"), "user"}, {QStringLiteral("content"), userMessage}},
    };
    // Ollama gets "stream": false so the reply arrives as one body. Each branch's model fallback
    // repeats defaultModel's value for when the model is absent.
    if (configuration.provider == AiProvider::ollama) {
        return json::serialize(ValueMap{
            {QStringLiteral("model"), configuration.model.value_or(QStringLiteral("llama3.2"))},
            {QStringLiteral("messages"), messages},
            {QStringLiteral("stream"), false},
        });
    }
    return json::serialize(ValueMap{
        {QStringLiteral("model"), configuration.model.value_or(QStringLiteral("gpt-4o-mini"))},
        {QStringLiteral("messages"), messages},
        {QStringLiteral("temperature"), 0.7},
        {QStringLiteral("max_tokens"), 500},
    });
}

QString truncateText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    // Example: limit 5, with a high surrogate at index 4 and a low one at 5. The cut moves to 4,
    // giving 4 units plus "...". at(cut) is in range because the text is longer than limit.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut) + QLatin1String("...");
}

} // namespace penwick
