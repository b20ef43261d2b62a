// The document scanner's work against its time limits, each through the scanner's own calls.
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_render.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace velto::scanner;
using velto::test::await;

namespace {

// A photo of a page, a little turned, on a textured dark desk, as a phone's JPEG.
QByteArray scanBenchPhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(52, 44, 38));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed gives each run the same desk, so that timings can be compared.
    QRandomGenerator rng(7);
    for (int i = 0; i < 20000; ++i) {
        // v stays between 40 and 69, so even the blue part, v - 12, is never below 28.
        const int v = 40 + int(rng.bounded(30));
        p.fillRect(int(rng.bounded(w)), int(rng.bounded(h)), 6, 6, QColor(v, v - 6, v - 12));
    }
    p.setBrush(QColor(238, 236, 228));
    p.setPen(Qt::NoPen);
    // Corners clockwise from the top left. At 4000 x 3000 they are (800, 270), (3120, 420), (3040,
    // 2760) and (720, 2640).
    p.drawPolygon(QPolygonF(
        {{0.2 * w, 0.09 * h}, {0.78 * w, 0.14 * h}, {0.76 * w, 0.92 * h}, {0.18 * w, 0.88 * h}}));
    // Thirty dark bars stand in for text. At a height of 3000 each is 24 px high, one every 66 px,
    // and the last still ends on the page.
    for (int line = 0; line < 30; ++line)
        p.fillRect(QRectF(0.27 * w, (0.2 + line * 0.022) * h, 0.4 * w, 0.008 * h),
                   QColor(30, 30, 40));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QString scanBenchFile(const QByteArray &bytes)
{
    const QString path = await(scanOutputPath(u"bench-"_s, u".jpg"_s));
    await(writeScanFile(path, bytes));
    return path;
}

const QString &scanBench12Mp()
{
    // Drawn, encoded and written on the first call only; the benchmarks share the one file.
    static const QString path = scanBenchFile(scanBenchPhoto(4000, 3000));
    return path;
}

void BM_CornersOf12MpPhoto(benchmark::State &state)
{
    const QString path = scanBench12Mp();
    for (auto _ : state) {
        const std::optional<Quad> quad = await(detectOnPhoto(path));
        // Without a page the run is reported as an error, not as a time.
        if (!quad)
            state.SkipWithError("no page found");
    }
}
// Real time, because the CPU time counted by default is the main thread's alone and would miss
// work done on others.
BENCHMARK(BM_CornersOf12MpPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnePageAt2200(benchmark::State &state)
{
    // What a page holds after its import: the photo upright, its shorter side at most 2200 px.
    static const QString imported = await(importScanPhoto(scanBench12Mp()));
    // Finding the corners and reading the file come before the loop, so the figure holds only
    // processScan. If no page is found, the inset quad takes its place.
    const std::optional<Quad> quad = await(detectOnPhoto(imported));
    QFile file(imported);
    file.open(QIODevice::ReadOnly);
    ScanProcessRequest request;
    request.bytes = file.readAll();
    request.quad = quad.value_or(Quad::inset());
    request.filter = ScanFilter::magic;
    request.maxSide = 2200;
    for (auto _ : state)
        benchmark::DoNotOptimize(processScan(request));
}
BENCHMARK(BM_OnePageAt2200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwentyPageSearchablePdf(benchmark::State &state)
{
    static const QString imported = await(importScanPhoto(scanBench12Mp()));
    std::vector<std::unique_ptr<ScanPage>> pages;
    for (int i = 0; i < 20; ++i) {
        auto page = std::make_unique<ScanPage>(imported);
        // Every page is processed here, one after another, so the timed loop holds the export and
        // not this rendering.
        await(processPage(page.get(), ScanQuality::balanced));
        // The text was read before: the PDF carries its words.
        for (int w = 0; w < 200; ++w)
            page->ocrWords.push_back(
                {u"kata"_s, 100.0 + (w % 20) * 80, 100.0 + (w / 20) * 60, 70, 30});
        page->ocrDone = true;
        pages.push_back(std::move(page));
    }
    // Plain pointers for the export; pages keeps the ownership and must outlive them.
    std::vector<ScanPage *> raw;
    for (const auto &page : pages)
        raw.push_back(page.get());
    for (auto _ : state) {
        const QString path = await(
            exportScanPdf(raw, u"Bench"_s, ScanQuality::balanced, u"Scan"_s, false, {}, true));
        // Removed in each iteration so that the PDFs do not pile up; the removal is part of the
        // time.
        QFile::remove(path);
    }
}
BENCHMARK(BM_TwentyPageSearchablePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's thread ticks every millisecond while 10 pages render in the background; the
// figure is the longest gap between two ticks.
void BM_WindowThreadWhileTenPagesRender(benchmark::State &state)
{
    static const QString imported = await(importScanPhoto(scanBench12Mp()));
    for (auto _ : state) {
        // New pages for each iteration, so none carries over a result from the one before.
        std::vector<std::unique_ptr<ScanPage>> pages;
        for (int i = 0; i < 10; ++i)
            pages.push_back(std::make_unique<ScanPage>(imported));
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        // The slot runs only when this thread gets back to its event loop, so a blocked thread
        // shows up as a gap: ticks at 1, 2 and 40 ms give a longest gap of 38 ms. The first gap
        // counts from the clock's start.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start(1);
        // All ten tasks are started before the first is awaited; awaiting each one as it is made
        // would render the pages in turn. The coroutine uses pages by reference, so both must live
        // until await returns.
        auto renderAll = [&]() -> QCoro::Task<> {
            std::vector<QCoro::Task<bool>> running;
            for (const auto &page : pages)
                running.push_back(processPage(page.get(), ScanQuality::balanced));
            for (auto &task : running)
                co_await std::move(task);
        };
        await(renderAll());
        tick.stop();
        // Assigned and not summed, so the report shows the figures of the last iteration.
        state.counters["longest_stall_ms"] = double(longest) / 1e6;
        state.counters["render_ms"] = double(clock.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(BM_WindowThreadWhileTenPagesRender)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is built, since its constructor picks the platform plugin; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Created before TMPDIR changes, so it lies in the usual temporary folder. Whatever asks Qt
    // for a temporary path afterwards lands inside it and is deleted with it when main returns.
    QTemporaryDir home;
    qputenv("TMPDIR", home.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
