// The fake back-end's HTTP/1.1 server. It parses requests itself (rather than using a ready-made
// HTTP server) so that tests control every byte of an answer: pieces, pauses, drops and
// malformed responses reach the real client stack exactly as written.
#include "tests/support/fake_backend.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "tests/support/http_wire.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::test {
namespace {

Q_LOGGING_CATEGORY(lcBackend, "velto.test.backend")

constexpr auto kByteInterval = std::chrono::milliseconds(1);

// One client connection: its unparsed bytes and whether an answer is outstanding. Requests are
// answered in order, so the next one waits until the current answer is complete.
struct Session
{
    // Turns null when Qt deletes the socket, so late callbacks can test it.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool fresh = true; // nothing consumed yet: a WebSocket upgrade can still be handed over
    // Set by process before it dispatches a request and cleared by finish when the answer is
    // complete. Bytes arriving meanwhile stay in the buffer.
    bool busy = false;
    // True while process is on the stack. It stops nested calls, and tells finish that the running
    // loop will pick up the next request itself.
    bool processing = false;
    // Ensures that a request whose body arrives in several reads gets a single interim answer.
    bool continueSent = false;
    // Kept so that the server can let go of the socket before it is handed over, forgotten or
    // aborted.
    std::vector<QMetaObject::Connection> connections;
    std::function<void()> resume; // parses and dispatches what is buffered
};

} // namespace

// The state of one request's answer, shared by the copies of its Responder. It starts in Waiting
// and goes to Streaming through startStream, or to Raw through raw or writeByteByByte. A plain
// answer goes from Waiting straight to Done. Holding the session weakly lets a late answer find
// that the client has gone.
struct Responder::Connection : std::enable_shared_from_this<Responder::Connection>
{
    enum class State { Waiting, Streaming, Raw, Done };

    std::weak_ptr<Session> session;
    QPointer<QTcpSocket> socket;
    QPointer<QObject> owner; // the server; timers stop with it
    bool keepAlive = true;
    bool head = false; // a HEAD request: headers only
    bool chunked = false;
    bool dropped = false;
    State state = State::Waiting;
    http::HeaderList extraHeaders;
    // writeByteByByte: the bytes still to send, and what was asked while they are sent.
    QByteArray paced;
    std::chrono::milliseconds pace = kByteInterval;
    bool pacing = false;
    // Operations requested while bytes are being paced, in the order they were asked for.
    std::deque<std::function<void()>> queued;

    [[nodiscard]] bool connected() const
    {
        return socket && !dropped && socket->state() == QAbstractSocket::ConnectedState;
    }

    void send(const QByteArray &bytes)
    {
        if (!connected() || bytes.isEmpty())
            return;
        // Flushing after each write passes pieces to the system one by one, instead of letting
        // them gather in Qt's buffer.
        socket->write(bytes);
        socket->flush();
    }

    // Runs op now, or after the bytes being sent one by one.
    void perform(std::function<void()> op)
    {
        // Without the queue, an end asked for right after writeByteByByte would close the body
        // before its remaining bytes were out.
        if (pacing)
            queued.push_back(std::move(op));
        else
            op();
    }

    // The status line and headers; length < 0 sends no Content-Length.
    QByteArray responseHead(int status, const QByteArray &contentType, qint64 length)
    {
        // A test's own "Connection: close" has to change the behaviour as well as the text, since
        // finish looks at keepAlive.
        for (const auto &[name, value] : extraHeaders) {
            if (name.toLower() == "connection" && value.toLower().contains("close"))
                keepAlive = false;
        }
        // Expects the name in lower case, as it is compared with the lowered names of the extra
        // headers.
        const auto overridden = [this](const QByteArray &name) {
            return std::any_of(extraHeaders.begin(), extraHeaders.end(),
                               [&](const auto &h) { return h.first.toLower() == name; });
        };
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(status) + ' ' + http::reasonPhrase(status) + "\r\n";
        if (!contentType.isEmpty() && !overridden("content-type"))
            out += "Content-Type: " + contentType + "\r\n";
        // With a negative length and no chunking neither header is sent, and the end of the
        // connection marks the end of the body.
        if (length >= 0)
            out += "Content-Length: " + QByteArray::number(length) + "\r\n";
        else if (chunked)
            out += "Transfer-Encoding: chunked\r\n";
        if (!overridden("connection"))
            out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        for (const auto &[name, value] : extraHeaders)
            out += name + ": " + value + "\r\n";
        extraHeaders.clear();
        return out + "\r\n";
    }

    void complete(int status, const QByteArray &body, const QByteArray &contentType)
    {
        if (state != State::Waiting) {
            qCWarning(lcBackend) << "a second answer to one request was ignored";
            return;
        }
        // 1xx, 204 and 304 answers have no body and no length.
        const bool bodyless = status < 200 || status == 204 || status == 304;
        // A HEAD answer still announces the length it leaves out: a body of 5 bytes gives
        // "Content-Length: 5" and nothing after the headers.
        send(responseHead(status, contentType, bodyless ? -1 : body.size()) +
             (bodyless || head ? QByteArray() : body));
        finish();
    }

    void writePiece(const QByteArray &piece)
    {
        // A chunk begins with its size in hexadecimal, so 26 bytes are announced as 1a. Before an
        // answer has begun, or once it is done, the piece is dropped.
        if (state == State::Streaming && chunked)
            send(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        else if (state == State::Streaming || state == State::Raw)
            send(piece);
    }

    // Sends one byte and sets a timer for the next; when none is left, it runs the queued
    // operations. In a chunked stream each byte therefore travels as a chunk of its own.
    void paceNext()
    {
        // A lost client ends the pacing early. The unsent bytes are discarded, but the queued
        // operations still run, so the exchange can reach its end.
        if (!connected() || paced.isEmpty() || !owner) {
            pacing = false;
            paced.clear();
            // A queued operation may itself start pacing. The loop then stops, and the rest waits
            // for that run to finish.
            while (!pacing && !queued.empty()) {
                auto op = std::move(queued.front());
                queued.pop_front();
                op();
            }
            return;
        }
        writePiece(paced.left(1));
        paced.remove(0, 1);
        // The server as context stops the timer when it is destroyed, and the shared pointer keeps
        // this state alive even if the test holds no Responder any more.
        QTimer::singleShot(pace, owner.data(), [self = shared_from_this()] { self->paceNext(); });
    }

    // The exchange is over: the connection serves the next request or closes.
    void finish()
    {
        state = State::Done;
        if (!connected())
            return;
        if (!keepAlive) {
            // Unlike an abort, this lets data still waiting in the socket go out before the
            // connection closes.
            socket->disconnectFromHost();
            return;
        }
        // If the answer came while process was running, its loop goes on with the next request.
        // Otherwise resume is scheduled, because requests already buffered cause no further
        // readyRead.
        if (auto s = session.lock()) {
            s->busy = false;
            if (!s->processing && s->resume)
                QTimer::singleShot(0, socket.data(), s->resume);
        }
    }
};

Responder::Responder(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{}

void Responder::json(int status, const core::Json &body)
{
    // The text is made now, so a delayed answer does not depend on the caller's object.
    const QByteArray text = QByteArray::fromStdString(body.dump());
    m_connection->perform(
        [c = m_connection, status, text] { c->complete(status, text, "application/json"); });
}

void Responder::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    m_connection->perform(
        [c = m_connection, status, body, contentType] { c->complete(status, body, contentType); });
}

void Responder::bytes(int status, const QByteArray &body, const QByteArray &contentType)
{
    text(status, body, contentType);
}

void Responder::redirect(int status, const QString &location)
{
    // The header has to be in place before text builds the head.
    addHeader("Location", location.toUtf8());
    text(status, {});
}

void Responder::addHeader(const QByteArray &name, const QByteArray &value)
{
    // Takes effect at once and does not wait behind paced bytes, so it must be called before the
    // answer that is to carry it.
    m_connection->extraHeaders.emplace_back(name, value);
}

void Responder::startStream(int status, const QByteArray &contentType, bool chunked)
{
    m_connection->perform([c = m_connection, status, contentType, chunked] {
        // Once an answer has begun, another start is ignored, since a second head would end up
        // inside the body.
        if (c->state != Connection::State::Waiting)
            return;
        c->chunked = chunked;
        if (!chunked)
            c->keepAlive = false; // the end of the body is the end of the connection
        c->send(c->responseHead(status, contentType, -1));
        c->state = Connection::State::Streaming;
    });
}

void Responder::write(const QByteArray &piece)
{
    if (piece.isEmpty())
        return; // an empty chunk would end a chunked body
    m_connection->perform([c = m_connection, piece] { c->writePiece(piece); });
}

void Responder::writeByteByByte(const QByteArray &data, std::chrono::milliseconds interval)
{
    auto c = m_connection;
    c->perform([c, data, interval] {
        // Without startStream the bytes go out exactly as given, so a test can also pace the
        // status line and headers.
        if (c->state == Connection::State::Waiting)
            c->state = Connection::State::Raw;
        c->pace = interval;
        c->paced += data;
        if (!c->pacing) {
            c->pacing = true;
            c->paceNext();
        }
    });
}

void Responder::end()
{
    m_connection->perform([c = m_connection] {
        if (c->state == Connection::State::Streaming && c->chunked) {
            // A chunk of size zero ends the body, so the connection can stay open for the next
            // request.
            c->send("0\r\n\r\n");
        } else if (c->state == Connection::State::Streaming || c->state == Connection::State::Raw) {
            // No length was sent: the client learns of the end by the connection closing.
            c->keepAlive = false;
        } else {
            // Nothing has been started, or the answer is already finished. Finishing twice could
            // clear the busy mark of the request that follows.
            return;
        }
        c->finish();
    });
}

// Announces a length that the body need not match. With 5 bytes sent and 10 announced, the client
// misses 5: it sees the connection break if closeAfter is set, and otherwise keeps waiting. The
// exchange is not finished in that case, so later requests on the connection stay buffered.
void Responder::cutShort(int status, const QByteArray &body, qint64 announcedLength,
                         bool closeAfter)
{
    raw("HTTP/1.1 " + QByteArray::number(status) + ' ' + http::reasonPhrase(status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " +
        QByteArray::number(announcedLength) + "\r\n\r\n" + body);
    if (closeAfter)
        drop();
}

// Sends bytes without any framing. Once startStream has run or the answer is done, the call does
// nothing.
void Responder::raw(const QByteArray &bytes)
{
    m_connection->perform([c = m_connection, bytes] {
        if (c->state == Connection::State::Waiting)
            c->state = Connection::State::Raw;
        if (c->state == Connection::State::Raw)
            c->send(bytes);
    });
}

void Responder::drop()
{
    m_connection->perform([c = m_connection] {
        if (!c->connected())
            return;
        // Pushes out what was written so far, because abort throws away the socket's pending data.
        c->socket->flush();
        // Marked before the abort, which can emit disconnected straight away, so code run by that
        // signal already sees the connection as gone.
        c->dropped = true;
        c->state = Connection::State::Done;
        c->socket->abort();
    });
}

// The timer holds a copy of the Responder, which keeps the exchange open for the delay. It belongs
// to the server, so the callback does not run after the server is gone.
void Responder::after(std::chrono::milliseconds delay, std::function<void(Responder)> then)
{
    if (!m_connection->owner)
        return;
    QTimer::singleShot(delay, m_connection->owner.data(),
                       [then = std::move(then), r = *this] { then(r); });
}

bool Responder::isOpen() const
{
    return m_connection->connected();
}

// ---------------------------------------------------------------------------------------------
// FakeBackend

struct FakeBackend::Impl
{
    explicit Impl(FakeBackend *owner) : q(owner) {}
    ~Impl();

    void accept();
    void readFrom(const std::shared_ptr<Session> &session);
    void process(const std::shared_ptr<Session> &session);
    bool tryUpgrade(const std::shared_ptr<Session> &session);
    void dispatch(const std::shared_ptr<Session> &session, http::Parsed parsed);
    // Records a request and tells the listeners.
    RecordedRequest record(http::Head head, QByteArray body);
    [[nodiscard]] Handler route(const QByteArray &method, const QString &fullPath) const;
    void acceptWebSockets();
    [[nodiscard]] const WebSocketHandler *webSocketHandler(const QString &fullPath) const;
    void forget(QTcpSocket *socket);

    FakeBackend *q;
    QTcpServer server;
    QWebSocketServer webSocketServer{u"fake-backend"_s, QWebSocketServer::NonSecureMode};
    QList<RecordedRequest> requests;
    // Keyed by method and the path below the base, while rawRoutes uses the full path on the host.
    std::map<std::pair<QByteArray, QString>, Handler> exact;
    std::map<std::pair<QByteArray, QString>, Handler> rawRoutes;
    // onPrefix replaces an entry with the same method and prefix, so two entries never tie for the
    // longest match.
    std::vector<std::pair<std::pair<QByteArray, QString>, Handler>> prefixes;
    std::map<QString, WebSocketHandler> webSockets;
    Gate gate;
    // Holds the lasting reference to each session. The callbacks keep weak ones, so erasing an
    // entry lets the session go.
    std::map<QTcpSocket *, std::shared_ptr<Session>> sessions;
    // Counts accepted connections, including those later upgraded to WebSockets. Comparing it with
    // the number of requests shows whether a client reuses its connections.
    int connectionCount = 0;
};

FakeBackend::Impl::~Impl()
{
    // Connections first, so that no handler runs while the server is being torn down.
    for (auto &[socket, session] : sessions) {
        // Must come before the abort: the disconnected signal would call forget, which erases from
        // the map this loop is walking through.
        for (const auto &connection : session->connections)
            QObject::disconnect(connection);
        session->resume = nullptr;
        if (session->socket)
            session->socket->abort();
    }
    sessions.clear();
    // Finds the sockets that acceptWebSockets made children of the server. Their signals are cut
    // first, so that test code is not called during the teardown.
    for (auto *ws : webSocketServer.findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(ws, nullptr, nullptr, nullptr);
        ws->abort();
        delete ws;
    }
    QObject::disconnect(&server, nullptr, nullptr, nullptr);
    QObject::disconnect(&webSocketServer, nullptr, nullptr, nullptr);
}

void FakeBackend::Impl::accept()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        ++connectionCount;
        auto session = std::make_shared<Session>();
        session->socket = socket;
        // The session stores these callbacks itself, so a strong reference in them would form a
        // cycle and the session would never be freed.
        std::weak_ptr<Session> weak = session;
        session->resume = [this, weak] {
            if (auto s = weak.lock())
                process(s);
        };
        session->connections.push_back(
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, weak] {
                if (auto s = weak.lock())
                    readFrom(s);
            }));
        session->connections.push_back(QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                                        [this, socket] { forget(socket); }));
        sessions.emplace(socket, session);
        // Data that arrived before readyRead was connected may cause no new signal, so it is read
        // here.
        if (socket->bytesAvailable() > 0)
            readFrom(session);
    }
}

// Runs from the socket's own disconnected signal, so the socket is deleted later and not while it
// is still emitting. Clearing resume keeps an answer that finishes afterwards from scheduling more
// work.
void FakeBackend::Impl::forget(QTcpSocket *socket)
{
    const auto it = sessions.find(socket);
    if (it == sessions.end())
        return;
    for (const auto &connection : it->second->connections)
        QObject::disconnect(connection);
    it->second->resume = nullptr;
    sessions.erase(it);
    socket->deleteLater();
}

void FakeBackend::Impl::readFrom(const std::shared_ptr<Session> &session)
{
    QTcpSocket *socket = session->socket;
    if (!socket)
        return;
    if (session->fresh) {
        if (!webSockets.empty()) {
            // Look at the head without consuming it: an upgrade goes to the WebSocket server,
            // which must read the handshake itself.
            const QByteArray peeked = socket->peek(http::kMaxHeadBytes + 4);
            if (!peeked.contains("\r\n\r\n") && peeked.size() <= http::kMaxHeadBytes)
                return; // wait for the rest of the head
            if (tryUpgrade(session))
                return;
        }
        // From here on bytes are consumed, so an upgrade is possible just as the first request of
        // a connection.
        session->fresh = false;
    }
    session->buffer += socket->readAll();
    // Caps what one client can pile up, including requests sent while an answer is outstanding.
    // Beyond the cap the connection is aborted without an answer.
    if (session->buffer.size() > http::kMaxBodyBytes + http::kMaxHeadBytes) {
        session->buffer.clear();
        socket->abort();
        return;
    }
    process(session);
}

// Hands the connection to the WebSocket server if its head is an upgrade to a registered path. On
// false nothing has been consumed or recorded, so the request goes on as plain HTTP.
bool FakeBackend::Impl::tryUpgrade(const std::shared_ptr<Session> &session)
{
    QTcpSocket *socket = session->socket;
    const QByteArray peeked = socket->peek(http::kMaxHeadBytes + 4);
    const auto headEnd = peeked.indexOf("\r\n\r\n");
    http::Head head;
    if (headEnd < 0 || !http::parseHead(peeked.left(headEnd), head))
        return false;
    if (head.method != "GET" ||
        !http::findHeader(head.headers, "upgrade").toLower().contains("websocket"))
        return false;
    if (!webSocketHandler(QString::fromUtf8(http::targetPath(head.target, nullptr))))
        return false;

    // The head is moved away here, so the checks that read it have to come first. Recording makes
    // the handshake show up among the requests.
    record(std::move(head), {});

    // Left connected, readFrom would take the handshake and the frames away from the WebSocket
    // server.
    for (const auto &connection : session->connections)
        QObject::disconnect(connection);
    session->resume = nullptr;
    // The caller still holds its own shared pointer, so the session outlives this erase until the
    // call returns.
    sessions.erase(socket);
    socket->setParent(&webSocketServer);
    webSocketServer.handleConnection(socket);
    return true;
}

// Serves buffered requests one after another until one stays unanswered or the bytes run out. A
// handler that answers at once clears busy inside dispatch, so two requests that arrived together
// are both served by the same call.
void FakeBackend::Impl::process(const std::shared_ptr<Session> &session)
{
    // A handler can run an event loop of its own, and data arriving there leads back here. The
    // outer call continues with the buffer.
    if (session->processing)
        return;
    session->processing = true;
    while (!session->busy && session->socket &&
           session->socket->state() == QAbstractSocket::ConnectedState &&
           !session->buffer.isEmpty()) {
        http::Parsed parsed = http::parseRequest(session->buffer);
        // An incomplete request stays in the buffer and is parsed from its start again when more
        // bytes come.
        if (parsed.status == http::Parse::Incomplete) {
            if (parsed.expectContinue && !session->continueSent) {
                session->continueSent = true;
                session->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            break;
        }
        // After a malformed request it is unknown where the next one starts, so the rest is
        // discarded and the connection closed. Such a request is answered here and does not appear
        // among the recorded ones.
        if (parsed.status == http::Parse::Bad) {
            const QByteArray body = http::reasonPhrase(parsed.errorStatus);
            session->socket->write("HTTP/1.1 " + QByteArray::number(parsed.errorStatus) + ' ' +
                                   body + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                   QByteArray::number(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body);
            session->buffer.clear();
            session->socket->disconnectFromHost();
            break;
        }
        session->buffer.remove(0, parsed.consumed);
        // Must be set before dispatch, since an immediate answer clears it there.
        session->busy = true;
        session->continueSent = false;
        dispatch(session, std::move(parsed));
    }
    session->processing = false;
}

RecordedRequest FakeBackend::Impl::record(http::Head head, QByteArray body)
{
    QByteArray query;
    const QString fullPath = QString::fromUtf8(http::targetPath(head.target, &query));
    QString inner;
    RecordedRequest request;
    request.method = head.method;
    // Below the base the path is stored without it, as in the paths given to on; "/v1/items" is
    // recorded as "/items". Other paths stay whole.
    request.path = http::underBase(fullPath, inner) ? inner : fullPath;
    request.query = QUrlQuery(QString::fromUtf8(query));
    request.headers = std::move(head.headers);
    request.body = std::move(body);
    request.atMonotonicMs = core::Clock::instance().monotonicMs();
    // Appended before the signal, so a listener finds the request in the list. The copy returned
    // stays valid even if a handler clears that list.
    requests.append(request);
    Q_EMIT q->requestReceived(request);
    return request;
}

// Raw routes win over exact ones, and exact ones over prefixes. Outside the base just a raw route
// can match, and an empty handler means that nothing did.
Handler FakeBackend::Impl::route(const QByteArray &method, const QString &fullPath) const
{
    if (const auto it = rawRoutes.find({method, fullPath}); it != rawRoutes.end())
        return it->second;
    QString inner;
    if (!http::underBase(fullPath, inner))
        return {};
    if (const auto it = exact.find({method, inner}); it != exact.end())
        return it->second;
    Handler handler;
    qsizetype best = -1;
    for (const auto &[key, h] : prefixes) {
        // The longest prefix wins: with "/a" and "/a/b" registered, "/a/b/c" goes to the second.
        // The comparison is by text and not by path segment, so "/item" also matches "/items".
        if (key.first == method && inner.startsWith(key.second) && key.second.size() > best) {
            best = key.second.size();
            handler = h;
        }
    }
    return handler;
}

void FakeBackend::Impl::dispatch(const std::shared_ptr<Session> &session, http::Parsed parsed)
{
    const QString fullPath = QString::fromUtf8(http::targetPath(parsed.head.target, nullptr));
    auto connection = std::make_shared<Responder::Connection>();
    connection->session = session;
    connection->socket = session->socket;
    connection->owner = q;
    connection->head = parsed.head.method == "HEAD";
    const QByteArray connectionHeader =
        http::findHeader(parsed.head.headers, "connection").toLower();
    // An HTTP/1.0 client has to ask for the connection to be kept, while a later version has to
    // ask for it to be closed.
    connection->keepAlive = parsed.head.version == "HTTP/1.0"
                                ? connectionHeader.contains("keep-alive")
                                : !connectionHeader.contains("close");

    // A copy: the handler may replace routes while it runs.
    const Handler handler = route(parsed.head.method, fullPath);
    // The route is looked up before this, so a listener that changes routes on the signal does not
    // affect the current request. The parsed head is moved away here and must not be read below.
    const RecordedRequest request = record(std::move(parsed.head), std::move(parsed.body));
    Responder responder(connection);
    QString inner;
    try {
        // The gate sees requests below the base before the handler is checked, so it can also
        // answer for paths without a route. Returning true means it has taken over the exchange.
        if (gate && http::underBase(fullPath, inner) && gate(request, responder))
            return;
    } catch (const std::exception &e) {
        qCWarning(lcBackend) << "gate of" << request.method << fullPath << "threw:" << e.what();
        if (connection->state == Responder::Connection::State::Waiting)
            responder.json(500, core::Json{{"error", "handler failed"}});
        return;
    }
    if (!handler) {
        responder.json(404, core::Json{{"error", "not found"}});
        return;
    }
    try {
        handler(request, responder);
    } catch (const std::exception &e) {
        qCWarning(lcBackend) << "handler of" << request.method << fullPath << "threw:" << e.what();
        // The 500 is sent only if no answer has begun; a partly sent one is left as it stands.
        if (connection->state == Responder::Connection::State::Waiting)
            responder.json(500, core::Json{{"error", "handler failed"}});
    }
}

const FakeBackend::WebSocketHandler *
FakeBackend::Impl::webSocketHandler(const QString &fullPath) const
{
    // The full host path is tried first, then the path below the base, so a handler can be
    // registered in either form.
    if (const auto it = webSockets.find(fullPath); it != webSockets.end())
        return &it->second;
    QString inner;
    if (http::underBase(fullPath, inner)) {
        if (const auto it = webSockets.find(inner); it != webSockets.end())
            return &it->second;
    }
    return nullptr;
}

void FakeBackend::Impl::acceptWebSockets()
{
    while (QWebSocket *ws = webSocketServer.nextPendingConnection()) {
        // As children of the server, the sockets are found and deleted by the destructor.
        ws->setParent(&webSocketServer);
        const WebSocketHandler *handler =
            webSocketHandler(ws->requestUrl().path(QUrl::FullyEncoded));
        // The path is looked up again after the handshake, since the handler pointer found in
        // tryUpgrade was not kept.
        if (!handler) {
            ws->close();
            continue;
        }
        // The handler may register another one for the same path, which would replace the stored
        // function while it runs.
        const WebSocketHandler copy = *handler;
        copy(ws);
    }
}

FakeBackend::FakeBackend(QObject *parent) : QObject(parent), m_impl(std::make_unique<Impl>(this))
{
    connect(&m_impl->server, &QTcpServer::newConnection, this, [this] { m_impl->accept(); });
    connect(&m_impl->webSocketServer, &QWebSocketServer::newConnection, this,
            [this] { m_impl->acceptWebSockets(); });
}

FakeBackend::~FakeBackend() = default;

// Port 0 lets the system choose a free one, which port then reports. A port that cannot be bound
// throws, so a test fails here and not later in its client.
void FakeBackend::listen(quint16 port)
{
    if (!m_impl->server.listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error(
            "fake back-end cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
            m_impl->server.errorString().toStdString());
    }
}

quint16 FakeBackend::port() const
{
    return m_impl->server.serverPort();
}

QString FakeBackend::baseUrl() const
{
    return address(u"/v1"_s);
}

QString FakeBackend::address(const QString &pathWithinHost) const
{
    return u"http://127.0.0.1:"_s + QString::number(port()) + pathWithinHost;
}

// Has to follow listen, because the address contains the port, which is 0 until then. The
// environment variable and the client singleton are set to the same address.
void FakeBackend::serveProcessClient() const
{
    qputenv("VELTO_API_BASE", baseUrl().toUtf8());
    core::VovOda::instance().setBaseUrl(baseUrl());
}

// Registering the same method and path again replaces the handler, so a test can change an answer
// midway.
void FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_impl->exact[{method, path}] = std::move(handler);
}

void FakeBackend::onJson(const QByteArray &method, const QString &path, int status,
                         const core::Json &body)
{
    on(method, path,
       [status, body](const RecordedRequest &, Responder r) { r.json(status, body); });
}

void FakeBackend::setGate(Gate gate)
{
    m_impl->gate = std::move(gate);
}

void FakeBackend::onPrefix(const QByteArray &method, const QString &prefix, Handler handler)
{
    auto &prefixes = m_impl->prefixes;
    const auto it = std::find_if(prefixes.begin(), prefixes.end(), [&](const auto &entry) {
        return entry.first == std::pair(method, prefix);
    });
    if (it != prefixes.end())
        it->second = std::move(handler);
    else
        prefixes.emplace_back(std::pair(method, prefix), std::move(handler));
}

void FakeBackend::onRaw(const QByteArray &method, const QString &pathWithinHost, Handler handler)
{
    m_impl->rawRoutes[{method, pathWithinHost}] = std::move(handler);
}

Handler FakeBackend::handlerFor(const QByteArray &method, const QString &path) const
{
    // Uses the same lookup as real requests, so a raw route or a prefix can supply the result as
    // well. Nothing is recorded and the gate is not asked.
    return m_impl->route(method, u"/v1"_s + path);
}

const QList<RecordedRequest> &FakeBackend::requests() const
{
    return m_impl->requests;
}

int FakeBackend::count(const QByteArray &method, const QString &path) const
{
    return static_cast<int>(std::count_if(
        m_impl->requests.cbegin(), m_impl->requests.cend(),
        [&](const RecordedRequest &r) { return r.method == method && r.path == path; }));
}

void FakeBackend::clearRequests()
{
    // Empties the list of requests; the connection count goes on from its value.
    m_impl->requests.clear();
}

int FakeBackend::connectionCount() const
{
    return m_impl->connectionCount;
}

void FakeBackend::onWebSocket(const QString &path, WebSocketHandler handler)
{
    m_impl->webSockets[path] = std::move(handler);
}

// ---------------------------------------------------------------------------------------------
// UnansweredPort

UnansweredPort::UnansweredPort()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the system for a free one. getsockname then writes the real number into
    // this same structure, which the fillers use to connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // A backlog of 0 holds one connection; with it taken, further handshakes are not answered.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        throw std::runtime_error("unanswered port cannot be set up");
    }
    m_port = ntohs(address.sin_port);
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, because a blocking connect would hang here on the very handshake that is
        // meant to go unanswered.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (filler < 0)
            break;
        m_fillers.push_back(filler);
        (void)::connect(filler, reinterpret_cast<sockaddr *>(&address), length);
    }
}

UnansweredPort::~UnansweredPort()
{
    // The fillers stay open as long as the object lives, so the listener's queue remains taken
    // until now.
    for (const int filler : m_fillers)
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

QString UnansweredPort::baseUrl() const
{
    // Has the same form as FakeBackend::baseUrl, so a client can be pointed at either of them.
    return u"http://127.0.0.1:"_s + QString::number(m_port) + u"/v1"_s;
}

} // namespace velto::test

#include "moc_fake_backend.cpp"
