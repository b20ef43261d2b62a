/*
 * Runs a client's uploads, form posts, downloads and event streams against a local fake HTTP
 * server. Each test registers handlers on the backend, awaits the client's call, then compares the
 * result with the requests the server recorded. A handler answers through its Responder, either
 * whole, in pieces, with a dropped connection or not at all, and that is how cut, endless and
 * cancelled transfers are made. Handlers and progress callbacks often capture locals of the test
 * by reference, so those locals must live until the awaited call is over.
 */
#include "core/app_paths.h"
#include "tests/core/api/api_fixture.h"

#include "core/api/multipart_form.h"
#include "core/api/sse_parser.h"
#include "core/api/stream_response.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ApiException;
using velto::core::CancelToken;
using velto::core::Json;
using velto::core::MultipartForm;
using velto::core::RequestCancelled;
using velto::core::SseParser;
using velto::core::VovOda;
using velto::test::ApiTest;
using velto::test::FakeBackend;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// The Nagle setting (TCP_NODELAY) of each of this process's connections to port on 127.0.0.1.
std::vector<int> noDelayOfConnectionsTo(quint16 port)
{
    // The folder lists each open descriptor of the process, so plain files and the fake server's
    // own sockets turn up too. A socket the server accepted has the client's port as its peer, so
    // only the connecting end of a connection matches port.
    std::vector<int> found;
    const QStringList descriptors = QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System);
    for (const QString &name : descriptors) {
        const int fd = name.toInt();
        // Declared inside the loop because getpeername and getsockopt write the real length back
        // into size and optionSize; a value left from the previous descriptor could cut the next
        // result short.
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        int noDelay = 0;
        socklen_t optionSize = sizeof noDelay;
        // getpeername fails for descriptors that are not connected sockets, which skips files and
        // listening sockets. The family is checked before the port is used, and ntohs is needed
        // because the port is stored in network byte order.
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &size) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port &&
            ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &optionSize) == 0)
            found.push_back(noDelay);
    }
    return found;
}

// Checks a list of progress values. Repeated values are allowed, so {0, 0.5, 0.5, 1} passes, while
// {0.5, 0.2, 1} and {0.2, 0.9} fail.
bool isMonotonicEndingAtOne(const std::vector<double> &fractions)
{
    // The empty check comes first because front and back of an empty vector are undefined. Sorted
    // order with a first value of at least 0 and a last value of 1 keeps the values between within
    // 0 to 1.
    return !fractions.empty() && std::is_sorted(fractions.begin(), fractions.end()) &&
           fractions.back() == 1.0 && fractions.front() >= 0.0;
}

TEST_F(ApiTest, UploadSendsTheFileUnderFileNamedAfterItsPathWithProgress)
{
    const QString path = env.path(u"laporan bulanan.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200'000, 'p'));
    // Closing writes out what QFile still holds in its buffer, so the upload finds all 200,000
    // bytes at the path.
    file.close();
    backend.onJson("POST", u"/drive/upload"_s, 200, {{"id", "f1"}});

    std::vector<double> fractions;
    VovOda::UploadOptions options;
    options.fields = {{u"folder"_s, u"root"_s}};
    options.onProgress = [&](double f) { fractions.push_back(f); };
    EXPECT_EQ(velto::test::await(client->upload(u"/drive/upload"_s, path, options)),
              (Json{{"id", "f1"}}));

    // The extra fields come before the file in the body, so the folder is part 0 and the file part
    // 1. The file name sent is the last piece of the path, with its space kept.
    const auto parts = backend.requests().at(0).multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "folder");
    EXPECT_EQ(parts[0].data, "root");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].filename, "laporan bulanan.pdf");
    EXPECT_EQ(parts[1].data.size(), 200'000);
    EXPECT_TRUE(isMonotonicEndingAtOne(fractions));

    // A file that cannot be read fails before anything is sent.
    EXPECT_THROW(velto::test::await(client->upload(u"/drive/upload"_s, env.path(u"hilang"_s))),
                 std::runtime_error);
    // The one recorded request is that of the successful upload above.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(ApiTest, PostFormBytesReturnsTheFileOrTheServersErrorText)
{
    MultipartForm form;
    // The quote in the file name has to be escaped in the part's header, where it would otherwise
    // end the name early. The server reads back a"b.pdf below.
    form.setBytes(u"file"_s, "%PDF-1.7", u"a\"b.pdf"_s, u"application/pdf"_s);
    backend.on("POST", u"/pdf/merge"_s, [](const RecordedRequest &req, Responder r) {
        // The answer repeats the part's bytes behind a prefix, so one comparison covers both the
        // sent form and the returned bytes.
        r.bytes(200, "hasil:" + req.multipart().at(0).data);
    });
    backend.onJson("POST", u"/pdf/bad"_s, 422, {{"error", "Berkas PDF rusak"}});
    EXPECT_EQ(velto::test::await(client->postFormBytes(u"/pdf/merge"_s, form)), "hasil:%PDF-1.7");
    EXPECT_EQ(backend.requests().at(0).multipart().at(0).filename, "a\"b.pdf");
    // A success returns raw bytes, but an error status has its JSON read: the error field of the
    // 422 answer becomes the exception's message.
    EXPECT_EQ(failureOf(client->postFormBytes(u"/pdf/bad"_s, form))->message(),
              u"Berkas PDF rusak"_s);
}

// A body the client writes in more than one piece must not wait for the server's delayed
// acknowledgement between them: the connection that carried it sends without Nagle's delay from
// then on. Connections to other servers are left as they are.
TEST_F(ApiTest, LargeBodyTurnsNagleOffOnItsConnectionOnly)
{
    // A second server with a plain socket connected to it serves as the control: the client has no
    // part in that connection, so its option must still be off at the end.
    FakeBackend other;
    other.listen();
    QTcpSocket elsewhere;
    elsewhere.connectToHost(u"127.0.0.1"_s, other.port());
    ASSERT_TRUE(elsewhere.waitForConnected(5000));
    // The flags are read while the server answers: the client's connection is surely open then
    // (on a loaded machine it can be closed by the time the answer has been handled).
    std::vector<std::vector<int>> flagsWhileAnswering;
    // Each request adds one entry, so index 0 belongs to the small body and index 1 to the large
    // one.
    backend.on("POST", u"/absensi/clock"_s, [&](const RecordedRequest &, Responder r) {
        flagsWhileAnswering.push_back(noDelayOfConnectionsTo(backend.port()));
        r.json(200, {{"message", "ok"}});
    });

    // The client may open a second connection for the next request on a busy machine, so the
    // flags are counted rather than listed.
    const auto withNoDelay = [](const std::vector<int> &flags) {
        // Counts the connections with the option on, so an extra connection with the option off
        // does not change the result.
        return std::count(flags.begin(), flags.end(), 1);
    };
    velto::test::await(client->post(u"/absensi/clock"_s, {{"id", "kecil"}}));
    ASSERT_EQ(flagsWhileAnswering.size(), 1u);
    EXPECT_FALSE(flagsWhileAnswering[0].empty());
    EXPECT_EQ(withNoDelay(flagsWhileAnswering[0]), 0) << "a body sent in one write needs nothing";

    // The long string makes this the large body: the count of connections with the option on goes
    // from 0 to 1, and the body must still arrive unchanged.
    const Json photo = {{"photo", std::string(40'000, 'A')}};
    velto::test::await(client->post(u"/absensi/clock"_s, photo));
    EXPECT_EQ(backend.requests().at(1).json(), photo);
    ASSERT_EQ(flagsWhileAnswering.size(), 2u);
    EXPECT_EQ(withNoDelay(flagsWhileAnswering[1]), 1);
    // The braces make a vector of one element with the value 0: exactly one connection to the
    // other server, with the option off.
    EXPECT_EQ(noDelayOfConnectionsTo(other.port()), std::vector<int>{0});
}

TEST_F(ApiTest, DownloadWritesTheWholeFileOrNothing)
{
    const QString target = env.path(u"unduhan.bin"_s);
    const QByteArray content(300'000, 'd');
    backend.on("GET", u"/files/1"_s, [&](const auto &, Responder r) { r.bytes(200, content); });
    backend.onJson("GET", u"/files/404"_s, 404, {{"error", "tidak ada"}});
    // The header promises 1000 bytes, but 400 follow before the connection closes. The missing 600
    // are how the client can tell that the file is incomplete, since the status is 200.
    backend.on("GET", u"/files/cut"_s, [](const auto &, Responder r) {
        r.raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(400, 'x'));
        r.drop();
    });
    backend.on("GET", u"/files/chunked"_s, [](const auto &, Responder r) {
        r.startStream(200, "application/octet-stream");
        r.write("abc");
        r.end();
    });
    // An error answer that never ends: its first 64 KiB are its error.
    backend.on("GET", u"/files/endless-error"_s, [](const auto &, Responder r) {
        // There is no end call, so a client that waited for the whole error body would hang here.
        // The 96 KiB sent are more than the 64 KiB that are read.
        r.startStream(500, "text/plain");
        r.write(QByteArray(96 * 1024, 'e'));
    });

    std::vector<double> fractions;
    velto::test::await(
        client->download(u"/files/1"_s, target, [&](double f) { fractions.push_back(f); }));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    file.close();
    EXPECT_TRUE(isMonotonicEndingAtOne(fractions));

    // For downloads the message is built from the status and the server's text is not used: the
    // 404 answer says "tidak ada", yet the error reads "Unduhan gagal (404)".
    for (const auto &[address, status, message] : std::vector<std::tuple<QString, int, QString>>{
             {u"/files/404"_s, 404, u"Unduhan gagal (404)"_s},
             {u"/files/endless-error"_s, 500, u"Unduhan gagal (500)"_s},
             // Cut short, the answer counts as none, whatever status it began with.
             {u"/files/cut"_s, 0, u"Tidak dapat terhubung ke server."_s}}) {
        // No download to this name succeeds, so the file exists after a failure only if that
        // failure left it behind.
        const QString other = env.path(u"gagal.bin"_s);
        const auto e = failureOf(client->download(address, other));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->status(), status);
        EXPECT_EQ(e->message(), message);
        EXPECT_FALSE(QFile::exists(other)) << address.toStdString();
    }
    // The pattern also finds a partial file whose name is the target's with something added to it.
    EXPECT_EQ(QDir(env.dir.path()).entryList({u"gagal*"_s}, QDir::Files | QDir::Hidden),
              QStringList());

    // The list still holds the values of the first download, which would hide whether this one
    // reported any.
    fractions.clear();
    velto::test::await(
        client->download(u"/files/chunked"_s, target, [&](double f) { fractions.push_back(f); }));
    EXPECT_TRUE(fractions.empty()); // no known length, no progress

    // A download into the private temporary folder (an opened attachment, a letter) is the
    // user's alone to read.
    const QString kept = velto::core::AppPaths::privateTempDir() + u"/lampiran-uji.bin"_s;
    velto::test::await(client->download(u"/files/1"_s, kept));
    // Only the read and write bits of group and others are compared; the owner's bits are left out
    // of the mask.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(kept).permissions() & others, QFile::Permissions());
    QFile::remove(kept);
}

TEST_F(ApiTest, DownloadRefreshesOnceOnA401AndSendsTheTokenOnlyToItsOwnHost)
{
    serveRefresh();
    // The handler accepts only the token that the first refresh hands out, so the download
    // succeeds only if it is sent again after the refresh. The 401 text says nothing about tokens,
    // so the refresh cannot depend on it.
    backend.on("GET", u"/files/private"_s, [](const RecordedRequest &req, Responder r) {
        if (req.header("authorization") == "Bearer akses-baru-1")
            r.bytes(200, "rahasia");
        else
            r.json(401, {{"error", "apa saja"}});
    });
    signIn();
    const QString target = env.path(u"p.bin"_s);
    velto::test::await(client->download(u"/files/private"_s, target));
    EXPECT_EQ(refreshCalls, 1);

    // This server listens on a port of its own and stands for a foreign host while the client is
    // still signed in. The download must work there without an authorization header.
    FakeBackend foreign;
    foreign.listen();
    foreign.on("GET", u"/x"_s, [](const auto &, Responder r) { r.bytes(200, "ok"); });
    velto::test::await(client->download(foreign.baseUrl() + u"/x"_s, env.path(u"f.bin"_s)));
    EXPECT_EQ(foreign.requests().at(0).header("authorization"), "");
    EXPECT_FALSE(client->isOwnAddress(foreign.baseUrl()));
    EXPECT_TRUE(client->isOwnAddress(backend.baseUrl() + u"/me"_s));
}

TEST_F(ApiTest, StreamReturnsAtTheHeadersAndDeliversEventsSplitAtEveryByte)
{
    // Keeps the responder after the handler has returned. The body is written only after the
    // stream call has come back, which shows that the call waits for the headers alone.
    std::optional<Responder> open;
    backend.on("POST", u"/ai/chat"_s, [&](const auto &, Responder r) {
        r.startStream(200);
        open = r;
    });
    signIn();
    VovOda::StreamOptions options;
    options.data = std::make_shared<const Json>(Json{{"q", "halo"}});
    options.headers = {{"Accept", "application/x-ndjson"}};
    auto stream = velto::test::await(client->stream(u"/ai/chat"_s, options));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->status(), 200);
    const auto &req = backend.requests().at(0);
    EXPECT_EQ(req.header("accept"), "application/x-ndjson");
    EXPECT_EQ(req.header("authorization"), "Bearer akses-1");
    EXPECT_EQ(req.json(), (Json{{"q", "halo"}}));

    // Single bytes split the CR LF pairs and the two bytes of é (C3 A9), so the parser has to hold
    // back unfinished lines and characters. The first event ends with CR LF pairs and the second
    // with bare line feeds, and both must be recognised.
    open->writeByteByByte("event: token\r\ndata: Se\xC3\xA9lamat\r\n\r\ndata: pagi\n\n");
    open->end();
    SseParser parser;
    QStringList data;
    for (;;) {
        // An empty piece marks the end of the stream. A piece may complete no event at all, in
        // which case feed returns nothing for it.
        const QByteArray piece = velto::test::await(stream->read());
        if (piece.isEmpty())
            break;
        for (const auto &event : parser.feed(piece))
            data << event.data;
    }
    EXPECT_EQ(data, (QStringList{u"Seélamat"_s, u"pagi"_s}));
}

TEST_F(ApiTest, StreamErrorsCarryTheServersWords)
{
    struct Row
    {
        int status;
        QByteArray body;
        QString message;
    };
    // The message comes from error.message, from error when it is a plain string, or from a
    // top-level message. An empty body or one that is not JSON falls back to the status, as in
    // "Permintaan gagal (502)".
    for (const auto &row : std::vector<Row>{
             {429, R"({"error":{"message":"Kuota habis"},"code":"quota"})", u"Kuota habis"_s},
             {500, "", u"Permintaan gagal (500)"_s},
             {400, R"({"message":"Pesan kosong"})", u"Pesan kosong"_s},
             {403, R"({"error":"Ditolak"})", u"Ditolak"_s},
             {502, "<html>gateway</html>", u"Permintaan gagal (502)"_s}}) {
        backend.on("POST", u"/s"_s, [&](const auto &, Responder r) {
            // The HTML row is labelled application/json as well, so the declared type alone cannot
            // decide whether the body is readable. Capturing row by reference is fine because the
            // call finishes within the same round.
            r.bytes(row.status, row.body, "application/json");
        });
        const auto e = failureOf(client->stream(u"/s"_s));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->status(), row.status);
        EXPECT_EQ(e->message(), row.message);
    }
}

TEST_F(ApiTest, StreamRefreshesOnAnExpiredTokenAndCancelIsNotAnApiFailure)
{
    serveRefresh();
    backend.on("POST", u"/s"_s, [](const RecordedRequest &req, Responder r) {
        if (req.header("authorization") == "Bearer akses-baru-1") {
            r.startStream(200);
            r.write("data: ok\n\n"); // stays open
        } else {
            r.json(401, {{"error", "Token kedaluwarsa"}});
        }
    });
    signIn();
    auto cancel = std::make_shared<CancelToken>();
    VovOda::StreamOptions options;
    options.cancel = cancel;
    auto stream = velto::test::await(client->stream(u"/s"_s, options));
    EXPECT_EQ(refreshCalls, 1);
    // The first event must be read before cancelling, so that the cancel meets a stream that is
    // already delivering.
    EXPECT_EQ(velto::test::await(stream->read()), "data: ok\n\n");
    cancel->cancel();
    // A cancelled read throws instead of returning the empty piece of a normal end, so a reader
    // can tell the two apart.
    EXPECT_THROW(velto::test::await(stream->read()), RequestCancelled);

    // Cancelled while waiting for the headers.
    backend.on("POST", u"/slow"_s, [](const auto &, Responder) {});
    // The lambda is called on the spot to build the options. It also puts a new token in cancel,
    // because the old one has already been cancelled.
    auto pending = client->stream(u"/slow"_s, [&] {
        VovOda::StreamOptions o;
        o.cancel = std::make_shared<CancelToken>();
        cancel = o.cancel;
        return o;
    }());
    // Waits until the server has the request. Without this, the cancel could come before anything
    // was sent and would not test the wait for the headers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("POST", u"/slow"_s) == 1; }, 3000));
    cancel->cancel();
    EXPECT_THROW(velto::test::await(std::move(pending)), RequestCancelled);
}

TEST_F(ApiTest, StreamThatDropsMidwayEndsWithoutAPartialEvent)
{
    backend.on("POST", u"/s"_s, [](const auto &, Responder r) {
        r.startStream(200);
        r.write("data: a\n\ndata: hal");
        // The pause gives the written bytes time to reach the client before the connection is cut.
        r.after(50ms, [](Responder later) { later.drop(); });
    });
    auto stream = velto::test::await(client->stream(u"/s"_s));
    SseParser parser;
    std::vector<QString> data;
    // The HTTP layer reports a chunked body cut by the peer either as an error or as its end;
    // both stop the reader, and the half-sent event is never handed on.
    try {
        for (QByteArray piece; !(piece = velto::test::await(stream->read())).isEmpty();) {
            for (const auto &event : parser.feed(piece))
                data.push_back(event.data);
        }
    } catch (const ApiException &e) {
        // Status 0 stands for a transfer without a complete answer, as for the download that was
        // cut short.
        EXPECT_EQ(e.status(), 0);
    }
    // The second event, "data: hal", has no blank line after it, so the parser keeps it back and
    // only "a" comes out.
    EXPECT_EQ(data, std::vector<QString>{u"a"_s});
}

} // namespace
