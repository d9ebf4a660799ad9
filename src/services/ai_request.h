#pragma once
// AiRequest: the address, headers and JSON body of one chat-completion request, in the OpenAI
// shape (providers openai and custom) or the Ollama shape (provider ollama).

#include "services/ai_configuration.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace penwick {

// Contract: a plain value built from a configuration snapshot. The body's keys keep a fixed
// order: "model", "messages", then "stream" (Ollama) or "temperature" and "max_tokens".
class AiRequest {
public:
    using Header = QPair<QByteArray, QByteArray>;

    static AiRequest build(const AiConfiguration& configuration, const QString& systemPrompt,
                           const QString& userMessage);

    // The endpoint without trailing slashes, completed to the chat path of the provider's shape:
    // ".../chat" for Ollama, ".../v1/chat/completions" for the others; a path already there is kept.
    static QString completionUrl(AiProvider provider, const QString& endpoint);
    // Content-Type always; "Authorization: Bearer <key>" only when there is a key.
    static QList<Header> headers(const AiConfiguration& configuration);
    static QByteArray body(const AiConfiguration& configuration, const QString& systemPrompt,
                           const QString& userMessage);

    const QString& url() const { return url_; }
    const QList<Header>& headerList() const { return headers_; }
    const QByteArray& bodyJson() const { return body_; }

private:
    QString url_;
    QList<Header> headers_;
    QByteArray body_;
};

// The text cut to its first limit UTF-16 units followed by "...", or unchanged when it is not
// longer. A cut never splits a surrogate pair: the pair's first half goes too.
QString truncateText(const QString& text, qsizetype limit);

} // namespace penwick
