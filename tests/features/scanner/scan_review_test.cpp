// The review's own rules: where a moved or deleted page leaves the view, what marks the scan
// unsaved, the stored choices read back, and the recognised-text sheet with nothing in it.
#include "core/desktop/desktop_image_compress.h"
#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_qr_screen_state.h"
#include "features/scanner/scan_review_screen_state.h"
#include "tests/features/scanner/scan_test_photo.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;
using velto::test::QmlSmoke;
using namespace velto::scanner;

namespace {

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
    review.addPhotos(
        {velto::test::scanTestPhoto(), velto::test::scanTestPhoto(), velto::test::scanTestPhoto()});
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
    review.addPhotos({velto::test::scanTestPhoto(), velto::test::scanTestPhoto()});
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
    // Stored choices of its own: tests run side by side must not share them.
    velto::test::TestEnv env;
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

// What the export sheet offers follows its target: sharing keeps the format choice and one
// button, signing always makes a PDF, and JPG hides the PDF switches. A stored pattern that is
// not in the list shows the default there but still names the file.
TEST(ScanExportTest, TheSheetOffersWhatItsTargetAllows)
{
    // Stored choices of its own: tests run side by side must not share them.
    velto::test::TestEnv env;
    velto::core::Prefs::instance().setText(u"scan.template"_s, u"Arsip {nomor}"_s);
    velto::core::Prefs::instance().remove(u"scan.seq"_s);
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Scanner/ScanReviewScreen.qml"_s), {QSize(900, 900), {}}));
    velto::core::Prefs::instance().remove(u"scan.template"_s);
    QObject *review = qml.find(u"scanReviewState"_s);
    QObject *sheet = qml.find(u"scanExportSheet"_s);
    ASSERT_TRUE(review && sheet);
    QMetaObject::invokeMethod(review, "addPhotos",
                              Q_ARG(QStringList, {velto::test::scanTestPhoto()}));
    ASSERT_TRUE(qml.waitFor([&] { return review->property("pageCount").toInt() == 1; }));
    const auto shown = [&](const char *name) {
        QQuickItem *item = qml.item(QString::fromLatin1(name));
        return item && item->isVisible();
    };
    struct Case
    {
        QString target;
        bool format;
        bool fourButtons;
        QString button; // the single button's label, when there is one
    };
    const Case cases[] = {
        {u"share"_s, true, false, u"Bagikan"_s},
        {u"sign"_s, false, false, u"Lanjut tanda tangan & cap"_s},
        {u"tools"_s, false, false, u"Buka di Alat PDF"_s},
        {u""_s, true, true, {}},
    };
    for (const Case &c : cases) {
        QMetaObject::invokeMethod(sheet, "show", Q_ARG(QString, c.target));
        ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
        const std::string at = c.target.toStdString();
        EXPECT_EQ(shown("scanExportFormat"), c.format) << at;
        EXPECT_EQ(shown("scanExportDrive"), c.fourButtons) << at;
        EXPECT_EQ(shown("scanExportSign"), c.fourButtons) << at;
        EXPECT_EQ(shown("scanExportTarget"), !c.fourButtons) << at;
        if (!c.fourButtons) {
            EXPECT_EQ(qml.text(u"scanExportTarget"_s), c.button) << at;
        }
        EXPECT_TRUE(shown("scanExportTextLayer") && shown("scanExportA4")) << at;
        EXPECT_EQ(qml.property(u"scanExportPattern"_s, "currentIndex").toInt(), 0) << at;
        EXPECT_EQ(qml.text(u"scanExportName"_s), u"Arsip 001.pdf"_s) << at;
        if (c.target.isEmpty())
            break;
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    }

    // JPG: the PDF switches go and the name ends in .jpg.
    QQuickItem *format = qml.item(u"scanExportFormat"_s);
    ASSERT_NE(format, nullptr);
    ASSERT_TRUE(qml.click(QmlSmoke::findItem(format, u"segment_true"_s)));
    EXPECT_EQ(qml.text(u"scanExportName"_s), u"Arsip 001.jpg"_s);
    EXPECT_FALSE(shown("scanExportTextLayer"));
    EXPECT_FALSE(shown("scanExportA4"));
    EXPECT_TRUE(qml.noWarnings());
}

// Two exports in a row number their files one after the other; signing gets a PDF even when
// JPG was chosen, and the scan counts as saved.
TEST(ScanExportTest, ExportsInARowTakeTheNextNumber)
{
    // Stored choices of its own: tests run side by side must not share them.
    velto::test::TestEnv env;
    velto::core::Prefs::instance().remove(u"scan.seq"_s);
    ScanReviewScreenState review;
    review.loadPrefs();
    QSignalSpy routes(&review, &ScanReviewScreenState::routeRequested);
    review.addPhotos({velto::test::scanTestPhoto()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.pageCount() == 1 && !review.importing(); }));
    const QVariantMap options{{u"template"_s, u"{jenis} - {nomor}"_s},
                              {u"docType"_s, u"Surat"_s},
                              {u"target"_s, u"sign"_s},
                              {u"quality"_s, u"small"_s},
                              {u"asJpg"_s, true},
                              {u"textLayer"_s, false}};
    for (const QString &expected : {u"Surat - 001.pdf"_s, u"Surat - 002.pdf"_s}) {
        const qsizetype before = routes.size();
        review.exportWith(options);
        ASSERT_TRUE(QTest::qWaitFor([&] { return routes.size() > before; }, 30000));
        const QVariantMap source = routes.last()[1].toMap();
        EXPECT_EQ(source[u"name"_s], expected);
        EXPECT_TRUE(source[u"path"_s].toString().endsWith(u".pdf"_s));
        EXPECT_FALSE(review.unsaved());
    }
    EXPECT_EQ(review.seq(), 3);
    EXPECT_EQ(velto::core::Prefs::instance().integer(u"scan.seq"_s), 3);
    // The choices the exports stored go, so that no later test starts from them.
    velto::core::Prefs::instance().removeByPrefix(u"scan."_s);
}

// "Dari foto" as a person meets it: a cancelled pick says nothing, a photo without a code says
// so, a code already listed adds nothing, and a file that is no picture is told, not swallowed.
TEST(ScanQrPhotoTest, APickedPhotoAddsOnlyNewCodesAndSaysWhatWentWrong)
{
    QTemporaryDir dir;
    QImage blank(200, 200, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    const QString empty = dir.filePath(u"kosong.png"_s);
    ASSERT_TRUE(blank.save(empty));
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .encode(L"https://velto.example/q", 200, 200);
    QImage code(bits.width() + 40, bits.height() + 40, QImage::Format_Grayscale8);
    code.fill(Qt::white);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.get(x, y))
                code.setPixel(x + 20, y + 20, qRgb(0, 0, 0));
    const QString qr = dir.filePath(u"qr.png"_s);
    ASSERT_TRUE(code.save(qr));
    const QString text = dir.filePath(u"catatan.png"_s);
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bukan gambar");
    }

    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    ScanQrScreenState state;
    QSignalSpy toasts(&state, &ScanQrScreenState::toast);
    QSignalSpy added(&state, &ScanQrScreenState::added);
    struct Case
    {
        QStringList answer; // empty: the dialog was cancelled
        int rows;
        int added;
        QString toast; // empty: none
    };
    const Case cases[] = {
        {{}, 0, 0, {}},
        {{empty}, 0, 0, u"Tidak ada QR/barcode di foto itu."_s},
        {{qr}, 1, 1, {}},
        {{qr}, 1, 1, {}},
        {{text}, 1, 1, velto::core::UnsupportedImageError::text()},
    };
    for (const Case &c : cases) {
        toasts.clear();
        picker.answers = {c.answer};
        const qsizetype asked = qsizetype(picker.requests.size());
        await(state.fromPhotoRun());
        EXPECT_EQ(qsizetype(picker.requests.size()), asked + 1);
        EXPECT_EQ(state.results().size(), c.rows) << c.answer.join(u',').toStdString();
        EXPECT_EQ(added.size(), c.added) << c.answer.join(u',').toStdString();
        if (c.toast.isEmpty()) {
            EXPECT_TRUE(toasts.isEmpty()) << c.answer.join(u',').toStdString();
        } else {
            ASSERT_EQ(toasts.size(), 1) << c.answer.join(u',').toStdString();
            EXPECT_EQ(toasts[0][0].toString(), c.toast);
        }
    }
    velto::core::FilePicker::setInstance(nullptr);
}
