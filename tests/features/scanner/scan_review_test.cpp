// The review's own rules: where a moved or deleted page leaves the view, what marks the scan
// unsaved, the stored choices read back, and the recognised-text sheet with nothing in it.
#include "core/prefs.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_review_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;
using velto::test::QmlSmoke;
using namespace velto::scanner;

namespace {

QString reviewTestPhoto()
{
    QImage image(300, 400, QImage::Format_RGB888);
    image.fill(QColor(230, 230, 225));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const QString path = await(scanOutputPath(u"review-"_s, u".jpg"_s));
    await(writeScanFile(path, bytes));
    return path;
}

QStringList pageIds(const ScanReviewScreenState &review)
{
    QStringList ids;
    for (const QVariant &page : review.pages())
        ids << page.toMap()[u"id"_s].toString();
    return ids;
}

} // namespace

TEST(ScanReviewTest, MovedAndDeletedPagesLeaveTheViewWhereTheListSays)
{
    ScanReviewScreenState review;
    QSignalSpy emptied(&review, &ScanReviewScreenState::emptied);
    review.addPhotos({reviewTestPhoto(), reviewTestPhoto(), reviewTestPhoto()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.pageCount() == 3 && !review.importing(); }));
    const QStringList ids = pageIds(review);

    // The first thumbnail dropped at the end (reported position 3): third, and shown.
    review.discard();
    review.movePage(0, 3);
    EXPECT_EQ(pageIds(review), (QStringList{ids[1], ids[2], ids[0]}));
    EXPECT_EQ(review.currentIndex(), 2);
    EXPECT_TRUE(review.unsaved());

    // The last page deleted while shown: the new last one is shown.
    review.deletePage();
    EXPECT_EQ(pageIds(review), (QStringList{ids[1], ids[2]}));
    EXPECT_EQ(review.currentIndex(), 1);
    review.deletePage();
    EXPECT_EQ(emptied.size(), 0);
    review.deletePage();
    EXPECT_EQ(review.pageCount(), 0);
    EXPECT_EQ(emptied.size(), 1);
}

TEST(ScanReviewTest, PickingThePagesOwnFilterChangesNothingButMarksTheScanUnsaved)
{
    ScanReviewScreenState review;
    review.addPhotos({reviewTestPhoto(), reviewTestPhoto()});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QVariantList pages = review.pages();
            return pages.size() == 2 && pages[0].toMap()[u"processed"_s].toBool() &&
                   pages[1].toMap()[u"processed"_s].toBool();
        },
        20000));
    review.discard();
    ASSERT_FALSE(review.unsaved());
    review.chooseFilter(review.currentFilter(), false);
    EXPECT_TRUE(review.unsaved());
    EXPECT_TRUE(review.pages()[0].toMap()[u"processed"_s].toBool());
    EXPECT_TRUE(review.pages()[1].toMap()[u"processed"_s].toBool());
}

TEST(ScanReviewTest, StoredChoicesReadBackWithTheirDefaults)
{
    auto &prefs = velto::core::Prefs::instance();
    struct Case
    {
        const char *quality; // nullptr: not stored
        QString expected;
    };
    const Case cases[] = {{"high", u"high"_s},
                          {"small", u"small"_s},
                          {"HIGH", u"balanced"_s},
                          {"tinggi", u"balanced"_s},
                          {nullptr, u"balanced"_s}};
    for (const Case &c : cases) {
        prefs.remove(u"scan.seq"_s);
        if (c.quality)
            prefs.setText(u"scan.quality"_s, QString::fromLatin1(c.quality));
        else
            prefs.remove(u"scan.quality"_s);
        ScanReviewScreenState review;
        review.loadPrefs();
        EXPECT_EQ(review.quality(), c.expected) << (c.quality ? c.quality : "(none)");
        EXPECT_EQ(review.seq(), 1);
    }
    prefs.remove(u"scan.quality"_s);
}

// A text of blanks is no text: the sheet says so and offers nothing to copy or share. Declared on
// a page taller than the window, the sheet still fits the window.
TEST(ScanReviewTest, TheTextSheetWithOnlyBlanksOffersNothingAndFitsTheWindow)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import Velto.Scanner

Item {
    width: 600
    height: 2000
    ScanTextSheet {
        id: sheet
        objectName: "sheet"
        Component.onCompleted: sheet.show("  \n\t ")
    }
}
)",
                               {QSize(600, 700), {}}));
    QObject *sheet = qml.find(u"sheet"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"scanTextCount"_s), u"Tidak ada teks yang dikenali"_s);
    EXPECT_FALSE(qml.property(u"scanTextCopy"_s, "enabled").toBool());
    EXPECT_FALSE(qml.property(u"scanTextShare"_s, "enabled").toBool());
    // Its text scrolls inside it under a header that stays: no taller than the window allows.
    EXPECT_LE(qml.property(u"scanTextColumn"_s, "height").toReal(), 700 * 0.8);
    EXPECT_TRUE(qml.text(u"scanTextBody"_s).startsWith(u"Coba filter \"Hitam-putih\""_s));
    EXPECT_TRUE(qml.noWarnings());
}
