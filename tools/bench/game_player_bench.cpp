// The game player's first frame (run by hand: build/bin/game_player_bench; needs a display with
// OpenGL, as the web engine does: run it under Xvfb with QSG_RHI_BACKEND=opengl, since on Xvfb's
// software rasteriser the program draws in software and refuses web views): the player screen of
// an installed game opened in a 1280 x 800 window, the catalogue's check answered by the fake
// back-end, until the first frame of the window that shows the game itself: the loading cover
// gone and the game's page painted (it reports its second animation frame through the bridge).
// Each iteration opens the game anew in the same window and engine, as the program's router opens
// a screen.
// The process's first open also starts the web engine: its steps are reported apart
// (engine_start_*, in the first repetition only), and the other opens' as medians. Each step is
// milliseconds from the open's start:
//   screen        the player screen made and shown
//   checked       the catalogue's check heard by the back-end
//   host          the game's host made (with its web view, once the engine runs)
//   web_view      the web view made
//   page_started  the page's navigation begun, by the page's own clock (the wall clock)
//   page_fetched  the page's answer come, by the same clock
//   page_loaded   the page's load event begun, by the same clock
//   loaded        the loading cover taken down (the view told the host the page loaded)
//   painted       the page's report of its second animation frame heard
//   shown         the window's next frame swapped: the figure
#include "core/api/vov_oda.h"
#include "core/platform/render_environment.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/games/game_host_state.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/games_bench_world.h"
#include "tools/bench/screen_bench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// A game's page as a module ships it: a canvas over the page, drawn once, and the report of its
// second animation frame (the first one painted) to the bridge.
constexpr char kGamePage[] = R"html(<!DOCTYPE html>
<html><head><style>html, body { margin: 0; height: 100%; background: #1f8a5b; }</style></head>
<body><canvas id="board"></canvas>
<script>
window.addEventListener('load', function () {
  var board = document.getElementById('board');
  board.width = window.innerWidth;
  board.height = window.innerHeight;
  var paint = board.getContext('2d');
  paint.fillStyle = '#f07a3c';
  for (var i = 0; i < 40; ++i)
    paint.fillRect(20 + (i % 8) * 90, 20 + Math.floor(i / 8) * 90, 80, 80);
  requestAnimationFrame(function () {
    requestAnimationFrame(function () {
      // When the engine began the page's navigation (the epoch's milliseconds) and, from then,
      // when its answer had come and when its load event began.
      var nav = performance.getEntriesByType('navigation')[0] || {};
      window.velto({ op: 'leaderboard',
                     args: { origin: String(performance.timeOrigin),
                             fetched: String(nav.responseEnd || 0),
                             loaded: String(nav.loadEventStart || 0) } });
    });
  });
});
</script></body></html>)html";

// Milliseconds from the start of one open to each of its steps, -1 for a step not reached.
struct Open
{
    double screen = -1;  // the player screen made and shown
    double checked = -1; // the catalogue's check heard by the back-end
    double host = -1;    // the game's host made, its web view with it
    double webView = -1; // the web view made
    // The page's own times: its navigation begun, its answer come, its load event begun.
    double pageStarted = -1;
    double pageFetched = -1;
    double pageLoaded = -1;
    double loaded = -1;  // the page loaded: the loading cover taken down
    double painted = -1; // the page's report of its painted frame heard
    double shown = -1;   // the window's frame after both swapped
    // Why the player shows no game at all (its own message), empty while it may still show one.
    QString unavailable;
};

struct World : GamesBenchWorld
{
    // The page's reports of its painted frame, counted by the back-end, and the last one's times.
    int painted = 0;
    QUrlQuery report;
    // Told of each step the back-end hears: the catalogue's check and the page's report.
    std::function<void(double Open::*)> heard;

    World()
    {
        backend.on("GET", u"/games/modules/quiz"_s,
                   [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                       if (heard)
                           heard(&Open::checked);
                       r.json(200, {{"module",
                                     {{"id", "quiz"},
                                      {"name", "Kuis"},
                                      {"description", "Tebak cepat"},
                                      {"version", "1.0.0"},
                                      {"minAppVersion", "1.0.0"},
                                      {"compatible", true},
                                      {"size", 2048},
                                      {"sha256", std::string(64, 'a')}}}});
                   });
        backend.onPrefix("POST", u"/games/modules/"_s,
                         [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                             r.json(200, Json::object());
                         });
        backend.onPrefix(
            "GET", u"/games/leaderboard/"_s,
            [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                ++painted;
                report = request.query;
                if (heard)
                    heard(&Open::painted);
                r.json(200, Json::object());
            });
        velto::games::InstalledGame game;
        game.id = u"quiz"_s;
        game.name = u"Kuis"_s;
        game.version = u"1.0.0"_s;
        install(std::move(game), kGamePage);
    }
};

// One for the whole run: the program's API client keeps the first back-end's address, so a
// world made anew for a later repetition left the player asking a back-end that was gone.
World &world()
{
    static World made;
    return made;
}

// The web engine starts with the first game the process opens, as in the program.
bool g_engineStarted = false;

constexpr std::pair<const char *, double Open::*> kSteps[] = {
    {"screen_ms", &Open::screen},
    {"checked_ms", &Open::checked},
    {"host_ms", &Open::host},
    {"web_view_ms", &Open::webView},
    {"page_started_ms", &Open::pageStarted},
    {"page_fetched_ms", &Open::pageFetched},
    {"page_loaded_ms", &Open::pageLoaded},
    {"loaded_ms", &Open::loaded},
    {"painted_ms", &Open::painted},
    {"shown_ms", &Open::shown},
};

Open medianOpen(const std::vector<Open> &opens)
{
    Open middle;
    for (const auto &[name, step] : kSteps) {
        std::vector<double> values;
        for (const Open &open : opens)
            values.push_back(open.*step);
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        middle.*step = values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    }
    return middle;
}

void report(benchmark::State &state, const std::string &prefix, const Open &open)
{
    for (const auto &[name, step] : kSteps)
        state.counters[prefix + name] = open.*step;
}

// Opens the game's player screen in the host's window, to the frame that shows the game.
Open openOnce(World &w, velto::bench::ScreenHost &host)
{
    Open open;
    QElapsedTimer clock;
    clock.start();
    // The page tells its times by the wall clock.
    const double startedEpochMs = std::chrono::duration<double, std::milli>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
    const auto ms = [&clock] { return double(clock.nsecsElapsed()) / 1e6; };
    const int paintedBefore = w.painted;
    w.heard = [&](double Open::*step) {
        if (open.*step < 0)
            open.*step = ms();
    };
    QQuickItem *screen = host.open(QUrl(u"qrc:/qt/qml/Velto/Games/GamePlayerScreen.qml"_s),
                                   {{u"gameId"_s, u"quiz"_s}});
    if (!screen || !screen->window()) {
        w.heard = nullptr;
        return open;
    }
    open.screen = ms();
    // The first swap of the window after the game is ready to show, taken on the render thread.
    auto swapped = std::make_shared<std::atomic<qint64>>(-1);
    auto ready = std::make_shared<std::atomic<qint64>>(-1);
    QQuickWindow *quick = screen->window();
    const auto watch = QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick,
        [swapped, ready, clock] {
            const qint64 since = ready->load();
            if (since >= 0 && swapped->load() < 0 && clock.nsecsElapsed() > since)
                swapped->store(clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    QElapsedTimer limit;
    limit.start();
    while (swapped->load() < 0 && limit.elapsed() < 60000) {
        velto::bench::ScreenWindow::settle(2);
        if (ready->load() >= 0)
            continue;
        const auto *game = screen->findChild<velto::games::GameHostState *>(u"gameHostState"_s);
        if (!game)
            continue;
        if (!game->unavailable().isEmpty()) {
            open.unavailable = game->unavailable();
            break;
        }
        if (open.host < 0)
            open.host = ms();
        if (open.webView < 0 && screen->findChild<QObject *>(u"gameWebView"_s))
            open.webView = ms();
        if (open.loaded < 0 && !game->isLoading())
            open.loaded = ms();
        // Shown once the cover is down and the page has painted: the next frame holds both.
        if (open.loaded >= 0 && w.painted > paintedBefore) {
            ready->store(clock.nsecsElapsed());
            quick->update();
        }
    }
    QObject::disconnect(watch);
    if (swapped->load() >= 0)
        open.shown = double(swapped->load()) / 1e6;
    if (w.painted > paintedBefore) {
        open.pageStarted = w.report.queryItemValue(u"origin"_s).toDouble() - startedEpochMs;
        open.pageFetched = open.pageStarted + w.report.queryItemValue(u"fetched"_s).toDouble();
        open.pageLoaded = open.pageStarted + w.report.queryItemValue(u"loaded"_s).toDouble();
    }
    w.heard = nullptr;
    return open;
}

void BM_GamePlayerFirstFrame(benchmark::State &state)
{
    // Where the program draws in software (offscreen, or on a software rasteriser) it refuses web
    // views: there is nothing to wait for.
    if (velto::core::drawsInSoftware()) {
        state.SkipWithError("the program draws in software here and refuses web views: run under "
                            "Xvfb with QSG_RHI_BACKEND=opengl");
        return;
    }
    World &w = world();
    // One window and engine for the run, as the program has: each open makes the screen inside.
    velto::bench::ScreenHost host(QSize(1280, 800));
    std::optional<Open> cold;
    std::vector<Open> warm;
    int failed = 0;
    for (auto _ : state) {
        const bool starts = !g_engineStarted;
        const Open open = openOnce(w, host);
        state.PauseTiming();
        host.close();
        if (!open.unavailable.isEmpty()) {
            state.SkipWithError(
                (u"the player shows no game: "_s + open.unavailable).toUtf8().constData());
            break;
        }
        g_engineStarted = g_engineStarted || open.webView >= 0;
        if (open.shown < 0)
            ++failed;
        else if (starts)
            cold = open;
        else
            warm.push_back(open);
        velto::bench::ScreenWindow::settle(500);
        state.ResumeTiming();
    }
    if (!cold && warm.empty()) {
        state.SkipWithError("the game never showed");
        return;
    }
    // Each step of an open, for the open that started the engine (only in the process's first
    // repetition) and as the median of the opens with the engine running.
    if (cold)
        report(state, "engine_start_", *cold);
    if (!warm.empty())
        report(state, "", medianOpen(warm));
    state.counters["never_shown"] = failed;
}
BENCHMARK(BM_GamePlayerFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    // The web engine refuses its sandbox to root, which the bench machines run as.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return velto::bench::runBenchmarks(argc, argv);
}
