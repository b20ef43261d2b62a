/*
 * Checks how the client turns HTTP answers into values or failures, and what it puts on the wire.
 * The tests script a fake backend, make a call and compare either the decoded result or the caught
 * failure, then often the recorded request as well. Failures follow one scheme: an HTTP error
 * keeps its status, while a missing or unusable answer has status 0 with a fixed text. Two tests
 * use a plain TCP server instead, one for a refused connection and one for the order in which
 * requests leave.
 */
#include "core/api_path.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ApiException;
using velto::core::Json;
using velto::core::VovOda;
using velto::test::ApiTest;
using velto::test::kNoConnection;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// For a 200 answer that arrived whole but is not what the call can use, as opposed to
// kNoConnection, where no answer came.
const QString kInvalid = u"Respons server tidak valid. Periksa koneksi Anda."_s;

// One bad answer and the failure it must become.
struct FailureCase
{
    const char *name;
    std::function<void(Responder)> answer;
    // 0 stands for no HTTP error: either no answer came, or a 200 came with an unusable body.
    int status;
    QString message;
    std::optional<QString> code;
    // True only where the error answer was a readable JSON object; a page, an empty text or
    // cut-off JSON leaves the failure without a body.
    bool hasBody;
};

class FailureTable : public ApiTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(FailureTable, EveryFailureBecomesAnApiExceptionWithItsIndonesianText)
{
    const auto &c = GetParam();
    backend.on("GET", u"/probe"_s, [&](const auto &, Responder r) { c.answer(r); });
    const auto e = failureOf(client->get(u"/probe"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status(), c.status);
    EXPECT_EQ(e->message(), c.message);
    EXPECT_EQ(e->code(), c.code);
    EXPECT_EQ(e->body() != nullptr, c.hasBody);
}

// The cases run from readable JSON errors, through error answers that are not JSON, to lost
// connections and unusable 200s. The hanging case answers nothing, so it ends only through the
// client's own timeout. In the UTF-8 case \xC3 opens a two-byte character that \x28 cannot
// complete. The last argument turns each name into a test name, so names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Api, FailureTable,
    ::testing::Values(
        FailureCase{"error_text_and_code",
                    [](Responder r) {
                        r.json(500, {{"error", "Server sedang sibuk"}, {"code", "busy"}});
                    },
                    500, u"Server sedang sibuk"_s, u"busy"_s, true},
        FailureCase{"status_without_error_text",
                    [](Responder r) {
                        // Without an "error" text the message is built from the status, yet the
                        // code is still passed on.
                        r.json(404, {{"code", "missing"}});
                    },
                    404, u"Permintaan gagal (404)"_s, u"missing"_s, true},
        FailureCase{
            "html_page_from_a_proxy",
            [](Responder r) { r.text(502, "<html><body>Bad gateway</body></html>", "text/html"); },
            502, u"Permintaan gagal (502)"_s, std::nullopt, false},
        FailureCase{"empty_error_body", [](Responder r) { r.text(500, ""); }, 500,
                    u"Permintaan gagal (500)"_s, std::nullopt, false},
        FailureCase{"truncated_error_json", [](Responder r) { r.text(400, "{\"error\": \"Sal"); },
                    400, u"Permintaan gagal (400)"_s, std::nullopt, false},
        FailureCase{"dropped_connection", [](Responder r) { r.drop(); }, 0, kNoConnection,
                    std::nullopt, false},
        FailureCase{"hanging_server", [](Responder) {}, 0, kNoConnection, std::nullopt, false},
        FailureCase{"html_page_with_200",
                    [](Responder r) { r.text(200, "<html>login portal</html>", "text/html"); }, 0,
                    kInvalid, std::nullopt, false},
        FailureCase{"truncated_json_with_200", [](Responder r) { r.text(200, "{\"nama\": \"A"); },
                    0, kInvalid, std::nullopt, false},
        FailureCase{
            "invalid_utf8_with_200",
            [](Responder r) { r.text(200, "{\"nama\": \"\xC3\x28\"}", "application/json"); }, 0,
            kInvalid, std::nullopt, false},
        FailureCase{"json_list_with_200",
                    [](Responder r) {
                        // Valid JSON, but get() takes only an object. Lists go through getList()
                        // or getJson().
                        r.json(200, Json::array({1, 2}));
                    },
                    0, kInvalid, std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApiTest, RefusedConnectionIsTheNoConnectionFailure)
{
    // Listening lets the system pick a free port, and closing gives it up again, so the client
    // meets a port where nobody answers.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const auto port = probe.serverPort();
    probe.close();
    VovOda closed(u"http://127.0.0.1:%1/v1"_s.arg(port));
    const auto e = failureOf(closed.get(u"/me/x"_s));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status(), 0);
    EXPECT_EQ(e->message(), kNoConnection);
}

TEST_F(ApiTest, AnswersAreShapedPerVerb)
{
    backend.onJson("GET", u"/list"_s, 200, Json::array({1, 2}));
    // getList() unwraps an object that has "items". The object with "rows" below is not recognised
    // and yields an empty list, not a failure.
    backend.onJson("GET", u"/items"_s, 200, {{"items", {3}}, {"total", 1}});
    backend.onJson("GET", u"/rows"_s, 200, {{"rows", {4}}});
    backend.on("POST", u"/empty"_s, [](const auto &, Responder r) { r.text(200, ""); });
    // "z" stands before "a", and 2.0 is a float: sorting the members or writing 2 would show up in
    // the dump.
    backend.onJson("GET", u"/ordered"_s, 200, Json::parse(R"({"z":1,"a":2.0,"m":[]})"));

    EXPECT_EQ(velto::test::await(client->getList(u"/list"_s)), Json::array({1, 2}));
    // getJson() returns the list as it is, where get() would fail.
    EXPECT_EQ(velto::test::await(client->getJson(u"/list"_s)), Json::array({1, 2}));
    EXPECT_EQ(velto::test::await(client->getList(u"/items"_s)), Json::array({3}));
    EXPECT_EQ(velto::test::await(client->getList(u"/rows"_s)), Json::array());
    // An empty success body counts as an empty object, so callers can read members without a
    // special case.
    EXPECT_EQ(velto::test::await(client->post(u"/empty"_s)), Json::object());
    // Member order and number kinds survive as the server sent them.
    EXPECT_EQ(velto::test::await(client->get(u"/ordered"_s)).dump(), R"({"z":1,"a":2.0,"m":[]})");
}

TEST_F(ApiTest, RequestsCarryTheirBodiesQueriesAndBearer)
{
    backend.onJson("POST", u"/a"_s, 200, Json::object());
    backend.onJson("PUT", u"/a"_s, 200, Json::object());
    backend.onJson("PATCH", u"/a"_s, 200, Json::object());
    backend.onJson("DELETE", u"/a"_s, 200, Json::object());
    backend.onJson("GET", u"/a"_s, 200, Json::object());

    EXPECT_TRUE(client->authHeaders().isEmpty());
    // Sent before signing in, so that the first request shows the form without a bearer. It also
    // has no body argument, which must go out as {} and not as nothing.
    velto::test::await(client->post(u"/a"_s));
    signIn(u"akses-x"_s, u"segar-x"_s);
    velto::test::await(client->put(u"/a"_s, Json{{"b", 1}, {"a", 2}}));
    velto::test::await(client->patch(u"/a"_s, Json{{"x", nullptr}}));
    velto::test::await(client->del(u"/a"_s));
    // The value contains & and =. If they were not escaped, the server would read q as "a" and
    // find an extra parameter b.
    velto::test::await(client->get(u"/a"_s, QUrlQuery{{u"q"_s, u"a&b=c"_s}, {u"page"_s, u"2"_s}}));

    const auto &reqs = backend.requests();
    // The checks below index up to 4, so a wrong count has to stop the test here.
    ASSERT_EQ(reqs.size(), 5);
    EXPECT_EQ(reqs[0].body, "{}");
    EXPECT_EQ(reqs[0].header("authorization"), "");
    EXPECT_EQ(reqs[1].body, R"({"b":1,"a":2})");
    EXPECT_EQ(reqs[1].header("content-type"), "application/json");
    EXPECT_EQ(reqs[1].header("authorization"), "Bearer akses-x");
    // An explicit null is kept, since in a patch it differs from a member that is left out.
    EXPECT_EQ(reqs[2].body, R"({"x":null})");
    EXPECT_EQ(reqs[3].method, "DELETE");
    EXPECT_TRUE(reqs[3].body.isEmpty());
    EXPECT_EQ(reqs[4].query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a&b=c"_s);
    EXPECT_EQ(reqs[4].query.queryItemValue(u"page"_s), u"2"_s);
    EXPECT_EQ(client->url(u"/me"_s), backend.baseUrl() + u"/me"_s);
    EXPECT_EQ(client->authHeaders().value(u"authorization"_s), u"Bearer akses-x"_s);
}

TEST_F(ApiTest, BytesAnswerAndItsShortJsonErrorBody)
{
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    backend.on("GET", u"/file"_s,
               [](const auto &, Responder r) { r.bytes(200, QByteArray("\x00\xFF\x01", 3)); });
    backend.on("GET", u"/gone"_s, [](const auto &, Responder r) {
        r.bytes(410, R"({"error":"Berkas sudah dihapus"})", "application/json");
    });
    backend.on("GET", u"/huge"_s, [](const auto &, Responder r) {
        // 70,000 letters plus 12 bytes of JSON around them make 70,012 bytes, above the limit of
        // 65,536. The failure then falls back to the text built from the status.
        r.bytes(410, "{\"error\":\"" + QByteArray(70'000, 'x') + "\"}", "application/json");
    });
    EXPECT_EQ(velto::test::await(client->bytes(u"/file"_s)), QByteArray("\x00\xFF\x01", 3));
    EXPECT_EQ(failureOf(client->bytes(u"/gone"_s))->message(), u"Berkas sudah dihapus"_s);
    // Error bodies over 64 KiB are not decoded.
    EXPECT_EQ(failureOf(client->bytes(u"/huge"_s))->message(), u"Permintaan gagal (410)"_s);
}

TEST_F(ApiTest, FeatureDisabledRefusalCallsTheHookAndStillFails)
{
    QStringList keys;
    // The hook is static, shared by all clients, and this one refers to a local list. It is
    // therefore removed again as soon as both calls are done, before any check can leave the test.
    VovOda::setFeatureDisabledHook([&](const QString &key) {
        keys << key;
        // The failure seen by the caller must still be the server's 403, not this exception.
        throw std::runtime_error("a failing hook is swallowed");
    });
    const Json body = {
        {"error", "Fitur dimatikan"}, {"code", "feature_disabled"}, {"feature", "drive"}};
    backend.onJson("GET", u"/drive/x"_s, 403, body);
    // Also a 403, but with another code, so it must not reach the hook: keys ends up with one
    // entry.
    backend.onJson("GET", u"/other"_s, 403, {{"error", "Dilarang"}, {"code", "forbidden"}});
    const auto e = failureOf(client->get(u"/drive/x"_s));
    (void)failureOf(client->get(u"/other"_s));
    VovOda::setFeatureDisabledHook({});
    EXPECT_EQ(keys, QStringList{u"drive"_s});
    ASSERT_TRUE(e && e->body());
    EXPECT_EQ(e->status(), 403);
    EXPECT_EQ(e->message(), u"Fitur dimatikan"_s);
    EXPECT_EQ(e->code(), u"feature_disabled"_s);
    EXPECT_EQ(*e->body(), body);
}

TEST(ApiPaths, SlowPathsGetTheLongTimeout)
{
    // "ai" counts as a whole segment anywhere in the path, so /x/ai/y is slow and /aix is not.
    // "pdf" counts at the start but not deeper down, as /chat/api/pdf/x shows.
    for (const auto &[path, slow] :
         std::vector<std::pair<QString, bool>>{{u"/ai/threads"_s, true},
                                               {u"/x/ai/y"_s, true},
                                               {u"/pdf/merge"_s, true},
                                               {u"/mail/inbox"_s, true},
                                               {u"/meet/1/minutes"_s, true},
                                               {u"/docs/generate"_s, true},
                                               {u"/recorder/up"_s, true},
                                               {u"/careers/poster"_s, true},
                                               {u"/absensi/export"_s, true},
                                               {u"/aix"_s, false},
                                               {u"/chat/api/pdf/x"_s, false},
                                               {u"/me"_s, false}}) {
        EXPECT_EQ(VovOda::isSlowPath(path), slow) << path.toStdString();
    }
}

TEST_F(ApiTest, SlowPathWaitsLongerThanTheNormalReceiveTimeout)
{
    const auto late = [](const auto &, Responder r) {
        // The delay has to lie between the two receive timeouts the fixture sets. If either is
        // changed past 1500 ms, one of the two checks below fails.
        r.after(1500ms, [](Responder later) { later.json(200, {{"ok", true}}); });
    };
    backend.on("GET", u"/ai/late"_s, late);
    backend.on("GET", u"/late"_s, late);
    EXPECT_EQ(velto::test::await(client->get(u"/ai/late"_s)), (Json{{"ok", true}}));
    EXPECT_EQ(failureOf(client->get(u"/late"_s))->status(), 0);
}

TEST_F(ApiTest, LoadTakesTheStoredPairOrEmptiesAnUnreadableStore)
{
    env.secure.set(u"one_access"_s, u"a"_s);
    env.secure.set(u"one_refresh"_s, u"r"_s);
    velto::test::await(client->load());
    EXPECT_TRUE(client->hasSession());

    // From here on reading fails while the stored pair is still there. The background client must
    // come first, because the foreground one empties the store.
    env.secure.setFailReads(true);
    VovOda background(backend.baseUrl());
    velto::test::await(background.load(true));
    EXPECT_FALSE(background.hasSession());
    // In the background an unreadable store means no session for this client, but the stored pair
    // is left for a later load.
    EXPECT_EQ(env.secure.entries().size(), 2u);

    VovOda foreground(backend.baseUrl());
    velto::test::await(foreground.load());
    EXPECT_FALSE(foreground.hasSession());
    EXPECT_TRUE(foreground.authHeaders().isEmpty());
    // In the foreground the unreadable pair is removed, so the next start begins signed out.
    EXPECT_TRUE(env.secure.entries().empty());
}

TEST_F(ApiTest, DotOnlyIdNeverReachesTheParentResource)
{
    // The percent signs are themselves escaped as %25. With a single escape, %2E%2E is equivalent
    // to ".." and may be resolved to the parent on the way.
    backend.onJson("GET", u"/items/%252E%252E"_s, 200, Json{{"ok", true}});
    // The parent paths answer successfully on purpose: a collapsed path would then show as the
    // wrong body, not just as some failure.
    backend.onJson("GET", u"/items"_s, 200, Json{{"parent", true}});
    backend.onJson("GET", u"/"_s, 200, Json{{"parent", true}});

    const Json answer =
        velto::test::await(client->getJson(velto::core::apiPath({u"items"_s, u".."_s})));
    EXPECT_EQ(answer, Json({{"ok", true}}));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].path, u"/items/%252E%252E"_s);
}

// A body of a few megabytes, which the client encodes on its worker pool.
Json largeBody()
{
    Json points = Json::array();
    // A point takes about 47 bytes as text, so 60,000 of them come to nearly 3 MB.
    for (int i = 0; i < 60'000; ++i)
        points.push_back(
            {{"t", 1'767'225'600'000 + i * 1000}, {"lat", -6.2 + i * 1e-6}, {"lng", 106.8}});
    return {{"clientId", "file:1"}, {"points", std::move(points)}};
}

// A request made after one whose large body is still being encoded waits for it: they reach the
// server in the order they were made, whatever each body costs to encode.
TEST_F(ApiTest, RequestsGoOutInTheOrderTheyWereMade)
{
    // The order in which the client opens its connections, and each one's request line. The
    // server never answers; closing the connections ends both requests.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> accepted;
    std::vector<QByteArray> lines;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            // The index is kept instead of a reference to the line, because lines grows with later
            // connections and may move its elements.
            const std::size_t at = accepted.size();
            // Takes over ownership from the server. accepted is declared after server, so the
            // sockets are destroyed first.
            accepted.emplace_back(socket);
            lines.emplace_back();
            QObject::connect(socket, &QTcpSocket::readyRead, [&lines, socket, at] {
                // A request may arrive in pieces, so nothing is read before a full line is there.
                // Once the request line is stored, later data must not replace it with a header.
                if (lines[at].isEmpty() && socket->canReadLine())
                    lines[at] = socket->readLine().trimmed();
            });
        }
    });
    client->setBaseUrl(u"http://127.0.0.1:%1/v1"_s.arg(server.serverPort()));

    // The three calls start at once and are not awaited yet, since no answer will come. The small
    // and the bodiless one have little or nothing to encode and would overtake the large one if
    // they did not wait.
    auto large = client->post(u"/besar"_s, largeBody());
    auto small = client->post(u"/kecil"_s, Json{{"a", 1}});
    auto bodiless = client->del(u"/kecil/1"_s);
    // Connections are accepted before their data arrives, so the count alone is not enough: each
    // line must be filled as well.
    ASSERT_EVENTUALLY_TRUE(lines.size() == 3 &&
                           std::none_of(lines.begin(), lines.end(),
                                        [](const QByteArray &line) { return line.isEmpty(); }));
    EXPECT_EQ(lines[0].toStdString(), "POST /v1/besar HTTP/1.1");
    EXPECT_EQ(lines[1].toStdString(), "POST /v1/kecil HTTP/1.1");
    EXPECT_EQ(lines[2].toStdString(), "DELETE /v1/kecil/1 HTTP/1.1");
    for (const auto &socket : accepted)
        socket->abort();
    // The tasks are awaited to their end, so that none is still running when the server and the
    // lists go out of scope.
    for (auto *task : {&large, &small, &bodiless})
        EXPECT_TRUE(failureOf(std::move(*task)));
}

// A large body that cannot be encoded fails its own request only: the ones after it still go.
TEST_F(ApiTest, ALargeBodyThatCannotBeEncodedFailsOnlyItsOwnRequest)
{
    backend.onJson("POST", u"/kecil"_s, 200, Json{{"ok", true}});
    Json broken = largeBody();
    // Writing JSON as text throws on bytes that are not valid UTF-8. The size matters too: it
    // sends the body through the worker pool, so the exception has to find its way back to this
    // request.
    broken["title"] = std::string("\xff\xfe bukan UTF-8");
    auto failing = client->post(u"/besar"_s, std::move(broken));
    // Started before the failing one is awaited, so that it really waits behind it. If the failure
    // did not release the queue, this request would never go out.
    auto next = client->post(u"/kecil"_s, Json{{"a", 1}});
    // Any standard exception will do, because the failure comes from encoding and not from an HTTP
    // answer.
    EXPECT_THROW(velto::test::await(std::move(failing)), std::exception);
    EXPECT_EQ(velto::test::await(std::move(next)), Json({{"ok", true}}));
    // The broken request never reached the server, not even with an empty or partial body.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].body, R"({"a":1})");
}

} // namespace
