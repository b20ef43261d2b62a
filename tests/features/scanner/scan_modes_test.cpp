#include "features/scanner/scan_autocapture.h"
#include "features/scanner/scan_modes.h"
#include "features/scanner/scan_render.h"
#include "features/scanner/scan_stamps.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace velto::scanner;

namespace {

QByteArray modesTestPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A bright spread with a dark fold of the given width fraction at x (fraction of the width).
QByteArray modesTestSpread(int w, int h, double fold)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(235, 235, 230));
    if (fold > 0) {
        QPainter p(&image);
        p.fillRect(QRectF(fold * w - 4, 0, 8, h), QColor(70, 70, 70));
    }
    return modesTestPng(image);
}

QImage modesTestDecode(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg);
}

} // namespace

TEST(ScanBookTest, GutterIsFoundAtTheFoldOrInTheMiddle)
{
    struct Case
    {
        const char *name;
        int w, h;
        double fold;
        double expected;
    };
    const Case cases[] = {
        {"dark fold at 48 %", 1000, 700, 0.48, 0.48},
        {"uniformly bright spread", 1000, 700, 0, 0.5},
        {"too small after reduction", 18, 8, 0.48, 0.5},
    };
    for (const Case &c : cases) {
        const double g = detectBookGutter(modesTestSpread(c.w, c.h, c.fold));
        EXPECT_NEAR(g, c.expected, 0.01) << c.name;
    }
    EXPECT_DOUBLE_EQ(detectBookGutter("not an image"), 0.5);
}

TEST(ScanBookTest, SplitClampsTheGutterAndCutsAtIt)
{
    const QByteArray spread = modesTestSpread(400, 200, 0);
    struct Case
    {
        double gutter;
        int leftWidth;
    };
    for (const Case c : {Case{0.5, 200}, Case{0.02, 20}, Case{0.99, 380}}) {
        const auto [left, right] = splitBookPages(spread, c.gutter);
        EXPECT_EQ(modesTestDecode(left).width(), c.leftWidth) << c.gutter;
        EXPECT_EQ(modesTestDecode(right).width(), 400 - c.leftWidth) << c.gutter;
        EXPECT_EQ(modesTestDecode(right).height(), 200);
    }
    EXPECT_THROW((void)splitBookPages("not an image", 0.5), std::exception);
}

TEST(ScanBookTest, HalvesLoseTheDeskAndFoldLinesAtTheirEdges)
{
    // A bright spread with a dark desk line along the top, bottom and outer edges and a dark fold
    // in the middle, as a photo's corners leave it; a line of text near the left margin stays.
    QImage spread(600, 400, QImage::Format_RGB888);
    spread.fill(QColor(240, 238, 230));
    QPainter p(&spread);
    p.fillRect(0, 0, 600, 8, QColor(40, 40, 40));
    p.fillRect(0, 392, 600, 8, QColor(40, 40, 40));
    p.fillRect(0, 0, 10, 400, QColor(40, 40, 40));
    p.fillRect(590, 0, 10, 400, QColor(40, 40, 40));
    p.fillRect(292, 0, 16, 400, QColor(60, 60, 60));
    p.fillRect(40, 100, 3, 200, QColor(20, 20, 20)); // a stroke of print, not an edge
    // A wedge of desk along the top of the left page, as a corner found a little outside leaves.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygon{{0, 0}, {150, 0}, {0, 20}});
    p.end();
    const auto [leftBytes, rightBytes] = splitBookPages(modesTestPng(spread), 0.5);
    const QImage left = modesTestDecode(leftBytes);
    const QImage right = modesTestDecode(rightBytes);
    const auto darkEdge = [](const QImage &page) {
        const int w = page.width(), h = page.height();
        for (const QPoint at : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2),
                                QPoint(w - 1, h / 2), QPoint(40, 0)}) {
            if (qGray(page.pixel(at)) < 150)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(darkEdge(left));
    EXPECT_FALSE(darkEdge(right));
    EXPECT_EQ(left.width(), 292 - 10);
    EXPECT_EQ(right.size(), QSize(590 - 308, 392 - 8));
    // The wedge is cut away down to where it leaves the corner.
    EXPECT_GE(400 - left.height(), 8 + 17);
    EXPECT_LT(qGray(left.pixel(41 - 10, 200 - 8)), 100) << "the print stays";
}

TEST(ScanIdCardTest, SheetHoldsBothSidesAtTheirRows)
{
    // A red landscape front and a portrait back, blue on its left half: turned clockwise, that
    // half lies on top.
    QImage front(3000, 1900, QImage::Format_RGB888);
    front.fill(QColor(200, 30, 30));
    QImage back(400, 640, QImage::Format_RGB888);
    back.fill(QColor(250, 250, 250));
    QPainter(&back).fillRect(0, 0, 200, 640, QColor(20, 40, 200));
    const QImage sheet = modesTestDecode(composeIdCard(modesTestPng(front), modesTestPng(back)));
    ASSERT_EQ(sheet.size(), QSize(kIdSheetWidth, kIdSheetHeight));
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
               std::abs(a.blue() - b.blue()) < 24;
    };
    EXPECT_TRUE(near(sheet.pixelColor(800, 500), QColor(200, 30, 30)));    // front
    EXPECT_TRUE(near(sheet.pixelColor(800, 1100), QColor(20, 40, 200)));   // back, top half
    EXPECT_TRUE(near(sheet.pixelColor(800, 1550), QColor(250, 250, 250))); // back, bottom half
    EXPECT_TRUE(near(sheet.pixelColor(800, 930), Qt::white));              // the gap
    EXPECT_TRUE(near(sheet.pixelColor(200, 500), Qt::white));              // the margin

    const QImage alone = modesTestDecode(composeIdCard(modesTestPng(front), {}));
    EXPECT_TRUE(near(alone.pixelColor(800, 240), QColor(200, 30, 30)));
    EXPECT_TRUE(near(alone.pixelColor(800, 1300), Qt::white));
    EXPECT_THROW((void)composeIdCard("broken", {}), std::exception);
}

TEST(ScanStabilizerTest, SteadyOutlinesBecomeReady)
{
    const Quad page{{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
    QuadStabilizer s;
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(s.add(page)) << i;
    EXPECT_NEAR(s.progress(), 6.0 / 7, 1e-9);
    EXPECT_TRUE(s.add(page));

    // A corner moving 0.03 starts again; 0.02 goes on and pulls the outline 40 % of the way.
    s.reset();
    s.add(page);
    EXPECT_FALSE(s.add(page.withPoint(0, {0.13, 0.1})));
    EXPECT_EQ(s.steady(), 1);
    s.add(page);
    s.reset();
    s.add(page);
    s.add(page.withPoint(0, {0.12, 0.1}));
    EXPECT_EQ(s.steady(), 2);
    EXPECT_NEAR(s.current()->topLeft.x, 0.108, 1e-9);

    // Three missed frames keep the outline, the fourth drops it.
    for (int i = 0; i < 3; ++i)
        s.add(std::nullopt);
    EXPECT_TRUE(s.current().has_value());
    s.add(std::nullopt);
    EXPECT_FALSE(s.current().has_value());
    EXPECT_EQ(s.progress(), 0);

    // A small page (10 % of the picture) never fires.
    const Quad small{{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.9}, {0.4, 0.9}};
    QuadStabilizer t;
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(t.add(small));
    EXPECT_EQ(t.progress(), 0);

    AutoCaptureGate gate;
    gate.captured(page, QDateTime::currentDateTime());
    EXPECT_FALSE(gate.armed);
    gate.captured(std::nullopt, QDateTime::currentDateTime());
    EXPECT_TRUE(gate.armed);
}

TEST(ScanStampTest, NewStampsAndTheirPlace)
{
    EXPECT_EQ(defaultStampText(u"copy"_s), u"SALINAN SESUAI ASLI"_s);
    EXPECT_EQ(defaultStampText(u"date"_s, QDate(2025, 1, 7)), u"DITERIMA\n7 JAN 2025"_s);
    EXPECT_EQ(defaultStampText(u"watermark"_s), u"ARSIP VELTO"_s);
    EXPECT_EQ(defaultStampText(u"text"_s), u"LUNAS"_s);

    const ScanStamp date = newScanStamp(u"date"_s, u"X"_s);
    EXPECT_EQ(date.angle, 0);
    EXPECT_EQ(date.color, 0xFF2456A5u);
    const ScanStamp copy = newScanStamp(u"copy"_s, u"X"_s);
    EXPECT_EQ(copy.angle, -8);
    EXPECT_EQ(copy.color, 0xFFC63D2Au);
    EXPECT_DOUBLE_EQ(copy.x, 0.55);
    EXPECT_DOUBLE_EQ(copy.y, 0.78);

    const QSizeF box(200, 300);
    EXPECT_DOUBLE_EQ(movedScanStamp(copy, -1000, 0, box).x, -0.1);
    EXPECT_DOUBLE_EQ(movedScanStamp(copy, 1000, 0, box).x, 0.95);
    EXPECT_DOUBLE_EQ(movedScanStamp(copy, 0, -1000, box).y, -0.05);
    EXPECT_DOUBLE_EQ(movedScanStamp(copy, 0, 1000, box).y, 0.97);
    EXPECT_NEAR(movedScanStamp(copy, 20, 30, box).x, 0.65, 1e-9);
}

TEST(ScanStampTest, AStampIsHitOnlyOnItsOwnBox)
{
    ScanStamp stamp = newScanStamp(u"text"_s, u"LUNAS"_s);
    stamp.x = 0.1;
    stamp.y = 0.1;
    stamp.angle = 0;
    const QPolygonF outline = scanStampOutline(QSizeF(400, 600), stamp);
    EXPECT_TRUE(outline.containsPoint(QPointF(60, 70), Qt::OddEvenFill));
    EXPECT_FALSE(outline.containsPoint(QPointF(300, 500), Qt::OddEvenFill));
}

TEST(ScanStampTest, StampsAreBurntIntoThePage)
{
    QImage page(400, 600, QImage::Format_RGB888);
    page.fill(Qt::white);
    ScanStamp stamp = newScanStamp(u"copy"_s, u"SALINAN SESUAI ASLI"_s);
    stamp.x = 0.1;
    stamp.y = 0.1;
    const QImage burnt = stampedScanImage(modesTestPng(page), {stamp});
    int red = 0;
    for (int y = 0; y < burnt.height(); ++y)
        for (int x = 0; x < burnt.width(); ++x) {
            const QColor c = burnt.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 120 ? 1 : 0;
        }
    EXPECT_GT(red, 100);
    // Nothing lands far from the stamp's place.
    EXPECT_EQ(burnt.pixelColor(390, 590), QColor(Qt::white));
}

// A fold's shadow fades into the paper: the halves lose the light part of it too, not only the
// dark middle, also on a page dense with print, and no corner keeps a mark of the desk, also from
// a JPEG's soft edges.
TEST(ScanBookTest, HalvesLoseTheWholeFadingShadowOfTheFold)
{
    QImage spread(600, 400, QImage::Format_RGB888);
    spread.fill(QColor(238, 238, 238));
    QPainter p(&spread);
    p.fillRect(0, 0, 600, 8, QColor(40, 40, 40));
    p.fillRect(0, 392, 600, 8, QColor(40, 40, 40));
    p.fillRect(0, 0, 10, 400, QColor(40, 40, 40));
    p.fillRect(590, 0, 10, 400, QColor(40, 40, 40));
    // Dark at the fold, lighter by the column up to the paper 24 px to either side.
    for (int x = 276; x < 324; ++x) {
        const int v = int(60 + (238 - 60) * std::min(1.0, std::abs(x - 299.5) / 24.0));
        p.fillRect(x, 0, 1, 400, QColor(v, v, v));
    }
    // Dense print over the middle of both pages.
    for (int y = 110; y < 290; y += 16) {
        p.fillRect(40, y, 220, 9, QColor(20, 20, 20));
        p.fillRect(340, y, 220, 9, QColor(20, 20, 20));
    }
    // What a corner found a little outside leaves of the desk: a short line along each edge
    // from the left page's top left corner.
    p.fillRect(10, 8, 14, 1, QColor(90, 90, 90));
    p.fillRect(10, 8, 1, 14, QColor(90, 90, 90));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    spread.save(&buffer, "JPEG", 90);
    const auto [leftBytes, rightBytes] = splitBookPages(jpeg, 0.5);
    for (const QImage &page : {modesTestDecode(leftBytes), modesTestDecode(rightBytes)}) {
        ASSERT_GE(page.width(), 300 - 10 - 24 - 4);
        const int w = page.width(), h = page.height();
        for (int y : {0, 1, h / 2, h - 2, h - 1}) {
            for (int x : {0, 1, w - 2, w - 1}) {
                EXPECT_GE(qGray(page.pixel(x, y)), 0.95 * 238)
                    << "at " << x << "," << y << " of " << w << "x" << h;
            }
        }
    }
}

// A card photographed on a desk: the desk shows in its rounded corners and as a line along one
// side. On the sheet the corners are the sheet's white and the line is gone, while the card's own
// coloured band along its top edge stays.
TEST(ScanIdCardTest, TheSheetShowsTheCardWithoutTheDeskAroundIt)
{
    QImage photo(992, 626, QImage::Format_RGB888);
    photo.fill(QColor(30, 25, 20)); // the desk
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, 992, 626), 37, 37);
    p.fillPath(card, QColor(245, 245, 240));
    p.setClipPath(card);
    p.fillRect(0, 0, 992, 40, QColor(200, 40, 40)); // the card's own band
    p.setClipping(false);
    p.fillRect(0, 625, 992, 1, QColor(30, 25, 20)); // the desk's line below the card
    p.end();
    const QImage sheet = modesTestDecode(composeIdCard(modesTestPng(photo), {}));
    const auto grey = [&](int x, int y) { return qGray(sheet.pixel(x, y)); };
    // The corners of the card's place.
    for (const QPoint at : {QPoint(kIdCardLeft + 2, kIdCardTop + 2),
                            QPoint(kIdCardLeft + kIdCardWidth - 3, kIdCardTop + 2),
                            QPoint(kIdCardLeft + 2, kIdCardTop + kIdCardHeight - 3),
                            QPoint(kIdCardLeft + kIdCardWidth - 3, kIdCardTop + kIdCardHeight - 3)})
        EXPECT_GT(grey(at.x(), at.y()), 235) << at.x() << "," << at.y();
    // The card's last row, away from the corners, is the card, not the desk.
    EXPECT_GT(grey(kIdCardLeft + 496, kIdCardTop + kIdCardHeight - 1), 200);
    // The band at the card's top edge stays red.
    const QColor band = sheet.pixelColor(kIdCardLeft + 496, kIdCardTop + 1);
    EXPECT_GT(band.red(), 160);
    EXPECT_LT(band.green(), 90);
}
