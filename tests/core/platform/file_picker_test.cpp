#include "core/platform/file_picker.h"

#include "core/platform/camera.h"

#include "core/app_paths.h"
#include "core/desktop/desktop_image_compress.h"
#include "tests/support/private_runtime.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace AppPaths = velto::core::AppPaths;
using velto::core::CaptureKind;
using velto::core::FakeCamera;
using velto::core::FakeFilePicker;
using velto::core::FileFilter;
using velto::core::FilePicker;
using velto::core::ImagePickRequest;
using velto::core::ImageSource;
using velto::core::PickerUnavailableError;
using velto::core::UnsupportedImageError;
using velto::test::await;

namespace {

class ImagePickerTest : public velto::test::EnvTest
{
protected:
    QString writeImage(const QString &name, QSize size, const char *format = "PNG")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = env.path(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    void SetUp() override { velto::core::Camera::setInstance(&camera); }
    void TearDown() override { velto::core::Camera::setInstance(nullptr); }

    FakeFilePicker picker;
    FakeCamera camera;
};

TEST_F(ImagePickerTest, GalleryPictureIsShrunkIntoItsBoxAsJpegInAPrivateFile)
{
    struct Case
    {
        QSize source;
        int maxWidth;
        int maxHeight;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {{3000, 2000}, 800, 0, {800, 533}},       // width limit only
        {{2000, 4000}, 2400, 2400, {1200, 2400}}, // the height is the limiting side
        {{4000, 2000}, 2400, 2400, {2400, 1200}},
        {{300, 200}, 800, 0, {300, 200}}, // never enlarged
        {{640, 480}, 0, 0, {640, 480}},   // no limit
    };
    for (const Case &c : cases) {
        const QString source = writeImage(u"asli.png"_s, c.source);
        picker.answers = {{source}};
        const auto result =
            await(picker.pickImage({ImageSource::Gallery, c.maxWidth, c.maxHeight, 85}));
        ASSERT_TRUE(result.has_value());
        QImageReader reader(*result);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), c.expected) << c.source.width() << "x" << c.source.height();
        EXPECT_TRUE(result->startsWith(AppPaths::privateTempDir() + u'/'));
        EXPECT_TRUE(result->endsWith(u".jpg"_s));
        EXPECT_TRUE(QFile::exists(source)); // the user's own file stays as it was
    }
    // The gallery asks for one image file.
    ASSERT_EQ(picker.requests.size(), cases.size());
    EXPECT_FALSE(picker.requests[0].multiple);
    ASSERT_EQ(picker.requests[0].filters.size(), 1u);
    EXPECT_EQ(picker.requests[0].filters[0],
              (FileFilter{u"Gambar"_s, FilePicker::imageExtensions()}));
}

TEST_F(ImagePickerTest, TwoPicksOfOneNameNeverShareAFile)
{
    picker.answers = {{writeImage(u"a.png"_s, {20, 20})}, {writeImage(u"b.png"_s, {40, 40})}};
    const QString first = *await(picker.pickImage({}));
    const QString second = *await(picker.pickImage({}));
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    EXPECT_EQ(QImageReader(first).size(), QSize(20, 20));
}

TEST_F(ImagePickerTest, CancelCameraAndNonImage)
{
    // Cancelled: nothing.
    EXPECT_FALSE(await(picker.pickImage({})).has_value());

    // No camera on this computer: a text a screen can show, and no dialog.
    camera.present = false;
    const size_t asked = picker.requests.size();
    try {
        (void)await(picker.pickImage({ImageSource::Camera, 1200, 0, 90}));
        FAIL() << "the camera must fail";
    } catch (const PickerUnavailableError &error) {
        EXPECT_EQ(error.message(),
                  u"Kamera tidak tersedia di komputer ini. Pilih foto dari galeri."_s);
    }
    EXPECT_EQ(picker.requests.size(), asked);

    // A file that only claims to be a picture.
    QFile fake(env.path(u"palsu.jpg"_s));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("bukan gambar");
    fake.close();
    picker.answers = {{fake.fileName()}};
    EXPECT_THROW((void)await(picker.pickImage({})), UnsupportedImageError);
}

TEST_F(ImagePickerTest, CameraPhotoIsShrunkLikeAGalleryOneAndItsOwnFileGoes)
{
    const QString shot = writeImage(u"kamera.jpg"_s, {3000, 2000}, "JPEG");
    camera.answers = {shot, std::nullopt};
    const auto result = await(picker.pickImage({ImageSource::Camera, 800, 0, 85}));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(QImageReader(*result).size(), QSize(800, 533));
    EXPECT_TRUE(result->startsWith(AppPaths::privateTempDir() + u'/'));
    EXPECT_FALSE(QFile::exists(shot));
    // Leaving the camera without a photo gives nothing; no file dialog was involved.
    EXPECT_FALSE(await(picker.pickImage({ImageSource::Camera, 800, 0, 85})).has_value());
    EXPECT_EQ(camera.requests, (std::vector{CaptureKind::Photo, CaptureKind::Photo}));
    EXPECT_TRUE(picker.requests.empty());

    // A video is the camera's file as it is, recorded up to the limit asked.
    const QString clip = env.path(u"klip.mp4"_s);
    camera.answers = {clip};
    EXPECT_EQ(await(picker.recordVideo(300)), clip);
    EXPECT_EQ(camera.requests.back(), CaptureKind::Video);
    EXPECT_EQ(camera.limits.back(), 300);
    camera.present = false;
    EXPECT_THROW((void)await(picker.recordVideo(300)), PickerUnavailableError);
}

// The system's camera on the media library: on a computer without one it says so, for a photo
// and a video alike, before any window is asked to show it.
TEST(SystemCamera, WithoutADeviceSaysSo)
{
    const auto camera = velto::core::Camera::createSystem();
    if (camera->available())
        GTEST_SKIP() << "this computer has a camera";
    for (const CaptureKind kind : {CaptureKind::Photo, CaptureKind::Video}) {
        try {
            (void)await(camera->capture(kind, 300));
            FAIL() << "a capture without a camera must fail";
        } catch (const PickerUnavailableError &error) {
            EXPECT_EQ(error.message(), PickerUnavailableError::cameraText());
        }
    }
}

TEST_F(ImagePickerTest, SeveralPicturesInOnePickUpToTheLimit)
{
    QStringList chosen;
    for (int i = 0; i < 7; ++i)
        chosen << writeImage(u"foto%1.png"_s.arg(i), {100 + i, 100});
    picker.answers = {chosen};
    const QStringList images = await(picker.pickImages({ImageSource::Gallery, 50, 0, 85}, 5));
    ASSERT_EQ(images.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QImageReader(images[i]).size().width(), 50) << i;
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_TRUE(picker.requests[0].multiple);
    // No limit (0, as the editors ask): every picture chosen.
    picker.answers = {chosen};
    EXPECT_EQ(await(picker.pickImages({}, 0)).size(), chosen.size());
    // Cancelled: none.
    EXPECT_TRUE(await(picker.pickImages({}, 5)).isEmpty());

    // One file that is no picture fails the pick, and the copies made before it go.
    QFile fake(env.path(u"palsu.png"_s));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("bukan gambar");
    fake.close();
    picker.answers = {{chosen[0], fake.fileName()}};
    const velto::test::PrivateRuntimeDir runtime;
    const auto privateFiles = [] {
        QStringList files;
        QDirIterator it(AppPaths::privateTempDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    };
    const QStringList before = privateFiles();
    EXPECT_THROW((void)await(picker.pickImages({}, 5)), UnsupportedImageError);
    QStringList left = privateFiles();
    for (const QString &file : before)
        left.removeAll(file);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(ImagePickerTest, UprightSizeCountsForTheBox)
{
    // A JPEG stored sideways (EXIF orientation 6): 400 wide on disk, 200 wide upright.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPEG"));
    }
    // APP1 Exif segment, little endian, one IFD entry: Orientation (0x0112) SHORT 1 = 6.
    const QByteArray exif = QByteArray::fromHex("FFE1002245786966000049492A000800000001001201"
                                                "0300010000000600000000000000");
    jpeg.insert(2, exif);
    const QString path = env.path(u"miring.jpg"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    QImageReader check(path);
    check.setAutoTransform(true);
    ASSERT_EQ(check.read().size(), QSize(200, 400)) << "fixture is not rotated";

    picker.answers = {{path}};
    const QString result = *await(picker.pickImage({ImageSource::Gallery, 100, 0, 90}));
    EXPECT_EQ(QImageReader(result).size(), QSize(100, 200));
}

} // namespace
