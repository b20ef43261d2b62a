/*
 * Drives the scanner's route helpers and its camera, review and QR states directly, without
 * loading any QML. Pictures are generated as files, or sent by hand through a fake camera feed,
 * and imports are awaited so that their results can be checked on the next line. Pages reach a
 * review either by a parked ticket or straight from a camera state, and the tests then follow
 * their order, their filter and the unsaved flag. Toasts and error sentences are compared word for
 * word, so rewording one in the program means changing it here too.
 */
#include "core/platform/camera_feed.h"
#include "core/platform/launcher.h"
#include "features/scanner/scan_camera_screen_state.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_qr_screen_state.h"
#include "features/scanner/scan_review_screen_state.h"
#include "features/scanner/scanner_routes.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::await;
using namespace velto::scanner;

namespace {

// A live picture under the test's control: an error code, and frames sent by hand.
class ScreensTestFeed final : public velto::core::CameraFeed
{
public:
    QString errorCode() const override { return code; }
    // This feed has no torch and no second camera, so toggleTorch and switchCamera below have
    // nothing to do.
    bool torchAvailable() const override { return false; }
    bool torchOn() const override { return false; }
    bool canSwitch() const override { return false; }
    // Starts and stops are counted, not acted on, so that a test can tell when a screen let the
    // camera go or took it back.
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void toggleTorch() override {}
    void switchCamera() override {}

    // Sends a frame when the reader wants one; true when it was sent.
    bool send(const QImage &image)
    {
        // An unset callback counts as a no, so nothing is called before a reader has hooked itself
        // up. The result therefore tells a test whether the camera state wanted a frame at that
        // moment.
        if (!wantsFrame || !wantsFrame())
            return false;
        Q_EMIT frame(image);
        return true;
    }

    // Empty by default, which stands for a camera without trouble.
    QString code;
    int starts = 0;
    int stops = 0;
};

// Writes a one-colour JPEG of the given size under a path from scanOutputPath and returns that
// path. The picture is encoded in memory first because writeScanFile takes bytes; both calls are
// awaited, so the file can be imported as soon as this returns.
QString screensTestPhoto(int w, int h, QColor colour = QColor(230, 230, 225))
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    const QString path = await(scanOutputPath(u"test-"_s, u".jpg"_s));
    await(writeScanFile(path, bytes));
    return path;
}

} // namespace

// The match is exact and case counts: "ktp" gives the ID card, while "KTP" falls back to document,
// as do an unknown mode, a missing one and "qr".
TEST(ScanRoutesTest, ModeComesFromTheQueryExactly)
{
    struct Case
    {
        const char *location;
        ScanMode mode;
    };
    const Case cases[] = {
        {"/scan", ScanMode::document},         {"/scan?mode=ktp", ScanMode::idCard},
        {"/scan?mode=buku", ScanMode::book},   {"/scan?mode=KTP", ScanMode::document},
        {"/scan?mode=qr", ScanMode::document}, {"/scan?mode=foo", ScanMode::document}};
    for (const Case &c : cases)
        EXPECT_EQ(scanRouteMode(QString::fromUtf8(c.location)), c.mode) << c.location;
}

TEST(ScanRoutesTest, ParkedPagesReachTheReviewOnce)
{
    std::vector<std::unique_ptr<ScanPage>> pages;
    pages.push_back(std::make_unique<ScanPage>(screensTestPhoto(300, 400)));
    pages.push_back(std::make_unique<ScanPage>(screensTestPhoto(300, 400)));
    // Read before parking, because the vector gives its pages away in the next call.
    const QString path = pages[1]->path;
    const QString ticket = parkScanPages(std::move(pages));
    const QString location = scanReviewLocation(ticket);
    EXPECT_EQ(parkedScanTicket(location), ticket);
    // Neither a pages query on another route nor the review route without a query may yield a
    // ticket.
    for (const QString &other : {u"/scan"_s, u"/scan/qr?pages=x"_s, u"/scan/review"_s})
        EXPECT_TRUE(parkedScanTicket(other).isEmpty()) << other.toStdString();

    ScanReviewScreenState review;
    ASSERT_TRUE(review.receiveParked(parkedScanTicket(location)));
    ASSERT_EQ(review.pageCount(), 2);
    EXPECT_EQ(review.pageList()[1]->path, path);
    EXPECT_TRUE(review.unsaved());
    // The same location opened again (from the history) finds nothing left.
    ScanReviewScreenState again;
    EXPECT_FALSE(again.receiveParked(ticket));
    EXPECT_EQ(again.pageCount(), 0);
}

TEST(ScanCameraTest, WithoutACameraTheGalleryStillMakesPages)
{
    ScanCameraScreenState camera;
    // QR is not a mode this state starts in; asked for it, it takes document instead.
    camera.startIn(int(ScanMode::qr));
    EXPECT_EQ(camera.mode(), int(ScanMode::document));
    auto feed = std::make_unique<ScreensTestFeed>();
    // Set before the feed is handed over, since the local pointer is empty after the move.
    feed->code = u"noCamera"_s;
    camera.useFeed(std::move(feed));
    EXPECT_EQ(camera.error(), u"Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, "
                              u"atau impor dari galeri."_s);
    EXPECT_FALSE(camera.ready());
    camera.capture(); // nothing to take a picture with
    EXPECT_FALSE(camera.busy());

    QSignalSpy finished(&camera, &ScanCameraScreenState::finished);
    // The feed's error does not block an import: in document mode one photo makes one page, and
    // finished has been emitted by the time the await returns.
    await(camera.importPhotos({screensTestPhoto(300, 400)}));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(camera.takePages().size(), 1u);
}

TEST(ScanCameraTest, TheShutterTakesTheNextFrameOnceAndFinishes)
{
    ScanCameraScreenState camera;
    auto owned = std::make_unique<ScreensTestFeed>();
    // The camera state owns the feed after the move, so this pointer is good for just as long as
    // the state keeps that feed.
    ScreensTestFeed *feed = owned.get();
    camera.useFeed(std::move(owned));
    EXPECT_FALSE(camera.ready());
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(220, 220, 220));
    ASSERT_TRUE(feed->send(frame)); // the first frame says the picture runs
    EXPECT_TRUE(camera.ready());
    EXPECT_FALSE(feed->send(frame)); // then frames are left alone until the shutter

    QSignalSpy finished(&camera, &ScanCameraScreenState::finished);
    camera.capture();
    EXPECT_TRUE(camera.busy());
    camera.capture(); // a second press while one runs is ignored
    ASSERT_TRUE(feed->send(frame));
    // One shutter press uses up one frame. A second accepted frame here would mean that the
    // ignored press had asked for a picture after all.
    EXPECT_FALSE(feed->send(frame));
    // The count is looked at first because QSignalSpy::wait waits for a new emission: if finished
    // had already come during send, waiting alone would run into the timeout.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    EXPECT_FALSE(camera.busy());
    const auto pages = camera.takePages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(QImage(pages[0]->path).size(), QSize(640, 480));
    EXPECT_GE(feed->stops, 1); // finishing lets the camera go
}

TEST(ScanCameraTest, ACoveredScreenLetsTheCameraGoUntilItIsInFrontAgain)
{
    ScanCameraScreenState camera;
    auto owned = std::make_unique<ScreensTestFeed>();
    ScreensTestFeed *feed = owned.get();
    camera.useFeed(std::move(owned));
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    ASSERT_TRUE(feed->send(frame));
    camera.setCovered(true);
    EXPECT_EQ(feed->stops, 1);
    EXPECT_FALSE(camera.ready());
    EXPECT_FALSE(feed->send(frame));
    // Taken as a baseline, so that the check below counts just the start caused by uncovering,
    // whatever useFeed did before.
    const int starts = feed->starts;
    camera.setCovered(false);
    EXPECT_EQ(feed->starts, starts + 1);
    // After the restart the state asks for a first frame again, as it did after useFeed, and has
    // that frame when ready is checked.
    EXPECT_TRUE(feed->send(frame));
    EXPECT_TRUE(camera.ready());
}

TEST(ScanCameraTest, IdCardNeedsTwoPhotosAndAModeChangeForgetsTheFront)
{
    ScanCameraScreenState camera;
    camera.startIn(int(ScanMode::idCard));
    EXPECT_EQ(camera.hint(), u"Foto sisi DEPAN kartu"_s);
    QSignalSpy finished(&camera, &ScanCameraScreenState::finished);
    QSignalSpy toasts(&camera, &ScanCameraScreenState::toast);
    await(camera.importPhotos({screensTestPhoto(856, 540)}));
    // One photo is only the front, so the state keeps it and waits instead of finishing.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(camera.frontWaiting());
    EXPECT_EQ(camera.hint(), u"Balik kartu — foto sisi BELAKANG"_s);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Sisi depan tersimpan. Balik kartu lalu foto sisi belakang."_s);

    // Leaving the ID card mode drops the kept front. The two photos imported next are then a fresh
    // front and back, and make exactly one page.
    camera.setMode(int(ScanMode::document));
    camera.setMode(int(ScanMode::idCard));
    EXPECT_FALSE(camera.frontWaiting());

    await(camera.importPhotos({screensTestPhoto(856, 540), screensTestPhoto(856, 540)}));
    EXPECT_EQ(finished.count(), 1);
    const auto pages = camera.takePages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0]->composite);
    EXPECT_EQ(pages[0]->filter, ScanFilter::original);
    EXPECT_TRUE(QFileInfo(pages[0]->path).fileName().startsWith(u"ktp-"_s));
    // Both sides are laid on a single page picture, larger than either 856 x 540 photo.
    EXPECT_EQ(QImage(pages[0]->path).size(), QSize(1654, 2339));
}

TEST(ScanCameraTest, BookPhotosGiveTwoPagesEachInOrderAndAFailedOneIsSkipped)
{
    ScanCameraScreenState camera;
    camera.startIn(int(ScanMode::book));
    QSignalSpy toasts(&camera, &ScanCameraScreenState::toast);
    const QString broken = screensTestPhoto(10, 10);
    // Cut to three bytes, the file still exists but can no longer be decoded as a picture.
    QFile(broken).resize(3);
    await(camera.importPhotos({screensTestPhoto(800, 500), broken, screensTestPhoto(600, 400),
                               screensTestPhoto(700, 500)}));
    const auto pages = camera.takePages();
    // Three readable photos at two pages each give six. The broken one adds none, does not stop
    // the photos after it, and causes the single toast checked below.
    ASSERT_EQ(pages.size(), 6u);
    for (const auto &page : pages) {
        EXPECT_TRUE(page->composite);
        EXPECT_TRUE(page->stamps.empty());
        // Each half arrives as a finished picture, so its quad spans all of it.
        EXPECT_EQ(page->quad, Quad::whole());
    }
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Gagal mengambil foto. Coba lagi."_s);
}

TEST(ScanCameraTest, PagesGoBackToTheReviewInPlaceOrAtTheEnd)
{
    ScanReviewScreenState review;
    ScanCameraScreenState first;
    await(first.importPhotos({screensTestPhoto(300, 400), screensTestPhoto(300, 400)}));
    review.receivePages(&first, false);
    ASSERT_EQ(review.pageCount(), 2);
    // Set before the retake, so that there is a chosen look for the new page to take over.
    review.chooseFilter(int(ScanFilter::bw), true);
    // Remembered to show that the retake leaves the other page alone.
    const QString second = review.pageList()[1]->id;

    ScanCameraScreenState retake;
    retake.setReturnPages(true);
    EXPECT_EQ(retake.title(), u"Tambah halaman"_s);
    await(retake.importPhotos({screensTestPhoto(300, 400)}));
    // With true, receivePages replaces the page being shown, so the index must point at the page
    // to retake before the call. With false, as above, the pages are added.
    review.setCurrentIndex(0);
    review.receivePages(&retake, true);
    ASSERT_EQ(review.pageCount(), 2);
    EXPECT_EQ(review.pageList()[0]->filter, ScanFilter::bw); // the retaken page keeps its look
    EXPECT_EQ(review.pageList()[1]->id, second);
    EXPECT_EQ(review.currentIndex(), 0);
}

TEST(ScanReviewStampTest, StampsMarkTheScanUnsavedButRemovingDoesNot)
{
    ScanReviewScreenState review;
    ScanCameraScreenState camera;
    await(camera.importPhotos({screensTestPhoto(300, 400)}));
    review.receivePages(&camera, false);
    review.discard(); // as after an export
    QSignalSpy toasts(&review, &ScanReviewScreenState::toast);

    // Text made of blanks is refused: nothing is added and the scan stays as saved as it was.
    EXPECT_FALSE(review.addStamp(u"text"_s, u"   "_s));
    EXPECT_FALSE(review.unsaved());
    EXPECT_TRUE(review.addStamp(u"watermark"_s, u"ARSIP VELTO"_s));
    EXPECT_EQ(toasts.count(), 0);
    EXPECT_TRUE(review.addStamp(u"date"_s, review.stampText(u"date"_s)));
    EXPECT_EQ(toasts.count(), 1);
    EXPECT_TRUE(review.unsaved());
    ASSERT_EQ(review.current()->stamps.size(), 2u);

    // An offset of -5000 on a view 300 wide would be nearly 17 widths to the left; x is held at
    // -0.1. The watermark's offset of 100 would shift it by a third of the width, yet its x stays
    // 0.55.
    review.moveStamp(1, -5000, 0, 300, 400);
    EXPECT_DOUBLE_EQ(review.current()->stamps[1].x, -0.1);
    review.moveStamp(0, 100, 100, 300, 400); // a watermark does not move
    EXPECT_DOUBLE_EQ(review.current()->stamps[0].x, 0.55);

    // The added stamps had set the flag, so it is cleared first; otherwise the check after the
    // removal could not tell what had set it.
    review.discard();
    review.removeStamp(0);
    EXPECT_FALSE(review.unsaved());
    EXPECT_EQ(review.current()->stamps.size(), 1u);
}

TEST(ScanCleanupTest, OnlyTheProgramsOwnOldCopiesGo)
{
    QTemporaryDir dir;
    // One moment serves both for dating the files and for the cleanup, so the ages are exact
    // however long the test takes.
    const QDateTime now = QDateTime::currentDateTime();
    const auto make = [&](const QString &name, qint64 hoursAgo) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        // QFile buffers its writes. Without the flush the byte would reach the disk at closing,
        // after the time was set, and make the file look new again.
        file.flush();
        file.setFileTime(now.addSecs(-hoursAgo * 3600), QFileDevice::FileModificationTime);
    };
    // The ages lie on both sides of the limit: 49 hours goes and 47 stays. The report is 100 hours
    // old but stays because its name is not one of the program's own.
    make(u"scan-1734000000000-abc12.jpg"_s, 49);
    make(u"ktp-1734000000000-zz9.jpg"_s, 72);
    make(u"foto-1734000000000-q1.jpg"_s, 47);
    make(u"laporan.pdf"_s, 100);
    // The editors' outputs (a scan exported as PDF, a redacted copy) and video covers go too.
    make(u"velto-editor-1734000000000-Pindaian-k3.pdf"_s, 50);
    make(u"velto-editor-1734000000000-Kontrak (redaksi).pdf"_s, 60);
    make(u"velto-editor-1734000000000-Baru.pdf"_s, 3);
    make(u"cover-1734000000000-x1.jpg"_s, 49);
    EXPECT_EQ(removeOldScanFilesIn(dir.path(), now), 5);
    // QDir sorts by name unless told otherwise, so the expected names stand in alphabetical order.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{u"foto-1734000000000-q1.jpg"_s, u"laporan.pdf"_s,
                           u"velto-editor-1734000000000-Baru.pdf"_s}));
}

TEST(ScanQrTest, CodesAreListedOnceNewestFirst)
{
    ScanQrScreenState qr;
    QSignalSpy added(&qr, &ScanQrScreenState::added);
    // True means that something new was listed. Within a batch the later code lands on top, so the
    // list is now B, A; after C and D below it reads D, C, B, A.
    EXPECT_TRUE(qr.take({{ScanCodeFormat::qr, u"A"_s}, {ScanCodeFormat::ean8, u"B"_s}}));
    // A repeated value, a code without a value and an empty value are all passed over. The signal
    // count stays at one, which also shows that the first batch of two codes was announced once.
    EXPECT_FALSE(qr.take({{ScanCodeFormat::qr, u"A"_s},
                          {ScanCodeFormat::other, std::nullopt},
                          {ScanCodeFormat::other, u""_s}}));
    EXPECT_EQ(added.count(), 1);
    // Live codes keep the format the camera read them in.
    qr.detected({u"C"_s, u"D"_s}, {u"qr"_s, u"code128"_s});
    const QVariantList rows = qr.results();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap()[u"value"_s], u"D"_s);
    EXPECT_EQ(rows[0].toMap()[u"format"_s], u"Code 128"_s);
    EXPECT_EQ(rows[1].toMap()[u"value"_s], u"C"_s);
    EXPECT_EQ(rows[1].toMap()[u"format"_s], u"QR"_s);
    EXPECT_EQ(rows[1].toMap()[u"isQr"_s], true);
    // A camera that cannot be used is told in words, without the error's code name.
    EXPECT_EQ(qr.cameraErrorText(u"noCamera"_s),
              u"Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor dari "
              u"galeri."_s);
    EXPECT_EQ(qr.cameraErrorText(QString()), QString());
    EXPECT_EQ(rows[2].toMap()[u"value"_s], u"B"_s);
    EXPECT_EQ(rows[2].toMap()[u"format"_s], u"EAN"_s);
    EXPECT_EQ(rows[3].toMap()[u"isQr"_s], true);

    // Two presses end where they began, with the torch reported off.
    qr.torchPressed();
    qr.torchPressed();
    EXPECT_FALSE(qr.torchOn());
}

TEST(ScanQrTest, OnlyWebAddressesOpenAndFormatsHaveTheirNames)
{
    struct Case
    {
        const char *value;
        bool link;
    };
    // A link needs a written-out http or https scheme, in either case. A bare host name is not
    // completed into one, and other schemes are refused.
    for (const Case c : {Case{"https://velto.example/a", true}, Case{"HTTP://velto.example", true},
                         Case{"velto.example/a", false}, Case{"mailto:a@velto.example", false},
                         Case{"javascript:alert(1)", false}})
        EXPECT_EQ(scanCodeIsLink(QString::fromUtf8(c.value)), c.link) << c.value;
    EXPECT_EQ(scanCodeFormatLabel(ScanCodeFormat::ean8), u"EAN"_s);
    EXPECT_EQ(scanCodeFormatLabel(ScanCodeFormat::other), u"Barcode"_s);
    EXPECT_EQ(scanCodeFormatLabel(ScanCodeFormat::code128), u"Code 128"_s);

    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    ScanQrScreenState qr;
    // openLink applies the link rule itself, so the mail address never reaches the launcher and
    // one opened URL remains.
    qr.openLink(u"mailto:a@velto.example"_s);
    qr.openLink(u"https://velto.example/a"_s);
    // The launcher is a local object, so the shared pointer to it is taken back before the first
    // ASSERT, which would leave the test at once on failure.
    velto::core::Launcher::setInstance(nullptr);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl(u"https://velto.example/a"_s));
}

// The desktop has no share sheet for text: a code's value goes to the clipboard, and the toast
// says so.
TEST(ScanQrTest, SharingAValueCopiesItAndSaysSo)
{
    ScanQrScreenState qr;
    QSignalSpy toasts(&qr, &ScanQrScreenState::toast);
    qr.share(u"https://velto.example/q"_s);
    // Runs the event loop until the toast arrives, for at most five seconds; the clipboard is read
    // after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(toasts[0][0].toString(), u"Disalin ke papan klip — tempel di aplikasi lain."_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://velto.example/q"_s);
}

TEST(ScanQrTest, APhotoGivesItsCodesWithTheirFormat)
{
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .encode(L"https://velto.example/q", 200, 200);
    // QR readers need a light margin around the code. The 40 extra pixels leave 20 on each side: a
    // matrix 200 wide gives a picture 240 wide, and its corner module (0, 0) is drawn at (20, 20).
    QImage image(bits.width() + 40, bits.height() + 40, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.get(x, y))
                image.setPixel(x + 20, y + 20, qRgb(0, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"qr.png"_s);
    ASSERT_TRUE(image.save(path));
    const std::vector<ScanCode> codes = readScanCodesFromFile(path);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].format, ScanCodeFormat::qr);
    EXPECT_EQ(codes[0].value, u"https://velto.example/q"_s);

    // A readable picture without a code gives an empty list.
    QImage blank(200, 200, QImage::Format_Grayscale8);
    blank.fill(Qt::white);
    const QString empty = dir.filePath(u"blank.png"_s);
    blank.save(empty);
    EXPECT_TRUE(readScanCodesFromFile(empty).empty());
}
