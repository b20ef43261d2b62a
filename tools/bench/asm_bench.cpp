// The assessment runner's heavy paths (run by hand: build/bin/asm_bench): the runner's first frame
// once a 200-question attempt is handed over (no request: the intro hands it over), 10,000 answer
// changes through the save queue (processor time, the debounce timers only restarted), and one
// frame of the question list's 200 cells.
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "core/platform/secure_screen.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/test_runner_state.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QMetaObject>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// An attempt of count questions cycling through every answer shape.
Json attemptOf(int count)
{
    Json items = Json::array();
    const char *types[] = {"single", "multi", "truefalse", "case", "order", "match"};
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        Json item = {{"pos", i + 1},
                     {"type", types[i % 6]},
                     {"unitTitle", "Unit " + std::to_string(i % 5)},
                     {"stem", "Pertanyaan nomor " + n + " tentang pengelolaan arsip kantor?"},
                     {"options",
                      {{{"id", "a"}, {"text", "Pilihan pertama"}},
                       {{"id", "b"}, {"text", "Pilihan kedua"}},
                       {{"id", "c"}, {"text", "Pilihan ketiga"}},
                       {{"id", "d"}, {"text", "Pilihan keempat"}}}}};
        if (i % 6 == 2)
            item.erase("options");
        if (i % 6 == 3)
            item["context"] = "Kasus: bagian umum menerima banyak surat setiap hari.";
        if (i % 6 == 5)
            item["pairs"] = {{"left", {{{"id", "l1"}, {"text", "Kiri"}}}},
                             {"right", {{{"id", "r1"}, {"text", "Kanan"}}}}};
        items.push_back(std::move(item));
    }
    return {{"attempt",
             {{"id", "bench"},
              {"remainingSec", 3600},
              {"durationMin", 60},
              {"integrity", {{"policy", "warn"}}}}},
            {"items", items}};
}

struct Services
{
    Services() : client((backend.listen(), backend.baseUrl())), api(client)
    {
        AssessmentApi::setInstance(&api);
        velto::core::SecureScreen::setInstance(&screen);
    }
    ~Services()
    {
        AssessmentApi::setInstance(nullptr);
        velto::core::SecureScreen::setInstance(nullptr);
    }
    velto::test::FakeBackend backend;
    velto::core::VovOda client;
    AssessmentApi api;
    velto::core::FakeSecureScreen screen;
};

void BM_RunnerFirstFrame(benchmark::State &state)
{
    Services services;
    const AttemptView view = AttemptView::fromJson(attemptOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        handAttempt(view);
        state.ResumeTiming();
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s), QSize(1280, 800),
            {{u"attemptId"_s, u"bench"_s}});
        window.nextFrame();
        state.PauseTiming();
        auto *runner = window.find<TestRunnerState>(u"testRunnerState"_s);
        if (!runner || !runner->loaded()) {
            state.SkipWithError("the runner did not take the attempt");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RunnerFirstFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveQueue(benchmark::State &state)
{
    Services services;
    const AttemptView view = AttemptView::fromJson(attemptOf(200));
    for (auto _ : state) {
        state.PauseTiming();
        handAttempt(view);
        auto runner = std::make_unique<TestRunnerState>();
        runner->setAttemptId(u"bench"_s);
        runner->start();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            runner->goTo(i % 200);
            if (i % 7 == 0)
                runner->toggleFlag();
            else
                runner->pickOption(i % 2 ? u"a"_s : u"b"_s);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(runner->answeredCount());
        // Closing sends the queue: that is not part of queueing.
        velto::core::SecureScreen::instance().release();
        runner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveQueue)->Arg(10'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The question list of 200 cells: opened (its cells made, the first frame shown), and a frame
// while it is open and dragged a little, as a person's drag makes frames.
void BM_NavigatorOpen(benchmark::State &state)
{
    Services services;
    handAttempt(AttemptView::fromJson(attemptOf(static_cast<int>(state.range(0)))));
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                                      QSize(1280, 800), {{u"attemptId"_s, u"bench"_s}});
    auto *sheet = window.find<QObject>(u"navigatorSheet"_s);
    auto *runner = window.find<TestRunnerState>(u"testRunnerState"_s);
    if (!sheet || !runner) {
        state.SkipWithError("no question list");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QMetaObject::invokeMethod(sheet, "close");
        velto::bench::ScreenWindow::settle(400);
        runner->goTo(++round % 200);
        state.ResumeTiming();
        QMetaObject::invokeMethod(sheet, "show");
        window.nextFrame();
    }
    state.counters["cells"] = double(runner->itemCount());
}
BENCHMARK(BM_NavigatorOpen)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavigatorFrame(benchmark::State &state)
{
    Services services;
    handAttempt(AttemptView::fromJson(attemptOf(static_cast<int>(state.range(0)))));
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                                      QSize(1280, 800), {{u"attemptId"_s, u"bench"_s}});
    auto *sheet = window.find<QObject>(u"navigatorSheet"_s);
    if (!sheet) {
        state.SkipWithError("no question list");
        return;
    }
    QMetaObject::invokeMethod(sheet, "show");
    velto::bench::ScreenWindow::settle(600);
    window.nextFrame();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        sheet->setProperty("position", down ? 0.98 : 1.0);
        window.nextFrame();
    }
}
BENCHMARK(BM_NavigatorFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
