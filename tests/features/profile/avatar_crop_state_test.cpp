/*
 * Checks how a photo becomes an avatar, first the crop and then the way a photo is fetched. The
 * crop tests drive AvatarCropState directly: a photo enters as a ready image through setImage, or
 * as JPEG bytes through setSource, which decodes later and announces it with imageChanged.
 * Gestures then change scale and offset, and done() delivers the visible square as bytes through
 * finished. The AvatarPick tests run AvatarPicker against a fake file picker and camera, with
 * photos written to a temporary folder. The photos are four coloured quadrants, so a size and a
 * few pixels tell which part came out.
 */
#include "features/profile/avatar_crop_state.h"

#include "core/platform/app_files.h"
#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "features/profile/avatar_picker.h"
#include "tests/support/await.h"
#include "tests/support/private_runtime.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::profile::AvatarCropState;
using velto::profile::AvatarPicker;

namespace {

// Four quadrants in four colours, so that which part of the photo ends up where shows.
QImage quadrants(int width, int height)
{
    // The second half of each side is the size minus the first half, so an odd size is covered
    // too: a width of 5 splits into 2 and 3. An unfilled strip would hold undefined pixels, since
    // a new QImage is not cleared.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::blue);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::green);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Close enough for colours that went through JPEG.
bool near(QColor actual, QColor expected)
{
    // The quadrant colours differ by 255 in at least one channel, so a tolerance of 40 absorbs
    // JPEG loss without taking one colour for another.
    return std::abs(actual.red() - expected.red()) < 40 &&
           std::abs(actual.green() - expected.green()) < 40 &&
           std::abs(actual.blue() - expected.blue()) < 40;
}

QImage decodeJpeg(const QByteArray &bytes)
{
    // Bytes that cannot be decoded give a null image of size 0 x 0, so the callers' size checks
    // fail on them.
    return QImage::fromData(bytes, "JPEG");
}

TEST(AvatarCrop, ScaleOneFillsTheViewportAndOnlyTheLongerSideMoves)
{
    struct Case
    {
        int width, height;
        double drawnWidth, drawnHeight;
        double minX, minY; // the furthest the photo can move
    };
    // The viewport side is 320 here. A 400 x 300 photo is drawn 320 high and 426.67 wide, so its x
    // offset runs from -106.67 to 0 and starts in the middle, at -53.33. A square photo has no
    // room to move.
    const Case cases[] = {
        {400, 300, 320.0 * 4 / 3, 320, 320 - 320.0 * 4 / 3, 0},
        {300, 400, 320, 320.0 * 4 / 3, 0, 320 - 320.0 * 4 / 3},
        {500, 500, 320, 320, 0, 0},
    };
    for (const Case &c : cases) {
        AvatarCropState crop;
        crop.setImage(quadrants(c.width, c.height));
        EXPECT_DOUBLE_EQ(crop.drawnWidth(), c.drawnWidth) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(crop.drawnHeight(), c.drawnHeight);
        EXPECT_DOUBLE_EQ(crop.offsetX(), c.minX / 2) << "centred";
        EXPECT_DOUBLE_EQ(crop.offsetY(), c.minY / 2);
        // Dragging far in every direction stops at the photo's edges.
        for (const QPointF push : {QPointF(-1000, -1000), QPointF(1000, 1000)}) {
            // Each push starts a new gesture from where the last one stopped. A factor of 1 leaves
            // the scale alone, and 1000 is far more than the 106.67 the photo can travel, so the
            // limit is what gets measured.
            crop.gestureStart(160, 160);
            crop.gestureUpdate(1, 160 + push.x(), 160 + push.y());
            EXPECT_DOUBLE_EQ(crop.offsetX(), push.x() < 0 ? c.minX : 0);
            EXPECT_DOUBLE_EQ(crop.offsetY(), push.y() < 0 ? c.minY : 0);
        }
    }
}

TEST(AvatarCrop, PinchStaysBetweenOneAndSixAndKeepsThePointUnderTheFingers)
{
    AvatarCropState crop;
    crop.setImage(quadrants(400, 400));
    crop.gestureStart(80, 80);
    // The offset follows from holding the point still: 80 - 2 * 80 = -80 on both axes.
    crop.gestureUpdate(2, 80, 80);
    EXPECT_DOUBLE_EQ(crop.scale(), 2);
    // The photo point under (80, 80) is still there: the viewport's top-left quarter doubled.
    EXPECT_DOUBLE_EQ(crop.offsetX(), -80);
    EXPECT_DOUBLE_EQ(crop.offsetY(), -80);
    crop.gestureUpdate(10, 80, 80);
    EXPECT_DOUBLE_EQ(crop.scale(), 6);
    crop.gestureStart(80, 80);
    // From scale 6 this would lead to 0.06, which is held at 1. There the square photo fits the
    // viewport exactly, so 0 is the only offset left.
    crop.gestureUpdate(0.01, 80, 80);
    EXPECT_DOUBLE_EQ(crop.scale(), 1);
    EXPECT_DOUBLE_EQ(crop.offsetX(), 0);
}

TEST(AvatarCrop, DoubleTapTogglesBetweenOneAndTwoCentred)
{
    AvatarCropState crop;
    crop.setImage(quadrants(400, 400));
    crop.doubleTap();
    EXPECT_DOUBLE_EQ(crop.scale(), 2);
    // The fixed point is the viewport's centre: 160 - 2 * 160 = -160.
    EXPECT_DOUBLE_EQ(crop.offsetX(), -160);
    EXPECT_DOUBLE_EQ(crop.offsetY(), -160);
    // A zoom about the corner leaves a scale other than 1 and an off-centre photo; the next double
    // tap must return to 1 from there as well, not only from 2.
    crop.zoomAt(1.5, 0, 0);
    crop.doubleTap();
    EXPECT_DOUBLE_EQ(crop.scale(), 1);
    EXPECT_DOUBLE_EQ(crop.offsetX(), 0);
}

TEST(AvatarCrop, NarrowingTheWindowKeepsTheSamePartOfThePhoto)
{
    AvatarCropState crop;
    crop.layout(1000);
    EXPECT_DOUBLE_EQ(crop.side(), 420);
    crop.setImage(quadrants(800, 600));
    crop.zoomAt(2, 100, 100);
    // The square is compared in the photo's own terms, because offsets and drawn sizes change with
    // the side. At scale 2 it spans half the photo's shorter side, whether drawn at 420 or at 200.
    const QRectF before = crop.sourceSquare();
    crop.layout(232);
    EXPECT_DOUBLE_EQ(crop.side(), 200);
    const QRectF after = crop.sourceSquare();
    EXPECT_NEAR(after.x(), before.x(), 1e-6);
    EXPECT_NEAR(after.y(), before.y(), 1e-6);
    EXPECT_NEAR(after.width(), before.width(), 1e-6);
    EXPECT_LE(crop.offsetX(), 0);
    // Together with the check above, this keeps the photo covering the viewport from edge to edge:
    // its left edge is never right of 0, nor its right edge left of the side.
    EXPECT_GE(crop.offsetX(), crop.side() - crop.drawnWidth());
}

TEST(AvatarCrop, PakaiGivesTheViewedSquareAs720JpegAtAnyZoom)
{
    for (const double zoom : {1.0, 3.7}) {
        AvatarCropState crop;
        // The spy is made before the source is set, so no signal is missed. QSignalSpy::wait only
        // sees signals that come after it is called, hence the count check before it.
        QSignalSpy decoded(&crop, &AvatarCropState::imageChanged);
        crop.setSource(jpegOf(quadrants(1200, 900)));
        ASSERT_TRUE(decoded.count() > 0 || decoded.wait(10000));
        // Zoom into the top-left (red) quarter.
        crop.gestureStart(0, 0);
        // Zooming about (0, 0) and then dragging far right and down brings the photo's top-left
        // corner into the viewport's corner at either zoom.
        crop.gestureUpdate(zoom, 0, 0);
        crop.gestureStart(0, 0);
        crop.gestureUpdate(1, 1000, 1000);
        QSignalSpy finished(&crop, &AvatarCropState::finished);
        crop.done();
        ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
        const QImage out = decodeJpeg(finished[0][0].toByteArray());
        ASSERT_EQ(out.size(), QSize(720, 720)) << zoom;
        EXPECT_TRUE(near(out.pixelColor(40, 40), Qt::red));
        // At zoom 1 the square is 900 photo pixels wide, so output pixel 680 lies at 850, past
        // both midlines (600 and 450), in yellow. At 3.7 it is about 243 wide and stays inside the
        // red quarter.
        EXPECT_TRUE(near(out.pixelColor(680, 680), zoom > 1 ? QColor(Qt::red) : Qt::yellow))
            << zoom;
        EXPECT_TRUE(crop.isBusy()) << "stays busy while the page closes";
    }
}

// The page is made once per editor and opened for every photo change: after a crop, the page
// closing releases the photo and ends its busy, and the next photo can be turned and used.
TEST(AvatarCrop, TheSecondPhotoOfTheSamePageCanBeCroppedToo)
{
    AvatarCropState crop;
    QSignalSpy decoded(&crop, &AvatarCropState::imageChanged);
    crop.setSource(jpegOf(quadrants(400, 400)));
    ASSERT_TRUE(decoded.wait(10000));
    QSignalSpy finished(&crop, &AvatarCropState::finished);
    crop.done();
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(crop.isBusy());

    // Empty bytes are the reset: they drop the photo and end the busy state that done() leaves on
    // after finished.
    crop.setSource({}); // the page closes
    EXPECT_FALSE(crop.isBusy());
    EXPECT_FALSE(crop.hasImage());

    decoded.clear();
    crop.setSource(jpegOf(quadrants(300, 600)));
    EXPECT_FALSE(crop.hasImage()) << "the first photo is not shown while the second decodes";
    ASSERT_TRUE(decoded.wait(10000));
    EXPECT_EQ(crop.image().size(), QSize(300, 600));
    crop.done();
    ASSERT_TRUE(finished.wait(10000));
    // The same spy serves both crops, so the second result is entry 1.
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(decodeJpeg(finished[1][0].toByteArray()).size(), QSize(720, 720));
}

TEST(AvatarCrop, FourTurnsBringThePhotoBack)
{
    AvatarCropState crop;
    QSignalSpy decoded(&crop, &AvatarCropState::imageChanged);
    crop.setSource(jpegOf(quadrants(400, 200)));
    ASSERT_TRUE(decoded.count() > 0 || decoded.wait(10000));
    crop.doubleTap();
    crop.rotate();
    // The count is 2 because the first decode signalled once and the turn once more; after turn n
    // it is n + 1. The end of busy is awaited too, before the next turn is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoded.size() == 2 && !crop.isBusy(); }, 10000));
    EXPECT_EQ(crop.image().size(), QSize(200, 400));
    // Clockwise: the top-left corner (red) is now the top-right.
    EXPECT_TRUE(near(crop.image().pixelColor(190, 10), Qt::red));
    EXPECT_DOUBLE_EQ(crop.scale(), 1) << "a turn starts over at scale 1";
    for (int turn = 2; turn <= 4; ++turn) {
        crop.rotate();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return decoded.size() == turn + 1 && !crop.isBusy(); }, 10000));
    }
    EXPECT_EQ(crop.image().size(), QSize(400, 200));
    EXPECT_TRUE(near(crop.image().pixelColor(10, 10), Qt::red));
}

TEST(AvatarCrop, WithoutAPhotoNothingRunsAndAFailedTurnKeepsThePhoto)
{
    AvatarCropState empty;
    empty.done();
    // These calls must be harmless with no photo. With one, the double tap would have left the
    // scale at 2.
    empty.rotate();
    empty.doubleTap();
    EXPECT_FALSE(empty.isBusy());
    EXPECT_DOUBLE_EQ(empty.scale(), 1);

    // A photo that decodes but whose bytes the compressor refuses.
    AvatarCropState crop;
    // setImage hands over only the picture and no JPEG bytes, which is what makes the turn fail
    // here.
    crop.setImage(quadrants(300, 300));
    QSignalSpy failed(&crop, &AvatarCropState::failed);
    crop.rotate();
    ASSERT_TRUE(failed.count() > 0 || failed.wait(10000));
    EXPECT_EQ(failed[0][0].toString(), u"Gagal memutar foto."_s);
    EXPECT_FALSE(crop.isBusy());
    EXPECT_EQ(crop.image().size(), QSize(300, 300));
}

// Installs the fakes for the time of one test. The fixture owns them and passes out plain
// pointers, so the destructor withdraws these in its body, which runs before the members are
// destroyed.
class AvatarPick : public ::testing::Test
{
protected:
    AvatarPick()
    {
        velto::core::FilePicker::setInstance(&picker);
        velto::core::Camera::setInstance(&camera);
    }
    ~AvatarPick() override
    {
        velto::core::FilePicker::setInstance(nullptr);
        velto::core::Camera::setInstance(nullptr);
    }

    // The picker answers with a JPEG of this size written into a folder of the test.
    QString offer(int width, int height)
    {
        // The name holds only the width, so two photos of equal width in one test would overwrite
        // each other.
        const QString path = folder.filePath(u"foto_%1.jpg"_s.arg(width));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpegOf(quadrants(width, height)));
        // Closed before the path is handed out, so that whoever reads the file finds all of it
        // written.
        file.close();
        picker.answers.push_back({path});
        return path;
    }

    QTemporaryDir folder;
    velto::core::FakeFilePicker picker;
    velto::core::FakeCamera camera;
};

TEST_F(AvatarPick, PhotoIsShrunkTowards1600AndNeverEnlarged)
{
    struct Case
    {
        int width, height;
        QSize expected;
    };
    // The shorter side is brought down to 1600: 4000 * 1600 / 3000 = 2133. A shorter side of 900
    // is already below that and the photo keeps its size.
    const Case cases[] = {{4000, 3000, {2133, 1600}}, {1200, 900, {1200, 900}}};
    // The picker leaves its copy in the private temporary folder, this process's own here.
    const velto::test::PrivateRuntimeDir runtime;
    // The name x serves only to learn the folder; no file is made under it here.
    const QString temp =
        QFileInfo(velto::test::await(velto::core::AppFiles::tempPath(u"x"_s))).absolutePath();
    const auto copies = [&temp] {
        QStringList found;
        QDirIterator it(temp, {u"gambar_*"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    };
    const QStringList before = copies();
    for (const Case &c : cases) {
        offer(c.width, c.height);
        const auto bytes = velto::test::await(AvatarPicker::pickPhoto(false));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(decodeJpeg(*bytes).size(), c.expected) << c.width;
    }
    // The picker's copies are gone once the photo travels on as bytes.
    for (const QString &left : copies())
        EXPECT_TRUE(before.contains(left)) << left.toStdString();
    // Both offered files are still there: only the picker's copies are removed, not the person's
    // own photos.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(AvatarPick, CancelGivesNothingAndTheCameraSaysWhyNot)
{
    AvatarPicker avatar;
    QSignalSpy picked(&avatar, &AvatarPicker::picked);
    QSignalSpy failed(&avatar, &AvatarPicker::failed);
    // No answer is queued, which stands for a person closing the picker: neither signal may come,
    // only the end of busy.
    avatar.pick(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !avatar.isBusy(); }, 5000));
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(failed.isEmpty());

    camera.present = false;
    avatar.pick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 5000));
    EXPECT_EQ(failed[0][0].toString(), velto::core::PickerUnavailableError::cameraText());
    EXPECT_TRUE(picked.isEmpty());
}

// "Ambil foto" takes the photo with the camera; it goes to the crop page shrunk like a picked one.
TEST_F(AvatarPick, CameraPhotoIsShrunkLikeAPickedOne)
{
    const QString shot = offer(4000, 3000);
    // offer() also queued the path with the file picker. It is taken back, so the photo can only
    // come from the camera.
    picker.answers.clear();
    camera.answers.push_back(shot);
    AvatarPicker avatar;
    QSignalSpy picked(&avatar, &AvatarPicker::picked);
    avatar.pick(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picked.isEmpty(); }, 10000));
    QImage image;
    ASSERT_TRUE(image.loadFromData(picked[0][0].toByteArray()));
    EXPECT_EQ(image.size(), QSize(2133, 1600));
    EXPECT_EQ(camera.requests, std::vector{velto::core::CaptureKind::Photo});
    EXPECT_TRUE(picker.requests.empty());
    // Unlike a picked file, the camera's shot is itself removed once its bytes are passed on.
    EXPECT_FALSE(QFile::exists(shot));
}

} // namespace
