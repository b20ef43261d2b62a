/*
 * Checks what the drive client sends and how it reads replies and failures. A typical test scripts
 * a reply, awaits one client call and inspects the request the fake backend recorded. Failures are
 * caught with failureOf and compared by status and wording, where status 0 stands for a request
 * that got no HTTP answer. Tests about connections bring their own server and a client of their
 * own, because the shared backend always accepts. The client keeps the signed-in role between
 * calls, so the order of loads matters in the role test.
 */
#include "features/drive/drive_api.h"

#include "core/clock.h"
#include "tests/core/api/flood_server.h"
#include "tests/features/drive/drive_fixture.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveApi;
using velto::drive::DriveFilesQuery;
using velto::test::await;
using velto::test::Responder;

namespace {

class DriveApiTest : public velto::drive::test::DriveTest
{
protected:
    // Runs one listing against an empty reply and returns the query the backend received. It is
    // decoded, so a folder of "/" can be compared as written.
    QString queryOf(DriveFilesQuery query)
    {
        backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", Json::array()}});
        await(api->files(std::move(query)));
        return last("GET", u"/drive/api/files"_s).query.toString(QUrl::FullyDecoded);
    }
};

TEST_F(DriveApiTest, ListingQueryCarriesOnlyWhatIsSetInItsOrder)
{
    DriveFilesQuery plain;
    // Limit and offset are sent even when nothing else is set.
    EXPECT_EQ(queryOf(plain), u"limit=60&offset=0"_s);

    DriveFilesQuery empties;
    // Empty text counts as not set and is left out, whereas "/" is a real folder value and is
    // sent.
    empties.category = u""_s;
    empties.ext = u""_s;
    empties.dateFrom = u""_s;
    empties.folder = u"/"_s;
    EXPECT_EQ(queryOf(empties), u"folder=/&limit=60&offset=0"_s);

    DriveFilesQuery full;
    full.q = u"rapat"_s;
    full.folder = u"fd-1"_s;
    full.recursive = true;
    full.category = u"image"_s;
    full.ext = u"pdf"_s;
    full.dateFrom = u"2026-03-01"_s;
    full.dateTo = u"2026-03-08"_s;
    full.trash = true;
    full.isPrivate = true;
    // An offset of 60 asks for the second page at the limit of 60. Flags appear as 1 when true and
    // are absent when false, as the two queries above show.
    full.offset = 60;
    EXPECT_EQ(queryOf(full), u"q=rapat&folder=fd-1&recursive=1&category=image&ext=pdf&"
                             u"dateFrom=2026-03-01&dateTo=2026-03-08&trash=1&private=1&"
                             u"limit=60&offset=60"_s);
}

TEST_F(DriveApiTest, RoleComesFromTheStorageUserAndStaysOnAFailedLoad)
{
    // Before any load the client holds the least role and no id, so editing is refused until the
    // server has said otherwise.
    EXPECT_EQ(api->role(), u"viewer"_s);
    EXPECT_FALSE(api->canEdit());
    EXPECT_FALSE(api->myId());
    // The id is a number here and comes back as the text "7".
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                   {{"user", {{"role", "editor"}, {"id", 7}}}});
    await(api->loadMe());
    EXPECT_TRUE(api->canEdit());
    EXPECT_FALSE(api->isAdmin());
    EXPECT_EQ(api->myId(), u"7"_s);

    // The user may also be the reply itself, without the "user" wrapper.
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200, {{"role", "admin"}, {"id", "a"}});
    await(api->loadMe());
    EXPECT_TRUE(api->isAdmin());
    // A user that is not an object makes the load throw, and the role from the load before, admin,
    // is kept.
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200, {{"user", "x"}});
    EXPECT_THROW(await(api->loadMe()), std::exception);
    EXPECT_TRUE(api->isAdmin());
    // Role names are matched exactly. "Admin" with a capital is not known and falls back to
    // viewer, replacing the admin role held until now.
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200, {{"user", {{"role", "Admin"}}}});
    await(api->loadMe());
    EXPECT_EQ(api->role(), u"viewer"_s);
}

TEST_F(DriveApiTest, UploadTokensAreTimedAndRandomInBase36)
{
    const QString a = DriveApi::newUploadToken();
    const QString b = DriveApi::newUploadToken();
    // The last part is a base-36 number of at most seven digits without leading zeros, so a lone 0
    // is the only form that may start with 0.
    const QRegularExpression form(u"^one_[1-9][0-9]*_(0|[1-9a-z][0-9a-z]{0,6})$"_s);
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Just the random parts are compared, since the time parts could differ by themselves and
    // would hide a repeated random part.
    EXPECT_NE(a.section(u'_', 2), b.section(u'_', 2));

    // The time part counts microseconds: the program's clock gives the milliseconds, and the
    // microseconds within them are not always 000.
    bool finer = false;
    for (int i = 0; i < 20; ++i) {
        const qint64 clockMs = velto::core::Clock::instance().now().toMSecsSinceEpoch();
        // Dividing by 1000 gives back the clock's milliseconds and the remainder is the finer
        // part: 5000123 would split into 5000 and 123.
        const qint64 micros = DriveApi::newUploadToken().section(u'_', 1, 1).toLongLong();
        EXPECT_EQ(micros / 1000, clockMs);
        finer = finer || micros % 1000 != 0;
        // The pause shifts the part below a millisecond from one round to the next, so twenty
        // samples do not all rest on a single moment.
        std::this_thread::sleep_for(std::chrono::microseconds(37));
    }
    EXPECT_TRUE(finer);
}

TEST_F(DriveApiTest, UploadSendsItsFieldsInOrderThenTheFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"a.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("halo");
    // Closing writes the buffered text to disk; the upload opens the file by its path and would
    // otherwise find it empty.
    file.close();
    backend.onJson("POST", u"/drive/api/files"_s, 200, {{"file", {{"id", "f1"}}}});
    // The name on disk is a.txt while the name given is Catatan.txt; the file part must carry the
    // given one.
    const Json reply =
        await(api->upload(file.fileName(), u"Catatan.txt"_s, u"/"_s, u"one_1_a"_s, u"private"_s));
    EXPECT_EQ(reply["file"]["id"], "f1");
    const auto parts = last("POST", u"/drive/api/files"_s).multipart();
    // The parts are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "folder");
    EXPECT_EQ(parts[1].name, "visibility");
    EXPECT_EQ(parts[1].data, "private");
    EXPECT_EQ(parts[2].name, "uploadToken");
    EXPECT_EQ(parts[3].name, "file");
    EXPECT_EQ(parts[3].filename, "Catatan.txt");
    EXPECT_EQ(parts[3].data, "halo");
}

// Each operation as one row: the call, its method, path and body.
TEST_F(DriveApiTest, OperationsMapToTheirRequests)
{
    struct Row
    {
        // The call is stored as a function, so its request starts only when the loop runs the row,
        // after the recorder has been cleared.
        std::function<QCoro::Task<Json>()> call;
        QByteArray method;
        QString path;
        std::string body;
    };
    // An update sends just the fields that were set: one with a name sends the name alone, and an
    // empty one sends "{}".
    DriveApi::FileUpdate rename;
    rename.name = u"Baru.pdf"_s;
    DriveApi::FileUpdate tags;
    tags.tags = QStringList{u"a"_s, u"b"_s};
    // The rows also fix what is left out. A folder made in "/" has no parentId while one in "p1"
    // has, and a share without PIN and address sends neither key. "{}" and an empty text differ
    // too: the restore sends an empty object, the deletions no body at all.
    const std::vector<Row> rows{
        {[&] { return api->update(u"f1"_s, rename); }, "PATCH", u"/drive/api/files/f1"_s,
         R"({"name":"Baru.pdf"})"},
        {[&] { return api->update(u"f1"_s, {}); }, "PATCH", u"/drive/api/files/f1"_s, "{}"},
        {[&] { return api->update(u"f1"_s, tags); }, "PATCH", u"/drive/api/files/f1"_s,
         R"({"tags":["a","b"]})"},
        {[&] { return api->trash(u"f1"_s); }, "DELETE", u"/drive/api/files/f1"_s, ""},
        {[&] { return api->restore(u"f1"_s); }, "POST", u"/drive/api/files/f1/restore"_s, "{}"},
        {[&] { return api->deletePermanent(u"f1"_s); }, "DELETE",
         u"/drive/api/files/f1/permanent"_s, ""},
        {[&] { return api->createFolder(u"X"_s, u"/"_s, u"workspace"_s); }, "POST",
         u"/drive/api/folders"_s, R"({"name":"X","visibility":"workspace"})"},
        {[&] { return api->createFolder(u"X"_s, u"p1"_s, u"private"_s); }, "POST",
         u"/drive/api/folders"_s, R"({"name":"X","parentId":"p1","visibility":"private"})"},
        {[&] { return api->shareFile(u"f1"_s, u"workspace"_s, 24, {}, {}); }, "POST",
         u"/drive/api/files/f1/share"_s, R"({"visibility":"workspace","expiresHours":24})"},
        {[&] { return api->shareFolder(u"d1"_s, u"public"_s, 720, u"1234"_s, u"a@b.id"_s); },
         "POST", u"/drive/api/folders/d1/share"_s,
         R"({"visibility":"public","expiresHours":720,"pin":"1234","notifyEmail":"a@b.id"})"},
        {[&] { return api->revokeShare(u"s1"_s, true); }, "DELETE",
         u"/drive/api/folder-shares/s1"_s, ""},
        {[&] { return api->revokeShare(u"s1"_s, false); }, "DELETE", u"/drive/api/shares/s1"_s, ""},
        {[&] {
             // A member is rebuilt rather than passed on: userId is kept, the missing permission
             // becomes viewer, and the extra key x does not reach the body.
             return api->saveAccess(u"f1"_s, false, {Json{{"userId", 3}, {"x", 1}}}, u"private"_s);
         },
         "PUT", u"/drive/api/files/f1/access"_s,
         R"({"visibility":"private","members":[{"userId":3,"permission":"viewer"}]})"},
        {[&] { return api->indexText(u"f1"_s, u"teks"_s, {u"t"_s}, u"ringkas"_s, Json::object()); },
         "POST", u"/drive/api/files/f1/index"_s,
         R"({"extractedText":"teks","tags":["t"],"summary":"ringkas","metadata":{}})"},
        // An id from data stays one segment, whatever it holds.
        {[&] { return api->trash(u"../admin?x=1"_s); }, "DELETE",
         u"/drive/api/files/..%2Fadmin%3Fx%3D1"_s, ""},
    };
    // Any path gets an answer, so a call that goes to a wrong address shows up in the comparison
    // below instead of as a failed request.
    backend.onPrefix("GET", u"/"_s, [](const auto &, Responder r) { r.json(200, Json::object()); });
    for (const QByteArray method : {"POST", "PUT", "PATCH", "DELETE"})
        backend.onPrefix(method, u"/"_s,
                         [](const auto &, Responder r) { r.json(200, Json::object()); });
    for (const Row &row : rows) {
        // Clearing first lets the size check count the requests of this row alone, so a call that
        // sent two would fail.
        backend.clearRequests();
        await(row.call());
        ASSERT_EQ(backend.requests().size(), 1);
        const auto &sent = backend.requests().front();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.path);
        // The dump is compact text in the order the keys were sent, so the order of the keys is
        // checked along with their values.
        EXPECT_EQ(sent.body.isEmpty() ? std::string() : sent.json().dump(), row.body)
            << row.path.toStdString();
    }
}

TEST_F(DriveApiTest, EnsureFoldersSendsNoRootParentAndReadsIdsAsText)
{
    // One id is a number and the other text; both must come out as text. The root given as parent
    // is left out of the request, which then holds the paths alone.
    backend.onJson("POST", u"/drive/api/folders/ensure"_s, 200,
                   {{"folders", {{"A", 12}, {"A/b", "x9"}}}});
    const auto ids = await(api->ensureFolders({u"A"_s, u"A/b"_s}, u"/"_s));
    EXPECT_EQ(ids.value(u"A"_s), u"12"_s);
    EXPECT_EQ(ids.value(u"A/b"_s), u"x9"_s);
    EXPECT_EQ(last("POST", u"/drive/api/folders/ensure"_s).json().dump(),
              R"({"paths":["A","A/b"]})");
}

TEST_F(DriveApiTest, LongPostRefreshesOnceAfter401AndWordsItsFailures)
{
    serveRefresh();
    int calls = 0;
    // The first try is refused and the next one accepted, so two calls mean one refresh followed
    // by one repeat.
    backend.on("POST", u"/drive/api/ai/chat"_s, [&](const auto &, Responder r) {
        if (++calls == 1)
            r.json(401, {{"error", "Token kedaluwarsa"}});
        else
            r.json(200, {{"answer", "ok"}});
    });
    EXPECT_EQ(await(api->aiChat(u"Halo"_s, {}, std::nullopt))["answer"], "ok");
    EXPECT_EQ(calls, 2);
    // With no files and no conversation the body is the message alone. The repeated request must
    // carry the renewed token, not the one that was refused.
    EXPECT_EQ(last("POST", u"/drive/api/ai/chat"_s).json().dump(), R"({"message":"Halo"})");
    EXPECT_EQ(last("POST", u"/drive/api/ai/chat"_s).header("authorization"), "Bearer akses-baru-1");

    // Now the refresh is refused as well. The caller must then get the error of the post it made,
    // "Tidak boleh", and not the one from the refresh.
    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "Sesi tidak ditemukan"}});
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 401, {{"error", "Tidak boleh"}});
    auto failure = failureOf(api->aiChat(u"Halo"_s, {}, std::nullopt));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 401);
    EXPECT_EQ(failure->message(), u"Tidak boleh"_s);
}

TEST_F(DriveApiTest, LongPostWithoutAnswerTimesOutOrCannotConnect)
{
    // The first limit is for connecting and stays at a second; the other three are 200 ms, so a
    // server that accepts but says nothing is given up on quickly.
    api->setLongTimeouts({std::chrono::milliseconds(1000), std::chrono::milliseconds(200),
                          std::chrono::milliseconds(200), std::chrono::milliseconds(200)});
    // The handler takes the request and never answers, so the client's own limit has to end the
    // wait.
    backend.on("POST", u"/drive/api/ai/generate-document"_s, [](const auto &, Responder) {});
    auto slow = failureOf(api->generateDocument({}, u"Tulis"_s, std::nullopt, u"docx"_s, false));
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->status(), 0);
    EXPECT_EQ(slow->message(), u"Server terlalu lama merespons. Coba lagi."_s);

    // A failure whose body has no error text is worded from its status number.
    backend.onJson("POST", u"/drive/api/ai/generate-document"_s, 500, Json::object());
    auto plain = failureOf(api->generateDocument({}, u"Tulis"_s, std::nullopt, u"docx"_s, true));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->message(), u"Permintaan gagal (500)"_s);

    quint16 port = 0;
    {
        // The system hands out a free port, and the socket closes at the end of this block. The
        // port is then known and nothing listens on it, so connecting fails.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    velto::core::VovOda offline(u"http://127.0.0.1:"_s + QString::number(port) + u"/v1"_s);
    DriveApi away(offline);
    auto none = failureOf(away.aiChat(u"x"_s, {}, std::nullopt));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status(), 0);
    EXPECT_EQ(none->message(), velto::test::kNoConnection);
}

// A host that never takes the connection fails after the connect time-out, as a connection that
// could not be made, long before the wait for an answer would end.
TEST_F(DriveApiTest, ALongPostToAHostThatNeverConnectsGivesUpAfterTheConnectTimeOut)
{
    velto::test::UnansweredPort nowhere;
    velto::core::VovOda unreachable(nowhere.baseUrl());
    DriveApi away(unreachable);
    // Only the connect limit is short. If the client applied one of the others while connecting,
    // it would wait a full minute.
    away.setLongTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(60'000),
                          std::chrono::milliseconds(60'000), std::chrono::milliseconds(60'000)});
    QElapsedTimer elapsed;
    elapsed.start();
    auto none = failureOf(away.aiChat(u"x"_s, {}, std::nullopt));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status(), 0);
    EXPECT_EQ(none->message(), velto::test::kNoConnection);
    // The bound lies well above the 300 ms limit, which leaves room for a slow machine, and well
    // below the 60 s of the other limits.
    EXPECT_LT(elapsed.elapsed(), 20'000);
    // The limits were replaced above, so the default is read from a fresh object.
    EXPECT_EQ(DriveApi::LongTimeouts{}.connect, std::chrono::seconds(15));
}

// The sign-in token goes to the API's host alone: a long post redirected elsewhere fails there.
TEST_F(DriveApiTest, ALongPostRedirectedToAnotherHostIsNotFollowed)
{
    velto::test::FakeBackend foreign;
    foreign.listen();
    // The second host would answer with success, so a client that followed the redirect would
    // return a reply here instead of a failure.
    foreign.onRaw("POST", u"/lain"_s, [](const velto::test::RecordedRequest &, Responder r) {
        r.json(200, {{"reply", "dari luar"}});
    });
    backend.on("POST", u"/drive/api/ai/chat"_s, [&foreign](const auto &, Responder r) {
        // Status 307 tells a client to repeat the same method and body at the new address, so
        // following it would send the question along too.
        r.redirect(307, foreign.address(u"/lain"_s));
    });
    auto failure = failureOf(api->aiChat(u"Halo"_s, {}, std::nullopt));
    ASSERT_TRUE(failure);
    // The redirect is reported like any other unsuccessful status, and the other host has seen no
    // request.
    EXPECT_EQ(failure->message(), u"Permintaan gagal (307)"_s);
    EXPECT_TRUE(foreign.requests().empty());
}

// An AI answer without a length that never ends is refused at the limit, and the second client
// reads no further than the limit and its read buffer, even while the window is busy.
TEST_F(DriveApiTest, AnEndlessLongAnswerIsReadNoFurtherThanTheLimitAndTheBuffer)
{
    using namespace std::chrono_literals;
    constexpr qint64 kMiB = 1024 * 1024;
    const qint64 kSocketSlack = velto::test::loopbackSocketSlack();
    // There is no Content-Length, and the JSON string is opened without being closed, so the
    // client cannot tell the size beforehand and has to count while reading.
    velto::test::FloodServer flood("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                   "Connection: close\r\n\r\n{\"reply\":\"",
                                   400 * kMiB, 20s);
    velto::core::VovOda flooded(flood.baseUrl());
    DriveApi drive(flooded);
    // The window is busy for a moment once the answer flows, as when it lays out a screen.
    QTimer busy;
    // The timer looks every 5 ms whether 1 MiB has gone out. It then stops itself, so the pause
    // happens once, and blocks this thread's event loop for 400 ms while the data keeps coming.
    busy.setInterval(5ms);
    QObject::connect(&busy, &QTimer::timeout, &busy, [&] {
        if (flood.sent() < kMiB)
            return;
        busy.stop();
        std::this_thread::sleep_for(400ms);
    });
    busy.start();
    auto failure = failureOf(drive.aiChat(u"Ringkas semua"_s, {}, std::nullopt));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), u"Respons server terlalu besar."_s);
    // The count of sent bytes is final only once the server is done, and the refusal can reach the
    // caller before that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.done(); }, 20'000));
    // The server counts what it handed to its socket, which includes bytes the client never read.
    // The bound therefore adds 1 MiB and what the loopback sockets can hold to the limit itself.
    EXPECT_LT(flood.sent(), DriveApi::kMaxLongAnswer + kMiB + kSocketSlack);
}

TEST_F(DriveApiTest, ProbeReadsNameAndTypeFromOneByteOfThePreview)
{
    // The name comes percent-encoded in the extended filename* form and must be decoded. The type
    // loses its parameters and is lower-cased.
    backend.on("GET", u"/drive/api/files/f1/preview"_s, [](const auto &, Responder r) {
        r.addHeader("content-disposition", "inline; filename*=UTF-8''Laporan%20Akhir.pdf");
        r.bytes(206, "%", "Application/PDF; charset=binary");
    });
    const auto probe = await(api->probe(u"f1"_s));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->name, u"Laporan Akhir.pdf"_s);
    EXPECT_EQ(probe->mime, u"application/pdf"_s);
    // The range "bytes=0-0" asks for the first byte alone, so the headers are learned without
    // loading the file.
    EXPECT_EQ(last("GET", u"/drive/api/files/f1/preview"_s).header("range"), "bytes=0-0");

    // A plain filename is not taken as the name, and application/octet-stream is not taken as a
    // type, so both stay empty although the probe itself succeeds.
    backend.on("GET", u"/drive/api/files/f2/preview"_s, [](const auto &, Responder r) {
        r.addHeader("content-disposition", "attachment; filename=\"a.bin\"");
        r.bytes(200, "x", "application/octet-stream");
    });
    const auto plain = await(api->probe(u"f2"_s));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name, QString());
    EXPECT_EQ(plain->mime, QString());
    // Nothing is registered for this id; the probe then gives no value instead of throwing.
    EXPECT_FALSE(await(api->probe(u"missing"_s)));
}

} // namespace
