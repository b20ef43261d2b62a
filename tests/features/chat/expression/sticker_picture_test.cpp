/*
 * Checks how a picture becomes a sticker on a 512 × 512 canvas: where its content lands, what the
 * composed PNG shows, which encoding is taken under a byte limit, and how an edited image is read
 * back from disk. Pictures are encoded in memory or saved to a temporary folder, and the PNG that
 * comes back is decoded again, so the assertions look at real sizes and pixels. The quality ladder
 * runs against a fake WebP encoder instead, which makes its byte sizes exact. Failure texts are
 * compared word for word, so rewording one breaks these tests.
 */
#include "features/chat/expression/sticker_picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::chat::chooseStickerBytes;
using velto::chat::composeStickerPng;
using velto::chat::stickerPlacement;

namespace {

// For a JPEG the writer stores the turn as orientation metadata and leaves the pixels as they are,
// so whoever reads the bytes has to apply it.
QByteArray encoded(const QImage &image, const char *format,
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    EXPECT_TRUE(writer.write(image));
    return out;
}

// The rectangle of the pixels whose alpha is not 0.
QRect visibleOf(const QImage &image)
{
    // Starts as a null rectangle, which the union ignores: a picture with no visible pixel gives a
    // null QRect, scattered pixels their bounding box.
    QRect visible;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                visible |= QRect(x, y, 1, 1);
    return visible;
}

// The longer side becomes 480 and the leftover is halved, rounding down. 1600 × 1200 shrinks by
// 0.3 to 480 × 360, at x = (512 - 480) / 2 = 16 and y = (512 - 360) / 2 = 76. For 481 × 1 the
// short side must stay 1 rather than vanish, and y = 511 / 2 gives 255. Content already 480 wide
// counts as enlarged.
TEST(StickerPicture, ContentIsScaledToFourEightyAndCentred)
{
    // Content size in, size and place on the canvas out, and which resampling.
    const std::tuple<QSize, QSize, QPoint, bool> rows[] = {
        {{1600, 1200}, {480, 360}, {16, 76}, false},  {{10, 10}, {480, 480}, {16, 16}, true},
        {{4000, 1000}, {480, 120}, {16, 196}, false}, {{481, 1}, {480, 1}, {16, 255}, false},
        {{480, 200}, {480, 200}, {16, 156}, true},
    };
    for (const auto &[in, size, at, enlarged] : rows) {
        const auto place = stickerPlacement(in);
        EXPECT_EQ(place.size, size) << in.width() << "x" << in.height();
        EXPECT_EQ(place.at, at) << in.width() << "x" << in.height();
        EXPECT_EQ(place.enlarged, enlarged) << in.width() << "x" << in.height();
    }
}

TEST(StickerPicture, ComposeTrimsTurnsAndKeepsTheCanvasTransparent)
{
    // A photo without transparency keeps its frame: 1600 × 1200 lands at (16, 76).
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QImage sticker = QImage::fromData(composeStickerPng(encoded(photo, "jpg")), "png");
    ASSERT_EQ(sticker.size(), QSize(512, 512));
    EXPECT_EQ(visibleOf(sticker), QRect(16, 76, 480, 360));

    // A logo on transparency is cut to its visible pixels (alpha 1 counts) first.
    QImage logo(200, 200, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int y = 50; y < 70; ++y)
        for (int x = 20; x < 100; ++x)
            logo.setPixel(x, y, qRgba(200, 0, 0, 255));
    logo.setPixel(20, 50, qRgba(0, 0, 0, 1));
    sticker = QImage::fromData(composeStickerPng(encoded(logo, "png")), "png");
    // The visible block is 80 × 20, so it grows six times to 480 × 120, with y = (512 - 120) / 2 =
    // 196. Untrimmed, the square logo would have been scaled by 2.4 only.
    EXPECT_EQ(visibleOf(sticker), QRect(16, 196, 480, 120));

    // The stored orientation turns a 200 × 100 JPEG upright to 100 × 200: 240 × 480 wide.
    QImage turned(200, 100, QImage::Format_RGB32);
    turned.fill(Qt::yellow);
    sticker = QImage::fromData(
        composeStickerPng(encoded(turned, "jpg", QImageIOHandler::TransformationRotate90)), "png");
    // 100 × 200 grows by 2.4, and x = (512 - 240) / 2 = 136. If the orientation were ignored, the
    // rectangle would lie on its side as 480 × 240.
    EXPECT_EQ(visibleOf(sticker), QRect(136, 16, 240, 480));

    // A fully transparent image stays whole; bytes that are no image are refused.
    QImage clear(100, 50, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_EQ(QImage::fromData(composeStickerPng(encoded(clear, "png")), "png").size(),
              QSize(512, 512));
    // Caught by hand because EXPECT_THROW would check the type but not the message.
    try {
        (void)composeStickerPng("bukan gambar");
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Gambar tidak dapat dibaca.");
    }
}

TEST(StickerPicture, QualityLadderFallsBackToThePngAndTheLimit)
{
    // Larger than the 900 byte limit of the last row and smaller than the others, so only that row
    // leaves nothing to fall back on.
    const QByteArray png(1000, 'p');
    // The WebP sizes by quality 80, 65, 50, 35 (0: the rendition fails), the byte limit, and
    // what is taken: "webp <size>", "png" or the failure.
    struct Row
    {
        std::array<int, 4> sizes;
        qint64 limit;
        const char *taken;
        // Position of the last quality requested: 1 means only 80 was tried, 4 that the ladder
        // went down to 35.
        int askedUpTo;
    };
    // The first row passes over 400,000 bytes although the limit is far higher, so the ladder aims
    // at a smaller size than the limit. At the last quality 320,000 is accepted if the limit
    // allows it; with 310,000 the PNG is used. A failed rendition ends the ladder at once.
    const Row rows[] = {
        {{400'000, 300'000, 1, 1}, 1'572'864, "webp 300000", 2},
        {{500'000, 400'000, 350'000, 320'000}, 1'572'864, "webp 320000", 4},
        {{500'000, 400'000, 350'000, 320'000}, 310'000, "png", 4},
        {{0, 1, 1, 1}, 1'572'864, "png", 1},
        {{500'000, 400'000, 350'000, 320'000}, 900, "Ukuran stiker melebihi 900 B.", 4},
    };
    for (const Row &row : rows) {
        int asked = 0;
        const auto webp = [&](const QByteArray &, int quality) -> std::optional<QByteArray> {
            // Any quality other than 80, 65 and 50 falls into the last slot, so this mapping has
            // to change along with the ladder.
            const int index = quality == 80 ? 0 : quality == 65 ? 1 : quality == 50 ? 2 : 3;
            asked = index + 1;
            if (row.sizes[size_t(index)] == 0)
                return std::nullopt;
            return QByteArray(row.sizes[size_t(index)], 'w');
        };
        // Success and failure are folded into one string, so a single column of the table can
        // describe either.
        std::string taken;
        try {
            const auto bytes = chooseStickerBytes(png, row.limit, webp);
            taken = bytes.webp ? "webp " + std::to_string(bytes.bytes.size()) : "png";
            if (!bytes.webp) {
                EXPECT_EQ(bytes.bytes, png);
            }
        } catch (const std::runtime_error &e) {
            taken = e.what();
        }
        EXPECT_EQ(taken, row.taken);
        EXPECT_EQ(asked, row.askedUpTo) << row.taken;
    }
    // The default limit reads 1.5 MB.
    try {
        (void)chooseStickerBytes(QByteArray(1'600'000, 'p'), 1'572'864,
                                 [](const QByteArray &, int) { return std::nullopt; });
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Ukuran stiker melebihi 1.5 MB.");
    }
}

TEST(StickerPicture, TheEditorsResultIsKeptAsAPngOfAtMost1024)
{
    QTemporaryDir dir;
    struct Case
    {
        QSize in;
        QSize kept;
    };
    // The longer side is held to 1024 with the proportions kept: 768 × 1536 shrinks by two thirds
    // to 512 × 1024. Smaller pictures are not enlarged.
    const Case cases[] = {
        {{2048, 1024}, {1024, 512}},
        {{768, 1536}, {512, 1024}},
        {{300, 200}, {300, 200}},
    };
    for (const Case &c : cases) {
        QImage image(c.in, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Each round overwrites the same file, so a result remembered by path would show up as a
        // wrong size.
        const QString path = dir.filePath(u"edit.png"_s);
        ASSERT_TRUE(image.save(path, "png"));
        const auto kept = velto::chat::stickerEditorPng(path);
        ASSERT_TRUE(kept.has_value());
        // The result pairs an image with its PNG bytes, and both must have the reduced size.
        EXPECT_EQ(kept->first.size(), c.kept);
        const QImage png = QImage::fromData(kept->second, "png");
        EXPECT_EQ(png.size(), c.kept);
        // The transparency of the edit survives.
        EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    }
    // The file exists and can be opened, so the empty result comes from its content, not from a
    // missing path.
    QFile junk(dir.filePath(u"rusak.png"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("bukan gambar");
    junk.close();
    EXPECT_FALSE(velto::chat::stickerEditorPng(junk.fileName()).has_value());
}

} // namespace
