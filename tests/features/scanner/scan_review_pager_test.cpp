// The review's large page view as a person at a desk turns it: a drag with the mouse across the
// page moves to the next page and the thumbnails follow; a thumbnail click slides the view there;
// a stamp is dragged with the left button and a right click asks for its removal.
#include "features/scanner/scan_pipeline.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;
using velto::test::QmlSmoke;

namespace {

QString pagerTestPhoto(QColor colour)
{
    QImage image(300, 400, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const QString path = await(velto::scanner::scanOutputPath(u"pager-"_s, u".jpg"_s));
    await(velto::scanner::writeScanFile(path, bytes));
    return path;
}

TEST(ScanReviewPagerTest, AMouseDragTurnsThePageAndAThumbnailSlidesTheViewThere)
{
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Scanner/ScanReviewScreen.qml"_s), {QSize(900, 800), {}}));
    QObject *review = qml.find(u"scanReviewState"_s);
    ASSERT_NE(review, nullptr);
    QMetaObject::invokeMethod(
        review, "addPhotos",
        Q_ARG(QStringList, (QStringList{pagerTestPhoto(Qt::white), pagerTestPhoto(Qt::yellow),
                                        pagerTestPhoto(Qt::cyan)})));
    ASSERT_TRUE(qml.waitFor([&] { return review->property("pageCount").toInt() == 3; }));
    QQuickItem *pager = nullptr;
    ASSERT_TRUE(
        qml.waitFor([&] { return (pager = qml.item(u"scanPager"_s)) && pager->width() > 0; }));
    const auto index = [&] { return review->property("currentIndex").toInt(); };
    const auto settledOn = [&](int page) {
        return qml.waitFor([&] {
            return index() == page && !pager->property("moving").toBool() &&
                   std::abs(pager->property("contentX").toReal() -
                            pager->property("originX").toReal() - page * pager->width()) < 1;
        });
    };
    ASSERT_TRUE(settledOn(0));

    // A drag from right to left, as a finger swipes: the next page, and the index follows.
    QQuickWindow *window = qml.window();
    const QPoint start =
        pager->mapToScene(QPointF(pager->width() * 0.8, pager->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, start - QPoint(int(pager->width() * 0.05 * step), 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(int(pager->width() * 0.6), 0),
                        16);
    EXPECT_TRUE(settledOn(1));
    qml.keepScreenshot(u"scan_review_pager"_s);

    // The third thumbnail: the view slides to the third page.
    QQuickItem *third = qml.item(u"scanThumb2"_s);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(qml.click(third));
    EXPECT_TRUE(settledOn(2));

    // A stamp dragged on the page moves the stamp; the pages stay where they are.
    bool added = false;
    QMetaObject::invokeMethod(review, "addStamp", Q_RETURN_ARG(bool, added),
                              Q_ARG(QString, u"text"_s), Q_ARG(QString, u"ASLI"_s));
    ASSERT_TRUE(added);
    const auto stampX = [&] {
        const QVariantList pages = review->property("pages").toList();
        const QVariantList stamps = pages.value(2).toMap().value(u"stamps"_s).toList();
        return stamps.value(0).toMap().value(u"x"_s).toDouble();
    };
    const double before = stampX();
    QQuickItem *stamp = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        stamp = qml.item(u"scanStampItem0"_s);
        return stamp && stamp->isVisible() && stamp->width() > 0;
    }));
    // A point of the stamp's own box, where it lies now.
    const auto pointOnStamp = [&] {
        QPointF inside(-1, -1);
        for (int y = 1; y < 40 && inside.x() < 0; ++y) {
            for (int x = 1; x < 40 && inside.x() < 0; ++x) {
                const QPointF at(stamp->width() * x / 40, stamp->height() * y / 40);
                bool hit = false;
                QMetaObject::invokeMethod(stamp, "hits", Q_RETURN_ARG(bool, hit),
                                          Q_ARG(qreal, at.x()), Q_ARG(qreal, at.y()));
                if (hit)
                    inside = at;
            }
        }
        return inside;
    };
    const QPointF inside = pointOnStamp();
    ASSERT_GE(inside.x(), 0) << "no point of the stamp found";
    const QPoint grab = stamp->mapToScene(inside).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, grab - QPoint(12 * step, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, grab - QPoint(120, 0), 16);
    EXPECT_TRUE(qml.waitFor([&] { return stampX() < before - 0.05; }))
        << before << " " << stampX() << " at " << grab.x() << "," << grab.y();
    EXPECT_TRUE(settledOn(2));

    // A right click on the stamp asks what holding it asks; "Hapus" takes it off the page.
    QObject *removeDialog = qml.find(u"scanStampRemoveDialog"_s);
    ASSERT_NE(removeDialog, nullptr);
    const auto stampCount = [&] {
        return review->property("pages")
            .toList()
            .value(2)
            .toMap()
            .value(u"stamps"_s)
            .toList()
            .size();
    };
    const QPointF moved = pointOnStamp();
    ASSERT_GE(moved.x(), 0);
    QTest::mouseClick(window, Qt::RightButton, {}, stamp->mapToScene(moved).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return removeDialog->property("opened").toBool(); }));
    EXPECT_EQ(stampCount(), 1);
    QMetaObject::invokeMethod(removeDialog, "answered", Q_ARG(bool, true));
    QMetaObject::invokeMethod(removeDialog, "close");
    EXPECT_TRUE(qml.waitFor([&] { return stampCount() == 0; }));

    // Deleting the page shown leaves the view on the new last page.
    QMetaObject::invokeMethod(review, "deletePage");
    ASSERT_TRUE(qml.waitFor([&] { return review->property("pageCount").toInt() == 2; }));
    EXPECT_TRUE(settledOn(1));
    EXPECT_TRUE(qml.noWarnings());
}

// A thumbnail held and dragged to the end of the strip gets there, also when a page changes
// meanwhile (a page rendered in the background, here a turn).
TEST(ScanReviewPagerTest, AThumbnailDragOutlivesAPageChangedMeanwhile)
{
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Scanner/ScanReviewScreen.qml"_s), {QSize(900, 800), {}}));
    QObject *review = qml.find(u"scanReviewState"_s);
    ASSERT_NE(review, nullptr);
    QMetaObject::invokeMethod(
        review, "addPhotos",
        Q_ARG(QStringList, (QStringList{pagerTestPhoto(Qt::white), pagerTestPhoto(Qt::yellow),
                                        pagerTestPhoto(Qt::cyan)})));
    ASSERT_TRUE(qml.waitFor([&] { return review->property("pageCount").toInt() == 3; }));
    const auto firstId = [&] {
        return review->property("pages").toList().value(0).toMap().value(u"id"_s).toString();
    };
    const auto lastId = [&] {
        return review->property("pages").toList().value(2).toMap().value(u"id"_s).toString();
    };
    const QString moving = firstId();
    QQuickItem *first = nullptr;
    QQuickItem *third = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        first = qml.item(u"scanThumb0"_s);
        third = qml.item(u"scanThumb2"_s);
        return first && third && third->width() > 0;
    }));
    QQuickWindow *window = qml.window();
    const QPoint from =
        first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
    const QPoint to =
        third->mapToScene(QPointF(third->width() * 0.9, third->height() / 2)).toPoint() +
        QPoint(int(third->width() / 2), 0);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::qWait(700);                           // held past the long press
    QMetaObject::invokeMethod(review, "rotate"); // the shown page changes under the hold
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from + (to - from) * step / 10, 16);
    // The held thumbnail is carried with the pointer.
    QQuickItem *tile = QmlSmoke::findItem(first, u"scanThumbTile"_s);
    ASSERT_NE(tile, nullptr);
    EXPECT_GT(tile->mapToScene(QPointF(0, 0)).x(), first->mapToScene(QPointF(0, 0)).x() + 50);
    qml.keepScreenshot(u"scan-thumb-carried"_s);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, 16);
    EXPECT_TRUE(qml.waitFor([&] { return lastId() == moving; }))
        << moving.toStdString() << " " << lastId().toStdString();
    EXPECT_TRUE(qml.noWarnings());
}

// The stamp sheet's company stamp adds nothing to the page: it opens the export sheet towards
// signing.
TEST(ScanReviewStampSheetTest, TheCompanyStampOpensTheExportTowardsSigning)
{
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Scanner/ScanReviewScreen.qml"_s), {QSize(900, 800), {}}));
    QObject *review = qml.find(u"scanReviewState"_s);
    ASSERT_NE(review, nullptr);
    QMetaObject::invokeMethod(review, "addPhotos",
                              Q_ARG(QStringList, QStringList{pagerTestPhoto(Qt::white)}));
    ASSERT_TRUE(qml.waitFor([&] { return review->property("pageCount").toInt() == 1; }));
    QObject *stamps = qml.find(u"scanStampSheet"_s);
    QObject *exportSheet = qml.find(u"scanExportSheet"_s);
    ASSERT_TRUE(stamps && exportSheet);
    QMetaObject::invokeMethod(stamps, "chosen", Q_ARG(QString, u"company"_s));
    ASSERT_TRUE(qml.waitFor([&] { return exportSheet->property("opened").toBool(); }));
    EXPECT_EQ(exportSheet->property("target").toString(), u"sign"_s);
    const QVariantList pages = review->property("pages").toList();
    EXPECT_TRUE(pages.value(0).toMap().value(u"stamps"_s).toList().isEmpty());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
