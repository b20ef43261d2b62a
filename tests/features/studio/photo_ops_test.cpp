/*
 * Checks the byte-level photo operations: reading sizes from headers, decoding under a cap,
 * preparing bytes for editing, exporting and blurring. Small pictures are encoded in memory, and a
 * helper can rewrite the size in a header so that a tiny file claims to be huge. The tests keep
 * two kinds of failure apart, PhotoFormatError for bytes that are no picture and PhotoCodecError
 * for pictures that cannot be decoded. Preparing and exporting are asynchronous and go through
 * await.
 */
#include "features/studio/photo_ops.h"

#include "tests/support/await.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;
using velto::test::await;

namespace {

// The quality of 90 matters for JPEG, which is lossy; tests on such bytes compare colours with a
// margin.
QByteArray opsEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QImage opsHalfTransparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the right half has to be cleared explicitly before the
    // left half is painted red.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    return image;
}

// The bytes with the pixel size in their header replaced: PNG's IHDR (with its checksum made
// anew) or JPEG's SOF0.
QByteArray opsAnnouncing(QByteArray bytes, quint32 width, quint32 height)
{
    // Writes the value with its highest byte first, as both formats store it: 30000 is 0x7530, so
    // four bytes become 00 00 75 30 and two become 75 30.
    auto put = [&](qsizetype at, quint32 v, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<char>(v >> (8 * (count - 1 - i)));
    };
    if (looksPng(bytes)) {
        put(16, width, 4);
        put(20, height, 4);
        // PNG's CRC-32 covers the chunk type and its 13 data bytes, offsets 12 to 28, and is
        // stored at 29. It starts with all bits set and is inverted at the end. With the old
        // checksum a reader could reject the header before looking at the size.
        quint32 crc = 0xFFFFFFFF;
        for (qsizetype i = 12; i < 29; ++i) {
            crc ^= static_cast<uchar>(bytes[i]);
            for (int k = 0; k < 8; ++k)
                crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
        put(29, ~crc, 4);
    } else {
        // After the two marker bytes come a two-byte length and one byte of precision, so the
        // height is at +5 and the width at +7, in that order. This needs a baseline JPEG, whose
        // frame header is marked FF C0.
        const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
        put(sof + 5, height, 2);
        put(sof + 7, width, 2);
    }
    return bytes;
}

TEST(PhotoOpsTest, FitMaxSideKeepsFittingSizesAndNeverMakesASideZero)
{
    struct Case
    {
        QSizeF size;
        std::optional<int> max;
        QSizeF expected;
    };
    // For 1 × 10000 the scale is 0.4096, which would leave a width of 0.41; it is lifted to 1. For
    // 6400 × 4800 the scale of 0.4 gives 2560 × 1920. Without a maximum the size passes through.
    const Case cases[] = {
        {{4096, 3000}, 4096, {4096, 3000}}, // equal to the cap: left alone
        {{1, 10000}, 4096, {1, 4096}},      {{6400, 4800}, 2560, {2560, 1920}},
        {{5000, 5000}, 4096, {4096, 4096}}, {{8000, 100}, std::nullopt, {8000, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitMaxSide(c.size, c.max), c.expected)
            << c.size.width() << "x" << c.size.height();
}

TEST(PhotoOpsTest, LooksPngNeedsMoreThanEightBytes)
{
    // The explicit length keeps exactly the eight signature bytes. Those alone are not enough,
    // since no picture data follows them.
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    EXPECT_FALSE(looksPng(signature));
    EXPECT_TRUE(looksPng(signature + "x"));
    EXPECT_FALSE(looksPng(opsEncoded(QImage(4, 4, QImage::Format_RGB32), "JPEG")));
}

TEST(PhotoOpsTest, DecodeScalesOnlyAboveTheCapAndReadsSizesFromTheHeader)
{
    QImage source(300, 200, QImage::Format_RGB32);
    source.fill(Qt::blue);
    const QByteArray png = opsEncoded(source, "PNG");
    EXPECT_EQ(encodedSize(png), QSizeF(300, 200));
    // The cap applies to the longer side and equality counts as fitting: 300 keeps the size, 150
    // halves both sides.
    EXPECT_EQ(decodeImage(png, 300).size(), QSize(300, 200));
    EXPECT_EQ(decodeImage(png, 150).size(), QSize(150, 100));
    QImage square(500, 500, QImage::Format_RGB32);
    square.fill(Qt::green);
    EXPECT_EQ(decodeImage(opsEncoded(square, "PNG"), 100).size(), QSize(100, 100));
    EXPECT_THROW((void)decodeImage(QByteArray("not a picture")), PhotoFormatError);
    EXPECT_THROW((void)encodedSize(QByteArray("not a picture")), PhotoFormatError);
}

TEST(PhotoOpsTest, HostileBytesFailAsUnreadableWithoutTakingTheirAnnouncedMemory)
{
    QImage source(64, 48, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    const QByteArray png = opsEncoded(source, "PNG");
    const QByteArray jpeg = opsEncoded(source, "JPEG");
    // Confirms that the rewritten headers are really read as 30000 × 30000; otherwise the checks
    // below would test ordinary small pictures.
    ASSERT_EQ(encodedSize(opsAnnouncing(png, 30000, 30000)), QSizeF(30000, 30000));
    ASSERT_EQ(encodedSize(opsAnnouncing(jpeg, 30000, 30000)), QSizeF(30000, 30000));
    // A small truncated file fits the cap by its header, so it passes untouched to the decode.
    const QByteArray truncated = png.left(png.size() / 2);
    // The header still says 64 × 48, so the same bytes come back without a decode, and the damage
    // shows only in decodeImage.
    EXPECT_EQ(await(prepareEditBytes(truncated, kPhotoEditMaxSide)), truncated);
    EXPECT_THROW((void)decodeImage(truncated), PhotoCodecError);
    EXPECT_THROW((void)decodeImage(QByteArray()), PhotoCodecError);
    EXPECT_THROW((void)await(prepareEditBytes(QByteArray(), kPhotoEditMaxSide)), PhotoCodecError);
    // Decoded whole, the announced size is refused; decoded at the cap, what the missing data
    // leaves is a picture of at most the working size, never one of 30000 × 30000.
    for (const QByteArray &bytes :
         {opsAnnouncing(png, 30000, 30000), opsAnnouncing(jpeg, 30000, 30000)}) {
        // At four bytes a pixel, 30000 × 30000 would need 3.6 GB.
        EXPECT_THROW((void)decodeImage(bytes), PhotoCodecError) << bytes.size();
        // Two outcomes are accepted, a PhotoCodecError or a picture of the capped size; another
        // exception type would escape and fail the test. The result is square because the
        // announced size is.
        try {
            const QByteArray prepared = await(prepareEditBytes(bytes, kPhotoEditMaxSide));
            EXPECT_EQ(encodedSize(prepared), QSizeF(kPhotoEditMaxSide, kPhotoEditMaxSide));
        } catch (const PhotoCodecError &) {
        }
    }
}

TEST(PhotoOpsTest, ExportFlattensJpegOnWhiteAndKeepsPngTransparent)
{
    const QImage image = opsHalfTransparent(40, 20);
    const QImage jpeg = decodeImage(await(exportImage(image, 90)));
    EXPECT_EQ(jpeg.size(), QSize(40, 20));
    // x = 35 lies in the transparent right half, which starts at 20. JPEG has no alpha, so it must
    // come out white; the limit of 245 allows for compression loss.
    EXPECT_GT(qRed(jpeg.pixel(35, 10)), 245);
    EXPECT_GT(qBlue(jpeg.pixel(35, 10)), 245);
    const QImage png = decodeImage(await(exportImage(image, 90, {}, true)));
    EXPECT_EQ(qAlpha(png.pixel(35, 10)), 0);
    // The third argument caps the longer side, giving 20 × 10. The transparent half then starts at
    // x = 10, so (18, 5) is well inside it.
    const QImage smaller = decodeImage(await(exportImage(image, 90, 20, true)));
    EXPECT_EQ(smaller.size(), QSize(20, 10));
    EXPECT_EQ(qAlpha(smaller.pixel(18, 5)), 0);
}

TEST(PhotoOpsTest, PrepareEditBytesTouchesOnlyPicturesAboveTheCap)
{
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::yellow);
    const QByteArray jpeg = opsEncoded(small, "JPEG");
    EXPECT_EQ(await(prepareEditBytes(jpeg, 100)), jpeg); // the very bytes

    const QByteArray bigPng = opsEncoded(opsHalfTransparent(400, 200), "PNG");
    // A PNG has to stay a PNG when it is scaled down, or its transparent half would be lost. The
    // JPEG below stays a JPEG.
    const QByteArray fromPng = await(prepareEditBytes(bigPng, 100));
    EXPECT_TRUE(looksPng(fromPng));
    EXPECT_EQ(encodedSize(fromPng), QSizeF(100, 50));

    QImage big(400, 200, QImage::Format_RGB32);
    big.fill(Qt::yellow);
    const QByteArray fromJpeg = await(prepareEditBytes(opsEncoded(big, "JPEG"), 100));
    EXPECT_FALSE(looksPng(fromJpeg));
    EXPECT_EQ(encodedSize(fromJpeg), QSizeF(100, 50));
}

TEST(PhotoOpsTest, BlurSpreadsAnEdgeAndZeroSigmaCopiesSharply)
{
    QImage image(41, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (int y = 0; y < 5; ++y)
        for (int x = 20; x < 41; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    // A sigma below zero means no blur, so the black column 19 right beside the white area keeps
    // its value.
    const QImage sharp = blurredCopy(image, -1);
    EXPECT_EQ(sharp.size(), image.size());
    EXPECT_EQ(qRed(sharp.pixel(19, 2)), 0);
    const QImage soft = blurredCopy(image, 3);
    EXPECT_EQ(soft.size(), image.size());
    // Column 19 is the last black one, so about half of its kernel falls on white and the result
    // lies near the middle grey.
    EXPECT_GT(qRed(soft.pixel(19, 2)), 60);
    EXPECT_LT(qRed(soft.pixel(19, 2)), 200);
    // Clamped edges: the far ends keep their colour.
    EXPECT_EQ(qRed(soft.pixel(0, 2)), 0);
    // Column 40 is 20 pixels from the edge, more than six sigmas of 3, so only what lies outside
    // the picture could darken it. Repeating the border pixels prevents that.
    EXPECT_EQ(qRed(soft.pixel(40, 2)), 255);
}

TEST(PhotoOpsTest, ASigmaThatIsNoNumberCopiesAndAnAbsurdOneStaysWithinThePicture)
{
    QImage image(16, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    const QImage copy = blurredCopy(image, std::nan(""));
    EXPECT_EQ(copy.pixel(7, 1), image.pixel(7, 1));
    EXPECT_EQ(copy.pixel(8, 1), image.pixel(8, 1));
    // Left unbounded, this kernel would hold hundreds of millions of taps per pixel.
    const QImage flat = blurredCopy(image, 1e8);
    ASSERT_EQ(flat.size(), image.size());
    EXPECT_EQ(qAlpha(flat.pixel(0, 0)), 255);
    // With so wide a blur, both ends move towards the average of the half black, half white
    // picture. The opaque alpha shows that nothing from outside was mixed in.
    EXPECT_GT(qRed(flat.pixel(0, 0)), 60);
    EXPECT_LT(qRed(flat.pixel(15, 0)), 200);
}

} // namespace
