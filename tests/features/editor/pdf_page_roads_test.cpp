// A file that passed the PDF gate but whose second page draws for ever, on the roads that draw a
// file's later pages: the viewers (the letter's, and the drive preview's and CV screen's), the
// page thumbnails, the page view of signing, redaction and the page zoom, and the PDF editor's
// annotator. The page is refused
// alone within its bound, the others are drawn, and the window's thread is never blocked.
#include "core/pdf/pdf_check.h"
#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"
#include "features/page_editor/pdf_page_view.h"
#include "features/pdf_editor/annotate_canvas.h"
#include "features/pdf_editor/pdf_annotate_state.h"
#include "features/pdf_tools/pdf_page_view.h"
#include "features/pdf_tools/pdf_thumbs.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::HostilePdf;
using velto::test::QmlSmoke;

namespace {

struct ViewerCase
{
    const char *name;
    const char *view;
    const char *fileProperty;
    bool fileUrl;
    const char *pagePrefix;
    // The failed page's own text, where the view shows one.
    const char *failedPrefix;
};

class SlowLaterPageRoad : public ::testing::TestWithParam<ViewerCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
        // As every road does before it shows a file.
        ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    }
    void TearDown() override { velto::core::pdf::stopPdfRenderers(); }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_P(SlowLaterPageRoad, TheViewerShowsTheOtherPagesAndRefusesThatOne)
{
    const ViewerCase &c = GetParam();
    QmlSmoke qml;
    QmlSmoke::Options options;
    // Tall enough to show all three pages at once.
    options.windowSize = QSize(700, 3000);
    options.initialProperties = {
        {QString::fromUtf8(c.fileProperty),
         c.fileUrl ? QVariant(QUrl::fromLocalFile(path)) : QVariant(path)}};
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(qml.load(QUrl(QString::fromUtf8(c.view)), options)) << c.view;
    const QString prefix = QString::fromUtf8(c.pagePrefix);
    const auto status = [&](int page) {
        QQuickItem *item = qml.item(prefix + QString::number(page));
        return item ? item->property("status").toInt() : -1;
    };
    // Image.Ready, Image.Error
    ASSERT_TRUE(qml.waitFor([&] { return status(0) == 1 && status(2) == 1 && status(1) == 3; },
                            std::chrono::milliseconds(velto::core::pdf::kPdfPageWallMillis + 3000)))
        << status(0) << status(1) << status(2);
    EXPECT_LT(clock.elapsed(), velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    if (c.failedPrefix) {
        QQuickItem *failed = qml.item(QString::fromUtf8(c.failedPrefix) + u'1');
        ASSERT_TRUE(failed);
        EXPECT_TRUE(failed->isVisible());
        EXPECT_EQ(failed->property("text").toString(), u"Halaman ini tidak dapat ditampilkan."_s);
        EXPECT_FALSE(qml.item(QString::fromUtf8(c.failedPrefix) + u'0')->isVisible());
    }
    qml.keepScreenshot(u"slow_later_page_"_s + QString::fromUtf8(c.name));
    EXPECT_TRUE(qml.noWarnings());
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, SlowLaterPageRoad,
    ::testing::Values(ViewerCase{"LetterPdfView",
                                 "qrc:/qt/qml/Velto/Center/Letters/LetterPdfView.qml", "path",
                                 false, "letterPdfPage_", "letterPdfPageFailed_"},
                      ViewerCase{"PdfFilePagesView",
                                 "qrc:/qt/qml/Velto/Editor/PdfFilePagesView.qml", "source", true,
                                 "pdfFilePage_", "pdfFilePageFailed_"}),
    [](const ::testing::TestParamInfo<ViewerCase> &info) { return std::string(info.param.name); });

namespace {

// The stamp's picture, which the screen asks of the signed-in image provider.
class BlankImages : public QQuickImageProvider
{
public:
    BlankImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        QImage blank(8, 8, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        *size = blank.size();
        return blank;
    }
};

} // namespace

// Stamp placement on the slow page: it is refused within its bound and says so.
TEST(SlowLaterPageStamp, ThePlacementSaysThePageCannotBeShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    QmlSmoke qml;
    QmlSmoke::Options options;
    options.windowSize = QSize(420, 800);
    const QVariantMap initial{{u"page"_s, 2}, {u"x"_s, 40}, {u"y"_s, 40},
                              {u"w"_s, 20},   {u"h"_s, 20}, {u"rotation"_s, 0}};
    options.initialProperties = {
        {u"args"_s, QVariantMap{{u"pdfPath"_s, path}, {u"initial"_s, initial}}}};
    qml.engine().addImageProvider(u"auth"_s, new BlankImages);
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/StampPlacementScreen.qml"_s), options));
    // From the screen shown on, through the page's whole wait: making this screen is one stretch
    // of 30-90 ms on the window's thread, and on a busy machine that alone came near the bound.
    // The same page item asking its page is measured from the start in the viewers' cases above.
    velto::test::LoopProbe probe;
    QQuickItem *page = qml.item(u"stampPdfPage"_s);
    ASSERT_TRUE(page);
    // Image.Error
    ASSERT_TRUE(
        qml.waitFor([&] { return page->property("status").toInt() == 3; },
                    std::chrono::milliseconds(velto::core::pdf::kPdfPageWallMillis + 3000)));
    QQuickItem *failed = qml.item(u"stampPdfPageFailed"_s);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isVisible());
    EXPECT_EQ(failed->property("text").toString(), u"Halaman ini tidak dapat ditampilkan."_s);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    qml.keepScreenshot(u"slow_later_page_stamp"_s);
    EXPECT_TRUE(qml.noWarnings());
    velto::core::pdf::stopPdfRenderers();
}

namespace {

QCoro::Task<> thumb(velto::editor::PdfDocPtr doc, int page, std::optional<QImage> *out, bool *done)
{
    *out = co_await velto::pdf_tools::PdfThumbCache::instance().get(doc, page, 192, {});
    *done = true;
}

} // namespace

// The page editor's and the PDF editor's thumbnails of the same file.
TEST(SlowLaterPageThumbs, TheOtherThumbnailsAreDrawnAndThatOneIsLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    const velto::editor::PdfDocPtr doc = velto::editor::PdfDoc::open(path);
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    std::optional<QImage> images[3];
    bool done[3] = {false, false, false};
    std::vector<QCoro::Task<>> asked;
    for (int page = 0; page < 3; ++page)
        asked.push_back(thumb(doc, page, &images[page], &done[page]));
    for (auto &task : asked)
        velto::test::await(std::move(task));
    ASSERT_TRUE(done[0] && done[1] && done[2]);
    EXPECT_TRUE(images[0] && !images[0]->isNull());
    EXPECT_FALSE(images[1]);
    EXPECT_TRUE(images[2] && images[2]->width() == 192);
    EXPECT_LT(clock.elapsed(), velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    velto::pdf_tools::PdfThumbCache::instance().evictDoc(doc);
    velto::core::pdf::stopPdfRenderers();
}

namespace {

class HeldDocument : public QObject, public velto::pdf_tools::PdfPageProvider
{
public:
    explicit HeldDocument(velto::editor::PdfDocPtr doc) : m_doc(std::move(doc)) {}
    [[nodiscard]] velto::editor::PdfDocPtr pageDocument() const override { return m_doc; }

private:
    velto::editor::PdfDocPtr m_doc;
};

} // namespace

// The page view of signing, redaction and the page zoom: the slow page is refused while the
// window keeps running, and the others are drawn.
TEST(SlowLaterPageView, TheViewRefusesThatPageAndDrawsTheOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    HeldDocument held(velto::editor::PdfDoc::open(path));
    QQuickWindow window;
    window.resize(420, 600);
    velto::pdf_tools::PdfPageView view(window.contentItem());
    view.setSize(QSizeF(420, 600));
    view.setProvider(&held);
    view.setPageIndex(1);
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    window.show();
    ASSERT_EVENTUALLY_EQ_WITHIN(view.status(), velto::pdf_tools::PdfPageView::Error,
                                velto::core::pdf::kPdfPageWallMillis + 3000);
    EXPECT_LT(clock.elapsed(), velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    view.setPageIndex(2);
    ASSERT_EVENTUALLY_EQ(view.status(), velto::pdf_tools::PdfPageView::Ready);
    velto::core::pdf::stopPdfRenderers();
}

// The page editor's own page view on the slow page: neither the window nor the program's PDF
// thread waits for it (other screens' PDF work goes on), and the next page is drawn.
TEST(SlowLaterPageEditorView, NeitherTheWindowNorThePdfThreadWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    const velto::editor::PdfDocPtr doc = velto::editor::PdfDoc::open(path);
    QQuickWindow window;
    window.resize(420, 600);
    velto::page_editor::PdfPageView view(window.contentItem());
    view.setSize(QSizeF(420, 600));
    view.setDocument(QVariant::fromValue(doc));
    view.setPageIndex(1);
    velto::test::LoopProbe probe;
    window.show();
    // The slow page is being drawn by now (or was refused), wherever it is drawn.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.restart();
    QCoro::Task<int> other = velto::editor::runOnPdfEngine([doc] { return doc->pageCount(); });
    EXPECT_EQ(velto::test::await(std::move(other)), 3);
    EXPECT_LT(clock.elapsed(), 1000);
    // Refused within its bound, and said so.
    ASSERT_EVENTUALLY_TRUE_WITHIN(view.refused(), velto::core::pdf::kPdfPageWallMillis + 3000);
    view.setPageIndex(2);
    ASSERT_EVENTUALLY_TRUE(!view.pixels().isEmpty());
    EXPECT_FALSE(view.refused());
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    velto::core::pdf::stopPdfRenderers();
}

// The PDF editor's annotator on the slow page: the window keeps running while it is drawn, and
// the next page is drawn meanwhile.
TEST(SlowLaterPageAnnotator, TheWindowRunsAndTheNextPageIsDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    const velto::editor::PdfDocPtr doc = velto::editor::PdfDoc::open(path);
    auto pages = std::make_shared<std::vector<velto::editor::PageRef>>();
    for (int page = 0; page < 3; ++page)
        pages->emplace_back(doc, page);
    velto::pdf_editor::PdfAnnotateState annotator;
    annotator.attach(pages, 1);
    QQuickWindow window;
    window.resize(300, 424);
    velto::pdf_editor::AnnotateCanvas canvas(window.contentItem());
    canvas.setSize(QSizeF(300, 424));
    canvas.setAnnotator(&annotator);
    velto::test::LoopProbe probe;
    window.show();
    const auto inked = [&] {
        const QImage shown = window.grabWindow();
        int dark = 0;
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // The slow page stays white while it is drawn (and after it is refused).
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(inked(), 0);
    annotator.go(2);
    ASSERT_EVENTUALLY_TRUE(inked() > 10);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    velto::core::pdf::stopPdfRenderers();
}

// A file page's text is read in a render child as the program reads it itself (a box a
// character), and the annotator gets it while the program's PDF thread is held by other work.
TEST(PageTextInChildren, ReadAsTheProgramReadsItWithoutThePdfThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path =
        velto::test::writePdf(dir.path() + u"/text.pdf"_s, velto::test::plainPdf(3));
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    const velto::editor::PdfDocPtr doc = velto::editor::PdfDoc::open(path);
    const velto::editor::PageText expected = doc->textGeometry(1);
    ASSERT_EQ(expected.text, u"Halaman 2"_s);
    const velto::core::pdf::PdfPageText read =
        velto::test::await(velto::core::pdf::readPdfPageText(path, 1));
    ASSERT_TRUE(read.read) << read.failure.toStdString();
    EXPECT_EQ(read.text, expected.text);
    ASSERT_EQ(read.boxes.size(), expected.boxes.size());
    for (std::size_t i = 0; i < read.boxes.size(); ++i) {
        EXPECT_EQ(read.boxes[i].isNull(), expected.boxes[i].isNull()) << i;
        EXPECT_NEAR(read.boxes[i].left(), expected.boxes[i].left(), 0.01) << i;
        EXPECT_NEAR(read.boxes[i].bottom(), expected.boxes[i].bottom(), 0.01) << i;
        EXPECT_NEAR(read.boxes[i].width(), expected.boxes[i].width(), 0.01) << i;
    }
    EXPECT_FALSE(velto::test::await(velto::core::pdf::readPdfPageText(path, 7)).read);

    auto release = std::make_shared<std::atomic_bool>(false);
    QCoro::Task<int> holding = velto::editor::runOnPdfEngine([release] {
        while (!release->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 0;
    });
    auto pages = std::make_shared<std::vector<velto::editor::PageRef>>();
    for (int page = 0; page < 3; ++page)
        pages->emplace_back(doc, page);
    velto::pdf_editor::PdfAnnotateState annotator;
    annotator.attach(pages, 1);
    const bool ready = velto::test::pollUntil([&] { return annotator.textReady(); });
    release->store(true);
    (void)velto::test::await(std::move(holding));
    EXPECT_TRUE(ready);
    velto::core::pdf::stopPdfRenderers();
}

// The pages view's document and text selection: while the program's PDF thread holds the
// rendering library drawing another file's slow page, the view opens its file, draws its pages
// and selects a page's text without the window waiting.
TEST(PdfFilePagesViewRoad, OpensAndSelectsTextWhileTheLibraryIsBusy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString slow = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    const QString path =
        velto::test::writePdf(dir.path() + u"/text.pdf"_s, velto::test::plainPdf(3));
    ASSERT_TRUE(velto::test::await(velto::core::pdf::checkPdf(path)).passed());
    const velto::editor::PdfDocPtr busy = velto::editor::PdfDoc::open(slow);
    auto started = std::make_shared<std::atomic_bool>(false);
    // Small enough to end within a few seconds.
    QCoro::Task<QImage> drawing = velto::editor::runOnPdfEngine([busy, started] {
        started->store(true);
        return busy->render(1, QSize(40, 57));
    });
    ASSERT_EVENTUALLY_TRUE(started->load());
    QmlSmoke qml;
    QmlSmoke::Options options;
    options.windowSize = QSize(700, 1000);
    options.initialProperties = {{u"source"_s, QUrl::fromLocalFile(path)}};
    velto::test::LoopProbe probe;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Editor/PdfFilePagesView.qml"_s), options));
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *page = qml.item(u"pdfFilePage_0"_s);
        return page && page->property("status").toInt() == 1;
    }));
    QQuickItem *selection = qml.item(u"pdfTextSelection_0"_s);
    ASSERT_TRUE(selection);
    // Across the first line, "Halaman 1" (24 points tall, its baseline 72 points below the top
    // of a page 842 points tall drawn a pixel a point).
    // As a mouse drag does: the selection follows its ends while it is not held.
    selection->setProperty("hold", false);
    selection->setProperty("from", QPointF(60, 112));
    selection->setProperty("to", QPointF(185, 112));
    ASSERT_TRUE(qml.waitFor([&] { return !selection->property("text").toString().isEmpty(); }));
    EXPECT_EQ(selection->property("text").toString(), u"Halaman 1"_s);
    EXPECT_EQ(qml.item(u"pdfFilePage_0"_s)->parentItem()->property("visible"), true);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    EXPECT_FALSE(velto::test::await(std::move(drawing)).isNull());
    EXPECT_TRUE(qml.noWarnings());
    velto::core::pdf::stopPdfRenderers();
}

// While the program's PDF thread draws the slow page itself (the roads that still draw in the
// program), the window's questions about the document's pages are answered at once instead of
// waiting for the library's lock.
TEST(SlowLaterPageEngine, PageSizesDoNotWaitForAPageBeingDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    const velto::editor::PdfDocPtr doc = velto::editor::PdfDoc::open(path);
    auto started = std::make_shared<std::atomic_bool>(false);
    // Small enough to end within a few seconds.
    QCoro::Task<QImage> drawing = velto::editor::runOnPdfEngine([doc, started] {
        started->store(true);
        return doc->render(1, QSize(40, 57));
    });
    ASSERT_EVENTUALLY_TRUE(started->load());
    QElapsedTimer clock;
    clock.start();
    const QSizeF size = doc->pageSize(2);
    const int pages = doc->pageCount();
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_EQ(size, QSizeF(595, 842));
    EXPECT_EQ(pages, 3);
    EXPECT_FALSE(velto::test::await(std::move(drawing)).isNull());
}
