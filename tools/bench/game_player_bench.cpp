// The game player's first frame (run by hand: build/bin/game_player_bench; needs a display with
// OpenGL, as the web engine does: run it under Xvfb): the player screen of an installed game
// opened in a 1280 x 800 window, the catalogue's check answered by the fake back-end, until the
// first frame of the window that shows the game itself: the loading cover gone and the game's
// page painted (it reports its second animation frame through the bridge). Each iteration opens
// the game anew; the first also starts the web engine, and is reported apart.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/games_bench_world.h"
#include "tools/bench/screen_bench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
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
      window.velto({ op: 'leaderboard', args: { painted: '1' } });
    });
  });
});
</script></body></html>)html";

struct World : GamesBenchWorld
{
    // The page's report of its painted frame, counted by the back-end.
    int painted = 0;

    World()
    {
        backend.onJson("GET", u"/games/modules/quiz"_s, 200,
                       {{"module",
                         {{"id", "quiz"},
                          {"name", "Kuis"},
                          {"description", "Tebak cepat"},
                          {"version", "1.0.0"},
                          {"minAppVersion", "1.0.0"},
                          {"compatible", true},
                          {"size", 2048},
                          {"sha256", std::string(64, 'a')}}}});
        backend.onPrefix("POST", u"/games/modules/"_s,
                         [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                             r.json(200, Json::object());
                         });
        backend.onPrefix("GET", u"/games/leaderboard/"_s,
                         [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                             ++painted;
                             r.json(200, Json::object());
                         });
        velto::games::InstalledGame game;
        game.id = u"quiz"_s;
        game.name = u"Kuis"_s;
        game.version = u"1.0.0"_s;
        install(std::move(game), kGamePage);
    }
};

void BM_GamePlayerFirstFrame(benchmark::State &state)
{
    if (QGuiApplication::platformName() == u"offscreen") {
        state.SkipWithError("the web engine needs a display with OpenGL (run under Xvfb)");
        return;
    }
    World world;
    std::vector<double> opens;
    int failed = 0;
    for (auto _ : state) {
        const int paintedBefore = world.painted;
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<velto::bench::ScreenWindow>(
            QUrl(u"qrc:/qt/qml/Velto/Games/GamePlayerScreen.qml"_s), QSize(1280, 800),
            QVariantMap{{u"gameId"_s, u"quiz"_s}});
        if (!window->screen()) {
            state.SkipWithError("the player screen did not load");
            return;
        }
        // The swaps of this window, on the render thread, with the time each one came.
        auto swaps = std::make_shared<std::atomic<qint64>>(-1);
        auto ready = std::make_shared<std::atomic<qint64>>(-1);
        QQuickWindow *quick = window->screen()->window();
        QObject::connect(
            quick, &QQuickWindow::frameSwapped, quick,
            [swaps, ready, clock] {
                const qint64 since = ready->load();
                if (since >= 0 && swaps->load() < 0 && clock.nsecsElapsed() > since)
                    swaps->store(clock.nsecsElapsed());
            },
            Qt::DirectConnection);
        QElapsedTimer limit;
        limit.start();
        while (swaps->load() < 0 && limit.elapsed() < 60000) {
            velto::bench::ScreenWindow::settle(2);
            if (ready->load() >= 0)
                continue;
            const QObject *host = window->find<QObject>(u"gameHostState"_s);
            // Shown once the cover is down and the page has painted: the next frame holds both.
            if (host && !host->property("loading").toBool() && world.painted > paintedBefore) {
                ready->store(clock.nsecsElapsed());
                quick->update();
            }
        }
        if (swaps->load() < 0)
            ++failed;
        else
            opens.push_back(double(swaps->load()) / 1e6);
        state.PauseTiming();
        window.reset();
        velto::bench::ScreenWindow::settle(500);
        state.ResumeTiming();
    }
    if (opens.empty()) {
        state.SkipWithError("the game never showed");
        return;
    }
    state.counters["first_open_ms"] = opens.front();
    std::vector<double> later(opens.begin() + 1, opens.end());
    std::sort(later.begin(), later.end());
    state.counters["later_open_median_ms"] = later.empty() ? 0 : later[later.size() / 2];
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
