// The leads pipeline (run by hand: build/bin/marketing_bench): 2,000 leads in six stages made into
// board columns and drawn, from the pipeline's answer to the board's next frame on screen; and
// the WhatsApp message log, a page of 30 appended to 10,000 rows shown.
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "core/theme/fonts.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/marketing/lead_records.h"
#include "features/center/marketing/wa/wa_logs_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

std::vector<Json> pipeline(int leads)
{
    const char *stages[] = {"new", "contacted", "qualified", "proposal", "negotiation", "won"};
    const char *sources[] = {"whatsapp", "email", "instagram", "website"};
    std::vector<Json> columns;
    for (const char *stage : stages)
        columns.push_back({{"status", stage}, {"label", ""}, {"leads", Json::array()}});
    for (int i = 0; i < leads; ++i)
        columns[static_cast<std::size_t>(i % 6)]["leads"].push_back(
            {{"id", "ld-" + std::to_string(i)},
             {"name", "Pengadaan perangkat kantor " + std::to_string(i)},
             {"company_name", "PT Contoh " + std::to_string(i % 97)},
             {"campaign_name", "Promo akhir tahun"},
             {"source_channel", sources[i % 4]},
             {"pipeline_status", stages[i % 6]},
             {"estimated_value", 1000000 * (i % 50)},
             {"assigned_to_name", "Dewi Contoh"}});
    return columns;
}

void BM_LeadsBoardFirstFrame(benchmark::State &state)
{
    const std::vector<Json> answer = pipeline(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    QFile host(dir.filePath(u"BoardHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    host.write("import QtQuick\nimport Velto.Center\nimport Velto.Center.Marketing\n"
               "Item {\n    id: host\n    objectName: \"host\"\n    property var columns: []\n"
               "    DragBoard { anchors.fill: parent; columns: host.columns\n"
               "        cardDelegate: LeadBoardCard {} }\n}\n");
    host.close();
    velto::bench::ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 900));
    if (!window.screen()) {
        state.SkipWithError("the board did not load");
        return;
    }
    window.nextFrame();
    // As in the shared list helper: the swap of the board's own frame, and how often the wait
    // ended on an earlier one.
    velto::bench::SwapClock clock(window);
    double swappedMs = 0;
    int caught = 0;
    int iterations = 0;
    for (auto _ : state) {
        clock.arm();
        window.screen()->setProperty("columns", velto::center::marketing::pipelineColumns(answer));
        window.nextFrame();
        const double swapped = clock.stop();
        swappedMs += swapped;
        caught += swapped > 0 ? 1 : 0;
        ++iterations;
        state.PauseTiming();
        window.screen()->setProperty("columns", QVariantList());
        window.nextFrame();
        state.ResumeTiming();
    }
    state.counters["first_frame_swapped_ms"] = caught > 0 ? swappedMs / caught : 0;
    state.counters["wait_ended_early"] =
        iterations > 0 ? double(iterations - caught) / iterations : 0;
}
BENCHMARK(BM_LeadsBoardFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The columns alone, without drawing: how much of the frame the data takes.
void BM_LeadsBoardColumns(benchmark::State &state)
{
    const std::vector<Json> answer = pipeline(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::center::marketing::pipelineColumns(answer));
}
BENCHMARK(BM_LeadsBoardColumns)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A log page of the back-end: the first page holds the first `first` rows at once (so that the
// list stands at 10,000 without 334 requests), every later one 30.
Json logPage(int page, int first)
{
    const char *statuses[] = {"sent", "delivered", "read", "failed"};
    const int from = page == 1 ? 0 : first + (page - 2) * 30;
    const int count = page == 1 ? first : 30;
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", "log-" + std::to_string(i)},
                        {"recipient_name", "Karyawan Contoh " + std::to_string(i % 500)},
                        {"recipient_phone", "62812" + std::to_string(3000000 + i)},
                        {"template_slug", "pengingat_tugas"},
                        {"message_body", "Halo, tugas Anda jatuh tempo besok.\nTerima kasih."},
                        {"status", statuses[i % 4]},
                        {"trigger_type", "auto_scheduled"},
                        {"sent_at", "2026-03-02T01:05:00Z"}});
    return {{"success", true}, {"data", rows}, {"meta", {{"total", first + 100000}}}};
}

// What the window does after a change until it is idle again: the synchronisations the change
// asked for (the window's own update requests, none forced from here) and the frames drawn after
// them, timed on the render thread from the clock handed in.
class IdleWatch : public QObject
{
public:
    explicit IdleWatch(QQuickWindow &window) : m_window(window)
    {
        m_window.installEventFilter(this);
        m_synced = QObject::connect(
            &m_window, &QQuickWindow::afterSynchronizing, &m_window,
            [this] {
                ++m_syncs;
                m_lastNs = m_clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        m_swapped = QObject::connect(
            &m_window, &QQuickWindow::frameSwapped, &m_window,
            [this] {
                ++m_frames;
                m_lastNs = m_clock.nsecsElapsed();
            },
            Qt::DirectConnection);
    }
    ~IdleWatch() override
    {
        m_window.removeEventFilter(this);
        QObject::disconnect(m_synced);
        QObject::disconnect(m_swapped);
    }
    IdleWatch(const IdleWatch &) = delete;
    IdleWatch &operator=(const IdleWatch &) = delete;

    struct Idle
    {
        // From the clock's start to the end of the last synchronisation or frame swap, or to
        // `busyNs` when the window did neither.
        qint64 doneNs = 0;
        int syncs = 0;
        int frames = 0;
    };
    void start(const QElapsedTimer &clock)
    {
        m_clock = clock;
        m_syncs = 0;
        m_frames = 0;
        m_lastNs = 0;
    }
    // The synchronisations since start(), so far.
    [[nodiscard]] int syncsSoFar() const { return m_syncs.load(); }
    // Runs the window's events until nothing (no update request, synchronisation or swap) has
    // happened for `quietMs`; the quiet time itself is not counted.
    Idle waitIdle(qint64 busyNs, int quietMs)
    {
        QElapsedTimer sinceActivity;
        sinceActivity.start();
        int seen = -1;
        // The render thread's reports post nothing to this thread: a tick wakes it to look.
        QEventLoop loop;
        QTimer tick;
        tick.start(5);
        while (sinceActivity.elapsed() < quietMs) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
            const int activity = m_requests + m_syncs.load() + m_frames.load();
            if (activity != seen) {
                seen = activity;
                sinceActivity.restart();
            }
        }
        return {std::max(busyNs, m_lastNs.load()), m_syncs.load(), m_frames.load()};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::UpdateRequest)
            ++m_requests;
        return false;
    }

private:
    QQuickWindow &m_window;
    QElapsedTimer m_clock;
    int m_requests = 0;
    std::atomic<int> m_syncs{0};
    std::atomic<int> m_frames{0};
    std::atomic<qint64> m_lastNs{0};
    QMetaObject::Connection m_synced;
    QMetaObject::Connection m_swapped;
};

// The log and its summary as the demo answers them on a local server, the first page holding
// `first` rows, in the program's own faces (the fallback faces shape the icons' names as words, a
// frame the program never draws), with the console's client as the one the screens ask.
struct WaLogServer
{
    explicit WaLogServer(int first) : client(listening(backend)), api(client)
    {
        velto::core::loadBundledFonts();
        velto::center::CenterApi::setInstance(&api);
        backend.on("GET", u"/center/api/v1/wa/logs"_s,
                   [first](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                       r.json(200, logPage(request.query.queryItemValue(u"page"_s).toInt(), first));
                   });
        backend.on("GET", u"/center/api/v1/wa/logs/summary"_s, [](const auto &, auto r) {
            r.json(200, {{"success", true}, {"data", {{"total_sent", 10000}}}});
        });
    }
    ~WaLogServer() { velto::center::CenterApi::setInstance(nullptr); }
    WaLogServer(const WaLogServer &) = delete;
    WaLogServer &operator=(const WaLogServer &) = delete;

    static QString listening(velto::test::FakeBackend &backend)
    {
        backend.listen();
        return backend.baseUrl();
    }

    velto::test::FakeBackend backend;
    velto::core::VovOda client;
    velto::center::CenterApi api;
};

// The log tab as the console shows it, over the demo's kind of answers on a local server: from
// asking for the next page, with 10,000 rows already in the list and the view at its top, to the
// window idle again. Nothing here asks the window for a frame: the time ends with the last
// synchronisation or frame the append itself brought about, or with the rows in the list when
// it brought about none. syncs and frames_drawn count them per append (this toolkit's render
// thread draws after every synchronisation, changed or not); rows_landed_ms is the part until the
// rows are in the list's model.
void BM_WaLogAppendPage(benchmark::State &state)
{
    const WaLogServer server(static_cast<int>(state.range(0)));
    // The pointer stands off the window: a card under it would take its hover on the
    // synchronisation after the refresh and fade, a frame of the pointer's and not the append's.
    // Past the window's corner as well as the screen's: the offscreen platform's screen (800 x
    // 800) is smaller than the window, and its corner stood over a card.
    const QSize size(1280, 900);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QPoint corner = screen->geometry().bottomRight();
        QCursor::setPos(screen, QPoint(std::max(corner.x(), size.width() + 40),
                                       std::max(corner.y(), size.height() + 40)));
    }
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaLogsTab.qml"_s),
                                          size);
        auto *logs = window.find<velto::center::wa::WaLogsTabState>(u"waLogsState"_s);
        if (!logs) {
            state.SkipWithError("the log tab did not load");
            return;
        }
        velto::center::PagedListModel &list = *logs->list();
        IdleWatch watch(*window.screen()->window());
        int syncs = 0;
        int syncsBeforeRows = 0;
        int frames = 0;
        double landedMs = 0;
        for (auto _ : state) {
            state.PauseTiming();
            velto::test::await(list.refresh());
            window.nextFrame();
            // What the new first rows start after their frame (the fades of the stand-ins they
            // replace) is over before the next page is asked for, so that no frame of theirs is
            // under way when the timing starts.
            velto::bench::ScreenWindow::settle(400);
            state.ResumeTiming();
            QElapsedTimer asked;
            asked.start();
            watch.start(asked);
            velto::test::await(list.more());
            const qint64 landedNs = asked.nsecsElapsed();
            syncsBeforeRows += watch.syncsSoFar();
            landedMs += double(landedNs) / 1e6;
            // Longer than the platform's delay of an update request and a frame on a loaded
            // machine: a synchronisation that is still to come has begun by then.
            const IdleWatch::Idle idle = watch.waitIdle(landedNs, 100);
            state.SetIterationTime(double(idle.doneNs) / 1e9);
            syncs += idle.syncs;
            frames += idle.frames;
        }
        state.counters["rows"] = list.rowCount();
        state.counters["rows_landed_ms"] =
            benchmark::Counter(landedMs, benchmark::Counter::kAvgIterations);
        state.counters["syncs"] = benchmark::Counter(syncs, benchmark::Counter::kAvgIterations);
        state.counters["syncs_before_rows"] =
            benchmark::Counter(syncsBeforeRows, benchmark::Counter::kAvgIterations);
        state.counters["frames_drawn"] =
            benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_WaLogAppendPage)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.05);

// A window of the log tab's size that shows only the page's colour and `more` (QML items), from a
// file in dir; empty when the file cannot be written.
std::unique_ptr<velto::bench::ScreenWindow> plainWindow(const QTemporaryDir &dir, const char *more)
{
    QFile host(dir.filePath(u"PlainHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly))
        return nullptr;
    host.write(QByteArray("import QtQuick\nRectangle {\n    color: \"#f6f7f9\"\n") + more + "}\n");
    host.close();
    return std::make_unique<velto::bench::ScreenWindow>(QUrl::fromLocalFile(host.fileName()),
                                                        QSize(1280, 900));
}

// The control: one small change on a window of the same size that shows nothing else, from the
// change to its frame on screen, through the same wait: what any frame of this window costs.
void BM_PlainWindowFrame(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto plain =
        plainWindow(dir, "    Rectangle { objectName: \"dot\"; width: 2; height: 2 }\n");
    if (!plain) {
        state.SkipWithError("no temporary file");
        return;
    }
    velto::bench::ScreenWindow &window = *plain;
    auto *dot = window.find<QQuickItem>(u"dot"_s);
    if (!dot) {
        state.SkipWithError("the window did not load");
        return;
    }
    window.nextFrame();
    for (auto _ : state) {
        QElapsedTimer changed;
        changed.start();
        dot->setX(dot->x() > 0 ? 0 : 4);
        state.SetIterationTime(double(window.nextSync(changed).doneNs) / 1e9);
    }
}
BENCHMARK(BM_PlainWindowFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// One frame of the log tab drawn again with nothing changed, 10,000 rows in the list and the view
// at its top, from asking for it to its swap: what every frame of this screen costs to draw,
// whatever asked for it. BM_PlainWindowRedraw is the same for a window that shows nothing.
void redrawFrames(benchmark::State &state, velto::bench::ScreenWindow &window)
{
    window.nextFrame();
    velto::bench::ScreenWindow::settle(400);
    for (auto _ : state)
        window.nextFrame();
}

void BM_WaLogRedraw(benchmark::State &state)
{
    const WaLogServer server(10000);
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaLogsTab.qml"_s),
                                          QSize(1280, 900));
        auto *logs = window.find<velto::center::wa::WaLogsTabState>(u"waLogsState"_s);
        if (logs) {
            velto::test::await(logs->list()->refresh());
            redrawFrames(state, window);
        } else {
            state.SkipWithError("the log tab did not load");
        }
    }
}
BENCHMARK(BM_WaLogRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWindowRedraw(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto plain = plainWindow(dir, "");
    if (!plain) {
        state.SkipWithError("no temporary file");
        return;
    }
    velto::bench::ScreenWindow &window = *plain;
    redrawFrames(state, window);
}
BENCHMARK(BM_PlainWindowRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same request and answer without a list: what the local server and the decoding take of
// the figure above.
void BM_WaLogPageRequestOnly(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::center::CenterApi api(client);
    backend.on("GET", u"/center/api/v1/wa/logs"_s,
               [](const auto &, velto::test::Responder r) { r.json(200, logPage(2, 10000)); });
    for (auto _ : state) {
        const QString path = u"/wa/logs"_s;
        benchmark::DoNotOptimize(velto::test::await(api.page(path, {})));
    }
}
BENCHMARK(BM_WaLogPageRequestOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
