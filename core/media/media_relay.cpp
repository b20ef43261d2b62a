/*
 * Lets a local player reach http and https media through a loopback TCP server, which adds the
 * API's auth headers where the upstream is the API's own host. playable() files an upstream under
 * an id and returns a local address made of port, secret and id. When the player connects, serve()
 * reads the request head, upstreamOf() turns the path back into the upstream, and forward()
 * streams the reply. The secret and the two maps are shared state that forget() resets; the
 * progress of a request lives in dynamic properties on its socket, and one connection carries one
 * request.
 */
#include "core/media/media_relay.h"

#include "core/api/vov_oda.h"
#include "core/random.h"
#include "core/session_scope.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcRelay, "velto.media.relay")

// The player reads as it plays; the relay holds back the upstream while this much is unsent.
constexpr qint64 kRelayWriteAhead = 512 * 1024;

void refuseRelayRequest(QTcpSocket *socket, const QByteArray &status)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Closing this way still sends what is queued, so the status line goes out first.
    socket->disconnectFromHost();
}

} // namespace

MediaRelay::MediaRelay(VovOda &api, QObject *parent) : QObject(parent), m_api(api) {}

MediaRelay::~MediaRelay() = default;

MediaRelay &MediaRelay::instance()
{
    // Never deleted, so the raw pointer held by the session callback stays valid.
    static MediaRelay *relay = [] {
        auto *made = new MediaRelay(VovOda::instance());
        SessionScope::instance().add(u"media relay"_s, [made] { made->forget(); });
        return made;
    }();
    return *relay;
}

bool MediaRelay::ensureListening()
{
    if (m_server && m_server->isListening())
        return true;
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
    }
    // A secret of 128 bits: another program on the machine can reach the port, not the media.
    if (m_secret.isEmpty())
        m_secret = QString::fromLatin1(Random::instance().secureBytes(16).toHex());
    // Port 0 lets the system pick a free one, hence serverPort() wherever an address is built or
    // checked. After a failure the server object and the secret stay, and the next call listens
    // again.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcRelay) << "media relay cannot listen:" << m_server->errorString();
        return false;
    }
    return true;
}

// An empty address stays empty; one that is not http or https, or any when the relay cannot
// listen, comes back unchanged. The same upstream keeps its id until forget(): the first gets "1",
// so its path is /secret/1.
QUrl MediaRelay::playable(const QUrl &upstream)
{
    if (upstream.isEmpty())
        return {};
    if (upstream.scheme() != u"http"_s && upstream.scheme() != u"https"_s)
        return upstream;
    if (!ensureListening())
        return upstream;
    QString id = m_ids.value(upstream);
    if (id.isEmpty()) {
        id = QString::number(++m_next);
        m_ids.insert(upstream, id);
        m_upstreams.insert(id, upstream);
    }
    QUrl address;
    address.setScheme(u"http"_s);
    address.setHost(u"127.0.0.1"_s);
    address.setPort(m_server->serverPort());
    address.setPath(u"/"_s + m_secret + u"/"_s + id);
    return address;
}

QUrl MediaRelay::upstreamOf(const QUrl &relayAddress) const
{
    if (!m_server || relayAddress.port() != m_server->serverPort())
        return {};
    // "/abc/7" gives "abc" and "7"; the first must equal the secret. An unknown id yields an empty
    // URL, which serve() answers with 404.
    const QStringList parts = relayAddress.path().split(u'/', Qt::SkipEmptyParts);
    if (parts.size() != 2 || parts.front() != m_secret)
        return {};
    return m_upstreams.value(parts.back());
}

void MediaRelay::forget()
{
    // m_next is not reset: if 1 and 2 were given out, the next id is 3. The server keeps its port.
    m_upstreams.clear();
    m_ids.clear();
    // A new secret as well, so an address handed out before cannot be replayed.
    m_secret = QString::fromLatin1(Random::instance().secureBytes(16).toHex());
}

void MediaRelay::serve(QTcpSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("relayStarted").toBool())
            return;
        // Peeking leaves the bytes in the socket, so a head that arrives in pieces is searched
        // again from its start on the next readyRead. The 4 extra bytes leave room for the blank
        // line after a head of full length.
        const QByteArray seen = socket->peek(kMaxHeadBytes + 4);
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0) {
            if (seen.size() > kMaxHeadBytes)
                refuseRelayRequest(socket, "431 Request Header Fields Too Large");
            return;
        }
        socket->setProperty("relayStarted", true);
        const QByteArray head = socket->read(end + 4);
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> request = lines.front().trimmed().split(' ');
        if (request.size() != 3 || (request[0] != "GET" && request[0] != "HEAD"))
            return refuseRelayRequest(socket, "405 Method Not Allowed");
        QUrl address;
        address.setScheme(u"http"_s);
        address.setHost(u"127.0.0.1"_s);
        address.setPort(m_server->serverPort());
        address.setPath(QString::fromLatin1(request[1]));
        const QUrl upstream = upstreamOf(address);
        qCDebug(lcRelay) << "relay request" << request[0]
                         << (upstream.isEmpty() ? "unknown" : "known");
        if (upstream.isEmpty())
            return refuseRelayRequest(socket, "404 Not Found");
        QByteArray range;
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            // Header names ignore case, and trimming drops the "\r" left by the split: "Range:
            // bytes=100-" passes on "bytes=100-".
            if (colon > 0 && line.left(colon).trimmed().toLower() == "range")
                range = line.mid(colon + 1).trimmed();
        }
        socket->setProperty("relayHead", request[0] == "HEAD");
        forward(socket, upstream, range);
    });
}

void MediaRelay::forward(QTcpSocket *socket, const QUrl &upstream, const QByteArray &range)
{
    QNetworkRequest request(upstream);
    // The token goes only to the API's own host, never to an address a post happens to name.
    if (m_api.isOwnAddress(upstream)) {
        const auto headers = m_api.authHeaders();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    // A redirect would carry the token elsewhere: the player gets an error instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const bool headOnly = socket->property("relayHead").toBool();
    QNetworkReply *reply = headOnly ? m_api.network().head(request) : m_api.network().get(request);
    // The reply goes when its socket is deleted, which serve() arranges on disconnect.
    reply->setParent(socket);
    reply->setReadBufferSize(kRelayWriteAhead);
    const QPointer<QTcpSocket> client(socket);

    // Runs on new upstream data, on bytes sent to the player and at the end, so a player that
    // drains slowly restarts it. The limit is checked before each 64 KiB read: at most 524287 +
    // 65536 = 589823 bytes are queued. Past that, data waits in the reply, whose own buffer is
    // capped too.
    auto pump = [reply, client] {
        if (!client || !client->property("relayAnswered").toBool())
            return;
        while (reply->bytesAvailable() > 0 && client->bytesToWrite() < kRelayWriteAhead)
            client->write(reply->read(64 * 1024));
        // Being finished is not enough, as unread data may still wait for room in the socket.
        if (reply->isFinished() && reply->bytesAvailable() == 0)
            client->disconnectFromHost();
    };
    // Several signals lead here; relayAnswered lets only the first with a client write a head.
    auto answerHead = [reply, client] {
        if (!client || client->property("relayAnswered").toBool())
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status >= 300) {
            client->setProperty("relayAnswered", true);
            // A 404 is passed on as 404, while a redirect such as 302, or no status at all (0),
            // becomes 502.
            const QByteArray code = status >= 400 ? QByteArray::number(status) : "502";
            return refuseRelayRequest(client, code + " Upstream");
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(status) + " " +
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() + "\r\n";
        for (const char *name : {"Content-Type", "Content-Length", "Content-Range", "Accept-Ranges",
                                 "Last-Modified", "ETag"}) {
            if (reply->hasRawHeader(name))
                head += QByteArray(name) + ": " + reply->rawHeader(name) + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        client->write(head);
        client->setProperty("relayAnswered", true);
    };
    connect(reply, &QNetworkReply::metaDataChanged, socket, answerHead);
    connect(reply, &QNetworkReply::readyRead, socket, [answerHead, pump] {
        // The head must come first, since pump does nothing until relayAnswered is set.
        answerHead();
        pump();
    });
    connect(socket, &QTcpSocket::bytesWritten, reply, pump);
    connect(reply, &QNetworkReply::finished, socket, [reply, client, answerHead, pump] {
        if (!client)
            return;
        // Covers a failure before any head was sent, such as a refused connection. After the head
        // the status cannot change, so pump sends what is left and closes.
        if (reply->error() != QNetworkReply::NoError &&
            !client->property("relayAnswered").toBool()) {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            client->setProperty("relayAnswered", true);
            return refuseRelayRequest(client, status >= 400
                                                  ? QByteArray::number(status) + " Upstream"
                                                  : QByteArray("502 Bad Gateway"));
        }
        answerHead();
        pump();
    });
    // The player went away (it seeks with a new request): the upstream stops too.
    connect(socket, &QTcpSocket::disconnected, reply, &QNetworkReply::abort);
}

} // namespace velto::core

#include "moc_media_relay.cpp"
