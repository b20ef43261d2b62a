/*
 * Checks how a file is recognised as an office document, how its editor page is written, and how
 * an OfficeViewerState moves from open() to a page or an error. The viewer cases put an answer for
 * the office-config request in the backend, call open() and wait with until(), since the answer
 * comes later. After that the editor's messages, navigation requests and the manual clock change
 * the state. The sandbox switch lives in the process environment, so whatever a case changes there
 * must be put back for the next one.
 */
#include "features/drive/office_viewer.h"

#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QColor>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::OfficeViewerState;

namespace {

class OfficeViewerTest : public velto::drive::test::DriveTest
{
protected:
    // The test machines run as root: the pages are shown as to a person who switched the
    // engine's sandbox off (the refusal has a case of its own).
    OfficeViewerTest()
    {
        // A value that is already set stays as it is; the destructor likewise removes only what
        // was added here.
        if (!hadSandboxSwitch)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    ~OfficeViewerTest() override
    {
        if (!hadSandboxSwitch)
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    }

    // A null mode leaves editorConfig out altogether, which is not the same reply as one with an
    // unknown mode.
    static Json reply(const char *mode)
    {
        Json config = {{"document", {{"title", "Laporan.docx"}}}};
        if (mode)
            config["editorConfig"] = {{"mode", mode}};
        return {{"documentServerUrl", "https://docs.demo.invalid/office"}, {"config", config}};
    }
    static QVariantMap file(const char *id)
    {
        return {{u"id"_s, QString::fromLatin1(id)}, {u"name"_s, u"Laporan.docx"_s}};
    }

    // Initialised before the constructor's body runs, so it records the environment as it was
    // before the qputenv there.
    const bool hadSandboxSwitch = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    // Moved by hand through time.clock, so the cases reach the slow limit without really waiting
    // for it.
    velto::test::ScopedManualClock time;
};

TEST(OfficeFilesTest, OfficeDocumentsByNameOrElseByType)
{
    struct Case
    {
        const char *name;
        const char *mime;
        bool office;
    };
    // The name decides first: Laporan.DOCX is office although its type says PDF. Only the last
    // suffix counts, so arsip.tar.pptx is office and slide.pptx.zip is not, while a bare "doc"
    // without a dot passes. Types are compared without case, outer spaces or parameters. Plain
    // text counts by its .txt suffix but not by text/plain alone.
    for (const Case &c : {
             Case{"Laporan.DOCX", "application/pdf", true},
             Case{"data", "application/vnd.ms-excel; charset=binary", true},
             Case{"data", " Text/CSV ", true},
             Case{"doc", "", true},
             Case{"Rekap.pdf", "application/pdf", false},
             Case{"catatan.txt", "application/octet-stream", true},
             Case{"catatan", "text/plain", false},
             Case{"arsip.tar.pptx", "", true},
             Case{"slide.pptx.zip", "application/zip", false},
         }) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mime);
        EXPECT_EQ(velto::drive::isOfficeFile(QString::fromLatin1(c.name)) ||
                      velto::drive::isOfficeMime(QString::fromLatin1(c.mime)),
                  c.office);
    }
}

TEST(OfficePageTest, ATitleThatWouldEndTheScriptChangesNothing)
{
    const Json config = {{"document", {{"title", "</script><script>alert(1)</script>\u2028&x"}}}};
    const QString page = velto::drive::officePageHtml(config, u"https://docs.demo.invalid/a b"_s,
                                                      QColor(0xF6, 0xF5, 0xF2), u"/*ch*/"_s);
    // The one closing tag and the one opening tag are the page's own; a second of either would
    // mean the title had got out of its string.
    EXPECT_EQ(page.count(u"</script>"_s), 1);
    EXPECT_EQ(page.count(u"<script"_s), 1);
    EXPECT_FALSE(page.contains(QChar(0x2028)));
    EXPECT_TRUE(page.contains(u"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)"_s));
    EXPECT_TRUE(page.contains(u"\\u2028\\u0026x"_s));
    // The escaped text is still the same JSON.
    EXPECT_EQ(Json::parse(velto::drive::scriptSafeJson(config).toStdString()), config);
    // The address is joined with a slash and keeps its path and space here, whereas the policy
    // below takes only scheme and host from it.
    EXPECT_TRUE(page.contains(
        u"s.src=\"https://docs.demo.invalid/a b/web-apps/apps/api/documents/api.js\""_s));
    EXPECT_TRUE(page.contains(u"background:#f6f5f2"_s));
    // The page may reach the document server alone.
    EXPECT_TRUE(
        page.contains(u"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                      u"https://docs.demo.invalid 'unsafe-inline' 'unsafe-eval' data: blob:; "
                      u"connect-src https://docs.demo.invalid wss://docs.demo.invalid; "
                      u"frame-src https://docs.demo.invalid; form-action "
                      u"https://docs.demo.invalid\">"_s))
        << page.left(400).toStdString();
    EXPECT_TRUE(velto::drive::officePageHtml(config, u"x"_s, QColor(0x12, 0x12, 0x12), {})
                    .contains(u"background:#121212"_s));
}

TEST_F(OfficeViewerTest, FailuresAreWordedAndAFileWithoutIdSendsNothing)
{
    struct Case
    {
        int status;
        Json body;
        QString text;
    };
    // For 415 and 404 the viewer uses its own words and drops the server's; for 500 it passes the
    // server's text on. A 200 still fails when documentServerUrl is absent or config is a string
    // instead of an object.
    const std::vector<Case> cases = {
        {415, {{"error", "Format tidak didukung"}}, u"Format ini belum bisa dibuka di aplikasi."_s},
        {404, {{"error", "Tidak ada"}}, u"File tidak ditemukan atau Anda tidak punya akses."_s},
        {500, {{"error", "Server dokumen mati"}}, u"Server dokumen mati"_s},
        {200, {{"config", Json::object()}}, u"Konfigurasi dokumen tidak lengkap."_s},
        {200,
         {{"documentServerUrl", "https://d"}, {"config", "x"}},
         u"Konfigurasi dokumen tidak lengkap."_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        backend.onJson("GET", u"/drive/api/files/f1/office-config"_s, c.status, c.body);
        // A new viewer each round, so an error left from the round before cannot end the wait
        // below.
        OfficeViewerState viewer;
        viewer.open(file("f1"));
        ASSERT_TRUE(until([&] { return !viewer.error().isEmpty(); }));
        EXPECT_EQ(viewer.error(), c.text);
        EXPECT_FALSE(viewer.hasPage());
    }
    EXPECT_EQ(last("GET", u"/drive/api/files/f1/office-config"_s).query.toString(),
              u"type=mobile"_s);
    const int asked = backend.count("GET", u"/drive/api/files/f1/office-config"_s);
    OfficeViewerState none;
    none.open({{u"name"_s, u"Tanpa id.docx"_s}});
    // Read without waiting: the missing id is found inside open() itself.
    EXPECT_EQ(none.error(), u"File tidak valid."_s);
    EXPECT_EQ(backend.count("GET", u"/drive/api/files/f1/office-config"_s), asked);
}

TEST_F(OfficeViewerTest, TheEditorsMessagesDriveTheStatesAndTheMode)
{
    // The cast gives all three entries the type const char *; a bare nullptr would keep the list's
    // type from being deduced.
    for (const char *mode : {"edit", "view", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(mode ? mode : "none");
        backend.onJson("GET", u"/drive/api/files/f1/office-config"_s, 200, reply(mode));
        OfficeViewerState viewer;
        viewer.open(file("f1"));
        ASSERT_TRUE(until([&] { return viewer.hasPage(); }));
        // The trailing slash is added to the server's address: without it, relative links would
        // resolve beside /office instead of below it.
        EXPECT_EQ(viewer.pageBase(), QUrl(u"https://docs.demo.invalid/office/"_s));
        EXPECT_TRUE(viewer.subtitle().isEmpty());
        viewer.message(u"{\"t\":\"app\"}"_s);
        EXPECT_FALSE(viewer.ready());
        viewer.message(u"bukan json"_s);
        // A message nested past the JSON depth limit is not read.
        viewer.message(u"{\"t\":\"ready\",\"n\":"_s + QString(300, u'[') + QString(300, u']') +
                       u"}"_s);
        // The nested message does carry "t":"ready", so this fails if it is read at all.
        EXPECT_FALSE(viewer.ready());
        viewer.message(u"{\"t\":\"ready\"}"_s);
        EXPECT_TRUE(viewer.ready());
        // Only "edit" gives the edit wording; "view" and a missing editorConfig both read as
        // read-only.
        EXPECT_EQ(viewer.subtitle(), mode && std::string(mode) == "edit"
                                         ? u"Mode edit · tersimpan otomatis"_s
                                         : u"Mode baca"_s);
        // Ready: the slow timer has stopped.
        time.clock.advance(std::chrono::milliseconds(OfficeViewerState::kSlowMs * 2));
        EXPECT_FALSE(viewer.slow());
    }
    backend.onJson("GET", u"/drive/api/files/f1/office-config"_s, 200, reply("edit"));
    OfficeViewerState viewer;
    viewer.open(file("f1"));
    ASSERT_TRUE(until([&] { return viewer.hasPage(); }));
    // This viewer never gets "ready". One millisecond short of kSlowMs it is not slow yet, and the
    // next millisecond makes it so.
    time.clock.advance(std::chrono::milliseconds(OfficeViewerState::kSlowMs - 1));
    EXPECT_FALSE(viewer.slow());
    time.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(viewer.slow());
    viewer.message(u"{\"t\":\"error\",\"code\":\"script\"}"_s);
    EXPECT_EQ(
        viewer.error(),
        u"Editor tidak bisa dimuat dari server dokumen. Coba lagi atau buka dengan aplikasi lain."_s);
}

// The editor's page goes only to the document server; another address in the main frame ends the
// viewer with its error instead of showing another site under the document's header.
TEST_F(OfficeViewerTest, TheViewGoesOnlyToTheDocumentServer)
{
    backend.onJson("GET", u"/drive/api/files/f1/office-config"_s, 200, reply("edit"));
    OfficeViewerState viewer;
    viewer.open(file("f1"));
    ASSERT_TRUE(until([&] { return viewer.hasPage(); }));
    EXPECT_TRUE(viewer.allowsNavigation(QUrl(u"data:text/html;base64,PGh0bWw+"_s), true));
    EXPECT_TRUE(viewer.allowsNavigation(QUrl(u"https://docs.demo.invalid/office/x?y=1"_s), true));
    // Port 443 is the https default, so this is the same origin; the path may lie outside
    // /office/.
    EXPECT_TRUE(viewer.allowsNavigation(QUrl(u"https://docs.demo.invalid:443/cache/1"_s), false));
    EXPECT_TRUE(viewer.error().isEmpty());
    // Each address misses the origin in one way: a longer host, another scheme, another port, the
    // host only in the path, or a scheme without a web host.
    for (const char *elsewhere :
         {"https://docs.demo.invalid.evil.example/", "http://docs.demo.invalid/",
          "https://docs.demo.invalid:8443/", "https://evil.example/docs.demo.invalid",
          "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(viewer.allowsNavigation(QUrl(QString::fromLatin1(elsewhere)), false))
            << elsewhere;
    EXPECT_TRUE(viewer.error().isEmpty()); // a refused frame leaves the editor
    // The same kind of refusal in the main frame also sets the error, so allowsNavigation() is
    // more than a question: it can end the viewer.
    EXPECT_FALSE(viewer.allowsNavigation(QUrl(u"https://evil.example/"_s), true));
    EXPECT_EQ(viewer.error(),
              u"Server dokumen mencoba membuka alamat lain, jadi editor dihentikan. "
              u"Coba lagi atau buka dengan aplikasi lain."_s);
}

// Run as root with the sandbox on, the web engine would end the program: the viewer says why and
// shows no page; with the sandbox switched off the page is shown.
TEST_F(OfficeViewerTest, AsRootWithTheSandboxOnTheViewerSaysItCannotStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator meets the engine's refusal";
    backend.onJson("GET", u"/drive/api/files/f1/office-config"_s, 200, reply("view"));
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // Opened while the switch is still set and waited for before it is removed, so the same reply
    // is shown to give a page and only the switch differs.
    OfficeViewerState allowed;
    allowed.open(file("f1"));
    EXPECT_TRUE(until([&] { return allowed.hasPage(); }));
    EXPECT_TRUE(allowed.error().isEmpty());
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    OfficeViewerState viewer;
    viewer.open(file("f1"));
    // EXPECT and not ASSERT: a failed ASSERT would return here and leave the switch unset for the
    // cases that follow.
    EXPECT_TRUE(until([&] { return !viewer.error().isEmpty(); }));
    EXPECT_EQ(viewer.error(), u"Penampil dokumen tidak dapat dijalankan oleh pengguna "
                              u"administrator (root). Buka dengan aplikasi lain."_s);
    EXPECT_FALSE(viewer.hasPage());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
}

TEST_F(OfficeViewerTest, OnlyTheNewestLoadIsShown)
{
    // Keeps the requests unanswered, so the case can choose the order of the replies.
    std::vector<velto::test::Responder> held;
    backend.on("GET", u"/drive/api/files/f1/office-config"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    OfficeViewerState viewer;
    viewer.open(file("f1"));
    // Waiting for each request before the next makes held[0] surely the older one.
    ASSERT_TRUE(until([&] { return held.size() == 1; }));
    viewer.load();
    ASSERT_TRUE(until([&] { return held.size() == 2; }));
    held[1].json(200, reply("view"));
    ASSERT_TRUE(until([&] { return viewer.hasPage(); }));
    // The older load answers last, and with a failure, so it would show as an error if it were
    // taken.
    held[0].json(415, {{"error", "lama"}});
    // Nothing should happen, so there is no condition to wait for; the event loop just gets time
    // to deliver the late reply.
    QTest::qWait(100);
    EXPECT_TRUE(viewer.error().isEmpty());
    EXPECT_FALSE(viewer.editable());
    // open() and load() count one each; the late reply adds nothing.
    EXPECT_EQ(viewer.generation(), 2);
}

} // namespace
