/*
 * Draws pages with known corners, encodes them as JPEG and checks that the detector finds the same
 * corners as fractions of the photo. Other tests skip the encoding and hand grey planes straight
 * to the detector, to reach its refusals: bad sizes, too few bytes, extreme strips and unusable
 * outlines. A refusal is an empty result from the detection calls and -1 from the score.
 */
#include "features/scanner/scan_detect.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace velto::scanner;

namespace {

struct DetectPage
{
    int w, h;
    QPolygonF corners; // pixels, clockwise from top-left
    int desk, paper;   // grey levels
    bool texture;
};

// An empty polygon paints nothing, so the result is a plain desk.
QByteArray detectTestJpeg(const DetectPage &p)
{
    QImage image(p.w, p.h, QImage::Format_RGB888);
    image.fill(QColor(p.desk, p.desk, p.desk));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (p.texture) {
        // The fixed seed gives the same speckles on each run. They stay within -15 to +14 of the
        // desk level, so a desk of 70 varies from 55 to 84.
        QRandomGenerator rng(7);
        for (int i = 0; i < 4000; ++i) {
            const int v = p.desk + int(rng.bounded(30)) - 15;
            painter.fillRect(int(rng.bounded(p.w)), int(rng.bounded(p.h)), 3, 3, QColor(v, v, v));
        }
    }
    // The default pen would add a dark outline around the page and give the detector an edge the
    // case does not describe.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(p.paper, p.paper, p.paper));
    painter.drawPolygon(p.corners);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

TEST(ScanDetect, FindsSyntheticPagesWithinTolerance)
{
    const DetectPage cases[] = {
        {640, 480, QPolygonF({{120, 80}, {520, 90}, {510, 400}, {130, 390}}), 40, 235, false},
        // turned and on a textured desk
        {800, 600, QPolygonF({{200, 60}, {640, 140}, {580, 540}, {140, 470}}), 70, 220, true},
        // low contrast
        {600, 800, QPolygonF({{90, 100}, {500, 110}, {510, 700}, {80, 690}}), 120, 200, false},
        // running off the top of the photo: the border stands in for the top side
        {640, 480, QPolygonF({{120, -30}, {520, -30}, {510, 400}, {130, 390}}), 40, 235, false},
    };
    for (const DetectPage &c : cases) {
        const auto quad = detectQuadInImage(detectTestJpeg(c));
        ASSERT_TRUE(quad) << c.w << "x" << c.h;
        const auto pts = quad->points();
        for (int i = 0; i < 4; ++i) {
            // Corners are compared by index, so their order is tested as well as their place. On a
            // 640 pixel wide photo 0.03 allows about 19 pixels.
            EXPECT_NEAR(pts[i].x, c.corners[i].x() / c.w, 0.03) << i;
            // A corner above the photo is expected on its border: -30 / 480 is negative and
            // becomes 0.
            EXPECT_NEAR(pts[i].y, std::max(0.0, c.corners[i].y() / c.h), 0.03) << i;
            EXPECT_GE(pts[i].x, 0);
            EXPECT_LE(pts[i].y, 1);
        }
    }
}

TEST(ScanDetect, RejectsWhatIsNoPage)
{
    // Uniform grey, a tiny page, a page filling almost all the photo, bytes that are no image.
    EXPECT_FALSE(detectQuadInImage(detectTestJpeg({400, 300, QPolygonF(), 128, 128, false})));
    // This page is 40 × 30 pixels, 1 % of the photo, though its contrast is strong.
    EXPECT_FALSE(detectQuadInImage(detectTestJpeg(
        {400, 300, QPolygonF({{180, 130}, {220, 130}, {220, 160}, {180, 160}}), 30, 240, false})));
    EXPECT_FALSE(detectQuadInImage("no image"_ba));
    std::vector<std::uint8_t> plane(31 * 40, 100);
    EXPECT_FALSE(detectDocumentQuad(plane, 31, 40));
    // With rows 70 bytes apart, 64 rows of 64 pixels need 70 * 63 + 64 = 4474 bytes, as the last
    // row needs no padding. This plane has 4473.
    std::vector<std::uint8_t> shortPlane(64 + 70 * 63 - 1, 100);
    EXPECT_FALSE(detectDocumentQuad(shortPlane, 64, 64, 70));
    // Strips so long that the reduced image has no row or column left, half bright, half dark.
    for (const auto &[w, h] : {std::pair{20000, 32}, {32, 20000}, {6400, 33}}) {
        std::vector<std::uint8_t> strip(std::size_t(w) * h, 20);
        std::fill(strip.begin(), strip.begin() + std::ptrdiff_t(strip.size() / 2), 230);
        EXPECT_FALSE(detectDocumentQuad(strip, w, h)) << w << "x" << h;
    }
}

TEST(ScanDetect, ReductionFactors)
{
    EXPECT_EQ(scanDetectFactor(400, 300), 2);
    EXPECT_EQ(scanDetectFactor(640, 480), 3);
    EXPECT_EQ(scanDetectFactor(500, 300), 3);
    // Sizes round down: 640 / 3 gives 213 columns, and the odd pixel column is dropped.
    EXPECT_EQ(scanBoxDownGray(std::vector<std::uint8_t>(640 * 480), 640, 480, 640, 3).size(),
              std::size_t(213 * 160));
}

TEST(ScanDetect, RegionDetectorRefusesABlobCoveringNearlyAll)
{
    const int w = 200, h = 150;
    std::vector<std::uint8_t> gray(std::size_t(w) * h, 230);
    for (int x = 0; x < w; ++x)
        gray[x] = 20; // a one-row dark strip: the bright part covers 99 %
    ScanDetector detector(gray, w, h);
    EXPECT_FALSE(detector.regionQuad(gray));
}

TEST(ScanDetect, ScoreRefusesSmallAndCrossedOutlines)
{
    ScanDetector detector(std::vector<std::uint8_t>(200 * 150, 100), 200, 150);
    (void)detector.run();
    EXPECT_EQ(detector.score({{90, 70}, {110, 70}, {110, 80}, {90, 80}}), -1);
    // The outline crosses itself, and its two triangles cancel to a signed area of 0.
    EXPECT_EQ(detector.score({{10, 10}, {190, 140}, {190, 10}, {10, 140}}), -1);
}

} // namespace
