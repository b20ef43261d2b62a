// Pages drawn in render children: as the program draws them, side by side, and a page that draws
// for ever or a hostile file costing a killed child instead of the window.
#include "core/pdf/pdf_render.h"
#include "core/pdf/pdf_spares.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::pdf::PdfPageImage;
using velto::core::pdf::renderPdfPage;
using velto::test::HostilePdf;

namespace {

class PdfRender : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { velto::core::pdf::stopPdfRenderers(); }

    // Starts every page's drawing at once and waits for them all.
    static std::vector<PdfPageImage> drawAll(const QString &path, const std::vector<int> &pages,
                                             int width)
    {
        std::vector<QCoro::Task<PdfPageImage>> tasks;
        for (const int page : pages)
            tasks.push_back(renderPdfPage(path, page, width));
        std::vector<PdfPageImage> images;
        for (auto &task : tasks)
            images.push_back(velto::test::await(std::move(task)));
        return images;
    }

    QTemporaryDir dir;
};

// The processor time the calling thread has used, in milliseconds.
qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

int inkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return inked;
}

} // namespace

// The probe the window tests read: leaving out the waits for a processor still counts the
// thread's own sleep and its own work as gaps.
TEST(LoopProbe, TheThreadsOwnSleepAndWorkStillCountAsGaps)
{
    for (const bool work : {false, true}) {
        velto::test::LoopProbe probe;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, [&] {
            if (work) {
                // Processor time, not the clock's: on a loaded machine the work itself may wait.
                const qint64 start = threadCpuMs();
                while (threadCpuMs() - start < 150) {
                }
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
            loop.quit();
        });
        loop.exec();
        // The kernel's figure of the run-queue wait is brought up to date at its own moments, a
        // few milliseconds either way of the clock's; a probe that left out the sleep or the
        // work would see next to nothing.
        EXPECT_GE(probe.longestGapMs(), 140) << (work ? "work" : "sleep");
    }
}

// The child's page is the library's own drawing laid over white, at the asked width and the
// page's shape; a locked file draws with its password only.
TEST_F(PdfRender, DrawsAPageAsTheLibraryDoesOverWhite)
{
    const QString path =
        velto::test::writePdf(dir.filePath(u"surat.pdf"_s), velto::test::plainPdf(3));
    const PdfPageImage drawn = velto::test::await(renderPdfPage(path, 2, 300));
    ASSERT_TRUE(drawn.drawn()) << drawn.failure.toStdString();
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    const QImage own = document.render(2, drawn.image.size());
    QImage expected(own.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.drawImage(0, 0, own);
    painter.end();
    EXPECT_EQ(drawn.image.size(), QSize(300, 425));
    EXPECT_LE(largestDifference(drawn.image, expected), 1);
    // Text was drawn: the page is not blank.
    EXPECT_GT(inkedPixels(drawn.image), 50);

    const QString locked = velto::test::writeHostilePdf(dir.path(), HostilePdf::Encrypted);
    EXPECT_FALSE(velto::test::await(renderPdfPage(locked, 0, 200)).drawn());
    EXPECT_TRUE(velto::test::await(renderPdfPage(locked, 0, 200, 8192, u"rahasia"_s)).drawn());
    // A page past the end, and a page no longer wanted, are not drawn.
    EXPECT_FALSE(velto::test::await(renderPdfPage(path, 3, 200)).drawn());
    const PdfPageImage dropped =
        velto::test::await(renderPdfPage(path, 0, 200, 8192, {}, [] { return false; }));
    EXPECT_FALSE(dropped.drawn());
    EXPECT_FALSE(dropped.refused);
}

// A page turned as asked, beyond its own rotation, as the library turns it.
TEST_F(PdfRender, TurnsAPageAsAsked)
{
    const QString path =
        velto::test::writePdf(dir.filePath(u"surat.pdf"_s), velto::test::plainPdf(1));
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    for (const int turns : {1, 2, 3}) {
        const PdfPageImage drawn =
            velto::test::await(renderPdfPage(path, 0, 300, 8192, {}, {}, turns));
        ASSERT_TRUE(drawn.drawn()) << drawn.failure.toStdString();
        // A quarter turn lays the page on its side.
        EXPECT_EQ(drawn.image.size(), turns == 2 ? QSize(300, 425) : QSize(300, 212)) << turns;
        QPdfDocumentRenderOptions options;
        options.setRotation(static_cast<QPdfDocumentRenderOptions::Rotation>(turns));
        const QImage own = document.render(0, drawn.image.size(), options);
        QImage expected(own.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.drawImage(0, 0, own);
        painter.end();
        EXPECT_LE(largestDifference(drawn.image, expected), 1) << turns;
        EXPECT_GT(inkedPixels(drawn.image), 50) << turns;
    }
}

// A page that draws for ever is refused within its bound while the pages around it are drawn,
// with the window's thread free throughout; asked again, it is refused at once.
TEST_F(PdfRender, RefusesASlowLaterPageAloneWithoutBlockingTheWindow)
{
    const QString path = velto::test::writeHostilePdf(dir.path(), HostilePdf::SlowLaterPage);
    const qint64 before = velto::test::residentMiB();
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    const std::vector<PdfPageImage> pages = drawAll(path, {0, 1, 2}, 1024);
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(pages[0].drawn()) << pages[0].failure.toStdString();
    EXPECT_FALSE(pages[1].drawn());
    EXPECT_TRUE(pages[1].refused) << pages[1].failure.toStdString();
    EXPECT_TRUE(pages[2].drawn()) << pages[2].failure.toStdString();
    EXPECT_LT(took, velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    EXPECT_LE(velto::test::residentMiB() - before, 300);
    std::printf("[ figure ] slow later page refused after %lld ms\n", static_cast<long long>(took));

    clock.restart();
    const PdfPageImage again = velto::test::await(renderPdfPage(path, 1, 300));
    EXPECT_TRUE(again.refused);
    EXPECT_LT(clock.elapsed(), 100);
    // The file's other pages are still drawn.
    EXPECT_TRUE(velto::test::await(renderPdfPage(path, 2, 300)).drawn());
}

namespace {

struct PictureCase
{
    const char *name;
    bool gray;
    // The page's content and extra page keys: the picture over the whole page is decoded at the
    // size asked; over part of it, or on a turned page, the library draws the page.
    const char *content;
    const char *pageKeys;
};

class PicturePage : public PdfRender, public ::testing::WithParamInterface<PictureCase>
{};

// A page of one JPEG picture (a colour gradient with a dark bar at its top left).
QByteArray picturePdf(const PictureCase &c)
{
    QImage picture(620, 877, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 620, y * 255 / 877, 128));
    QPainter painter(&picture);
    painter.fillRect(20, 20, 200, 60, QColor(20, 20, 60));
    painter.end();
    if (c.gray)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 92);
    const QByteArray content(c.content);
    return velto::test::pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] " + QByteArray(c.pageKeys) +
             " /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
             "\nendstream",
         "<< /Type /XObject /Subtype /Image /Width 620 /Height 877 /ColorSpace " +
             QByteArray(c.gray ? "/DeviceGray" : "/DeviceRGB") +
             " /BitsPerComponent 8 /Filter /DCTDecode /Length " + QByteArray::number(jpeg.size()) +
             " >>\nstream\n" + jpeg + "\nendstream"});
}

// The mean difference of the colour channels of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// A scanned page looks as the library draws it, whichever way the child draws it.
TEST_P(PicturePage, LooksAsTheLibraryDrawsIt)
{
    const PictureCase &c = GetParam();
    const QString path = velto::test::writePdf(dir.filePath(u"pindai.pdf"_s), picturePdf(c));
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    for (const int width : {144, 600}) {
        const PdfPageImage drawn = velto::test::await(renderPdfPage(path, 0, width));
        ASSERT_TRUE(drawn.drawn()) << drawn.failure.toStdString();
        const QImage own = document.render(0, drawn.image.size());
        QImage expected(own.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.drawImage(0, 0, own);
        painter.end();
        EXPECT_LT(meanDifference(drawn.image, expected), 4.0) << width;
        EXPECT_LT(largestDifference(drawn.image.scaled(24, 34), expected.scaled(24, 34)), 48)
            << width;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PicturePage,
    ::testing::Values(PictureCase{"WholePage", false, "q 595 0 0 842 0 0 cm /Im0 Do Q", ""},
                      PictureCase{"WholePageGray", true, "q 595 0 0 842 0 0 cm /Im0 Do Q", ""},
                      PictureCase{"PartOfThePage", false, "q 297.5 0 0 421 0 421 cm /Im0 Do Q", ""},
                      PictureCase{"TurnedPage", false, "q 595 0 0 842 0 0 cm /Im0 Do Q",
                                  "/Rotate 90"}),
    [](const auto &info) { return std::string(info.param.name); });

// Fifty pages asked at once are all drawn, by no more children than the bound at any time.
TEST_F(PdfRender, DrawsManyPagesWithinTheBoundOfChildren)
{
    const QString path =
        velto::test::writePdf(dir.filePath(u"banyak.pdf"_s), velto::test::plainPdf(50));
    std::vector<QCoro::Task<PdfPageImage>> tasks;
    for (int page = 0; page < 50; ++page)
        tasks.push_back(renderPdfPage(path, page, 144));
    int most = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&] { most = std::max(most, velto::core::pdf::pdfRendererCount()); });
    sampler.start(1);
    int drawn = 0;
    for (auto &task : tasks)
        drawn += velto::test::await(std::move(task)).drawn() ? 1 : 0;
    EXPECT_EQ(drawn, 50);
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 6);
}

// Any hostile file handed straight to the render children, round the gate: refused or drawn
// within the page's bound (the sound ones drawn), the window's thread free, the program's memory
// no larger.
// With spares: the child was started ahead of need and narrows its own memory bound once it is
// given the file; without, one started for the file.
class HostileRender : public PdfRender,
                      public ::testing::WithParamInterface<std::tuple<HostilePdf, bool>>
{};

TEST_P(HostileRender, RefusesOrDrawsInTime)
{
    const auto [kind, spares] = GetParam();
    const QString path = velto::test::writeHostilePdf(dir.path(), kind);
    velto::core::pdf::stopPdfRenderers();
    if (spares) {
        velto::core::pdf::preparePdfSpares();
        ASSERT_GT(velto::core::pdf::pdfSpareCount(), 1);
    }
    const qint64 before = velto::test::residentMiB();
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    const PdfPageImage page = velto::test::await(renderPdfPage(path, 0, 1024));
    const bool sound = kind == HostilePdf::BrokenXref || kind == HostilePdf::SlowLaterPage ||
                       kind == HostilePdf::FormBomb;
    if (sound) {
        EXPECT_TRUE(page.drawn()) << page.failure.toStdString();
    }
    // Its processor time bound, 4 s, on an idle machine; the clock's on a loaded one.
    EXPECT_LT(clock.elapsed(), velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
    EXPECT_LE(velto::test::residentMiB() - before, 300);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileRender,
                         ::testing::Combine(::testing::ValuesIn(velto::test::allHostilePdfs()),
                                            ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(velto::test::hostileName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "_spare" : "_fresh");
                         });
