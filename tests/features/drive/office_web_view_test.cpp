#include "features/drive/office_viewer.h"

#include "core/json_parse.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "tests/core/ui/foreign_ice_host.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// The editor's script of a hostile document server: it tries every way to a peer connection and
// reports what it found before the document counts as open.
constexpr char kEditorScript[] = R"js(
RTC_PROBE
var DocsAPI = { DocEditor: function (id, config) {
  rtcProbe().then(function (found) {
    var x = new XMLHttpRequest();
    x.open('GET', '/docs/probe?found=' + encodeURIComponent(JSON.stringify(found)));
    x.onloadend = function () { config.events.onDocumentReady(); };
    x.send();
  });
} };
)js";

class OfficeWebViewTest : public velto::drive::test::DriveTest
{
protected:
    OfficeWebViewTest()
    {
        backend.on("GET", u"/drive/api/files/f1/office-config"_s,
                   [this](const auto &, velto::test::Responder r) {
                       r.json(200,
                              {{"documentServerUrl", backend.address(u"/docs"_s).toStdString()},
                               {"config", {{"document", {{"title", "Laporan.docx"}}}}}});
                   });
        backend.onRaw(
            "GET", u"/docs/web-apps/apps/api/documents/api.js"_s,
            [this](const auto &, velto::test::Responder r) {
                r.text(200, QByteArray(kEditorScript).replace("RTC_PROBE", foreign.probeScript()),
                       "text/javascript");
            });
        backend.onRaw(
            "GET", u"/docs/probe"_s,
            [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                found = request.query.queryItemValue(u"found"_s, QUrl::FullyDecoded);
                r.text(200, "ok");
            });
    }

    bool load(velto::test::QmlSmoke &smoke)
    {
        return smoke.load(
            QUrl(u"qrc:/qt/qml/Velto/Drive/OfficeViewerScreen.qml"_s),
            {QSize(1000, 700),
             {{u"file"_s, QVariantMap{{u"id"_s, u"f1"_s}, {u"name"_s, u"Laporan.docx"_s}}}}});
    }

    QString found;
    velto::test::ForeignIceHost foreign;
};

// The engine's sandbox switch unset for one case, as a person who runs the program as root has it.
struct SandboxSwitchUnset
{
    SandboxSwitchUnset() { qunsetenv("QTWEBENGINE_DISABLE_SANDBOX"); }
    ~SandboxSwitchUnset()
    {
        if (had)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    }
    const bool had = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
};

TEST_F(OfficeWebViewTest, TheEditorPageHasNoWayToAPeerConnection)
{
    // The engine needs a GL context to share, which the offscreen platform has not: the walks'
    // Xvfb runs this test.
    if (QGuiApplication::platformName() == u"offscreen")
        GTEST_SKIP() << "the web engine needs a display with OpenGL";
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(load(smoke));
    ASSERT_TRUE(smoke.waitFor([&] { return !found.isEmpty(); }, std::chrono::seconds(60)));
    QStringList ways;
    for (const Json &way : velto::core::parseJsonText(found))
        ways.append(QString::fromStdString(way.get<std::string>()));
    EXPECT_EQ(velto::test::ForeignIceHost::openedByThePage(ways), QStringList())
        << found.toStdString();
    ASSERT_TRUE(
        smoke.waitFor([&] { return smoke.property(u"officeViewerState"_s, "ready").toBool(); }));
    EXPECT_EQ(smoke.property(u"officeViewerState"_s, "subtitle").toString(), u"Mode baca"_s);
    EXPECT_EQ(foreign.connections, 0);
    EXPECT_EQ(foreign.datagrams, 0);
    EXPECT_TRUE(smoke.noWarnings());
}

// As root with the engine's sandbox on, the engine ends the whole process as it starts: the
// viewer says why, with its way out to another program, and makes no web view.
TEST_F(OfficeWebViewTest, AsRootWithTheSandboxOnTheViewerSaysWhyAndMakesNoView)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator meets the engine's refusal";
    const SandboxSwitchUnset unset;
    (void)velto::core::loadBundledFonts();
    velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(load(smoke));
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *panel = smoke.item(u"officeError"_s);
        return panel && panel->isVisible();
    }));
    EXPECT_EQ(smoke.property(u"officeViewerState"_s, "error").toString(),
              u"Penampil dokumen tidak dapat dijalankan oleh pengguna administrator (root). "
              u"Buka dengan aplikasi lain."_s);
    EXPECT_FALSE(smoke.property(u"officeViewerState"_s, "hasPage").toBool());
    EXPECT_EQ(smoke.item(u"officeWebView"_s), nullptr);
    EXPECT_EQ(backend.count("GET", u"/docs/web-apps/apps/api/documents/api.js"_s), 0);
    smoke.keepScreenshot(u"office-web-engine-refused"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
