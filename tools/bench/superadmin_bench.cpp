// The superadmin console's flags tab (run by hand: build/bin/superadmin_bench): the first frame
// after a list of 2,000 flags arrives from the server, and the frame after one search keystroke.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <utility>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

constexpr int kFlags = 2'000;

Json flags()
{
    static const char *states[] = {"on", "on", "beta", "off"};
    Json list = Json::array();
    for (int i = 0; i < kFlags; ++i) {
        list.push_back({{"key", "fitur_" + std::to_string(i)},
                        {"label", "Fitur nomor " + std::to_string(i)},
                        {"description", "Keterangan fitur " + std::to_string(i)},
                        {"categoryLabel", "Kategori " + std::to_string(i / 40)},
                        {"state", states[i % 4]},
                        {"impact", {{"active", i % 300}, {"eligible", 400}}},
                        {"flag", {{"audience", {{"internal", true}}}, {"message", ""}}}});
    }
    return {{"features", list}};
}

// Tokens in memory: the benchmark runs without a desktop keyring. One back-end for the whole
// run: the API client keeps the first address it was given.
void signIn()
{
    static bool started = false;
    if (std::exchange(started, true))
        return;
    // Left to the process's end: it outlives the application object.
    auto &backend = *new velto::test::FakeBackend;
    static velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    backend.listen();
    backend.onJson("GET", u"/superadmin/features"_s, 200, flags());
    qputenv("VELTO_API_BASE", backend.baseUrl().toUtf8());
    velto::test::await(velto::core::VovOda::instance().saveTokens(u"akses"_s, u"segar"_s));
}

// The tab over the fake back-end: built once, then each iteration times the frame that shows the
// answer once it is taken in (the load is repeated between iterations, outside the timing).
void BM_FlagsTabFirstFrame2000(benchmark::State &state)
{
    signIn();
    for (auto _ : state) {
        state.PauseTiming();
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Superadmin/FlagsTab.qml"_s),
                                          QSize(1000, 800));
        auto *load = window.find<QObject>(u"flagsLoad"_s);
        if (!window.screen() || !load) {
            state.SkipWithError("the flags tab did not load");
            return;
        }
        while (!load->property("loaded").toBool())
            velto::bench::ScreenWindow::settle(5);
        state.ResumeTiming();
        window.nextFrame();
    }
}
BENCHMARK(BM_FlagsTabFirstFrame2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FlagsSearchKeystroke2000(benchmark::State &state)
{
    signIn();
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Superadmin/FlagsTab.qml"_s),
                                      QSize(1000, 800));
    auto *load = window.find<QObject>(u"flagsLoad"_s);
    if (!window.screen() || !load) {
        state.SkipWithError("the flags tab did not load");
        return;
    }
    while (!load->property("loaded").toBool())
        velto::bench::ScreenWindow::settle(5);
    window.nextFrame();
    static const QStringList typed{u"f"_s, u"fi"_s, u"fit"_s, u"fitu"_s, u"fitur 1"_s, u""_s};
    int n = 0;
    for (auto _ : state) {
        window.screen()->setProperty("search", typed.at(n++ % typed.size()));
        window.nextFrame();
    }
}
BENCHMARK(BM_FlagsSearchKeystroke2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(12);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
