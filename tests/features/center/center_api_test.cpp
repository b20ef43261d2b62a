/*
 * Drives CenterApi against a scripted backend and checks both sides of each exchange: the JSON,
 * file or CenterError that the caller gets, and the request that the backend recorded. A test
 * scripts an answer for a method and path, awaits the CenterApi call, then compares. Scripting the
 * same path again puts the new answer in place of the old one, which the table-driven tests rely
 * on. The later tests cover state that CenterApi keeps between calls, namely the session and the
 * list of available users, and what reset() does to them.
 */
#include "features/center/core/center_api.h"

#include "core/session_scope.h"
#include "features/center/center_routes.h"
#include "features/center/core/center_session.h"
#include "features/center/hub/hub_registry.h"
#include "tests/core/api/api_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterError;
using velto::core::ApiException;
using velto::core::Json;
using velto::test::Responder;

namespace {

// Puts a CenterApi on the base fixture's client and signs in before a test body runs, so tests can
// await calls straight away.
class CenterApiTest : public velto::test::ApiTest
{
protected:
    // Base classes are constructed before members, so client has to exist once the base
    // constructor is done; creating it in SetUp() would be too late for this initialiser.
    CenterApiTest() : center(*client) { signIn(); }

    // Serves one answer on GET path under the Center prefix.
    void serve(const QString &path, int status, const Json &body)
    {
        backend.onJson("GET", u"/center/api/v1"_s + path, status, body);
    }

    // Awaits the call and returns the CenterError it throws as a copy, so that a test can check
    // several fields of one failure. An exception of another type is not caught here and leaves
    // the test body.
    CenterError failure(const std::function<QCoro::Task<>()> &call)
    {
        try {
            // A coroutine lambda reads its captures from the closure object, which lives inside
            // call. Awaiting to the end here keeps that closure alive for as long as the coroutine
            // runs.
            velto::test::await(call());
        } catch (const CenterError &e) {
            return e;
        }
        ADD_FAILURE() << "no CenterError";
        // ADD_FAILURE() records the failure without leaving the function, so something must still
        // be returned; the status -1 matches no status the tests expect.
        return CenterError(-1, {});
    }

    CenterApi center;
};

TEST_F(CenterApiTest, GetUnwrapsTheEnvelopeAsTheServerSendsIt)
{
    // An answer counts as an envelope only when "success" is a boolean; the text "true" leaves the
    // object as it is. Inside an envelope "data" is returned even when success is false, so
    // {"success": false, "data": [1]} gives [1]. Without "data", success true gives null, while
    // success false gives the whole object and so keeps its "error".
    const std::pair<Json, Json> cases[] = {
        {{{"success", true}, {"data", nullptr}}, nullptr},
        {{{"success", false}, {"data", {1}}}, Json::array({1})},
        {{{"success", true}}, nullptr},
        {{{"success", true}, {"message", "ok"}}, nullptr},
        {{{"success", false}, {"error", "x"}}, {{"success", false}, {"error", "x"}}},
        {{{"items", Json::array()}}, {{"items", Json::array()}}},
        {{{"success", "true"}}, {{"success", "true"}}},
    };
    for (const auto &[answer, expected] : cases) {
        serve(u"/x"_s, 200, answer);
        EXPECT_EQ(velto::test::await(center.get(u"/x"_s)), expected) << answer.dump();
    }
    // A 200 with no body at all must read as an empty object and not fail as broken JSON; list()
    // then finds no array in it and returns no rows.
    backend.on("GET", u"/center/api/v1/empty"_s,
               [](const auto &, Responder r) { r.text(200, {}, "application/json"); });
    EXPECT_EQ(velto::test::await(center.get(u"/empty"_s)), Json::object());
    EXPECT_TRUE(velto::test::await(center.list(u"/empty"_s)).empty());
}

TEST_F(CenterApiTest, ObjAndListReadTheWrongKindAsEmpty)
{
    // Here "data" is an object where list() wants an array, and in the next case an array where
    // obj() wants an object. Both give an empty result of the requested kind instead of throwing.
    serve(u"/l"_s, 200, {{"success", true}, {"data", {{"a", 1}}}});
    EXPECT_TRUE(velto::test::await(center.list(u"/l"_s)).empty());
    serve(u"/o"_s, 200, {{"success", true}, {"data", Json::array({{{"a", 1}}})}});
    EXPECT_EQ(velto::test::await(center.obj(u"/o"_s)), Json::object());
    // A mixed array is filtered, not refused: of {"a": 1}, 2 and "t" only the object is kept, so
    // one row remains.
    serve(u"/m"_s, 200, {{"success", true}, {"data", Json::array({{{"a", 1}}, 2, "t"})}});
    const auto rows = velto::test::await(center.list(u"/m"_s));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], Json({{"a", 1}}));
}

TEST_F(CenterApiTest, PageTotalsComeFromMetaOrTheRows)
{
    Json twenty = Json::array();
    for (int i = 0; i < 20; ++i)
        twenty.push_back({{"id", i}});
    // The page holds 20 rows but meta says 57, and 57 wins, since the total counts more than the
    // rows on this page. Without meta the total falls back to the 20 rows received.
    serve(u"/p"_s, 200, {{"data", twenty}, {"meta", {{"total", 57}}}});
    EXPECT_EQ(velto::test::await(center.page(u"/p"_s)).total, 57);
    serve(u"/p"_s, 200, {{"data", twenty}});
    EXPECT_EQ(velto::test::await(center.page(u"/p"_s)).total, 20);
    // JSON writers may send a whole number as 12.0, so a floating value is accepted as 12.
    serve(u"/p"_s, 200, {{"data", twenty}, {"meta", {{"total", 12.0}}}});
    EXPECT_EQ(velto::test::await(center.page(u"/p"_s)).total, 12);
    // A total sent as text is not converted. The call throws a CenterError whose status is 0,
    // although the HTTP answer itself was 200.
    serve(u"/p"_s, 200, {{"data", twenty}, {"meta", {{"total", "57"}}}});
    EXPECT_EQ(failure([&]() -> QCoro::Task<> { co_await center.page(u"/p"_s); }).status(), 0);
}

TEST_F(CenterApiTest, QueriesAreCleanedAndEncodedAsOneValueEach)
{
    // Null and blank values are dropped, the rest become text in their given order: 2 gives "2"
    // and true gives "true". Blankness is judged without the spaces, but a kept value is not
    // trimmed, so " a b " stays as it is.
    const auto cleaned = CenterApi::clean({{u"q"_s, "  "},
                                           {u"x"_s, nullptr},
                                           {u"page"_s, 2},
                                           {u"open"_s, true},
                                           {u"name"_s, " a b "}});
    ASSERT_TRUE(cleaned);
    const std::vector<std::pair<QString, QString>> expected = {
        {u"page"_s, u"2"_s}, {u"open"_s, u"true"_s}, {u"name"_s, u" a b "_s}};
    EXPECT_EQ(*cleaned, expected);
    // With no parameters the result is an empty optional, not an empty list.
    EXPECT_FALSE(CenterApi::clean({}));

    serve(u"/q"_s, 200, Json::object());
    // The value holds the characters that separate pairs in a query. Left unencoded, "&" would
    // start a new pair; two items on the server side show that it stayed one value.
    velto::test::await(center.get(u"/q"_s, {{u"q"_s, "a&b=c+d e"}, {u"page"_s, 1}}));
    const auto &request = backend.requests().back();
    EXPECT_EQ(request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a&b=c+d e"_s);
    EXPECT_EQ(request.query.queryItems().size(), 2);

    // The "?" belongs to the result only when a parameter is left, so callers can append the
    // string to a path without a check of their own.
    EXPECT_EQ(CenterApi::queryString({{u"from"_s, "2025-08-01"}, {u"q"_s, ""}}),
              u"?from=2025-08-01"_s);
    EXPECT_EQ(CenterApi::queryString({{u"q"_s, " "}, {u"r"_s, ""}}), QString());
    // The exact spelling is fixed here: a space becomes "+", "&" becomes "%26", and the characters
    // (, ), !, *, ~ and ' stay as they are.
    EXPECT_EQ(CenterApi::queryString({{u"q"_s, "a b&c"}, {u"s"_s, "(x)!*~'"}}),
              u"?q=a+b%26c&s=(x)!*~'"_s);
}

TEST_F(CenterApiTest, FailuresBecomeCenterErrors)
{
    // One HTTP failure and how the CenterError made from it must read. The code is optional so
    // that an answer without a code can be told from one with a code.
    struct Case
    {
        int status;
        Json body;
        int wantStatus;
        QString wantMessage;
        std::optional<QString> wantCode;
        bool forbidden;
        bool notLinked;
    };
    // The message comes from error.message, trimmed (" M " gives "M"), or from "error" itself when
    // that is text. A code may stand beside "error" or inside it; with "bad" inside and "top"
    // beside it, the result is "top". ONE_USER_NOT_LINKED takes a 403 out of the forbidden group
    // and into the not-linked one, while other 403 rows stay forbidden. An empty object gives a
    // sentence built from the status.
    const Case cases[] = {
        {401,
         {{"error", {{"code", "ONE_USER_NOT_LINKED"}, {"message", " M "}}}},
         401,
         u"M"_s,
         u"ONE_USER_NOT_LINKED"_s,
         false,
         true},
        {403,
         {{"error", {{"code", "ONE_USER_NOT_LINKED"}, {"message", "M"}}}},
         403,
         u"M"_s,
         u"ONE_USER_NOT_LINKED"_s,
         false,
         true},
        {403,
         {{"error", "Dilarang"}, {"code", "feature_disabled"}},
         403,
         u"Dilarang"_s,
         u"feature_disabled"_s,
         true,
         false},
        {403, {{"error", "Dilarang"}}, 403, u"Dilarang"_s, std::nullopt, true, false},
        {422,
         {{"error", {{"code", "BAD_X"}, {"message", "M"}, {"details", {{"a", 1}}}}}},
         422,
         u"M"_s,
         u"BAD_X"_s,
         false,
         false},
        {422,
         {{"error", {{"code", "bad"}, {"message", "M"}}}, {"code", "top"}},
         422,
         u"M"_s,
         u"top"_s,
         false,
         false},
        {500, Json::object(), 500, u"Permintaan gagal (500)"_s, std::nullopt, false, false},
    };
    for (const Case &c : cases) {
        serve(u"/e"_s, c.status, c.body);
        const CenterError e = failure([&]() -> QCoro::Task<> { co_await center.get(u"/e"_s); });
        EXPECT_EQ(e.status(), c.wantStatus) << c.body.dump();
        EXPECT_EQ(e.message(), c.wantMessage) << c.body.dump();
        EXPECT_EQ(e.code(), c.wantCode) << c.body.dump();
        EXPECT_EQ(e.isForbidden(), c.forbidden) << c.body.dump();
        EXPECT_EQ(e.isNotLinked(), c.notLinked) << c.body.dump();
    }
}

// A refused submit shows the server's words as they reach the screens, whether the server sends
// them structured or as plain text; a refusal without words gets the general sentence, never the
// client's own status line.
TEST_F(CenterApiTest, ARefusalShowsTheServersOwnWords)
{
    const QString general = u"Terjadi kesalahan saat memuat data. Coba lagi."_s;
    // The words of a 400, 409 or 422 reach the user. Those of a 500 do not, even when the server
    // sends some, so "Kesalahan basis data" is replaced by the general sentence.
    const std::tuple<int, Json, QString> cases[] = {
        {422,
         {{"error", {{"code", "LEAVE_BALANCE"}, {"message", "Saldo cuti tidak cukup"}}}},
         u"Saldo cuti tidak cukup"_s},
        {409, {{"error", "Pengajuan sudah disetujui"}}, u"Pengajuan sudah disetujui"_s},
        {400,
         {{"error", {{"code", "BAD"}, {"message", "Tanggal wajib diisi"}}}},
         u"Tanggal wajib diisi"_s},
        {422, Json::object(), general},
        {409, Json::array(), general},
        {500, {{"error", "Kesalahan basis data"}}, general},
    };
    for (const auto &[status, body, sentence] : cases) {
        serve(u"/r"_s, status, body);
        const CenterError e = failure([&]() -> QCoro::Task<> { co_await center.get(u"/r"_s); });
        // errorText() takes an exception_ptr, so the error caught by failure() is packed into one
        // again.
        EXPECT_EQ(velto::center::errorText(std::make_exception_ptr(e)), sentence)
            << status << " " << body.dump();
    }
}

// wrap() is static and works on an exception alone, so this test needs neither the fixture nor a
// backend.
TEST(CenterWrap, StructuredMessagesInTextForm)
{
    const auto wrapped = [](const QString &message, std::optional<QString> code = {}) {
        return CenterApi::wrap(std::make_exception_ptr(ApiException(400, message, code)));
    };
    // A message in this brace form is taken apart: the code and the message go into their own
    // fields and the details are left out of the message.
    auto e = wrapped(u"{code: C_1, message: M, details: D}"_s);
    EXPECT_EQ(e.code(), u"C_1"_s);
    EXPECT_EQ(e.message(), u"M"_s);
    // "lower" is not accepted as a code the way C_1 is, so the exception's own code "own" stays.
    // The next case has no code in the text and keeps "own" as well, and its message may run over
    // a line break.
    e = wrapped(u"{code: lower, message: M}"_s, u"own"_s);
    EXPECT_EQ(e.code(), u"own"_s);
    e = wrapped(u"{message: M\nline}"_s, u"own"_s);
    EXPECT_EQ(e.message(), u"M\nline"_s);
    EXPECT_EQ(e.code(), u"own"_s);
    e = wrapped(u"Tidak boleh"_s);
    EXPECT_EQ(e.message(), u"Tidak boleh"_s);
    // An exception that is no ApiException has no HTTP status, so it gets 0 and keeps its what()
    // text as the message.
    e = CenterApi::wrap(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.message(), u"boom"_s);
}

TEST_F(CenterApiTest, NoConnectionIsStatusZero)
{
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without an HTTP answer. The client is declared before deadCenter and therefore destroyed
    // after it.
    velto::core::VovOda dead(u"http://127.0.0.1:1/v1"_s);
    CenterApi deadCenter(dead);
    const CenterError e = failure([&]() -> QCoro::Task<> { co_await deadCenter.get(u"/x"_s); });
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.message(), u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
}

TEST_F(CenterApiTest, BodiesAreSentAsJsonAndAnEmptyBodyIsAnObject)
{
    backend.onJson("POST", u"/center/api/v1/a"_s, 200, {{"success", true}, {"data", {{"id", 7}}}});
    backend.onJson("PATCH", u"/center/api/v1/a"_s, 200, {{"success", true}});
    // No body is passed, yet the recorded request must hold {}, so the server can parse JSON in
    // each case. The patch answer has no "data" and therefore unwraps to null.
    EXPECT_EQ(velto::test::await(center.post(u"/a"_s)), Json({{"id", 7}}));
    EXPECT_EQ(backend.requests().back().json(), Json::object());
    EXPECT_EQ(velto::test::await(center.patch(u"/a"_s)), nullptr);
    EXPECT_EQ(backend.requests().back().json(), Json::object());
    EXPECT_EQ(backend.requests().back().header("authorization"), "Bearer akses-1");
}

TEST_F(CenterApiTest, UploadSendsFieldsThenEveryFileUnderItsOwnName)
{
    const QString one = env.path(u"struk 1.jpg"_s);
    const QString two = env.path(u"struk2.pdf"_s);
    for (const QString &path : {one, two}) {
        // The QFile closes at the end of each loop pass, which writes its contents out before
        // upload() reads the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("isi");
    }
    backend.onJson("POST", u"/center/api/v1/up"_s, 200, {{"success", true}, {"data", {1}}});
    // Both files share the field name "files", so the parts must be repeated under that name and
    // not merged. The text field is passed last but has to arrive first.
    const Json answer = velto::test::await(center.upload(
        u"/up"_s, {{u"files"_s, one}, {u"files"_s, two}}, {{u"title"_s, u"Makan"_s}}));
    EXPECT_EQ(answer, Json::array({1}));
    const auto parts = backend.requests().back().multipart();
    ASSERT_EQ(parts.size(), 3U);
    EXPECT_EQ(parts[0].name, "title");
    EXPECT_EQ(parts[0].data, "Makan");
    EXPECT_EQ(parts[1].name, "files");
    EXPECT_EQ(parts[1].filename, "struk 1.jpg");
    EXPECT_EQ(parts[2].name, "files");
    EXPECT_EQ(parts[2].filename, "struk2.pdf");

    // The path "no" was never created. The upload must throw before it sends anything, so the
    // number of recorded requests stays the same.
    const int before = static_cast<int>(backend.requests().size());
    EXPECT_THROW(velto::test::await(center.upload(u"/up"_s, {{u"files"_s, env.path(u"no"_s)}})),
                 std::runtime_error);
    EXPECT_EQ(static_cast<int>(backend.requests().size()), before);
}

TEST_F(CenterApiTest, DownloadNamesTheFileSafelyInThePrivateFolder)
{
    backend.on("GET", u"/center/api/v1/exp"_s,
               [](const auto &, Responder r) { r.bytes(200, "a,b\n", "text/csv"); });
    std::vector<double> progress;
    // The characters ":", "/" and "?" each become "_", so "a:b/c?.csv" is stored as "a_b_c_.csv"
    // and the slash cannot point into another folder. The query is cleaned as for other calls,
    // which leaves only "day".
    const QString path = velto::test::await(
        center.download(u"/exp"_s, u"a:b/c?.csv"_s, {{u"day"_s, "2025-08-01"}, {u"q"_s, ""}},
                        [&](double f) { progress.push_back(f); }));
    EXPECT_EQ(QFileInfo(path).fileName(), u"a_b_c_.csv"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a,b\n");
    const auto &request = backend.requests().back();
    EXPECT_EQ(request.query.queryItems().size(), 1);
    EXPECT_EQ(request.query.queryItemValue(u"day"_s), u"2025-08-01"_s);
    EXPECT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    // Without a length the file still arrives, only without a known fraction.
    backend.on("GET", u"/center/api/v1/stream"_s, [](const auto &, Responder r) {
        r.startStream(200, "text/plain", true);
        r.write("hello ");
        r.write("world");
        r.end();
    });
    EXPECT_EQ(velto::test::await(center.text(u"/stream"_s)), u"hello world"_s);

    // A failed download does not use the server's "x"; its message is built from the status,
    // unlike the failures of get().
    serve(u"/gone"_s, 404, {{"error", "x"}});
    const CenterError e =
        failure([&]() -> QCoro::Task<> { co_await center.download(u"/gone"_s, u"f.pdf"_s); });
    EXPECT_EQ(e.status(), 404);
    EXPECT_EQ(e.message(), u"Unduhan gagal (404)"_s);
}

TEST_F(CenterApiTest, FileAddressesAndPaths)
{
    const QString base = backend.baseUrl();
    // The stored path is trimmed, its backslashes become slashes and it goes under files/. The
    // space inside the name stays a plain space.
    EXPECT_EQ(center.fileUrl(u"  uploads\\a b.png "_s),
              base + u"/center/api/v1/files/uploads/a b.png"_s);
    // Paths that already start with /files/ or /api/v1/files/ must not get the prefix twice. A
    // full https address keeps its own host and only has its spaces and backslashes tidied.
    EXPECT_EQ(center.fileUrl(u"/files/x.png"_s), base + u"/center/api/v1/files/x.png"_s);
    EXPECT_EQ(center.fileUrl(u"/api/v1/files/x.png"_s), base + u"/center/api/v1/files/x.png"_s);
    EXPECT_EQ(center.fileUrl(u" https://cdn.example\\x.png"_s), u"https://cdn.example/x.png"_s);
    // filePath() gives the path relative to the API prefix, always starting with one /files/:
    // "///a.pdf" loses its extra slashes and becomes "/files/a.pdf".
    EXPECT_EQ(CenterApi::filePath(u"/api/v1/files/a.pdf"_s), u"/files/a.pdf"_s);
    EXPECT_EQ(CenterApi::filePath(u"files/a.pdf"_s), u"/files/a.pdf"_s);
    EXPECT_EQ(CenterApi::filePath(u"///a.pdf"_s), u"/files/a.pdf"_s);
}

TEST_F(CenterApiTest, SessionIsCachedUntilTheUserSessionEnds)
{
    // Before a session is loaded, permission questions are answered with false instead of failing.
    EXPECT_FALSE(center.can(u"x"_s));
    EXPECT_FALSE(center.canAny({}));
    serve(u"/auth/me"_s, 200,
          {{"success", true},
           {"data", {{"user", {{"id", 1}, {"full_name", "Budi"}}}, {"permissions", {"a:b:c"}}}}});
    const auto session = velto::test::await(center.loadSession());
    EXPECT_EQ(session->name(), u"Budi"_s);
    EXPECT_TRUE(center.can(u"a:b:c"_s));
    EXPECT_TRUE(center.canAny({u"z"_s, u"a:b:c"_s}));

    // A failed reload keeps the session.
    serve(u"/auth/me"_s, 500, Json::object());
    EXPECT_THROW(velto::test::await(center.loadSession()), CenterError);
    EXPECT_TRUE(center.can(u"a:b:c"_s));

    center.reset();
    EXPECT_FALSE(center.session());
    EXPECT_FALSE(center.can(u"a:b:c"_s));
}

TEST_F(CenterApiTest, ASessionAskedForBeforeSignOutIsNotKept)
{
    // The answer is held back for 100 ms so that reset() below runs while the request is still
    // open.
    backend.on("GET", u"/center/api/v1/auth/me"_s, [](const auto &, Responder r) {
        r.after(std::chrono::milliseconds(100), [](Responder later) {
            later.json(200, {{"permissions", {"a"}}});
        });
    });
    // A QCoro task starts running when it is called, not when it is awaited, so the request
    // belongs to the time before the reset.
    auto task = center.loadSession();
    center.reset(); // the user signed out while the answer was on its way
    // The late answer still completes the task without an error; it is only not stored as the
    // session.
    velto::test::await(std::move(task));
    EXPECT_FALSE(center.session());
}

TEST_F(CenterApiTest, AvailableUsersAreKeptPerUser)
{
    backend.onJson("GET", u"/center/api/v1/operational/projects/available-users"_s, 200,
                   {{"success", true}, {"data", {{{"id", 1}}}}});
    // The first call loads the list and the second is served from memory, so the backend counts
    // one request. The reset drops the list, and the next call makes it two.
    EXPECT_EQ(velto::test::await(center.availableUsers()).size(), 1U);
    EXPECT_EQ(velto::test::await(center.availableUsers()).size(), 1U);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/available-users"_s), 1);
    center.reset();
    velto::test::await(center.availableUsers());
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/available-users"_s), 2);

    // Another Center user's session never reads the list loaded for the one before.
    serve(u"/auth/me"_s, 200, {{"user", {{"id", 7}}}});
    // No reset happens here: loading a session for user 7 is enough to make the kept list stale,
    // so the count goes to 3. The call after that belongs to the same user and is served from
    // memory.
    velto::test::await(center.loadSession());
    velto::test::await(center.availableUsers());
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/available-users"_s), 3);
    velto::test::await(center.availableUsers());
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/available-users"_s), 3);
}

// The program's start-up hands the Center's per-user state to the session scope; signing out
// (or switching account) runs it, so the next account starts with nothing of the previous one.
TEST_F(CenterApiTest, SignOutDropsTheCenterSessionAndTheCrmRefusal)
{
    velto::center::install();
    // The flag is static and shared by the process, so it is raised first to give the reset below
    // something to clear.
    velto::center::HubRegistry::setCrmInternalOnly(true);
    CenterApi::setInstance(nullptr);
    auto &process = CenterApi::instance();
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(velto::center::HubRegistry::crmInternalOnly());
    EXPECT_FALSE(process.session());
}

} // namespace
