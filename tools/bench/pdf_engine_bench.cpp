// The PDF engine off the window's thread: a word found on every page of a 50-page text PDF by the
// redaction screen, with the longest time the window's loop went without a turn meanwhile, and
// the annotator's text of a 2,000-character page, beside the one-character-at-a-time reading it
// replaced.
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "features/pdf_tools/pdf_redact_state.h"
#include "tests/support/text_pdf.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace velto;

namespace {

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString benchPdf(int pages)
{
    const QString path = benchDir().filePath(QString::number(pages) + u".pdf"_s);
    if (!QFile::exists(path))
        test::writeTextPdf(path, pages);
    return path;
}

// Turns the loop until done holds; the longest gap between two turns of a 1 ms timer, in ms.
qint64 benchRunLoop(const std::function<bool()> &done)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (done() || now > 60000)
            loop.quit();
    });
    tick.start();
    loop.exec();
    return longest;
}

void BM_FindWordOnEveryPageOf50(benchmark::State &state)
{
    const QString path = benchPdf(50);
    qint64 longest = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pdf_tools::PdfRedactState screen;
        screen.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"bench.pdf"_s}});
        benchRunLoop([&] { return !screen.loading(); });
        state.ResumeTiming();
        screen.findText(u"rahasia"_s);
        longest = std::max(longest, benchRunLoop([&] { return !screen.busy(); }));
        found = screen.total();
    }
    state.counters["found"] = found;
    state.counters["longest_frame_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_FindWordOnEveryPageOf50)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnnotatorTextOf2000CharPage(benchmark::State &state)
{
    const auto doc = editor::PdfDoc::open(benchPdf(1));
    const editor::PageRef ref(doc, 0);
    int chars = 0;
    for (auto _ : state) {
        std::optional<editor::PageTextFractions> got;
        auto task = [&]() -> QCoro::Task<> { got = co_await editor::pageTextAsync(ref); };
        auto running = task();
        benchRunLoop([&] { return got.has_value(); });
        chars = static_cast<int>(got->text.size());
    }
    state.counters["chars"] = chars;
}
BENCHMARK(BM_AnnotatorTextOf2000CharPage)->Unit(benchmark::kMillisecond);

// The reading it replaced: the library asked once per character.
void BM_BaselineOneCharacterAtATime(benchmark::State &state)
{
    QPdfDocument doc;
    doc.load(benchPdf(1));
    for (auto _ : state) {
        const int count = static_cast<int>(doc.getAllText(0).text().size());
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(doc.getSelectionAtIndex(0, i, 1).boundingRectangle());
    }
}
BENCHMARK(BM_BaselineOneCharacterAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
