// The page editor's heavy paths (run by hand: QT_QPA_PLATFORM=offscreen
// build/bin/page_editor_bench): the grid of a 500-page PDF to its first frame and scrolled end to
// end, a block of 50 pages dropped, the block move of 5,000 pages, and an annotated page with 500
// marks painted.
#include "features/editor/mark_paint.h"
#include "features/editor/pdf_engine.h"
#include "features/page_editor/page_editor_state.h"
#include "features/page_editor/page_plan.h"
#include "features/pdf_tools/pdf_thumbs.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQuickItem>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto;

namespace {

QString benchPdf(int pages)
{
    static std::map<int, QString> made;
    if (const auto it = made.find(pages); it != made.end())
        return it->second;
    std::vector<editor::PageRef> refs;
    const editor::PdfDocPtr blank = editor::blankPdfPage(QSizeF(595, 842));
    for (int i = 0; i < pages; ++i)
        refs.emplace_back(blank, 0);
    const QString path = editor::writeTempPdf(editor::composePdf(refs, false),
                                              u"bench-"_s + QString::number(pages) + u".pdf"_s);
    made[pages] = path;
    return path;
}

void BM_PageGridFirstFrameAndScroll(benchmark::State &state)
{
    const QString path = benchPdf(500);
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s), QSize(1280, 800),
            {{u"source"_s, QVariantMap{{u"path"_s, path}, {u"name"_s, u"besar.pdf"_s}}},
             {u"toolId"_s, u"organize"_s}});
        auto *editor = window.find<page_editor::PageEditorState>(u"pageEditorState"_s);
        auto *grid = window.find<QQuickItem>(u"pageGrid"_s);
        if (!editor || !grid) {
            state.SkipWithError("the page editor did not load");
            return;
        }
        const qint64 loaded = clock.nsecsElapsed();
        while (editor->pageCount() < 500 && clock.nsecsElapsed() - loaded < 10'000'000'000LL)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const qint64 data = clock.nsecsElapsed();
        window.nextFrame();
        state.counters["first_frame_after_open_ms"] = double(clock.nsecsElapsed() - loaded) / 1e6;
        state.counters["first_frame_after_data_ms"] = double(clock.nsecsElapsed() - data) / 1e6;
        bench::ScreenWindow::settle(300);
        auto &cache = pdf_tools::PdfThumbCache::instance();
        state.counters["thumbs_after_open"] = cache.cached();
        // End to end in screenfuls, a frame each, with the thumbnails the rows ask for.
        double worstFrameMs = 0;
        qint64 peakPixels = 0;
        const double height = grid->height();
        double y = 0;
        const double end = grid->property("contentHeight").toDouble();
        QQuickItem *view = nullptr;
        for (QQuickItem *child : grid->childItems()) {
            if (child->objectName() == u"pageGrid"_s)
                view = child;
        }
        QObject *flick = grid;
        if (view)
            flick = view;
        while (y < end) {
            y += height;
            QElapsedTimer frame;
            frame.start();
            flick->setProperty("contentY", y);
            window.nextFrame();
            worstFrameMs = std::max(worstFrameMs, double(frame.nsecsElapsed()) / 1e6);
            bench::ScreenWindow::settle(30);
            peakPixels = std::max(peakPixels, cache.pixels());
        }
        state.counters["scroll_worst_frame_ms"] = worstFrameMs;
        state.counters["cache_peak_mpx"] = double(peakPixels) / 1e6;
        state.counters["cache_budget_mpx"] = double(pdf_tools::PdfThumbCache::kPixelBudget) / 1e6;

        // A block of 50 pages dropped at the front: the move and its frame.
        for (int i = 100; i < 150; ++i)
            editor->tap(i, false);
        const QString id = editor->pages()[100].id;
        editor->dragStart(id);
        QElapsedTimer drop;
        drop.start();
        editor->dropBlock(0);
        window.nextFrame();
        state.counters["block_drop_frame_ms"] = double(drop.nsecsElapsed()) / 1e6;
        editor->dragEnd();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageGridFirstFrameAndScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MoveBlockOf5000(benchmark::State &state)
{
    std::vector<int> pages(5000);
    for (int i = 0; i < 5000; ++i)
        pages[static_cast<std::size_t>(i)] = i;
    QSet<int> block;
    for (int i = 2000; i < 2050; ++i)
        block.insert(i);
    for (auto _ : state) {
        auto placed = page_editor::moveBlock(pages, block, 10);
        benchmark::DoNotOptimize(placed);
    }
}
BENCHMARK(BM_MoveBlockOf5000)->Unit(benchmark::kMicrosecond);

void BM_Paint500Marks(benchmark::State &state)
{
    std::vector<editor::PdfMarkPtr> marks;
    const char *types[] = {"ink", "rect", "line", "hlbox", "text", "note", "arrow", "ellipse"};
    for (int i = 0; i < 500; ++i) {
        auto mark = editor::makeMark(QString::fromLatin1(types[i % 8]), 0xFF2456A5);
        const double x = (i % 20) / 20.0;
        const double y = (i / 20) / 25.0;
        mark->at = QPointF(x, y);
        mark->size = QSizeF(0.04, 0.03);
        mark->points = {QPointF(x, y), QPointF(x + 0.02, y + 0.01), QPointF(x + 0.04, y)};
        mark->text = u"Catatan"_s;
        marks.push_back(mark);
    }
    QImage page(1000, 1414, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        editor::paintMarks(painter, QSizeF(page.size()), marks);
    }
}
BENCHMARK(BM_Paint500Marks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
