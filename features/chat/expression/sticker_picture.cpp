#include "features/chat/expression/sticker_picture.h"

#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "core/work_pool.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

constexpr int kCanvas = 512;
constexpr int kBox = 480;
constexpr qint64 kWebpGoal = 307'200;

// Catmull-Rom weights (a = -0.5), the usual bicubic kernel.
double cubic(double x)
{
    x = std::abs(x);
    if (x <= 1)
        return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2)
        return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

// One pass of a separable bicubic resize along x (horizontal) or y.
QImage bicubicPass(const QImage &src, int newLength, bool horizontal)
{
    const int w = src.width();
    const int h = src.height();
    const int oldLength = horizontal ? w : h;
    QImage out(horizontal ? newLength : w, horizontal ? h : newLength, QImage::Format_RGBA8888);
    const double ratio = double(oldLength) / newLength;
    for (int i = 0; i < newLength; ++i) {
        const double centre = (i + 0.5) * ratio - 0.5;
        const int base = int(std::floor(centre));
        std::array<double, 4> weight{};
        std::array<int, 4> index{};
        double sum = 0;
        for (int k = 0; k < 4; ++k) {
            index[size_t(k)] = std::clamp(base - 1 + k, 0, oldLength - 1);
            weight[size_t(k)] = cubic(centre - (base - 1 + k));
            sum += weight[size_t(k)];
        }
        const int lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            std::array<double, 4> acc{};
            for (int k = 0; k < 4; ++k) {
                const int x = horizontal ? index[size_t(k)] : line;
                const int y = horizontal ? line : index[size_t(k)];
                const uchar *p = src.constScanLine(y) + 4 * x;
                for (int c = 0; c < 4; ++c)
                    acc[size_t(c)] += weight[size_t(k)] * p[c];
            }
            uchar *q = horizontal ? out.scanLine(line) + 4 * i : out.scanLine(i) + 4 * line;
            for (int c = 0; c < 4; ++c)
                q[c] = uchar(std::clamp(std::lround(acc[size_t(c)] / sum), 0L, 255L));
        }
    }
    return out;
}

} // namespace

StickerPlacement stickerPlacement(QSize content)
{
    const int w = std::max(1, content.width());
    const int h = std::max(1, content.height());
    const double s = std::min(double(kBox) / w, double(kBox) / h);
    const QSize size(std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s))));
    return {size, QPoint((kCanvas - size.width()) / 2, (kCanvas - size.height()) / 2), s >= 1};
}

QImage stickerRgba(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Gambar tidak dapat dibaca.");
    return image.convertToFormat(QImage::Format_RGBA8888);
}

QImage trimTransparent(const QImage &rgba)
{
    int left = rgba.width();
    int top = rgba.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar *line = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x) {
            if (line[4 * x + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const QRect visible(QPoint(left, top), QPoint(right, bottom));
    if (right < 0 || visible.width() <= 0 || visible.height() <= 0 || visible == rgba.rect())
        return rgba;
    return rgba.copy(visible);
}

QImage resizeBicubic(const QImage &rgba, QSize size)
{
    return bicubicPass(bicubicPass(rgba, size.width(), true), size.height(), false);
}

QImage resizeArea(const QImage &rgba, QSize size)
{
    const int w = rgba.width();
    const int h = rgba.height();
    QImage out(size, QImage::Format_RGBA8888);
    const double sx = double(w) / size.width();
    const double sy = double(h) / size.height();
    for (int oy = 0; oy < size.height(); ++oy) {
        const double y0 = oy * sy;
        const double y1 = y0 + sy;
        uchar *q = out.scanLine(oy);
        for (int ox = 0; ox < size.width(); ++ox) {
            const double x0 = ox * sx;
            const double x1 = x0 + sx;
            std::array<double, 4> acc{};
            double area = 0;
            for (int y = int(y0); y < std::min(h, int(std::ceil(y1))); ++y) {
                const double fy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                const uchar *line = rgba.constScanLine(y);
                for (int x = int(x0); x < std::min(w, int(std::ceil(x1))); ++x) {
                    const double f = fy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
                    for (int c = 0; c < 4; ++c)
                        acc[size_t(c)] += f * line[4 * x + c];
                    area += f;
                }
            }
            for (int c = 0; c < 4; ++c)
                q[4 * ox + c] = uchar(std::clamp(std::lround(acc[size_t(c)] / area), 0L, 255L));
        }
    }
    return out;
}

QByteArray composeStickerPng(const QByteArray &bytes)
{
    const QImage content = trimTransparent(stickerRgba(bytes));
    const StickerPlacement place = stickerPlacement(content.size());
    const QImage resized =
        place.enlarged ? resizeBicubic(content, place.size) : resizeArea(content, place.size);
    QImage canvas(kCanvas, kCanvas, QImage::Format_RGBA8888);
    canvas.fill(0);
    // Copied, not blended: the content's own alpha stands on the canvas.
    for (int y = 0; y < resized.height(); ++y)
        std::copy_n(resized.constScanLine(y), 4 * resized.width(),
                    canvas.scanLine(place.at.y() + y) + 4 * place.at.x());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt's PNG writer reads the compression level from the quality: 100 - 10 × level.
    writer.setQuality(40);
    if (!writer.write(canvas))
        throw std::runtime_error("Gambar tidak dapat dibaca.");
    return png;
}

std::optional<QByteArray> stickerWebp(const QByteArray &png, int quality)
{
    const QImage image = QImage::fromData(png, "png");
    if (image.isNull())
        return std::nullopt;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        return std::nullopt;
    return out;
}

StickerBytes chooseStickerBytes(const QByteArray &png, qint64 maxBytes, const StickerWebp &webp)
{
    std::optional<QByteArray> candidate;
    for (const int quality : {80, 65, 50, 35}) {
        candidate = webp(png, quality);
        if (!candidate)
            break;
        if (!candidate->isEmpty() && candidate->size() <= kWebpGoal)
            break;
    }
    StickerBytes taken{png, false};
    if (candidate && !candidate->isEmpty() && candidate->size() <= maxBytes)
        taken = {*candidate, true};
    if (taken.bytes.size() > maxBytes)
        throw std::runtime_error(
            (u"Ukuran stiker melebihi "_s + core::formatBytes(double(maxBytes)) + u'.')
                .toStdString());
    return taken;
}

std::optional<std::pair<QImage, QByteArray>> stickerEditorPng(const QString &path)
{
    constexpr int kEditorSide = 1024;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > kEditorSide || image.height() > kEditorSide)
        image =
            image.scaled(kEditorSide, kEditorSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Compression level 4 (the writer's quality is 100 - 10 × level).
    writer.setQuality(60);
    if (!writer.write(image))
        return std::nullopt;
    return std::make_pair(std::move(image), std::move(png));
}

QCoro::Task<QString> encodeSticker(QByteArray bytes, qint64 maxBytes)
{
    // Named before the wait: GCC 12 destroys temporaries of a co_await expression twice.
    const auto work = [bytes, maxBytes] {
        return chooseStickerBytes(composeStickerPng(bytes), maxBytes, stickerWebp);
    };
    auto task = core::runInWorkPool(work);
    const StickerBytes taken = co_await std::move(task);
    const QString name = u"stiker-"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         (taken.webp ? u".webp"_s : u".png"_s);
    const QString path = co_await core::AppFiles::tempPath(name);
    co_await core::AppFiles::write(path, taken.bytes);
    co_return path;
}

} // namespace velto::chat
