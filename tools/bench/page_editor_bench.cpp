// The page editor's heavy paths (run by hand: QT_QPA_PLATFORM=offscreen
// build/bin/page_editor_bench): the grid of a 500-page PDF from the moment the screen is made to
// the first frame with tiles (once cold, once as the program meets it, with its QML loaded), then
// scrolled end to end; a block of 50 pages dropped where it lands and its slide, beside a frame
// with nothing changed; the block move of 5,000 pages; and an annotated page with 500 marks
// painted.
#include "core/theme/fonts.h"
#include "core/theme/velto_theme.h"
#include "features/editor/mark_paint.h"
#include "features/editor/pdf_engine.h"
#include "features/page_editor/page_editor_state.h"
#include "features/page_editor/page_plan.h"
#include "features/pdf_tools/pdf_thumbs.h"
#include "tools/bench/screen_bench.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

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

// Runs the events of the window's thread until reached() holds or the milliseconds given have
// passed, as the program's event loop does: the thread sleeps until an event comes (a spinning
// wait would take a core from the render thread and the rasteriser), and objects let go of are
// deleted too, which events handled from inside a call never do by themselves. Whatever the
// render thread reports must also wake the thread (wake()).
template <class Reached>
void runUntil(Reached reached, int milliseconds)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(milliseconds);
    while (!reached() && limit.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Wakes the window's thread from another thread.
void wake()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp->thread()))
        dispatcher->wakeUp();
}

// Lets the event loop run for the milliseconds given.
void settleFor(int milliseconds)
{
    runUntil([] { return false; }, milliseconds);
}

// The program's one engine and window: an editor opened a second time finds its QML types
// loaded, as it does in the program.
struct EditorWindow
{
    QQmlEngine engine;
    QQuickWindow window;

    EditorWindow()
    {
        // The texts and icons in the program's own faces, as its start sets them: the fallback
        // faces shape the icons' names as words, a dozen on every tile.
        core::loadBundledFonts();
        QGuiApplication::setFont(QFont(QString::fromUtf16(core::kFontFamily)));
        // Qt 6.4 does not look for the modules' qmldir files in the resources by itself.
        engine.addImportPath(u"qrc:/qt/qml"_s);
        // As a window made in QML does, it finishes the items made ahead between frames.
        engine.setIncubationController(window.incubationController());
        window.resize(1280, 800);
        window.show();
    }
    // Made on first use; gone before the application is.
    static std::unique_ptr<EditorWindow> &slot()
    {
        static std::unique_ptr<EditorWindow> shared;
        return shared;
    }
    static EditorWindow &instance()
    {
        if (!slot())
            slot() = std::make_unique<EditorWindow>();
        return *slot();
    }
    // Asks for a frame and returns once it is on screen (after five seconds at the most).
    void nextFrame() { frameSwappedAfter(QElapsedTimer()); }
    // Where a frame's time went, in milliseconds from the clock's start: the window's thread
    // until the scene is synchronised (the change, polish, bindings), the synchronisation (the
    // items' nodes made and updated), the render thread's drawing and the swap.
    struct FramePhases
    {
        double syncStart = 0;
        double syncEnd = 0;
        double renderEnd = 0;
        double swapped = 0;
    };
    // Asks for a frame, waits until one synchronised after the call is on screen and returns the
    // milliseconds from `since` to its swap, read on the thread that swapped it: what the wait
    // goes on handling once it hears of the swap is not the frame's (0 after five seconds).
    double frameSwappedAfter(const QElapsedTimer &since, FramePhases *phases = nullptr)
    {
        const auto at = [&since] { return since.isValid() ? since.nsecsElapsed() : 0; };
        std::atomic<bool> synced = false;
        std::atomic<qint64> syncStartNs = 0;
        std::atomic<qint64> syncEndNs = 0;
        std::atomic<qint64> renderEndNs = 0;
        std::atomic<qint64> swappedNs = -1;
        const auto syncStart = QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window,
            [&] {
                if (!synced)
                    syncStartNs = at();
            },
            Qt::DirectConnection);
        const auto sync = QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [&] {
                if (!synced)
                    syncEndNs = at();
                synced = true;
            },
            Qt::DirectConnection);
        const auto render = QObject::connect(
            &window, &QQuickWindow::afterRendering, &window,
            [&] {
                if (synced && swappedNs < 0)
                    renderEndNs = at();
            },
            Qt::DirectConnection);
        const auto swap = QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [&] {
                if (synced && swappedNs < 0) {
                    swappedNs = at();
                    wake();
                }
            },
            Qt::DirectConnection);
        window.update();
        runUntil([&] { return swappedNs >= 0; }, 5000);
        for (const auto &connection : {syncStart, sync, render, swap})
            QObject::disconnect(connection);
        // The connections are gone: the render thread no longer touches the locals.
        if (phases)
            *phases = {double(syncStartNs) / 1e6, double(syncEndNs) / 1e6,
                       double(renderEndNs) / 1e6, double(std::max<qint64>(0, swappedNs)) / 1e6};
        return double(std::max<qint64>(0, swappedNs)) / 1e6;
    }
};

// The page editor on the 500-page PDF, timed from the moment the screen is made to the first
// frame on screen that holds page tiles.
struct GridOpening
{
    std::unique_ptr<QQuickItem> screen;
    page_editor::PageEditorState *editor = nullptr;
    QQuickItem *view = nullptr;
    double createdMs = 0;
    double tilesFrameMs = 0;
};

GridOpening openGrid(const QString &path)
{
    EditorWindow &shared = EditorWindow::instance();
    QQuickWindow *window = &shared.window;
    GridOpening out;
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&shared.engine,
                            QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s));
    const QVariantMap properties{
        {u"source"_s, QVariantMap{{u"path"_s, path}, {u"name"_s, u"besar.pdf"_s}}},
        {u"toolId"_s, u"organize"_s}};
    QObject *made = component.createWithInitialProperties(properties);
    out.screen.reset(qobject_cast<QQuickItem *>(made));
    if (!out.screen) {
        delete made;
        return out;
    }
    out.screen->setParentItem(window->contentItem());
    out.screen->setSize(window->size());
    out.createdMs = double(clock.nsecsElapsed()) / 1e6;
    out.editor = out.screen->findChild<page_editor::PageEditorState *>(u"pageEditorState"_s);
    out.view = out.screen->findChild<QQuickItem *>(u"pageGrid"_s);
    if (!out.editor || !out.view)
        return out;
    QQuickItem *content = out.view->property("contentItem").value<QQuickItem *>();
    // Whether the frame being made holds tiles is read while the scene is synchronised (the
    // items stand still then); the time is taken when that frame is on screen.
    std::atomic<bool> tilesSynced = false;
    std::atomic<qint64> tilesSwapped = 0;
    const auto synced = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [&] {
            if (!tilesSynced && content && content->childItems().size() > 1)
                tilesSynced = true;
        },
        Qt::DirectConnection);
    const auto swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (tilesSynced && tilesSwapped == 0) {
                tilesSwapped = clock.nsecsElapsed();
                wake();
            }
        },
        Qt::DirectConnection);
    runUntil([&] { return tilesSwapped != 0; }, 10'000);
    QObject::disconnect(synced);
    QObject::disconnect(swapped);
    out.tilesFrameMs = double(tilesSwapped) / 1e6;
    return out;
}

void BM_PageGridFirstFrameAndScroll(benchmark::State &state)
{
    const QString path = benchPdf(500);
    for (auto _ : state) {
        state.PauseTiming();
        // The first opening in the process also loads and compiles the screen's QML; the
        // program has done most of that by the time a person opens the editor.
        {
            const GridOpening cold = openGrid(path);
            state.counters["cold_open_to_tiles_frame_ms"] = cold.tilesFrameMs;
        }
        GridOpening opened = openGrid(path);
        page_editor::PageEditorState *editor = opened.editor;
        QQuickItem *view = opened.view;
        if (!editor || !view || editor->pageCount() != 500) {
            state.SkipWithError("the page editor did not load");
            return;
        }
        EditorWindow &window = EditorWindow::instance();
        state.counters["screen_made_ms"] = opened.createdMs;
        state.counters["open_to_tiles_frame_ms"] = opened.tilesFrameMs;
        settleFor(300);
        auto &cache = pdf_tools::PdfThumbCache::instance();
        state.counters["thumbs_after_open"] = cache.cached();
        // End to end in screenfuls, a frame each, with the thumbnails the rows ask for.
        double worstFrameMs = 0;
        qint64 peakPixels = 0;
        const double height = view->height();
        const double end = view->property("contentHeight").toDouble();
        for (double y = height; y < end; y += height) {
            QElapsedTimer frame;
            frame.start();
            view->setProperty("contentY", y);
            worstFrameMs = std::max(worstFrameMs, window.frameSwappedAfter(frame));
            settleFor(30);
            peakPixels = std::max(peakPixels, cache.pixels());
        }
        state.counters["scroll_worst_frame_ms"] = worstFrameMs;
        state.counters["cache_peak_mpx"] = double(peakPixels) / 1e6;
        state.counters["cache_budget_mpx"] = double(pdf_tools::PdfThumbCache::kPixelBudget) / 1e6;

        // A block of 50 pages dropped at the front, looked at where it lands: the frame of the
        // drop and the worst frame while the tiles slide. The block is then dropped back and
        // forth (the tiles in view show other pages each time), and the figures are the median,
        // lowest and highest of the drops; the first drop shows pages never drawn before.
        view->setProperty("contentY", view->property("originY").toDouble() - 8);
        window.nextFrame();
        settleFor(300);
        for (int i = 100; i < 150; ++i)
            editor->tap(i, false);
        QQuickItem *grid = view->parentItem();
        constexpr int kDrops = 15;
        std::vector<double> calls;
        std::vector<double> frames;
        std::vector<double> slides;
        std::vector<double> windowThread;
        std::vector<double> syncing;
        std::vector<double> rendering;
        std::vector<double> swapping;
        std::vector<double> idleFrames;
        for (int round = 0; round < kDrops; ++round) {
            // As the grid's drag handler does: the grid knows the page dragged, the editor the
            // drag.
            const std::vector<int> at = editor->selectedPositions();
            const QString id = editor->pages()[static_cast<std::size_t>(at.front())].id;
            grid->setProperty("dragId", id);
            editor->dragStart(id);
            window.nextFrame();
            // A person's drag lasts longer than the fade of the tiles it lifts.
            settleFor(300);
            QElapsedTimer drop;
            drop.start();
            // As the grid's release does: the block is dropped and the drag ends at once.
            editor->dropBlock(round % 2 == 0 ? 0 : 150);
            grid->setProperty("dragId", QString());
            editor->dragEnd();
            calls.push_back(double(drop.nsecsElapsed()) / 1e6);
            EditorWindow::FramePhases phases;
            frames.push_back(window.frameSwappedAfter(drop, &phases));
            windowThread.push_back(phases.syncStart);
            syncing.push_back(phases.syncEnd - phases.syncStart);
            rendering.push_back(phases.renderEnd - phases.syncEnd);
            swapping.push_back(phases.swapped - phases.renderEnd);
            double worstSlideMs = 0;
            QElapsedTimer slide;
            slide.start();
            while (slide.elapsed() < 300) {
                QElapsedTimer frame;
                frame.start();
                worstSlideMs = std::max(worstSlideMs, window.frameSwappedAfter(frame));
            }
            slides.push_back(worstSlideMs);
            settleFor(200);
            // A frame with nothing changed, beside the drop's: what any frame of the editor
            // costs here (the platform's wait before it draws, the drawing and the swap).
            QElapsedTimer idle;
            idle.start();
            idleFrames.push_back(window.frameSwappedAfter(idle));
        }
        state.counters["block_drop_first_frame_ms"] = frames.front();
        const auto spread = [&](const char *name, std::vector<double> values) {
            std::sort(values.begin(), values.end());
            const std::string base(name);
            state.counters[base + "_ms"] = values[values.size() / 2];
            state.counters[base + "_min_ms"] = values.front();
            state.counters[base + "_max_ms"] = values.back();
        };
        spread("block_drop_call", calls);
        spread("block_drop_frame", frames);
        spread("block_slide_worst_frame", slides);
        // The drop's frame in its parts (medians): the window's thread to the synchronisation,
        // the synchronisation, the drawing and the swap.
        spread("block_drop_to_sync", windowThread);
        spread("block_drop_sync", syncing);
        spread("block_drop_render", rendering);
        spread("block_drop_swap", swapping);
        spread("unchanged_frame", idleFrames);
        state.ResumeTiming();
    }
    EditorWindow::slot().reset();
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

// 500 marks of eight kinds over a page, their texts ending in a tag.
std::vector<editor::PdfMarkPtr> fiveHundredMarks(const QString &tag)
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
        mark->text = u"Catatan "_s + tag;
        marks.push_back(mark);
    }
    return marks;
}

// The page drawn again and again, as while the user draws on it.
void BM_Paint500Marks(benchmark::State &state)
{
    const std::vector<editor::PdfMarkPtr> marks = fiveHundredMarks(u"a"_s);
    QImage page(1000, 1414, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        editor::paintMarks(painter, QSizeF(page.size()), marks);
    }
}
BENCHMARK(BM_Paint500Marks)->Unit(benchmark::kMillisecond);

// The page drawn for the first time: every text is new.
void BM_Paint500MarksFirstTime(benchmark::State &state)
{
    QImage page(1000, 1414, QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<editor::PdfMarkPtr> marks = fiveHundredMarks(QString::number(++round));
        state.ResumeTiming();
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        editor::paintMarks(painter, QSizeF(page.size()), marks);
    }
}
BENCHMARK(BM_Paint500MarksFirstTime)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
