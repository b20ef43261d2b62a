/*
 * Exercises the fake back-end over real loopback sockets, checking both what a client receives and
 * what the fake records. A test registers its routes first, sends requests through
 * QNetworkAccessManager, a plain QTcpSocket or a QWebSocket, then inspects the answers and the
 * recorded requests. Waits run the event loop and give up after five seconds. Apart from the raw
 * route, paths are registered and recorded without the /v1 that hand-written requests spell out,
 * so /v1/echo on the wire meets the route /echo.
 */
#include "tests/support/fake_backend.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::FakeBackend;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// GoogleTest builds a new fixture for each test, so routes, recorded requests and the connection
// count start afresh; the exact counts below rely on that.
class FakeBackendTest : public ::testing::Test
{
protected:
    void SetUp() override { backend.listen(); }

    // Sends a request and waits for it to finish.
    std::unique_ptr<QNetworkReply> send(const QByteArray &method, const QString &path,
                                        const QByteArray &body = {})
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        // A body is labelled as JSON whatever it holds, even the plain text some tests send.
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
        wait(reply.get());
        return reply;
    }

    static void wait(QNetworkReply *reply)
    {
        // The finished signal comes once: a spy made after it would wait out the five seconds and
        // fail. On a timeout the caller still gets the unfinished reply, and its own checks go on.
        if (!reply->isFinished()) {
            EXPECT_TRUE(QSignalSpy(reply, &QNetworkReply::finished).wait(5000));
        }
    }

    // Writes bytes on a plain socket and returns what came back until the server closed or the
    // expected number of bytes arrived.
    QByteArray exchangeRaw(const QByteArray &bytes, qsizetype expect = -1)
    {
        // With expect left at -1 only a close by the server ends the wait early. A timeout is not
        // reported here: the caller judges whatever bytes came, so a request that keeps its
        // connection open costs the full five seconds.
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, backend.port());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        QByteArray received;
        (void)QTest::qWaitFor(
            [&] {
                // readAll() empties the socket's buffer, so each pass has to append to what
                // earlier passes took.
                received += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState ||
                       (expect >= 0 && received.size() >= expect);
            },
            5000);
        return received + socket.readAll();
    }

    // Members go in reverse order: the access manager is destroyed while the back-end still
    // exists.
    FakeBackend backend;
    QNetworkAccessManager network;
};

TEST_F(FakeBackendTest, RequestsShareOneKeepAliveConnectionAndUnroutedPathsGet404)
{
    backend.onJson("GET", u"/me"_s, 200, Json{{"sub", "u-1"}});
    backend.on("POST", u"/notes"_s, [](const RecordedRequest &request, Responder r) {
        // The number is read while the handler runs, so the delayed lambda owns a plain int and
        // does not lean on the request reference. 41 goes in and 42 comes back, 20 ms later.
        r.after(std::chrono::milliseconds(20),
                [value = request.json().at("a").get<int>()](Responder later) {
                    later.json(201, Json{{"a", value + 1}});
                });
    });

    // Each send() waits for its reply before the next starts. Sent side by side, the access
    // manager could open several connections and the count of one below would not hold.
    const auto me = send("GET", u"/me?fresh=1&q=a%20b"_s);
    const auto note = send("POST", u"/notes"_s, R"({"a":41})");
    const auto missing = send("GET", u"/nope"_s);

    EXPECT_EQ(me->readAll(), R"({"sub":"u-1"})");
    EXPECT_EQ(note->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(note->readAll(), R"({"a":42})");
    EXPECT_EQ(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    EXPECT_EQ(missing->readAll(), R"({"error":"not found"})");
    EXPECT_EQ(backend.connectionCount(), 1);

    // An ASSERT, since the at() calls that follow need these entries to exist.
    ASSERT_EQ(backend.requests().size(), 3);
    const auto &first = backend.requests().at(0);
    EXPECT_EQ(first.path, u"/me"_s);
    EXPECT_EQ(first.query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a b"_s);
    EXPECT_EQ(backend.count("POST", u"/notes"_s), 1);
    EXPECT_EQ(backend.requests().at(1).header("content-type"), "application/json");
}

TEST_F(FakeBackendTest, PrefixAndRawRoutes)
{
    backend.onPrefix("GET", u"/files/"_s, [](const RecordedRequest &request, Responder r) {
        r.text(200, request.path.toUtf8());
    });
    backend.onRaw("GET", u"/download/a.bin"_s,
                  [](const RecordedRequest &, Responder r) { r.bytes(200, "\x01\x02"_ba); });

    // The path must reach the handler still encoded: decoded, a%2Fb would turn into two path
    // segments.
    EXPECT_EQ(send("GET", u"/files/a%2Fb"_s)->readAll(), "/files/a%2Fb");
    QNetworkRequest raw(QUrl(backend.address(u"/download/a.bin"_s)));
    std::unique_ptr<QNetworkReply> reply(network.get(raw));
    wait(reply.get());
    EXPECT_EQ(reply->readAll(), "\x01\x02"_ba);
}

TEST_F(FakeBackendTest, ByteByByteStreamArrivesInPiecesAndEnds)
{
    const QByteArray events = "data: satu\n\ndata: dua\n\n";
    backend.on("GET", u"/events"_s, [&](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.writeByteByByte(events);
        r.end();
    });

    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(backend.baseUrl() + u"/events"_s))));
    int pieces = 0;
    QByteArray received;
    // The handler drains the reply on each signal, so the pieces add up in received; what is left
    // at the end is read after the wait.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        ++pieces;
        received += reply->readAll();
    });
    wait(reply.get());
    received += reply->readAll();

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(received, events);
    // The 23 bytes are written singly, but the network may join some on the way, so the check asks
    // for more than 3 pieces, not for 23.
    EXPECT_GT(pieces, 3);
    EXPECT_EQ(reply->rawHeader("transfer-encoding"), "chunked");
}

TEST_F(FakeBackendTest, DropEndsTheStreamWithAnErrorAfterWhatWasSent)
{
    // The drop waits until the client holds the first event: a reset that overtakes unread bytes
    // may discard them, which is the network's doing, not the fake's.
    std::optional<Responder> open;
    backend.on("GET", u"/events"_s, [&open](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("data: satu\n\n");
        // A copy of the responder kept outside the handler lets the test write to and drop the
        // stream later.
        open = r;
    });
    backend.on("GET", u"/now"_s, [](const RecordedRequest &, Responder r) { r.drop(); });

    std::unique_ptr<QNetworkReply> stream(
        network.get(QNetworkRequest(QUrl(backend.baseUrl() + u"/events"_s))));
    QByteArray received;
    QObject::connect(stream.get(), &QNetworkReply::readyRead,
                     [&] { received += stream->readAll(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == "data: satu\n\n"; }, 5000));
    ASSERT_TRUE(open.has_value());
    EXPECT_TRUE(open->isOpen());
    open->drop();
    EXPECT_FALSE(open->isOpen());
    open->write("ignored"); // answering a gone client does nothing
    wait(stream.get());
    EXPECT_EQ(received, "data: satu\n\n");
    EXPECT_NE(stream->error(), QNetworkReply::NoError);

    const auto dropped = send("GET", u"/now"_s);
    EXPECT_NE(dropped->error(), QNetworkReply::NoError);
}

TEST_F(FakeBackendTest, MultipartPartsAreParsedInOrder)
{
    backend.onJson("POST", u"/upload"_s, 200, Json::object());
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="title")"_ba);
    field.setBody("Laporan bulan ini");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   R"(form-data; name="file"; filename="a \"b\".pdf")"_ba);
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf"_ba);
    // The CRLF and the line starting with two dashes belong to the content: a parser that cuts at
    // anything but the real boundary, or trims line ends, would change these bytes.
    file.setBody("%PDF-1.4\r\n--not-a-boundary\r\n");
    form->append(field);
    form->append(file);

    std::unique_ptr<QNetworkReply> reply(
        network.post(QNetworkRequest(QUrl(backend.baseUrl() + u"/upload"_s)), form));
    // post() does not take over the form, which must live as long as the reply reads from it; as
    // the reply's child it is deleted with it.
    form->setParent(reply.get());
    wait(reply.get());

    ASSERT_EQ(backend.requests().size(), 1);
    const auto parts = backend.requests().at(0).multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "title");
    EXPECT_EQ(parts[0].filename, "");
    EXPECT_EQ(parts[0].data, "Laporan bulan ini");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].filename, R"(a "b".pdf)");
    EXPECT_EQ(parts[1].contentType, "application/pdf");
    EXPECT_EQ(parts[1].data, "%PDF-1.4\r\n--not-a-boundary\r\n");
}

// Requests written byte for byte on a plain socket: bodies QNetworkAccessManager sends chunked,
// pipelining, and malformed requests that must get an error, not a crash.
TEST_F(FakeBackendTest, RawRequestsAreParsedOrRefused)
{
    backend.on("POST", u"/echo"_s,
               [](const RecordedRequest &request, Responder r) { r.text(200, request.body); });

    // Chunks of 4 and 5 bytes, the second with an extension to be skipped, make the 9 bytes of
    // Wikipedia; the zero chunk ends the body. Connection: close lets exchangeRaw return without
    // its timeout.
    const QByteArray chunked = exchangeRaw("POST /v1/echo HTTP/1.1\r\nHost: x\r\n"
                                           "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                           "4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\n\r\n");
    EXPECT_TRUE(chunked.startsWith("HTTP/1.1 200 OK\r\n")) << chunked.toStdString();
    EXPECT_TRUE(chunked.endsWith("\r\n\r\nWikipedia")) << chunked.toStdString();

    // Both requests go out in one write, so only Content-Length tells where the first body stops.
    // Just the second asks for a close, as the first must leave the connection open for it.
    const QByteArray pipelined =
        exchangeRaw("POST /v1/echo HTTP/1.1\r\nContent-Length: 3\r\n\r\nonE"
                    "POST /v1/echo HTTP/1.1\r\nContent-Length: 3\r\n"
                    "Connection: close\r\n\r\ntwo");
    EXPECT_EQ(pipelined.count("HTTP/1.1 200 OK"), 2);
    EXPECT_LT(pipelined.indexOf("onE"), pipelined.indexOf("two"));

    // The last entry never ends its header, so the refusal has to come from the size alone, before
    // a complete head is there.
    const QList<std::pair<QByteArray, QByteArray>> malformed{
        {"GARBAGE\r\n\r\n", "HTTP/1.1 400 "},
        {"GET /v1/echo HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 "},
        {"POST /v1/echo HTTP/1.1\r\nContent-Length: -5\r\n\r\n", "HTTP/1.1 400 "},
        {"POST /v1/echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400 "},
        {"POST /v1/echo HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 501 "},
        {"GET /v1/echo HTTP/1.1\r\nX: " + QByteArray(70'000, 'a'), "HTTP/1.1 431 "},
    };
    for (const auto &[request, status] : malformed)
        EXPECT_TRUE(exchangeRaw(request).startsWith(status)) << request.left(60).toStdString();

    // An ordinary request after all the refusals shows that the back-end still answers.
    EXPECT_EQ(send("POST", u"/echo"_s, "masih hidup")->readAll(), "masih hidup");
}

TEST_F(FakeBackendTest, WebSocketEchoSession)
{
    // The socket is also the connection's context object, so the lambda cannot run once the socket
    // it points to is destroyed.
    backend.onWebSocket(u"/ws"_s, [](QWebSocket *socket) {
        QObject::connect(
            socket, &QWebSocket::textMessageReceived, socket,
            [socket](const QString &text) { socket->sendTextMessage(u"echo:"_s + text); });
    });

    QWebSocket client;
    QStringList received;
    // Sending has to wait for connected, which comes when the handshake is done; the handlers are
    // attached before open() so that no signal is missed.
    QObject::connect(&client, &QWebSocket::connected, [&] { client.sendTextMessage(u"halo"_s); });
    QObject::connect(&client, &QWebSocket::textMessageReceived,
                     [&](const QString &text) { received.append(text); });
    client.open(QUrl(u"ws://127.0.0.1:%1/v1/ws?token=t-1"_s.arg(backend.port())));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QStringList{u"echo:halo"_s});
    // The upgrade request is recorded like a plain one, with its query kept apart from the path.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().at(0).path, u"/ws"_s);
    EXPECT_EQ(backend.requests().at(0).query.queryItemValue(u"token"_s), u"t-1"_s);
    client.close();
}

} // namespace
