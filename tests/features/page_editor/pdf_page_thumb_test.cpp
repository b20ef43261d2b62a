// A page's thumbnail as the software scene graph draws it: its white paper, added to or taken from
// a thumbnail already on screen when the tile comes to show a picture with or without transparent
// parts, is drawn under the page where the thumbnail stands, as it moves, turns and grows, and
// never at the window's corner.
#include "features/editor/pdf_engine.h"
#include "features/page_editor/pdf_metatypes.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

constexpr QRgb kGround = 0xFF202020;
constexpr QRgb kOpaquePage = 0xFF1E50C8;
constexpr QRgb kBand = 0xFFC81E1E;

constexpr auto kView = R"(
import QtQuick
import Velto.PageEditor

Window {
    width: 480
    height: 400
    visible: true
    color: "#202020"
    Item {
        objectName: "holder"
        x: 240
        y: 180
        width: 120
        height: 160
        PdfPageThumb {
            objectName: "thumb"
            anchors.fill: parent
            pageIndex: 1
        }
    }
}
)";

class PdfPageThumbTest : public velto::test::EnvTest
{
protected:
    // Page 0 is opaque; page 1 is transparent but for a band across its top, so that the paper
    // under it shows.
    PdfPageThumbTest()
    {
        velto::pdf_tools::PdfThumbCache::instance().setRenderer(
            [](velto::editor::PdfDocPtr, int page, QSize pixels) -> QCoro::Task<QImage> {
                if (page == 0) {
                    QImage opaque(pixels, QImage::Format_RGB32);
                    opaque.fill(kOpaquePage);
                    co_return opaque;
                }
                QImage clear(pixels, QImage::Format_ARGB32_Premultiplied);
                clear.fill(Qt::transparent);
                QPainter(&clear).fillRect(0, 0, pixels.width(), pixels.height() / 4,
                                          QColor::fromRgb(kBand));
                co_return clear;
            });
    }
    ~PdfPageThumbTest() override
    {
        auto &cache = velto::pdf_tools::PdfThumbCache::instance();
        if (doc)
            cache.evictDoc(doc);
        cache.setRenderer({});
    }

    QImage shot() const { return qml.window()->grabWindow().convertToFormat(QImage::Format_RGB32); }
    // Where the thumbnail shows its page now, in the window.
    QRect shownRect(QQuickItem *thumb) const
    {
        const int turns = thumb->property("turns").toInt();
        const QSizeF page = doc->pageSize(1);
        const QSizeF picture = turns % 2 != 0 ? page.transposed() : page;
        const QSizeF fitted = picture.scaled(thumb->size(), Qt::KeepAspectRatio);
        const QRectF local(
            QPointF((thumb->width() - fitted.width()) / 2, (thumb->height() - fitted.height()) / 2),
            fitted);
        return thumb->mapRectToScene(local).toAlignedRect();
    }
    // Pixels of colour inside rect, as a share of them.
    static double shareOf(const QImage &image, const QRect &rect, QRgb colour)
    {
        const QRect r = rect.intersected(image.rect());
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += image.pixel(x, y) == colour ? 1 : 0;
        return r.isEmpty() ? 0.0 : double(count) / (double(r.width()) * r.height());
    }
    // The paper is drawn where the page shows and nowhere else: away from the band, the shown
    // page is white, and the window outside the thumbnail keeps its ground.
    void expectPaperInPlace(QQuickItem *thumb, const char *road)
    {
        SCOPED_TRACE(road);
        const QRect shown = shownRect(thumb);
        QImage image;
        // The page below its band (a quarter turn moves the band to the right-hand side).
        const QRect below = thumb->property("turns").toInt() % 2 != 0
                                ? shown.adjusted(2, 2, -shown.width() / 2, -2)
                                : shown.adjusted(2, shown.height() / 2, -2, -2);
        EXPECT_TRUE(qml.waitFor([&] {
            image = shot();
            return shareOf(image, below, 0xFFFFFFFF) > 0.99;
        })) << "white under the page: "
            << shareOf(image, below, 0xFFFFFFFF);
        const QRect thumbRect = thumb->mapRectToScene(thumb->boundingRect()).toAlignedRect();
        int stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!thumbRect.adjusted(-1, -1, 1, 1).contains(x, y) &&
                    image.pixel(x, y) != kGround)
                    ++stray;
        EXPECT_EQ(stray, 0) << "pixels drawn outside the thumbnail";
    }

    QmlSmoke qml;
    velto::editor::PdfDocPtr doc;
};

TEST_F(PdfPageThumbTest, PaperAddedToAThumbnailOnScreenIsDrawnUnderItsPage)
{
    doc = velto::editor::PdfDoc::open(velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s);
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->pageCount(), 2);
    ASSERT_TRUE(qml.loadSource(kView, {QSize(480, 400), {}}));
    QQuickItem *thumb = qml.item(u"thumb"_s);
    QQuickItem *holder = qml.item(u"holder"_s);
    ASSERT_TRUE(thumb && holder);
    thumb->setProperty("document", QVariant::fromValue(doc));
    ASSERT_TRUE(qml.waitFor([&] { return thumb->property("ready").toBool(); }));
    expectPaperInPlace(thumb, "first shown");

    // The tile comes to show the opaque page: the paper goes; then the transparent page again,
    // now from the cache, so the same node on screen takes its paper anew.
    thumb->setProperty("pageIndex", 0);
    ASSERT_TRUE(qml.waitFor([&] { return shareOf(shot(), shownRect(thumb), kOpaquePage) > 0.95; }));
    thumb->setProperty("pageIndex", 1);
    expectPaperInPlace(thumb, "paper added on screen");

    // Scrolled, turned and grown, the paper follows the page.
    holder->setPosition(QPointF(60, 40));
    expectPaperInPlace(thumb, "moved");
    thumb->setProperty("turns", 1);
    expectPaperInPlace(thumb, "turned");
    holder->setSize(QSizeF(200, 200));
    expectPaperInPlace(thumb, "grown");
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
