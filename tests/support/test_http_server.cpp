/*
 * Accepts connections on a loopback port the system picks and gathers each connection's bytes
 * until a whole request (head plus Content-Length body) has arrived. It then records the request
 * and answers it once on that socket before closing. Bytes that do not yet make a whole request
 * are kept on the socket itself as a dynamic property, so no per-connection map is needed. The
 * answer is chosen in responseTo and written from a single-shot timer, which lets setDelayMs and
 * setNeverAnswer hold it back.
 */
#include "support/test_http_server.h"

#include "core/storage/json_codec.h"
#include "core/storage/value.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace penwick::test {
namespace {

// The dynamic property on each socket that holds bytes already read but not yet part of a complete
// request.
const char* kBufferProperty = "pendingBytes";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 307: return "Temporary Redirect";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Codes not listed still get a phrase; for example, 429 goes out as "HTTP/1.1 429 Status".
    default: return "Status";
    }
}

} // namespace

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A linear scan, so when a header was sent twice the first value wins.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system choose a free port. A failure throws, so no test runs against a
    // server that is not listening.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("The test HTTP server could not listen on 127.0.0.1");
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting sockets, so the loop drains them
        // all.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QByteArray TestHttpServer::ollamaBody(const QString& content)
{
    return json::serialize(ValueMap{
        {QStringLiteral("model"), "llama3.2"},
        {QStringLiteral("message"), ValueMap{{QStringLiteral("role"), "assistant"}, {QStringLiteral("content"), content}}},
        {QStringLiteral("done"), true},
    });
}

QByteArray TestHttpServer::openAiBody(const QString& content)
{
    const ValueMap choice{
        {QStringLiteral("index"), 0},
        {QStringLiteral("message"), ValueMap{{QStringLiteral("role"), "assistant"}, {QStringLiteral("content"), content}}},
        {QStringLiteral("finish_reason"), "stop"},
    };
    return json::serialize(ValueMap{{QStringLiteral("object"), "chat.completion"},
                                    {QStringLiteral("choices"), ValueList{choice}}});
}

CannedResponse TestHttpServer::responseTo(const RecordedRequest& request) const
{
    // A responder takes precedence over a fixed response, and a fixed response over the shaped
    // default.
    if (responder_)
        return responder_(request);
    if (fixed_)
        return *fixed_;
    // For example, "/api/chat" gets the message shape and "/v1/chat/completions" the choices
    // shape.
    const bool ollamaShape = request.target.endsWith("/chat");
    return {200, ollamaShape ? ollamaBody(replyContent_) : openAiBody(replyContent_)};
}

void TestHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    RecordedRequest request;
    // Lines are split on LF and then trimmed, which also strips the CR of each CRLF. Header lines
    // with no colon, or with one in first place, are dropped.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing Content-Length reads as 0, so a bodiless request completes at the blank line.
    const qsizetype length = request.header("Content-Length").toLongLong();
    // Example: a head ending at byte 100 with Content-Length 20 needs 124 buffered bytes before
    // the request is taken.
    if (buffer.size() < headEnd + 4 + length) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    request.body = buffer.mid(headEnd + 4, length);
    socket->setProperty(kBufferProperty, QByteArray());
    // The request is stored before requestRead is emitted, so a connected slot already sees it in
    // requests(). This happens even when the server never answers.
    requests_.append(request);
    emit requestRead();
    if (neverAnswer_)
        return;

    const CannedResponse response = responseTo(request);
    // With the socket as context, the timer is dropped if the socket is deleted first. Even a zero
    // delay answers on a later turn of the event loop.
    QTimer::singleShot(delayMs_, socket, [socket, response] {
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
            + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(response.body.size());
        if (response.status == 307)
            answer += "\r\nLocation: http://127.0.0.1:9/elsewhere";
        answer += "\r\nConnection: close\r\n\r\n" + response.body;
        socket->write(answer);
        socket->disconnectFromHost();
    });
}

} // namespace penwick::test
