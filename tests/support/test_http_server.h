#pragma once
// TestHttpServer: a small HTTP/1.1 server on 127.0.0.1 for tests of network clients. It answers
// chat-completion requests in the Ollama or the OpenAI shape, or with a given status and body,
// after an optional delay or never, and keeps every request it read.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <optional>

namespace penwick::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // the path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;  // in the order sent
    QByteArray body;

    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
};

struct CannedResponse {
    int status = 200;
    QByteArray body;
};

// Contract: listens from construction until destruction. Every request gets its own connection
// answer ("Connection: close"). By default it answers 200 with replyContent() in the shape the
// path asks for: {"message": {...}} for a path ending in "/chat", {"choices": [...]} otherwise.
class TestHttpServer final : public QObject {
    Q_OBJECT
public:
    TestHttpServer();

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    quint16 port() const { return server_.serverPort(); }

    void setReplyContent(const QString& content) { replyContent_ = content; }
    // A fixed status and body instead of the shaped answer.
    void setResponse(int status, const QByteArray& body) { fixed_ = CannedResponse{status, body}; }
    // An answer computed from the request, for answers that depend on what was sent.
    void setResponder(std::function<CannedResponse(const RecordedRequest&)> responder) { responder_ = std::move(responder); }
    void setDelayMs(int delayMs) { delayMs_ = delayMs; }
    // Reads requests but never answers; the connection stays open until the client gives up.
    void setNeverAnswer(bool never) { neverAnswer_ = never; }

    const QList<RecordedRequest>& requests() const { return requests_; }

    static QByteArray ollamaBody(const QString& content);
    static QByteArray openAiBody(const QString& content);

signals:
    void requestRead();

private:
    void readFrom(class QTcpSocket* socket);
    CannedResponse responseTo(const RecordedRequest& request) const;

    QTcpServer server_;
    QString replyContent_ = QStringLiteral("OK");
    std::optional<CannedResponse> fixed_;
    std::function<CannedResponse(const RecordedRequest&)> responder_;
    int delayMs_ = 0;
    bool neverAnswer_ = false;
    QList<RecordedRequest> requests_;
};

} // namespace penwick::test
