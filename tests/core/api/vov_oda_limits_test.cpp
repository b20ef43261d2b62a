// Redirects, answers that break off, answers that never end and answers that are too large.
#include "tests/core/api/api_fixture.h"
#include "tests/core/api/flood_server.h"

#include "core/api/stream_response.h"
#include "core/api/vov_oda_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ApiException;
using velto::core::Json;
using velto::core::VovOda;
using velto::test::ApiTest;
using velto::test::await;
using velto::test::FakeBackend;
using velto::test::FloodServer;
using velto::test::kNoConnection;
using velto::test::RecordedRequest;
using velto::test::Responder;
using velto::test::UnansweredPort;

namespace {

const QString kTooLarge = u"Respons server terlalu besar."_s;
constexpr qint64 kMiB = 1024 * 1024;

class LimitsTest : public ApiTest
{
protected:
    LimitsTest()
    {
        foreign.listen();
        signIn(u"akses-rahasia"_s);
        foreign.onRaw("GET", u"/lain"_s, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"dari", "luar"}});
        });
        foreign.onRaw("POST", u"/lain"_s, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"dari", "luar"}});
        });
    }

    // path on the own host answers with a redirect to the foreign "/lain".
    void redirectAway(const QByteArray &method, const QString &path, int status = 302)
    {
        backend.on(method, path, [this, status](const RecordedRequest &, Responder r) {
            r.redirect(status, foreign.address(u"/lain"_s));
        });
    }

    FakeBackend foreign;
};

TEST_F(LimitsTest, GetFollowsARedirectAwayWithoutTheTokenAndKeepsItAtHome)
{
    redirectAway("GET", u"/keluar"_s);
    backend.on("GET", u"/pindah"_s, [this](const RecordedRequest &, Responder r) {
        r.redirect(301, backend.address(u"/v1/tujuan"_s));
    });
    backend.onJson("GET", u"/tujuan"_s, 200, {{"dari", "rumah"}});

    EXPECT_EQ(await(client->get(u"/keluar"_s)), (Json{{"dari", "luar"}}));
    ASSERT_EQ(foreign.requests().size(), 1);
    EXPECT_EQ(foreign.requests()[0].header("authorization"), QByteArray());

    EXPECT_EQ(await(client->get(u"/pindah"_s)), (Json{{"dari", "rumah"}}));
    EXPECT_EQ(backend.requests().back().path, u"/tujuan"_s);
    EXPECT_EQ(backend.requests().back().header("authorization"), "Bearer akses-rahasia");
}

TEST_F(LimitsTest, RequestsWithABodyAreNotRedirectedAway)
{
    redirectAway("POST", u"/kirim"_s, 307);
    const auto e = failureOf(client->post(u"/kirim"_s, Json{{"sandi", "rahasia"}}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status(), 307);
    EXPECT_EQ(e->message(), u"Permintaan gagal (307)"_s);
    EXPECT_TRUE(foreign.requests().isEmpty());
}

TEST_F(LimitsTest, DownloadFollowsARedirectAwayWithoutTheToken)
{
    redirectAway("GET", u"/berkas/1"_s);
    const QString target = env.path(u"unduhan.json"_s);
    await(client->download(u"/berkas/1"_s, target));
    ASSERT_EQ(foreign.requests().size(), 1);
    EXPECT_EQ(foreign.requests()[0].header("authorization"), QByteArray());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), R"({"dari":"luar"})");
}

TEST_F(LimitsTest, AnAnswerThatBreaksOffIsAFailureWhateverItsStatus)
{
    struct Case
    {
        const char *name;
        std::function<void(Responder)> answer;
    };
    const std::vector<Case> cases{
        {"cut_mid_body", [](Responder r) { r.cutShort(200, "[1, 2", 100); }},
        {"headers_then_silence", [](Responder r) { r.cutShort(200, "[1, 2, 3]", 100, false); }},
    };
    for (const Case &c : cases) {
        backend.on("GET", u"/daftar"_s, [&](const RecordedRequest &, Responder r) { c.answer(r); });
        const auto list = failureOf(client->getList(u"/daftar"_s));
        ASSERT_TRUE(list) << c.name;
        EXPECT_EQ(list->status(), 0) << c.name;
        EXPECT_EQ(list->message(), kNoConnection) << c.name;
        EXPECT_TRUE(failureOf(client->bytes(u"/daftar"_s))) << c.name;

        const QString target = env.path(u"potong.bin"_s);
        const auto download = failureOf(client->download(u"/daftar"_s, target));
        ASSERT_TRUE(download) << c.name;
        EXPECT_EQ(download->status(), 0) << c.name;
        EXPECT_EQ(download->message(), u"Tidak dapat terhubung ke server."_s) << c.name;
        EXPECT_FALSE(QFile::exists(target)) << c.name;
    }
}

TEST_F(LimitsTest, AServerTricklingItsAnswerIsCutOffByTheTotalLimit)
{
    // A byte every 100 ms never lets the pause limit run out; 40 bytes would take 4 s.
    const auto trickle = [](const RecordedRequest &, Responder r) {
        r.raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n");
        r.writeByteByByte("[" + QByteArray(38, ' ') + "]", 100ms);
    };
    backend.on("GET", u"/pelan"_s, trickle);

    VovOda::Timeouts timeouts{3000ms, 1000ms, 5000ms, 30'000ms};
    timeouts.total = 400ms;
    timeouts.downloadTotal = 400ms;
    client->setTimeouts(timeouts);

    QElapsedTimer elapsed;
    elapsed.start();
    const auto json = failureOf(client->getJson(u"/pelan"_s));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->message(), kNoConnection);

    const auto file = failureOf(client->download(u"/pelan"_s, env.path(u"pelan.json"_s)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status(), 0);
    EXPECT_LT(elapsed.elapsed(), 3000);
}

TEST_F(LimitsTest, AStreamGivesUpAConnectionThatIsNeverMade)
{
    UnansweredPort nowhere;
    VovOda unreachable(nowhere.baseUrl());
    unreachable.setTimeouts({300ms, 1000ms, 1000ms, 30'000ms});
    QElapsedTimer elapsed;
    elapsed.start();
    const auto e = failureOf(unreachable.stream(u"/notifications/stream"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(e->message(), kNoConnection);
    // Without a limit of its own it would wait for the 30 s between data.
    EXPECT_LT(elapsed.elapsed(), 10'000);
}

TEST_F(LimitsTest, AnswersBeyondTheirLimitAreRefusedWithAClearText)
{
    backend.on("GET", u"/diumumkan"_s, [](const RecordedRequest &, Responder r) {
        r.cutShort(200, "[", VovOda::kMaxJsonBytes + 1, false); // announced, then nothing
    });
    backend.on("GET", u"/mengalir"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200, "application/json");
        r.write("[");
        const QByteArray piece(1024 * 1024, ' ');
        for (int i = 0; i < 17; ++i)
            r.write(piece);
        r.write("]");
        r.end();
    });
    // 17 MB pass through the thread that also serves them: on a loaded machine the pauses
    // between pieces may well exceed the fixture's one second.
    client->setTimeouts({3000ms, 15'000ms, 15'000ms, 30'000ms});
    for (const QString &path : {u"/diumumkan"_s, u"/mengalir"_s}) {
        QElapsedTimer elapsed;
        elapsed.start();
        const auto e = failureOf(client->getJson(path));
        ASSERT_TRUE(e) << path.toStdString();
        EXPECT_EQ(e->status(), 0);
        EXPECT_EQ(e->message(), kTooLarge);
        // Refused when the size is known, not when the 15 s between data run out.
        EXPECT_LT(elapsed.elapsed(), 10'000) << path.toStdString();
    }
}

TEST_F(LimitsTest, LargeAnswersAreDecodedOffTheWindowsThread)
{
    Json big = Json::array();
    for (int i = 0; i < 60'000; ++i)
        big.push_back(Json{{"id", i}, {"nama", "karyawan"}});
    const QByteArray body = QByteArray::fromStdString(big.dump());
    ASSERT_GT(body.size(), velto::core::api::kDecodeInBackground);

    // A small body is decoded at once; a large one leaves the calling thread free meanwhile.
    auto small = velto::core::api::decodeAnswerAsync("{\"a\": 1}");
    EXPECT_TRUE(small.isReady());
    auto large = velto::core::api::decodeAnswerAsync(body);
    EXPECT_FALSE(large.isReady());
    EXPECT_EQ(await(std::move(large)), std::optional<Json>(big));

    backend.on("GET", u"/banyak"_s, [&](const RecordedRequest &, Responder r) {
        r.bytes(200, body, "application/json");
    });
    EXPECT_EQ(await(client->getList(u"/banyak"_s)).size(), 60'000u);
}

// Memory is bounded by the transport, not by a check after the fact: a flood of an answer
// without a length is refused once the limit is read, and while the window is busy the network
// thread reads no further ahead than its buffer (it used to take in everything the server sent).
//
// | answer       | limit  | read ahead at most | over the limit                    |
// | JSON         | 16 MiB | 1 MiB              | refused, "Respons server terlalu besar." |
// | bytes        | 64 MiB | 1 MiB              | refused, "Respons server terlalu besar." |
// | event stream | 32 MiB unread, counted on arrival | - | ended, "Respons server terlalu besar." |
TEST_F(LimitsTest, AFloodWithoutALengthIsReadNoFurtherThanTheLimitAndTheBuffer)
{
    const qint64 kSocketSlack = velto::test::loopbackSocketSlack();
    struct Case
    {
        const char *name;
        enum class Kind { Json, Bytes, JsonPost } kind;
        qint64 limit;
    };
    // A request with a body is started before its reply can ask for a read buffer, which the
    // network thread then ignored: it is asked for again once the request is under way.
    for (const Case &c : {Case{"json", Case::Kind::Json, VovOda::kMaxJsonBytes},
                          Case{"bytes", Case::Kind::Bytes, VovOda::kMaxByteAnswer},
                          Case{"json post", Case::Kind::JsonPost, VovOda::kMaxJsonBytes}}) {
        SCOPED_TRACE(c.name);
        FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Connection: close\r\n\r\n[",
                          400 * kMiB, std::chrono::seconds(20));
        VovOda flooded(flood.baseUrl());
        flooded.setTimeouts({3000ms, 15'000ms, 15'000ms, 30'000ms});
        // The window is busy for a moment once the answer flows, as when it lays out a screen.
        QTimer busy;
        busy.setInterval(5ms);
        QObject::connect(&busy, &QTimer::timeout, &busy, [&] {
            if (flood.sent() < kMiB)
                return;
            busy.stop();
            std::this_thread::sleep_for(400ms);
        });
        busy.start();
        const auto e = failureOf([&]() -> QCoro::Task<> {
            switch (c.kind) {
            case Case::Kind::Json:
                co_await flooded.getJson(u"/banjir"_s);
                break;
            case Case::Kind::Bytes:
                co_await flooded.bytes(u"/banjir"_s);
                break;
            case Case::Kind::JsonPost:
                co_await flooded.post(u"/banjir"_s, Json::object());
                break;
            }
        }());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->message(), kTooLarge);
        ASSERT_TRUE(QTest::qWaitFor([&] { return flood.done(); }, 20'000));
        EXPECT_LT(flood.sent(), c.limit + kMiB + kSocketSlack);
    }

    // A stream whose reader does not read ends once its unread part outgrows the limit, instead
    // of waiting for its reader for ever. (How far the network thread has read ahead by then
    // depends on the machine's load: the stream asks for a small read buffer, but on a loaded
    // machine the network thread was seen to read far past it.)
    FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                      "Connection: close\r\n\r\n",
                      256 * kMiB, 500ms);
    VovOda streamed(flood.baseUrl());
    auto stream = await(streamed.stream(u"/notifications/stream"_s));
    ASSERT_TRUE(stream);
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.done(); }, 60'000));
    const auto cut = failureOf(stream->read());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->message(), kTooLarge);
}

// An error answer of a stream is kept to its first 64 KiB, and the rest is not waited for: a
// server that sends an endless error body gets its status reported at once.
TEST_F(LimitsTest, AStreamsErrorBodyIsKeptToItsFirstPart)
{
    backend.on("POST", u"/ai/chat"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(500, "application/json");
        r.write(R"({"error":"Server sibuk","pad":")" + QByteArray(96 * 1024, 'x'));
        // ... and never ends.
    });
    backend.on("POST", u"/ai/pendek"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(503, "application/json");
        r.write(R"({"error":"Server sibuk"})");
        r.end();
    });
    velto::core::ApiStreamOptions options;
    options.method = "POST";
    QElapsedTimer elapsed;
    elapsed.start();
    const auto cut = failureOf(client->stream(u"/ai/chat"_s, options));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->status(), 500);
    EXPECT_EQ(cut->message(), u"Permintaan gagal (500)"_s);
    EXPECT_LT(elapsed.elapsed(), 10'000); // not the stream's 30 s between data
    const auto whole = failureOf(client->stream(u"/ai/pendek"_s, options));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status(), 503);
    EXPECT_EQ(whole->message(), u"Server sibuk"_s);
}

} // namespace

// readAll takes the body to its cap: a body within it arrives whole, a longer one is refused
// with the too-large text instead of being gathered in memory.
TEST_F(LimitsTest, ReadingAStreamWholeStopsAtItsCap)
{
    backend.on("POST", u"/gambar"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200, "image/png");
        for (int i = 0; i < 4; ++i)
            r.write(QByteArray(64 * 1024, 'p'));
        r.end();
    });
    velto::core::ApiStreamOptions options;
    options.method = "POST";
    auto fits = await(client->stream(u"/gambar"_s, options));
    ASSERT_TRUE(fits);
    EXPECT_EQ(await(fits->readAll(256 * 1024)).size(), 256 * 1024);
    auto over = await(client->stream(u"/gambar"_s, options));
    ASSERT_TRUE(over);
    const auto e = failureOf(over->readAll(200 * 1024));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message(), kTooLarge);
}
