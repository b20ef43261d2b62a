/*
 * Builds two-coloured pictures in memory, sends them through DesktopImageCompress and decodes the
 * results to check size, format and orientation. The left half is red and the right half blue, so
 * the place of the red shows which way a picture was turned. The width and height arguments are
 * minimums for the result, not a box it must fit into. Calls on bytes throw for content that is no
 * image, while calls on files return an empty optional.
 */
#include "core/desktop/desktop_image_compress.h"

#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::DesktopImageCompress;
using velto::core::UnsupportedImageError;
using velto::test::await;
using Format = DesktopImageCompress::Format;

namespace {

// A picture whose left half is red and right half blue, encoded as format; transformation
// stores an EXIF orientation with it.
QByteArray
picture(int width, int height, const char *format = "png",
        QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Only the orientation tag is stored; the pixels stay as drawn, so whoever reads the picture
    // has to do the turning.
    writer.setTransformation(transformation);
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The format is detected from the content. The reader does not apply an orientation tag by
// default, so the tests see the pixels exactly as the compressor stored them.
QImage decode(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

bool isRed(QRgb pixel)
{
    // JPEG shifts colours slightly, so red is tested by thresholds and not by an exact value.
    return qRed(pixel) > 200 && qBlue(pixel) < 60;
}

TEST(DesktopImageCompress, ScaleKeepsBothSidesAtOrAboveTheirMinimum)
{
    // The larger ratio wins: 1920 / 4000 = 0.48 against 1080 / 3000 = 0.36. The smaller one would
    // leave the width below its minimum.
    EXPECT_DOUBLE_EQ(DesktopImageCompress::compressScale(4000, 3000, 1920, 1080), 0.48);
    // The ratios 1.92 and 1.35 are cut to 1.0, so a small picture is not enlarged. A side of zero
    // or less also gives 1.0.
    EXPECT_DOUBLE_EQ(DesktopImageCompress::compressScale(1000, 800, 1920, 1080), 1.0);
    EXPECT_DOUBLE_EQ(DesktopImageCompress::compressScale(0, 800, 1920, 1080), 1.0);
    EXPECT_DOUBLE_EQ(DesktopImageCompress::compressScale(3000, -1, 1920, 1080), 1.0);
}

TEST(DesktopImageCompress, ShrinksPhotosAndReencodesSmallOnes)
{
    QByteArray format;
    const QImage big =
        decode(await(DesktopImageCompress::compressWithList(picture(4000, 3000), 1920, 1080, 80)),
               &format);
    EXPECT_EQ(format, "jpeg");
    // Both sides use the factor 0.48: 4000 becomes 1920 and 3000 becomes 1440, above the minimum
    // of 1080.
    EXPECT_EQ(big.size(), QSize(1920, 1440));

    const QByteArray small = picture(1000, 800);
    // Nothing is scaled here, but the PNG is still encoded anew, as JPEG when no format is given.
    const QByteArray redone = await(DesktopImageCompress::compressWithList(small, 1920, 1080, 80));
    EXPECT_NE(redone, small);
    EXPECT_EQ(decode(redone, &format).size(), QSize(1000, 800));
    EXPECT_EQ(format, "jpeg");

    const QByteArray png =
        await(DesktopImageCompress::compressWithList(small, 1920, 1080, 80, 0, Format::Png));
    EXPECT_EQ(decode(png, &format).size(), QSize(1000, 800));
    EXPECT_EQ(format, "png");
}

TEST(DesktopImageCompress, StandsSidewaysPhotosUprightBeforeScaling)
{
    // Stored 400 × 200 with orientation 6 (turn 90° clockwise to view): upright it is 200 × 400.
    const QByteArray sideways = picture(400, 200, "jpeg", QImageIOHandler::TransformationRotate90);
    const QImage upright =
        decode(await(DesktopImageCompress::compressWithList(sideways, 100, 100, 90)));
    // Upright the picture is 200 × 400, the ratios are 0.5 and 0.25, and 0.5 gives 100 × 200.
    // Without the turn the result would be 200 × 100.
    EXPECT_EQ(upright.size(), QSize(100, 200));
    // The red left half of the stored picture is now on top.
    EXPECT_TRUE(isRed(upright.pixel(50, 20)));
    EXPECT_FALSE(isRed(upright.pixel(50, 180)));
}

TEST(DesktopImageCompress, RotatesOnlyByWhatIsNotAWholeTurn)
{
    const QByteArray source = picture(40, 20);
    const QByteArray unrotated = await(DesktopImageCompress::compressWithList(source, 40, 20, 90));
    // 360 and -720 are multiples of a full turn, so the output must match the unrotated one byte
    // for byte.
    for (const int turn : {360, -720})
        EXPECT_EQ(await(DesktopImageCompress::compressWithList(source, 40, 20, 90, turn)),
                  unrotated)
            << turn;
    const QImage turned =
        decode(await(DesktopImageCompress::compressWithList(source, 40, 20, 90, 90)));
    EXPECT_EQ(turned.size(), QSize(20, 40));
    EXPECT_TRUE(isRed(turned.pixel(10, 5))); // clockwise: the left half goes to the top
}

TEST(DesktopImageCompress, QualityIsClampedToOneToHundred)
{
    const QByteArray source = picture(40, 20);
    EXPECT_EQ(await(DesktopImageCompress::compressWithList(source, 40, 20, 0)),
              await(DesktopImageCompress::compressWithList(source, 40, 20, 1)));
    EXPECT_EQ(await(DesktopImageCompress::compressWithList(source, 40, 20, 150)),
              await(DesktopImageCompress::compressWithList(source, 40, 20, 100)));
    // Shows that quality has an effect at all; otherwise the two equalities above would hold even
    // if it were ignored.
    EXPECT_NE(await(DesktopImageCompress::compressWithList(source, 40, 20, 1)),
              await(DesktopImageCompress::compressWithList(source, 40, 20, 100)));
}

class DesktopImageCompressFiles : public velto::test::EnvTest
{};

TEST_F(DesktopImageCompressFiles, TextIsNoImage)
{
    try {
        await(DesktopImageCompress::compressWithList("bukan gambar", 10, 10, 80));
        ADD_FAILURE() << "no failure";
    } catch (const UnsupportedImageError &e) {
        EXPECT_STREQ(e.what(), "Format gambar tidak dikenali.");
    }
    const QString text = env.path(u"catatan.txt"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bukan gambar");
    // Closing writes out the buffered text before the compressor opens the same path.
    file.close();
    const QString target = env.path(u"keluar.jpg"_s);
    EXPECT_FALSE(await(DesktopImageCompress::compressWithFile(text, 10, 10, 80)).has_value());
    EXPECT_FALSE(
        await(DesktopImageCompress::compressAndGetFile(text, target, 10, 10, 80)).has_value());
    // A source that is no image must not leave an empty or partial target behind.
    EXPECT_FALSE(QFile::exists(target));
    // A missing file is an error and throws, unlike a file that exists but holds no image.
    EXPECT_THROW(await(DesktopImageCompress::compressWithFile(env.path(u"hilang.png"_s), 1, 1, 1)),
                 std::runtime_error);
}

TEST_F(DesktopImageCompressFiles, CompressesAFileIntoTheTarget)
{
    const QString source = env.path(u"foto.png"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture(800, 600));
    file.close();
    // The folder "hasil" does not exist yet, so the call has to create it.
    const QString target = env.path(u"hasil/foto.jpg"_s);
    EXPECT_EQ(await(DesktopImageCompress::compressAndGetFile(source, target, 400, 100, 70)),
              target);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The ratios are 400 / 800 = 0.5 and 100 / 600, about 0.17; the larger turns 800 × 600 into
    // 400 × 300.
    EXPECT_EQ(decode(written.readAll()).size(), QSize(400, 300));
}

} // namespace
