// The crop screen: which corner a press takes, how far a corner goes, the turns, what apply
// refuses and what counts as a change; and at a desk, a way back leaves only the crop screen.
#include "core/theme/fonts.h"
#include "features/scanner/scan_crop_screen_state.h"
#include "features/scanner/scan_pipeline.h"
#include "tests/features/scanner/scan_test_photo.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "widgets/back_layers.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;
using velto::test::QmlSmoke;
using namespace velto::scanner;

namespace {

// A quad inset by 0.1 on every side, as 8 fractions.
const QVariantList kInset{0.1, 0.1, 0.9, 0.1, 0.9, 0.9, 0.1, 0.9};

} // namespace

// In a 400 × 400 box the inset corners sit at 40 and 360.
TEST(ScanCropTest, APressTakesTheNearestCornerWithin48)
{
    struct Case
    {
        double x, y;
        int corner;
    };
    const Case cases[] = {
        {40, 40, 0},   // on the top-left corner
        {88, 40, -1},  // exactly 48 away: too far
        {87.9, 40, 0}, // just inside
        {200, 200, -1}, {360, 380, 2},
    };
    ScanCropScreenState crop;
    crop.start(u"/nope.jpg"_s, kInset, 0);
    for (const Case &c : cases) {
        crop.grab(c.x, c.y, 400, 400);
        EXPECT_EQ(crop.active(), c.corner) << c.x << "," << c.y;
        crop.release();
    }
    // Two corners within 48: the nearer one, whichever comes first.
    crop.start(u"/nope.jpg"_s, {0.1, 0.1, 0.2, 0.1, 0.9, 0.9, 0.1, 0.9}, 0);
    crop.grab(75, 40, 400, 400);
    EXPECT_EQ(crop.active(), 1);
    crop.grab(55, 40, 400, 400);
    EXPECT_EQ(crop.active(), 0);

    // A drag from away from every corner moves nothing; a corner stops at the photo's edge.
    crop.start(u"/nope.jpg"_s, kInset, 0);
    crop.grab(200, 200, 400, 400);
    crop.drag(0, 0, 400, 400);
    EXPECT_EQ(crop.quad(), kInset);
    crop.grab(360, 360, 400, 400);
    crop.drag(900, -50, 400, 400);
    EXPECT_EQ(crop.quad().mid(4, 2), (QVariantList{1.0, 0.0}));
}

TEST(ScanCropTest, TurnsComeRoundAndApplyRefusesCrossedOrFlatCorners)
{
    ScanCropScreenState crop;
    crop.start(u"/nope.jpg"_s, kInset, 1);
    EXPECT_EQ(crop.turnNote(), u"Hasil diputar 90° searah jarum jam"_s);
    crop.turnLeft();
    crop.turnLeft();
    EXPECT_EQ(crop.turns(), 3);
    EXPECT_EQ(crop.turnNote(), u"Hasil diputar 270° searah jarum jam"_s);
    for (int i = 0; i < 4; ++i)
        crop.turnRight();
    EXPECT_EQ(crop.turns(), 3);
    crop.turnRight();
    EXPECT_TRUE(crop.turnNote().isEmpty());

    QSignalSpy toasts(&crop, &ScanCropScreenState::toast);
    QSignalSpy applied(&crop, &ScanCropScreenState::applied);
    const QVariantList refused[] = {
        {0.1, 0.1, 0.9, 0.9, 0.9, 0.1, 0.1, 0.9}, // edges cross
        {0.1, 0.1, 0.5, 0.5, 0.9, 0.9, 0.1, 0.9}, // three corners on one line
    };
    for (const QVariantList &quad : refused) {
        crop.start(u"/nope.jpg"_s, quad, 0);
        crop.apply();
    }
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0][0], u"Bentuk potongan tidak valid — sudut saling bersilangan."_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(applied.size(), 0);
    crop.wholePhoto();
    crop.apply();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0][0].toList(), (QVariantList{0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}));
}

// Over the review: a corner dragged with the mouse shows the lens and moves; Escape leaves the
// crop screen without asking about the scan; a move of no more than 0.0005 changes nothing, a
// larger one does.
TEST(ScanCropTest, AtADeskTheCropScreenIsLeftOnItsOwnAndSmallMovesDoNotCount)
{
    // The picture shows the program's own faces and icons.
    (void)velto::core::loadBundledFonts();
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Scanner/ScanReviewScreen.qml"_s), {QSize(900, 800), {}}));
    QObject *review = qml.find(u"scanReviewState"_s);
    ASSERT_NE(review, nullptr);
    QMetaObject::invokeMethod(review, "addPhotos",
                              Q_ARG(QStringList, {velto::test::scanTestPhoto()}));
    ASSERT_TRUE(qml.waitFor([&] {
        return review->property("pageCount").toInt() == 1 && !review->property("busy").toBool();
    }));
    QSignalSpy requested(review, SIGNAL(cropRequested(QString, QVariantList, int)));
    const auto openCrop = [&]() -> QQuickItem * {
        QMetaObject::invokeMethod(review, "crop");
        QQuickItem *area = nullptr;
        qml.waitFor([&] {
            area = qml.item(u"scanCropArea"_s);
            return area && area->width() > 0;
        });
        return area;
    };
    QQuickItem *area = openCrop();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(requested.size(), 1);
    const QVariantList start = requested[0][1].toList();
    ASSERT_EQ(start.size(), 8);

    // Once the photo is shown and the box has its final size, the mouse takes the top-left
    // corner and drags it inwards.
    ASSERT_TRUE(qml.waitFor([&] {
        return area->height() > 0 && std::abs(area->width() / area->height() - 0.75) < 0.01;
    }));
    const QPointF corner(start[0].toDouble() * area->width(), start[1].toDouble() * area->height());
    const QPoint from = area->mapToScene(corner).toPoint() + QPoint(2, 2);
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, from);
    QTest::mouseMove(qml.window(), from + QPoint(10, 10));
    QTest::mouseMove(qml.window(), from + QPoint(30, 30));
    QQuickItem *lens = qml.item(u"scanCropLens"_s);
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->isVisible());
    qml.keepScreenshot(u"scan-crop-drag"_s);
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, from + QPoint(30, 30));
    EXPECT_FALSE(lens->isVisible());
    QObject *crop = qml.find(u"scanCropState"_s);
    ASSERT_NE(crop, nullptr);
    EXPECT_NE(crop->property("quad").toList(), start);

    // A way back closes the crop screen only: the scan stays, and nothing asks.
    EXPECT_TRUE(velto::core::BackLayers::closeTop());
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"scanCropArea"_s) == nullptr; }));
    EXPECT_EQ(review->property("pageCount").toInt(), 1);
    EXPECT_FALSE(qml.property(u"scanLeaveDialog"_s, "visible").toBool());

    QVariantList nudged = start;
    nudged[0] = start[0].toDouble() + 0.0004;
    bool changed = true;
    QMetaObject::invokeMethod(review, "applyCrop", Q_RETURN_ARG(bool, changed),
                              Q_ARG(QVariantList, nudged), Q_ARG(int, 0));
    EXPECT_FALSE(changed);
    nudged[0] = start[0].toDouble() + 0.002;
    QMetaObject::invokeMethod(review, "applyCrop", Q_RETURN_ARG(bool, changed),
                              Q_ARG(QVariantList, nudged), Q_ARG(int, 0));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(qml.noWarnings());
}
