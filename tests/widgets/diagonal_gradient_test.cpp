#include "widgets/diagonal_gradient.h"

#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using velto::core::DiagonalGradient;

namespace {

const QColor kStart(0, 0, 200);
const QColor kEnd(200, 0, 0);

bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(DiagonalGradient, ColourFollowsTheDiagonalNotTheAxes)
{
    // On a wide box the top-right corner lies far along the diagonal and the bottom-left one
    // barely: a horizontal gradient would put them at the two ends, a vertical one at the start.
    struct Case
    {
        QPointF point;
        QColor expected;
    };
    const Case cases[] = {
        {{0, 0}, kStart},
        {{200, 50}, kEnd},
        {{100, 25}, QColor(100, 0, 100)},
        {{200, 0}, QColor(188, 0, 12)},
        {{0, 50}, QColor(12, 0, 188)},
        {{-10, -10}, kStart}, // outside the box: held at the ends
    };
    for (const auto &c : cases)
        EXPECT_TRUE(near(DiagonalGradient::colorAt(c.point, 200, 50, kStart, kEnd), c.expected, 1))
            << c.point.x() << "," << c.point.y();
    EXPECT_EQ(DiagonalGradient::colorAt({5, 5}, 0, 0, kStart, kEnd), kStart);
}

TEST(DiagonalGradient, OutlineKeepsTheRadiusWithinHalfTheShorterSide)
{
    EXPECT_EQ(DiagonalGradient::outline(100, 40, 0).size(), 4);
    const QList<QPointF> round = DiagonalGradient::outline(100, 40, 60);
    ASSERT_GT(round.size(), 4);
    for (const QPointF &p : round) {
        EXPECT_GE(p.x(), -1e-9);
        EXPECT_LE(p.x(), 100 + 1e-9);
        EXPECT_GE(p.y(), -1e-9);
        EXPECT_LE(p.y(), 40 + 1e-9);
    }
    // A 20 radius on a 40 high box: the left and right ends are half circles.
    EXPECT_NEAR(round.first().x(), 80, 1e-9);
    EXPECT_NEAR(round.first().y(), 0, 1e-9);
}

TEST(DiagonalGradient, DrawsTheGradientAndRoundsTheCorners)
{
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(220, 120);
    DiagonalGradient square(window.contentItem());
    square.setSize({100, 100});
    square.setStartColor(kStart);
    square.setEndColor(kEnd);
    DiagonalGradient circle(window.contentItem());
    circle.setPosition({110, 0});
    circle.setSize({100, 100});
    circle.setRadius(50);
    circle.setStartColor(kStart);
    circle.setEndColor(kEnd);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    ASSERT_FALSE(image.isNull());
    const auto pixel = [&](int x, int y) { return QColor(image.pixel(x, y)); };

    EXPECT_TRUE(near(pixel(1, 1), kStart)) << pixel(1, 1).name().toStdString();
    EXPECT_TRUE(near(pixel(98, 98), kEnd)) << pixel(98, 98).name().toStdString();
    // The other two corners of a square sit halfway along the diagonal.
    EXPECT_TRUE(near(pixel(98, 1), QColor(100, 0, 100), 8)) << pixel(98, 1).name().toStdString();
    EXPECT_TRUE(near(pixel(1, 98), QColor(100, 0, 100), 8)) << pixel(1, 98).name().toStdString();

    // The rounded box leaves its corners to what lies behind and fills its middle.
    EXPECT_EQ(pixel(112, 2), QColor(Qt::white));
    EXPECT_TRUE(near(pixel(160, 50), QColor(100, 0, 100), 8))
        << pixel(160, 50).name().toStdString();
}

} // namespace
