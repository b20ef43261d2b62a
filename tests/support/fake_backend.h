#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QWebSocket;

namespace velto::test {

// One request as the fake back-end received it.
struct RecordedRequest
{
    QByteArray method; // "GET"
    QString path;      // after the base path: "/me"; as sent, percent-encoding kept
    QUrlQuery query;   // decoded query
    std::vector<std::pair<QByteArray, QByteArray>> headers; // names lower-cased, in order
    QByteArray body;
    qint64 atMonotonicMs = 0; // core::Clock::instance().monotonicMs() when it arrived

    [[nodiscard]] QByteArray header(const QByteArray &lowerName) const; // empty when absent
    [[nodiscard]] core::Json json() const; // the body parsed as JSON; throws when it is not

    struct Part
    {
        QByteArray name;
        QByteArray filename; // empty for a plain field
        QByteArray contentType;
        QByteArray data;
    };
    // The parts of a multipart/form-data body, in order.
    [[nodiscard]] std::vector<Part> multipart() const;
};

// The connection of one request: answer now, later, in pieces, or not at all. Copies share the
// connection; answering after the client went away does nothing.
class Responder
{
public:
    // A complete answer with Content-Length.
    void json(int status, const core::Json &body);
    void text(int status, const QByteArray &body,
              const QByteArray &contentType = "text/plain; charset=utf-8");
    void bytes(int status, const QByteArray &body,
               const QByteArray &contentType = "application/octet-stream");
    // A redirect to location (a full address or a path) with an empty body.
    void redirect(int status, const QString &location);
    // Extra headers for the next answer (before json/text/bytes/startStream).
    void addHeader(const QByteArray &name, const QByteArray &value);

    // Sends the status line and headers with chunked transfer encoding (or, when chunked is
    // false, no length and the connection closing at end()); then write() pieces and end().
    void startStream(int status, const QByteArray &contentType = "text/event-stream",
                     bool chunked = true);
    void write(const QByteArray &piece); // one chunk, sent at once
    // Writes data one byte per chunk (each its own TCP write), to split events at every byte;
    // interval is the pause between two bytes (a server that trickles its answer).
    void writeByteByByte(const QByteArray &data,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(1));
    void end();

    // An answer that announces announcedLength bytes, sends body (shorter) and then either
    // closes the connection or, with closeAfter false, falls silent.
    void cutShort(int status, const QByteArray &body, qint64 announcedLength,
                  bool closeAfter = true);
    // Raw bytes on the socket: malformed status lines, truncated answers.
    void raw(const QByteArray &bytes);
    // Closes the connection without (more of) an answer. A drop before any byte of the answer
    // makes QNetworkAccessManager send a GET, HEAD, OPTIONS or PUT again on a new connection
    // before it reports the failure, so such a request may be recorded more than once; the
    // program sends every other request once.
    void drop();
    // Runs then(responder) after delay of real time (keep it to a few hundred ms in tests).
    void after(std::chrono::milliseconds delay, std::function<void(Responder)> then);
    // Whether the client is still connected.
    [[nodiscard]] bool isOpen() const;

    struct Connection;
    explicit Responder(std::shared_ptr<Connection> connection);

private:
    std::shared_ptr<Connection> m_connection;
};

using Handler = std::function<void(const RecordedRequest &, Responder)>;

// A port on 127.0.0.1 where a new connection never completes: the listening socket's queue is
// full and nobody accepts, so a client's connect hangs until it gives up. For connect time-outs.
class UnansweredPort final
{
public:
    UnansweredPort(); // throws when it cannot be set up
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/v1"
    [[nodiscard]] QString baseUrl() const;

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
};

// A scriptable HTTP/1.1 server on 127.0.0.1 with a random port, standing in for the company's
// back-end in tests. Routes are matched by method and exact path under the base path "/v1";
// a request without a route gets 404 {"error": "not found"}. Keep-alive is supported.
// WebSocket upgrades are routed by path to onWebSocket handlers.
class FakeBackend final : public QObject
{
    Q_OBJECT
public:
    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Listens on 127.0.0.1 with a random port (or the given one); throws when it cannot.
    void listen(quint16 port = 0);
    [[nodiscard]] quint16 port() const;
    // "http://127.0.0.1:<port>/v1"
    [[nodiscard]] QString baseUrl() const;
    // "http://127.0.0.1:<port>" + pathWithinHost (for full addresses outside /v1)
    [[nodiscard]] QString address(const QString &pathWithinHost) const;
    // Points the process API client at this back-end, and VELTO_API_BASE for clients made later.
    void serveProcessClient() const;

    // Replaces the handler of method + path. path is under /v1 ("/me").
    void on(const QByteArray &method, const QString &path, Handler handler);
    // Shorthand: always answer this JSON.
    void onJson(const QByteArray &method, const QString &path, int status, const core::Json &body);
    // Handler for any path that starts with prefix (after exact routes were tried).
    void onPrefix(const QByteArray &method, const QString &prefix, Handler handler);
    // Handler for paths outside /v1 (full addresses); pathWithinHost as in address().
    void onRaw(const QByteArray &method, const QString &pathWithinHost, Handler handler);
    // The handler a request of method to path (under /v1, as on()) would reach, exact routes
    // before prefixes; empty when none would. For a server that hands some requests to another.
    [[nodiscard]] Handler handlerFor(const QByteArray &method, const QString &path) const;

    // A check every request under the base path passes before its route: it answers the request
    // itself (and returns true) to refuse it, or returns false to let the route answer. The demo
    // back-end checks the caller's bearer token here, for every area at once.
    using Gate = std::function<bool(const RecordedRequest &, Responder &)>;
    void setGate(Gate gate);

    // Every request received so far, in order of arrival.
    [[nodiscard]] const QList<RecordedRequest> &requests() const;
    [[nodiscard]] int count(const QByteArray &method, const QString &path) const;
    void clearRequests();
    // TCP connections accepted so far (keep-alive reuses one for several requests).
    [[nodiscard]] int connectionCount() const;

    // WebSocket sessions: a handler gets the accepted socket (a QWebSocket) for the path.
    using WebSocketHandler = std::function<void(class QWebSocket *socket)>;
    void onWebSocket(const QString &path, WebSocketHandler handler);

Q_SIGNALS:
    void requestReceived(const velto::test::RecordedRequest &request);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace velto::test
