// The assessments' heavy paths (run by hand: build/bin/asm_bench): the runner's first frame
// once a 200-question attempt is handed over (no request: the intro hands it over), 10,000 answer
// changes through the save queue (processor time, the debounce timers only restarted), one
// frame of the question list's 200 cells, a 200 KB learning unit parsed and laid out to its first
// frame, and the competency radar of 12 units painted.
#include "core/api/vov_oda.h"
#include "core/json.h"
#include "core/platform/secure_screen.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_markdown.h"
#include "features/assessment/asm_radar.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/test_runner_state.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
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

// The same, opened in the window and engine the run keeps, as the program opens the runner.
void BM_RunnerFirstFrameInWindow(benchmark::State &state)
{
    Services services;
    const AttemptView view = AttemptView::fromJson(attemptOf(static_cast<int>(state.range(0))));
    velto::bench::ScreenHost host(QSize(1280, 800));
    for (auto _ : state) {
        state.PauseTiming();
        handAttempt(view);
        state.ResumeTiming();
        QQuickItem *screen = host.open(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                                       {{u"attemptId"_s, u"bench"_s}});
        host.nextFrame();
        state.PauseTiming();
        auto *runner =
            screen ? screen->findChild<TestRunnerState *>(u"testRunnerState"_s) : nullptr;
        if (!runner || !runner->loaded()) {
            state.SkipWithError("the runner did not take the attempt");
            return;
        }
        host.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RunnerFirstFrameInWindow)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The runner makes its question list the first time it opens: the list opened once and closed
// again, as a person who has looked at it once, outside the timing.
QObject *madeNavigator(velto::bench::ScreenWindow &window)
{
    QMetaObject::invokeMethod(window.screen(), "showNavigator");
    auto *sheet = window.find<QObject>(u"navigatorSheet"_s);
    if (!sheet)
        return nullptr;
    velto::bench::ScreenWindow::settle(400);
    QMetaObject::invokeMethod(sheet, "close");
    velto::bench::ScreenWindow::settle(400);
    return sheet;
}

// The question list of 200 cells: opened (its cells made, the first frame shown), and a frame
// while it is open and dragged a little, as a person's drag makes frames.
void BM_NavigatorOpen(benchmark::State &state)
{
    Services services;
    handAttempt(AttemptView::fromJson(attemptOf(static_cast<int>(state.range(0)))));
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Assessment/TestRunnerScreen.qml"_s),
                                      QSize(1280, 800), {{u"attemptId"_s, u"bench"_s}});
    QObject *sheet = madeNavigator(window);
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
    QObject *sheet = madeNavigator(window);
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

// About 200 KB of material in every block the reader knows.
QString bigUnit(qsizetype kilobytes = 200)
{
    QString text;
    for (int i = 0; text.size() < kilobytes * 1024; ++i) {
        const QString n = QString::number(i + 1);
        text += u"## Bagian "_s + n +
                u"\n\nArsip **aktif** dan *inaktif* dicatat di buku agenda; "
                u"lihat [unit berikutnya](unit:u-"_s +
                n + u") atau https://arsip.example/jra/"_s + n +
                u". Setiap naskah dinas memakai `kode klasifikasi` yang sama.\n\n"
                u"1. Pemindahan\n2. Penilaian\n   - jadwal retensi\n3. Pemusnahan\n\n"
                u"> Arsip yang tidak tercatat hampir selalu hilang.\n\n"
                u"| Jenis | Aktif | Inaktif |\n|:--|:--:|--:|\n| Surat | 2 th | 3 th |\n"
                u"| Laporan | 2 th | 8 th |\n\n```\n012/KU.01/UMUM/XII/2026\n```\n\n"_s;
    }
    return text;
}

// The reader opened on a unit of the given kilobytes: its answer from the loopback back-end,
// parsed, and its first frame on screen (1 KB: what the screen itself costs).
void BM_MarkdownUnitFirstFrame(benchmark::State &state)
{
    Services services;
    const QString text = bigUnit(state.range(0));
    Json page = {{"unit", {{"id", "big"}, {"track", "PAD"}, {"title", "Unit besar"}}},
                 {"markdown", text.toStdString()}};
    services.backend.onJson("GET", u"/assessment/units/big"_s, 200, page);
    for (auto _ : state) {
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Assessment/AsmMateriReaderScreen.qml"_s), QSize(1280, 800),
            {{u"unitId"_s, u"big"_s}});
        // The state says when the unit is in; the frame after that shows its first blocks.
        QObject *reader = nullptr;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            reader = reader ? reader : window.find<QObject>(u"asmReaderState"_s);
            if (reader && reader->property("loaded").toBool())
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        if (!reader || !reader->property("loaded").toBool()) {
            state.SkipWithError("the unit did not load");
            return;
        }
        window.nextFrame();
        // The frame must show the material, not only the page around it.
        const QObject *list = window.find<QObject>(u"asmReaderList"_s);
        if (!list || list->property("count").toInt() == 0) {
            state.SkipWithError("the material was not in the first frame");
            return;
        }
    }
    state.counters["bytes"] = double(text.toUtf8().size());
}
BENCHMARK(BM_MarkdownUnitFirstFrame)
    ->Arg(1)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parse and the blocks' rich text alone, without a window: all blocks (0), or only the
// parse and the first 30 blocks' rich text, as the reader's first frame needs (1).
void BM_MarkdownParse(benchmark::State &state)
{
    const QString text = bigUnit();
    for (auto _ : state) {
        AsmMarkdownDoc doc;
        doc.setSource(text);
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(doc.blocks().size());
        } else {
            for (qsizetype i = 0; i < std::min<qsizetype>(30, doc.blockCount()); ++i)
                benchmark::DoNotOptimize(doc.blockAt(i));
        }
    }
}
BENCHMARK(BM_MarkdownParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RadarPaint(benchmark::State &state)
{
    AsmRadar radar;
    radar.setSize(QSizeF(560, 487));
    QVariantList scores;
    for (int i = 0; i < state.range(0); ++i)
        scores.append(i % 4 == 3 ? QVariant() : QVariant(35.0 + i * 5));
    radar.setScores(scores);
    radar.setTrackColor(QColor(0x85, 0x60, 0x2F));
    radar.setGridColor(QColor(0xE0, 0xDD, 0xD8));
    radar.setOkColor(QColor(0x1B, 0x74, 0x4C));
    radar.setSurfaceColor(Qt::white);
    radar.setFaintColor(QColor(0x77, 0x72, 0x6B));
    radar.setMutedColor(QColor(0x5C, 0x58, 0x52));
    QImage image(560, 487, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        radar.paint(&painter);
    }
}
BENCHMARK(BM_RadarPaint)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
