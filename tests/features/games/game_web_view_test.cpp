/*
 * Runs a game page inside the GameHost view against a fake backend and checks what the page could
 * reach. The fixture installs a module called quiz whose index page is a probe; the page gathers
 * its findings in one object and sends it with a leaderboard call, and the backend handler stores
 * it in the probe member. One test waits for that report and compares it whole. The other expects
 * no page to run and checks the panel shown in its place. Each test skips itself where the
 * platform or the user id does not fit.
 */
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/games/game_host_state.h"
#include "tests/core/ui/foreign_ice_host.h"
#include "tests/features/games/games_world.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// The page tries what a game may and may not reach, then reports through velto() what it saw
// (the style reads the inset the host set as "0.0px" in its computed form).
constexpr char kProbePage[] = R"html(<!DOCTYPE html>
<html><head><title>probe</title></head><body>
<iframe></iframe>
<script>try { window.parsedFrameRtc = window[0].RTCPeerConnection; } catch (e) {}</script>
<script>
RTC_PROBE
(function () {
  var out = { host: window.__VELTO_HOST__ ? window.__VELTO_HOST__.module : null,
              secure: window.isSecureContext };
  function load(src) {
    return new Promise(function (done) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = function () { done('loaded'); };
      s.onerror = function () { done('failed'); };
      document.head.appendChild(s);
    });
  }
  function insets() {
    return new Promise(function (done) {
      var tries = 0;
      (function look() {
        var v = getComputedStyle(document.documentElement).getPropertyValue('--velto-safe-top');
        if (v || tries++ > 100) done(v.trim()); else setTimeout(look, 50);
      })();
    });
  }
  window.addEventListener('load', async function () {
    out.own = await load('ok.js');
    out.ownRan = window.okRan === true;
    out.missing = await load('missing.js');
    out.unsafe = await load('..%2Finstalled.json');
    out.remote = await load('https://127.0.0.1:9/x.js');
    out.inset = await insets();
    var start = await window.velto({ op: 'init' });
    out.module = start.module.id;
    out.unknown = (await window.velto({ op: 'nope' })).code;
    try {
      await navigator.mediaDevices.getUserMedia({ audio: true });
      out.microphone = 'granted';
    } catch (e) {
      out.microphone = 'refused';
    }
    // WebRTC's connections pass no request guard: the page has no way to one.
    out.rtc = await rtcProbe();
    // A link away from the game does not navigate: the page is still here to report.
    var link = document.createElement('a');
    link.href = 'https://127.0.0.1:9/';
    document.body.appendChild(link);
    link.click();
    await new Promise(function (done) { setTimeout(done, 300); });
    out.stayed = location.href;
    await window.velto({ op: 'leaderboard', args: { probe: JSON.stringify(out) } });
  });
})();
</script></body></html>)html";

// The engine's sandbox switch unset for one case, as a person who runs the program as root has it.
struct SandboxSwitchUnset
{
    // The members below are initialised before this body runs, so had and saved already hold the
    // earlier state when the variable is removed.
    SandboxSwitchUnset() { qunsetenv("QTWEBENGINE_DISABLE_SANDBOX"); }
    ~SandboxSwitchUnset()
    {
        // A variable that was not set stays unset. The separate flag is needed because qgetenv
        // returns an empty array both for an unset variable and for one set to nothing.
        if (had)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    }
    const bool had = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
};

// Puts the quiz module on disk and prepares the leaderboard answer before a test body loads the
// view, so the page finds its files and its report has somewhere to land.
class GameWebViewTest : public test::GamesWorld
{
protected:
    GameWebViewTest()
    {
        const InstalledGame game = install(u"quiz"_s, u"1.0.0"_s);
        // The foreign host supplies the script that looks for WebRTC. It replaces the RTC_PROBE
        // mark in a copy of the page and has to define rtcProbe(), which the load handler awaits.
        write(game.dir + u"/index.html"_s,
              QByteArray(kProbePage).replace("RTC_PROBE", foreign.probeScript()));
        write(game.dir + u"/ok.js"_s, "window.okRan = true;");
        backend.onPrefix("GET", u"/games/leaderboard/"_s,
                         [this](const RecordedRequest &request, Responder r) {
                             // The report is JSON inside a query item, so its quotes and braces
                             // may arrive percent-encoded; full decoding gives back the text that
                             // Json::parse expects.
                             probe = request.query.queryItemValue(u"probe"_s, QUrl::FullyDecoded);
                             r.json(200, Json::object());
                         });
    }

    // Truncate drops older content, so a shorter page leaves no tail of a longer one behind.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    QString probe;
    test::ForeignIceHost foreign;
};

TEST_F(GameWebViewTest, TheRealWebViewServesTheGameAndKeepsItOnItsOrigin)
{
    // The engine needs a GL context to share, which the offscreen platform has not: the walks'
    // Xvfb runs this test (tests/program/game_web_view_test.sh).
    if (QGuiApplication::platformName() == u"offscreen")
        GTEST_SKIP() << "the web engine needs a display with OpenGL";
    test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GameHost.qml"_s),
                           {QSize(800, 600), {{u"gameId"_s, u"quiz"_s}}}));
    // The page reports only after its last step. Waiting for the inset can take about 5 seconds
    // (101 pauses of 50 ms) and the link another 300 ms, with the start of the engine on top, so a
    // short limit could give up on a page that is still working.
    ASSERT_TRUE(smoke.waitFor([&] { return !probe.isEmpty(); }, std::chrono::seconds(60)));
    Json seen = Json::parse(probe.toStdString());
    // The ways only the engine closes may give a constructor; the page's own script closes the
    // rest.
    QStringList ways;
    // A report without "rtc" gives an empty list here; the comparison below does not notice that,
    // since the key is then filled in.
    for (const Json &way : seen.value("rtc", Json::array()))
        ways.append(QString::fromStdString(way.get<std::string>()));
    EXPECT_EQ(test::ForeignIceHost::openedByThePage(ways), QStringList()) << probe.toStdString();
    // The ways found differ with the engine, so they are judged on their own above and emptied
    // here to let the rest be compared as one fixed object.
    seen["rtc"] = Json::array();
    // Comparing the whole object means a missing or an additional key fails too. A new finding in
    // the page therefore needs its entry here.
    EXPECT_EQ(seen, Json({{"host", "quiz"},
                          {"secure", true},
                          {"own", "loaded"},
                          {"ownRan", true},
                          {"missing", "failed"},
                          {"unsafe", "failed"},
                          {"remote", "failed"},
                          {"inset", "0px"},
                          {"module", "quiz"},
                          {"unknown", "bad_request"},
                          {"microphone", "refused"},
                          {"rtc", Json::array()},
                          {"stayed", "velto-game://quiz/index.html"}}));
    EXPECT_FALSE(smoke.property(u"gameHostState"_s, "loading").toBool());
    // Both counters belong to the host outside the game. Zero in each shows that no attempt of the
    // page got as far as the network, whatever the script itself believed.
    EXPECT_EQ(foreign.connections, 0);
    EXPECT_EQ(foreign.datagrams, 0);
}

// As root with the engine's sandbox on, the engine ends the whole process as it starts: the game
// says why instead, its way back works, and the program goes on.
TEST_F(GameWebViewTest, AsRootWithTheSandboxOnTheGameSaysWhyAndTheProgramGoesOn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator meets the engine's refusal";
    // Declared outside the inner block, so the variable stays unset for the whole life of the view
    // and comes back only after the smoke window is gone.
    const SandboxSwitchUnset unset;
    (void)core::loadBundledFonts();
    core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    {
        test::QmlSmoke smoke;
        ASSERT_TRUE(smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GameHost.qml"_s),
                               {QSize(800, 600), {{u"gameId"_s, u"quiz"_s}}}));
        // The panel is looked up again on each try because it may not exist yet; a panel that
        // exists but is hidden does not end the wait.
        ASSERT_TRUE(smoke.waitFor([&] {
            QQuickItem *panel = smoke.item(u"gameUnavailable"_s);
            return panel && panel->isVisible();
        }));
        EXPECT_EQ(smoke.text(u"emptyMessage"_s),
                  u"Velto Duz sedang berjalan sebagai pengguna administrator (root), dan "
                  u"penampil game tidak dapat berjalan dengan hak itu. Jalankan Velto Duz "
                  u"sebagai pengguna biasa untuk bermain."_s);
        EXPECT_EQ(smoke.text(u"emptyTitle"_s), u"Game tidak dapat dibuka"_s);
        EXPECT_FALSE(smoke.item(u"gameLoadingCover"_s)->isVisible());
        // A few frames later the window still draws, and no web view was made.
        QQuickWindow *window = smoke.window();
        int frames = 0;
        // A swapped frame proves that drawing goes on after the refusal; update() below requests
        // one in case nothing on the panel changes by itself.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
        window->update();
        EXPECT_TRUE(smoke.waitFor([&] { return frames > 0; }));
        EXPECT_EQ(smoke.item(u"gameWebView"_s), nullptr);
        EXPECT_TRUE(probe.isEmpty());
        // Once the panel's content has faded in.
        EXPECT_TRUE(smoke.waitFor([&] {
            const QList<QQuickItem *> content = smoke.item(u"gameUnavailableState"_s)->childItems();
            return !content.isEmpty() && content.first()->opacity() >= 1.0;
        }));
        smoke.keepScreenshot(u"game-web-engine-refused"_s);
        // The signal is named as text because the root is only known here as a general object. The
        // spy has to exist before the click or the exit would go uncounted.
        QSignalSpy exited(smoke.root(), SIGNAL(exited()));
        QQuickItem *back = smoke.item(u"emptyAction"_s);
        ASSERT_NE(back, nullptr);
        // The click is given in window coordinates, so the centre of the button is mapped to the
        // scene first and a changed layout does not make it miss.
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        EXPECT_TRUE(smoke.waitFor([&] { return exited.count() == 1; }));
        EXPECT_TRUE(smoke.noWarnings());
    }
}

} // namespace
} // namespace velto::games
