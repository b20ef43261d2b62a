// Home's benchmarks. The first: time from the arrival of a large home summary to Home's next
// rendered frame: 200 feed entries spread over the announcement, chat and file lists, every block
// present, and a catalogue that fills nine categories (grid, explorer and tips all built).
// The banner carousel's: what one move of the pager costs the whole process (every thread's CPU
// time, the rasteriser's included under software GL) and how many frames it draws; and, with the
// carousel's own 6-second timer running, the frames Home draws between two moves (none is the
// goal), also with one banner and with reduced motion, where Home should draw none at all.
#include "core/auth/auth_controller.h"
#include "core/features/features_controller.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "core/settings/app_settings.h"
#include "features/home/banners/banner_carousel_state.h"
#include "features/home/banners/banners_routes.h"
#include "features/home/home_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using velto::core::Json;

namespace {

Json largeSummary(int entries)
{
    Json summary = Json::parse(R"({
      "greeting": "Selamat pagi",
      "attendance": {"enabled": true, "data": {"today": {"jam_masuk": "07:58:10"},
        "pegawai": {"proyek": "Gedung A", "jadwal": {"jam_masuk": "08:00", "jam_pulang": "17:00"}}}},
      "chat": {"enabled": true, "unread": 12, "top": []},
      "meetings": {"enabled": true, "next": {"title": "Rapat mingguan", "startsAt": "2026-03-02T09:00:00Z",
        "hostName": "Ayu", "durationMinutes": 45, "url": "https://meet.example.invalid/r/1"}},
      "drive": {"enabled": true, "recent": []},
      "announcements": {"pending": 3, "latest": []},
      "motivation": {"quote": "Kerja rapi hari ini, tenang esok hari.", "type": "masuk"}
    })");
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
        case 0:
            summary["announcements"]["latest"].push_back({{"title", "Pengumuman " + n},
                                                          {"created_at", "2026-03-01T09:00:00Z"},
                                                          {"acked", i % 2 == 0},
                                                          {"require_ack", true}});
            break;
        case 1:
            summary["chat"]["top"].push_back({{"name", "Rekan " + n},
                                              {"lastMessage", "Pesan terakhir " + n},
                                              {"unread", i % 5}});
            break;
        default:
            summary["drive"]["recent"].push_back({{"name", "Berkas " + n + ".pdf"},
                                                  {"size", 1024 * i},
                                                  {"updatedAt", "2026-03-01T09:00:00Z"}});
        }
    }
    return summary;
}

// The signed-in account Home is shown for: prefs and keys in memory, the fake back-end for the
// sign-in, the feature set and Home's own reads, and as many banners as asked. One for the whole
// run: the program's API client keeps the first back-end's address.
struct SignedIn
{
    QTemporaryDir dir;
    velto::core::Prefs prefs{dir.filePath(QStringLiteral("prefs.db"))};
    velto::core::MemorySecureStore secure;
    velto::core::AppSettings settings{nullptr};
    velto::test::FakeBackend backend;

    SignedIn()
    {
        velto::core::Prefs::setInstance(&prefs);
        velto::core::SecureStore::setInstance(&secure);
        velto::core::AppSettings::setInstance(&settings);
        backend.listen();
        qputenv("VELTO_API_BASE", backend.baseUrl().toUtf8());
        backend.onJson("POST", QStringLiteral("/auth/password"), 200,
                       {{"access_token", "a"}, {"refresh_token", "r"}});
        backend.onJson("GET", QStringLiteral("/me"), 200,
                       {{"user", {{"sub", "bench"}, {"name", "Dewi Contoh"}, {"internal", true}}},
                        {"apps", Json::array()}});
        backend.onJson(
            "GET", QStringLiteral("/me/features"), 200,
            {{"features",
              {"chat",  "meet",    "meet_now", "absensi",   "tasks",      "leave",    "reimburse",
               "drive", "letters", "ai",       "assistant", "assessment", "kudos",    "polls",
               "crm",   "finance", "projects", "kanban",    "notes",      "calendar", "search"}},
             {"version", "b"}});
        backend.onJson("GET", QStringLiteral("/home"), 200, Json::object());
        setBanners(0);
        auto &auth = velto::core::AuthController::instance();
        velto::test::await(auth.restore());
        (void)velto::test::await(auth.signInPassword(QStringLiteral("b"), QStringLiteral("b")));
        // The program's start-up wiring hands the account to the feature set; here the benchmark
        // does.
        auto &features = velto::core::FeaturesController::instance();
        features.setUserId(QStringLiteral("bench"));
        velto::test::await(features.refresh());
    }
    // The banners "/banners" answers from now on; the carousel shows from the first call on.
    void setBanners(int count)
    {
        Json list = Json::array();
        const char *themes[] = {"ocean", "forest", "orange", "kraft"};
        for (int i = 0; i < count; ++i)
            list.push_back({{"id", "b" + std::to_string(i)},
                            {"title", "Pengumuman banner " + std::to_string(i + 1)},
                            {"subtitle", "Lobi utama, 09.00-12.00"},
                            {"link", "/announcements"},
                            {"theme", themes[i % 4]}});
        backend.onJson("GET", QStringLiteral("/banners"), 200,
                       {{"banners", list}, {"canManage", true}});
        if (count > 0)
            velto::home::banners::install();
    }
    ~SignedIn()
    {
        velto::core::AppSettings::setInstance(nullptr);
        velto::core::SecureStore::setInstance(nullptr);
        velto::core::Prefs::setInstance(nullptr);
    }
    SignedIn(const SignedIn &) = delete;
    SignedIn &operator=(const SignedIn &) = delete;
};

SignedIn &account()
{
    static SignedIn made;
    return made;
}

// Lets the event loop run for the milliseconds given, asleep while nothing comes, so that the
// wait itself costs the process no CPU time.
void idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_HomeFirstFrame(benchmark::State &state)
{
    account();
    velto::bench::ScreenWindow window(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Home/HomeScreen.qml")),
                                      QSize(1024, 900), {{QStringLiteral("route"), QVariantMap{}}});
    auto *home = window.find<velto::home::HomeScreenState>(QStringLiteral("homeState"));
    if (!home) {
        state.SkipWithError("the home screen did not load");
        return;
    }
    velto::bench::ScreenWindow::settle(1000);
    window.nextFrame();
    const std::string answer = largeSummary(200).dump();
    for (auto _ : state) {
        home->showSummary(Json::parse(answer));
        window.nextFrame();
        state.PauseTiming();
        home->showSummary(Json::object());
        window.nextFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every thread's CPU time of this process so far, in milliseconds: the GUI thread, the render
// thread and, under software GL, the rasteriser's threads that draw each frame.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The frames a window swaps, each with its time on a clock the caller also reads.
class FrameLog
{
public:
    FrameLog(QQuickWindow *window, const QElapsedTimer &clock) : m_clock(clock)
    {
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const std::lock_guard lock(m_mutex);
                m_times.push_back(m_clock.elapsed());
            },
            Qt::DirectConnection);
    }
    ~FrameLog() { QObject::disconnect(m_connection); }
    FrameLog(const FrameLog &) = delete;
    FrameLog &operator=(const FrameLog &) = delete;

    [[nodiscard]] std::vector<qint64> times() const
    {
        const std::lock_guard lock(m_mutex);
        return m_times;
    }
    [[nodiscard]] int count() const { return static_cast<int>(times().size()); }

private:
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    std::vector<qint64> m_times;
    QMetaObject::Connection m_connection;
};

// Home as the program shows it beside the sidebar of a 1280 x 800 window, with its carousel
// loaded and settled: the entrances played, the banners shown.
struct CarouselHome
{
    std::unique_ptr<velto::bench::ScreenWindow> window;
    velto::home::banners::HomeBannerCarouselState *carousel = nullptr;

    CarouselHome(int banners, bool reducedMotion)
    {
        account().setBanners(banners);
        account().settings.setReduceMotion(reducedMotion);
        window = std::make_unique<velto::bench::ScreenWindow>(
            QUrl(QStringLiteral("qrc:/qt/qml/Velto/Home/HomeScreen.qml")), QSize(1048, 800),
            QVariantMap{{QStringLiteral("route"), QVariantMap{}}});
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && (!carousel || carousel->phase() != QLatin1String("data"))) {
            idle(50);
            carousel = window->find<velto::home::banners::HomeBannerCarouselState>(
                QStringLiteral("bannerCarouselState"));
        }
        idle(1500);
        window->nextFrame();
    }

    // Whether the carousel shows its banners; the benchmark is skipped when it does not.
    bool loaded(benchmark::State &state) const
    {
        if (carousel && carousel->phase() == QLatin1String("data"))
            return true;
        state.SkipWithError("the carousel did not load");
        return false;
    }
};

// One move of the pager to the next banner, as the carousel's timer makes it, until the frames
// stop: the process's CPU time for it, the frames drawn and the CPU time of one frame.
void BM_HomeBannerMove(benchmark::State &state)
{
    CarouselHome home(3, false);
    if (!home.loaded(state))
        return;
    QElapsedTimer clock;
    clock.start();
    FrameLog frames(home.window->screen()->window(), clock);
    double cpuMs = 0;
    int frameCount = 0;
    int moves = 0;
    for (auto _ : state) {
        const int before = frames.count();
        const double cpuBefore = processCpuMs();
        home.carousel->setCurrentIndex((home.carousel->currentIndex() + 1) % 3);
        // The move lasts 450 ms; the dots' 200 ms ride along. Past it nothing should draw.
        idle(700);
        cpuMs += processCpuMs() - cpuBefore;
        frameCount += frames.count() - before;
        ++moves;
    }
    state.counters["cpu_ms_per_move"] = moves > 0 ? cpuMs / moves : 0;
    state.counters["frames_per_move"] = moves > 0 ? double(frameCount) / moves : 0;
    state.counters["cpu_ms_per_frame"] = frameCount > 0 ? cpuMs / frameCount : 0;
}
BENCHMARK(BM_HomeBannerMove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

// Home left alone for 13 s with the carousel's own timer: two moves with two banners or more,
// none with one banner or with reduced motion. A frame is a move's while the move runs (from the
// page change to 600 ms after it); any other is a frame between moves.
void BM_HomeIdleFrames(benchmark::State &state)
{
    const int banners = static_cast<int>(state.range(0));
    const bool reduced = state.range(1) != 0;
    CarouselHome home(banners, reduced);
    if (!home.loaded(state))
        return;
    QElapsedTimer clock;
    clock.start();
    FrameLog frames(home.window->screen()->window(), clock);
    int frameCount = 0;
    int between = 0;
    int moveCount = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const qint64 start = clock.elapsed();
        const double cpuBefore = processCpuMs();
        std::vector<qint64> changes;
        const auto moved = QObject::connect(
            home.carousel, &velto::home::banners::HomeBannerCarouselState::currentIndexChanged,
            home.carousel, [&] { changes.push_back(clock.elapsed()); });
        idle(13000);
        QObject::disconnect(moved);
        cpuMs += processCpuMs() - cpuBefore;
        moveCount += static_cast<int>(changes.size());
        for (const qint64 at : frames.times()) {
            if (at < start)
                continue;
            ++frameCount;
            bool ofMove = false;
            for (const qint64 change : changes)
                ofMove = ofMove || (at >= change - 20 && at <= change + 600);
            between += ofMove ? 0 : 1;
        }
    }
    const double runs = double(state.iterations());
    state.counters["moves"] = moveCount / runs;
    state.counters["frames"] = frameCount / runs;
    state.counters["frames_between_moves"] = between / runs;
    state.counters["cpu_pct_of_core"] = cpuMs / runs / 13000 * 100;
}
BENCHMARK(BM_HomeIdleFrames)
    ->ArgNames({"banners", "reduced"})
    ->Args({3, 0})
    ->Args({1, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
