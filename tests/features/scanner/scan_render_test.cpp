/*
 * Checks the scan renderer on small images built in memory, both step by step (decode, warp,
 * rotate, levels, filter, flatten) and through the full calls renderScan and processScan. The
 * steps work on ScanRgb, a row-by-row buffer of three bytes per pixel, so tests address a pixel as
 * (y * width + x) * 3. Full calls take encoded bytes in a ScanProcessRequest and give back an
 * encoded image, which is decoded again to check its size. Bad input has to surface as an
 * exception with a message fit for the user.
 */
#include "features/scanner/scan_render.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace velto::scanner;

namespace {

// PNG is lossless, so the decoded pixels can be compared byte for byte; JPEG would change them.
QByteArray renderTestPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Neighbouring pixels differ in all three channels, so a shift, flip or swapped channel shows up.
// Pixel (1, 2), for example, is (7, 10, 3).
QImage renderTestPattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    return image;
}

ScanRgb renderTestRgb(const QImage &image)
{
    return scanDecode(renderTestPng(image));
}

// A white page with a few dark strokes and one lone dark pixel in the middle of empty paper.
ScanRgb renderTestTextPage()
{
    // The paper is 245 rather than 255, so a test can tell whether a step really whitened it.
    ScanRgb rgb{120, 80, std::vector<std::uint8_t>(120 * 80 * 3, 245)};
    const auto set = [&](int x, int y, std::uint8_t v) {
        for (int c = 0; c < 3; ++c)
            rgb.bytes[(std::size_t(y) * 120 + x) * 3 + c] = v;
    };
    // A solid block, x 10 to 59 and y 10 to 19; the tests below probe points inside it.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 60; ++x)
            set(x, y, 20);
    set(90, 60, 10);
    return rgb;
}

TEST(ScanRender, WholeQuadOriginalReproducesThePhoto)
{
    const QImage image = renderTestPattern(40, 30);
    ScanProcessRequest request;
    request.bytes = renderTestPng(image);
    request.filter = ScanFilter::original;
    const ScanRgb source = renderTestRgb(image);
    // The whole photo warped to its own size must be an exact copy; sampling half a pixel off
    // would blend neighbours and change the bytes.
    const ScanRgb warped = scanWarp(source, Quad::whole(), 40, 30);
    EXPECT_EQ(warped.bytes, source.bytes);
}

TEST(ScanRender, SizeReductionAndMinimumSide)
{
    struct Case
    {
        int w, h, maxSide, outW, outH;
    };
    // 4400 × 3000 at 2200 is box-reduced by 2 first; a limit under 16 is 16.
    const Case cases[] = {
        {4400, 3000, 2200, 2200, 1500}, {300, 200, 8, 16, 11}, {300, 200, 5000, 300, 200}};
    // The longer side is brought to the limit and the other follows: 300 × 200 at 8 uses 16, and
    // 200 * 16 / 300 = 10.67 rounds to 11. At 5000 nothing is enlarged.
    for (const Case &c : cases) {
        QImage image(c.w, c.h, QImage::Format_RGB888);
        image.fill(Qt::gray);
        ScanProcessRequest request;
        request.bytes = renderTestPng(image);
        request.filter = ScanFilter::original;
        const QImage out = QImage::fromData(renderScan(request, c.maxSide, 80));
        EXPECT_EQ(out.size(), QSize(c.outW, c.outH)) << c.w << "x" << c.h << " @" << c.maxSide;
    }
}

TEST(ScanRender, FailuresAreReadable)
{
    ScanProcessRequest request;
    request.bytes = "not an image";
    try {
        (void)processScan(request);
        // FAIL returns from the test, so the second half does not run if this call wrongly
        // succeeds.
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Gambar tidak dapat dibaca");
    }
    QImage image(100, 100, QImage::Format_RGB888);
    image.fill(Qt::white);
    // The bytes must be readable now, so that the corners are what fails.
    request.bytes = renderTestPng(image);
    // 1.5 pixels wide.
    request.quad = {{0.5, 0}, {0.515, 0}, {0.515, 1}, {0.5, 1}};
    try {
        (void)processScan(request);
        FAIL();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Sudut dokumen tidak valid");
    }
}

TEST(ScanRender, HostileCornersRenderOrFailReadably)
{
    QImage image(20, 20, QImage::Format_RGB888);
    image.fill(Qt::gray);
    const QByteArray png = renderTestPng(image);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *what;
        Quad quad;
        bool renders;
    };
    // A page a hundred photos wide asks for a reduction larger than the photo itself.
    const Case cases[] = {
        {"far outside", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true},
        {"crossed", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"infinite", {{0, 0}, {inf, 0}, {inf, 1}, {0, 1}}, false},
        {"not a number", {{nan, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"all equal", {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}, false},
    };
    for (const Case &c : cases) {
        ScanProcessRequest request;
        request.bytes = png;
        request.quad = c.quad;
        // The far outside quad spans 100 × 20 = 2000 pixels a side, so fitting it into 16 means a
        // reduction by 125 on a photo of only 20 pixels.
        request.maxSide = 16;
        for (ScanFilter f : {ScanFilter::original, ScanFilter::magic}) {
            request.filter = f;
            if (c.renders) {
                EXPECT_FALSE(QImage::fromData(processScan(request), "JPEG").isNull()) << c.what;
                continue;
            }
            try {
                (void)processScan(request);
                // Unlike FAIL, this lets the remaining cases run. An exception of another type is
                // not caught here and fails the test.
                ADD_FAILURE() << c.what;
            } catch (const std::invalid_argument &e) {
                EXPECT_STREQ(e.what(), "Sudut dokumen tidak valid") << c.what;
            }
        }
    }
}

TEST(ScanRender, QuarterTurnPutsBottomLeftAtTopLeft)
{
    const ScanRgb source = renderTestRgb(renderTestPattern(300, 200));
    const ScanRgb turned = scanRotate(source, 1);
    ASSERT_EQ(turned.width, 200);
    ASSERT_EQ(turned.height, 300);
    // First byte of the last row: row 199 of 300 pixels, three bytes each.
    const std::size_t bottomLeft = std::size_t(199) * 300 * 3;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(turned.bytes[c], source.bytes[bottomLeft + c]);
    // Together with the first turn this makes four, which must restore every byte.
    const ScanRgb back = scanRotate(scanRotate(scanRotate(turned, 1), 1), 1);
    EXPECT_EQ(back.bytes, source.bytes);
}

TEST(ScanRender, LevelsLeavesFlatImagesAlone)
{
    std::vector<std::uint8_t> flat(1000);
    // Values cycle through 100 to 129 only; stretching so narrow a range would turn faint
    // differences into strong contrast.
    for (std::size_t i = 0; i < flat.size(); ++i)
        flat[i] = std::uint8_t(100 + i % 30);
    const auto before = flat;
    scanLevels(flat, 0.01, 0.97);
    EXPECT_EQ(flat, before);
}

TEST(ScanRender, InkFiltersUseOnlyTheirValuesAndDropLonePixels)
{
    struct Case
    {
        ScanFilter filter;
        std::set<int> allowed;
    };
    const Case cases[] = {{ScanFilter::bw, {0, 255}}, {ScanFilter::inkSaver, {64, 160, 255}}};
    for (const Case &c : cases) {
        ScanRgb page = renderTestTextPage();
        scanApplyFilter(page, c.filter);
        std::set<int> seen(page.bytes.begin(), page.bytes.end());
        for (int v : seen)
            EXPECT_TRUE(c.allowed.count(v)) << v;
        // One channel is enough here, as the loop above has already checked the values of all
        // bytes.
        EXPECT_EQ(page.bytes[(std::size_t(60) * 120 + 90) * 3], 255); // lone pixel gone
        // Below 255 rather than equal to 0, because the ink saver draws with 64 and 160.
        EXPECT_LT(page.bytes[(std::size_t(15) * 120 + 12) * 3], 255); // stroke kept
    }
}

TEST(ScanRender, FlattenKeepsPaperWhiteAndTextDark)
{
    ScanRgb page = renderTestTextPage();
    std::vector<std::uint8_t> grey = scanGray(page);
    scanFlatten(grey, page.width, page.height, 1);
    // Paper at (20, 70) has to rise from 245 to at least 250, while the stroke at (30, 15), drawn
    // with 20, may not go above 40.
    EXPECT_GE(grey[std::size_t(70) * 120 + 20], 250);
    EXPECT_LE(grey[std::size_t(15) * 120 + 30], 40);
}

TEST(ScanRender, ExifOrientationIsAppliedOnDecode)
{
    // A 40 × 20 JPEG tagged "rotate 90° clockwise" (orientation 6) decodes upright as 20 × 40.
    QImage image(40, 20, QImage::Format_RGB888);
    image.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // For JPEG the writer stores the turn as an orientation tag and leaves the pixels at 40 × 20,
    // so the swapped sides below come from scanDecode.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image));
    const ScanRgb rgb = scanDecode(jpeg);
    EXPECT_EQ(rgb.width, 20);
    EXPECT_EQ(rgb.height, 40);
}

TEST(ScanRender, EveryFilterRendersAJpeg)
{
    QImage image = renderTestPattern(64, 48);
    ScanProcessRequest request;
    request.bytes = renderTestPng(image);
    // The filters are listed by hand, so a new one has to be added here to be covered. Neither
    // corners nor a limit are set, and the output keeps the photo's size.
    for (ScanFilter f : {ScanFilter::original, ScanFilter::magic, ScanFilter::bw,
                         ScanFilter::grayscale, ScanFilter::inkSaver, ScanFilter::photo}) {
        request.filter = f;
        const QImage out = QImage::fromData(processScan(request), "JPEG");
        EXPECT_EQ(out.size(), QSize(64, 48)) << int(f);
    }
}

} // namespace
