// Pages drawn in render children: as the program draws them, side by side, and a page that draws
// for ever or a hostile file costing a killed child instead of the window.
#include "core/pdf/pdf_render.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/await.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    EXPECT_LE(probe.longestGapMs(), 100);
    EXPECT_LE(velto::test::residentMiB() - before, 300);
    std::printf("[ figure ] slow later page refused after %lld ms\n", static_cast<long long>(took));

    clock.restart();
    const PdfPageImage again = velto::test::await(renderPdfPage(path, 1, 300));
    EXPECT_TRUE(again.refused);
    EXPECT_LT(clock.elapsed(), 100);
    // The file's other pages are still drawn.
    EXPECT_TRUE(velto::test::await(renderPdfPage(path, 2, 300)).drawn());
}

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
class HostileRender : public PdfRender, public ::testing::WithParamInterface<HostilePdf>
{};

TEST_P(HostileRender, RefusesOrDrawsInTime)
{
    const HostilePdf kind = GetParam();
    const QString path = velto::test::writeHostilePdf(dir.path(), kind);
    const qint64 before = velto::test::residentMiB();
    velto::test::LoopProbe probe;
    QElapsedTimer clock;
    clock.start();
    const PdfPageImage page = velto::test::await(renderPdfPage(path, 0, 1024));
    const bool sound = kind == HostilePdf::BrokenXref || kind == HostilePdf::SlowLaterPage;
    if (sound) {
        EXPECT_TRUE(page.drawn()) << page.failure.toStdString();
    }
    // Its processor time bound, 4 s, on an idle machine; the clock's on a loaded one.
    EXPECT_LT(clock.elapsed(), velto::core::pdf::kPdfPageWallMillis + 1000);
    EXPECT_LE(probe.longestGapMs(), 100);
    EXPECT_LE(velto::test::residentMiB() - before, 300);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileRender, ::testing::ValuesIn(velto::test::allHostilePdfs()),
                         [](const auto &info) {
                             return std::string(velto::test::hostileName(info.param));
                         });
