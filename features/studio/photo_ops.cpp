/*
 * Turns encoded picture bytes into a QImage and back, with fitting, blurring and repainting in
 * between. fitMaxSide sets the target size for decoding as well as for export, and renderImage
 * supplies the premultiplied canvas that a painter callback fills. exportImage fits and redraws a
 * picture, then hands it to encodePng or encodeJpeg; prepareEditBytes looks at the header first
 * and decodes only when the picture is too large. Failures are thrown as PhotoCodecError, or as
 * its subclass PhotoFormatError when the bytes cannot be read; those of the coroutines reach the
 * caller at its co_await.
 */
#include "features/studio/photo_ops.h"

#include "core/work_pool.h"

#include <QBuffer>
#include <QFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundAwayOps(double v)
{
    return static_cast<int>(std::lround(v));
}

// Normalised weights of a Gaussian of sigma, from -radius to radius. The radius stops at the
// picture's longer side: samples beyond it only repeat the edge, and an absurd sigma would
// otherwise ask for a kernel of millions of taps per pixel.
std::vector<float> gaussianKernelOps(double sigma, int longest, int &radius)
{
    // Three sigmas hold nearly the whole bell: sigma 2 gives radius 6 and 13 weights. The lower
    // bound of 1 keeps a neighbour on each side even for a tiny sigma.
    radius =
        static_cast<int>(std::clamp(std::ceil(sigma * 3.0), 1.0, std::max(1.0, 1.0 * longest)));
    std::vector<float> weights(static_cast<size_t>(radius) * 2 + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(i * i) / (2.0 * sigma * sigma));
        weights[static_cast<size_t>(i + radius)] = static_cast<float>(w);
        sum += w;
    }
    // Weights that sum to 1 leave flat areas at their brightness and make up for the tails cut off
    // at the radius.
    for (float &w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

// One pass of the separable blur along rows (horizontal) or columns, edges repeated.
void blurPassOps(const QImage &from, QImage &to, const std::vector<float> &kernel, int radius,
                 bool horizontal)
{
    const int width = from.width();
    const int height = from.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<int> indices(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i)
        indices[static_cast<size_t>(i)] = i;
    // Each task writes one row or column of its own, so no lock is needed, and the call blocks
    // until the last one ends, which keeps the captured references valid. The target must not
    // share its pixels with another QImage, since scanLine would then detach while tasks are
    // writing.
    QtConcurrent::blockingMap(&core::splitPool(), indices, [&](int line) {
        for (int pos = 0; pos < length; ++pos) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Positions outside the line read its end pixel: pos 0 with k = -3 reads pixel 0.
                const int at = std::clamp(pos + k, 0, length - 1);
                const QRgb px = horizontal
                                    ? reinterpret_cast<const QRgb *>(from.constScanLine(line))[at]
                                    : reinterpret_cast<const QRgb *>(from.constScanLine(at))[line];
                const float w = kernel[static_cast<size_t>(k + radius)];
                acc[0] += w * static_cast<float>(qAlpha(px));
                acc[1] += w * static_cast<float>(qRed(px));
                acc[2] += w * static_cast<float>(qGreen(px));
                acc[3] += w * static_cast<float>(qBlue(px));
            }
            auto c = [](float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); };
            const int a = c(acc[0]);
            // A premultiplied pixel may not have a colour above its alpha; the minimum keeps that
            // true after rounding.
            const QRgb out =
                qRgba(std::min(c(acc[1]), a), std::min(c(acc[2]), a), std::min(c(acc[3]), a), a);
            if (horizontal)
                reinterpret_cast<QRgb *>(to.scanLine(line))[pos] = out;
            else
                reinterpret_cast<QRgb *>(to.scanLine(pos))[line] = out;
        }
    });
}

// Failure is reported as an empty array instead of an exception, because this runs inside a worker
// thread that an exception must not leave; encodeJpeg turns the empty result into a throw.
QByteArray jpgFromRawOps(const QImage &image, int quality)
{
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return encoded;
}

} // namespace

// toStdString stores UTF-8, which is what message() decodes again, so text beyond ASCII survives.
PhotoCodecError::PhotoCodecError(const QString &message) : std::runtime_error(message.toStdString())
{}

QImage decodeImage(const QByteArray &bytes, std::optional<int> maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid())
        throw PhotoFormatError(u"Foto tidak dapat dibuka."_s);
    // reader.size() is the stored size, before the orientation is applied. The bit is set in each
    // transformation that includes a quarter turn, mirrored or not, so a stored 4000 × 3000 counts
    // as 3000 × 4000 here.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (maxSide && *maxSide < std::max(size.width(), size.height())) {
        // One side is given and the other follows the aspect ratio, so no side shrinks to 0.
        const QSizeF fitted = fitMaxSide(QSizeF(size), *maxSide);
        QSize target = fitted.toSize();
        // The codec scales before it turns, so the target goes back to the stored orientation.
        // With maxSide 2000, the upright 3000 × 4000 is fitted to 1500 × 2000 and requested as
        // 2000 × 1500.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            target.transpose();
        reader.setScaledSize(target);
    }
    QImage image = reader.read();
    // A readable header does not promise readable pixels: cut-off data or a refused allocation
    // shows up here.
    if (image.isNull())
        throw PhotoFormatError(u"Foto tidak dapat dibuka."_s);
    return image;
}

// Gives the upright size, as decodeImage would return it without a limit, but decodes no pixels.
QSizeF encodedSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid())
        throw PhotoFormatError(u"Foto tidak dapat dibuka."_s);
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return QSizeF(size);
}

bool looksPng(const QByteArray &bytes)
{
    // The cast matters where char is signed: 0x89 would be negative there and never equal the
    // literal.
    return bytes.size() > 8 && static_cast<uchar>(bytes[0]) == 0x89 && bytes[1] == 'P' &&
           bytes[2] == 'N' && bytes[3] == 'G';
}

QSizeF fitMaxSide(const QSizeF &size, std::optional<int> maxSide)
{
    if (!maxSide)
        return size;
    const double longest = std::max(size.width(), size.height());
    if (longest <= *maxSide)
        return size;
    // One factor serves both sides: 4000 × 3000 under 1000 becomes 1000 × 750. A 3000 × 1 strip
    // would round to a height of 0, hence the minimum of 1.
    const double scale = *maxSide / longest;
    return {static_cast<double>(std::max(1, roundAwayOps(size.width() * scale))),
            static_cast<double>(std::max(1, roundAwayOps(size.height() * scale)))};
}

QImage renderImage(int width, int height, const PhotoPainter &painter)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw PhotoCodecError(u"Gambar tidak dapat dibuat."_s);
    // A new QImage holds uninitialised memory, so it has to be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter(canvas, QSizeF(width, height));
    return image;
}

// Two one-dimensional passes equal the square kernel at far less cost: radius 6 takes 26 samples a
// pixel instead of 169. The passes need separate pictures, since each still reads neighbours that
// writing in place would have changed.
QImage blurredCopy(const QImage &image, double sigma)
{
    QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A sigma that is no number at all blurs nothing rather than filling the picture with noise.
    if (!(sigma > 0) || source.isNull())
        return source;
    int radius = 0;
    const std::vector<float> kernel =
        gaussianKernelOps(sigma, std::max(source.width(), source.height()), radius);
    QImage across(source.size(), QImage::Format_ARGB32_Premultiplied);
    blurPassOps(source, across, kernel, radius, true);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    blurPassOps(across, out, kernel, radius, false);
    return out;
}

void drawScaled(QPainter &painter, const QImage &image, const QSizeF &size)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    painter.restore();
}

QByteArray encodePng(const QImage &image)
{
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "png");
    writer.setCompression(6);
    if (image.isNull() || !writer.write(image) || encoded.isEmpty())
        throw PhotoCodecError(u"Gambar tidak dapat disimpan."_s);
    return encoded;
}

QCoro::Task<QByteArray> encodeJpeg(QImage image, int quality)
{
    if (image.isNull())
        throw PhotoCodecError(u"Gambar tidak dapat dibaca."_s);
    // The future must be taken before the promise moves into the worker's lambda.
    QPromise<QByteArray> promise;
    QFuture<QByteArray> future = promise.future();
    QThread *worker = QThread::create(
        [image = std::move(image), quality, promise = std::move(promise)]() mutable {
            promise.start();
            promise.addResult(jpgFromRawOps(image, quality));
            promise.finish();
        });
    // Nothing else owns the thread object, so it deletes itself; connecting before start() ensures
    // that the signal is not missed.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    QByteArray bytes = co_await future;
    if (bytes.isEmpty())
        throw PhotoCodecError(u"Gambar tidak dapat disimpan."_s);
    co_return bytes;
}

QCoro::Task<QByteArray> exportImage(QImage image, int quality, std::optional<int> maxSide, bool png)
{
    const QSizeF target = fitMaxSide(QSizeF(image.size()), maxSide);
    const int width = roundAwayOps(target.width());
    const int height = roundAwayOps(target.height());
    // A PNG of unchanged size is encoded directly and so not resampled. JPEG is redrawn even then,
    // because its transparent parts need the white ground before encodeJpeg drops the alpha.
    const bool resized = width != image.width() || height != image.height();
    if (png) {
        if (!resized)
            co_return encodePng(image);
        const QImage scaled = renderImage(
            width, height, [&](QPainter &p, const QSizeF &size) { drawScaled(p, image, size); });
        co_return encodePng(scaled);
    }
    QImage flat = renderImage(width, height, [&](QPainter &p, const QSizeF &size) {
        p.fillRect(QRectF(QPointF(0, 0), size), QColor(0xFF, 0xFF, 0xFF));
        drawScaled(p, image, size);
    });
    co_return co_await encodeJpeg(std::move(flat), quality);
}

QCoro::Task<QByteArray> prepareEditBytes(QByteArray bytes, int maxSide)
{
    const QSizeF size = encodedSize(bytes);
    // Bytes that already fit go back untouched, which avoids a second lossy compression.
    if (std::max(size.width(), size.height()) <= maxSide)
        co_return bytes;
    const bool png = looksPng(bytes);
    // The desktop has no native downscaler: the codec scales while decoding.
    QImage image = decodeImage(bytes, maxSide);
    if (png)
        co_return encodePng(image);
    // The picture is already scaled, so no limit is passed and exportImage keeps its size.
    co_return co_await exportImage(std::move(image), 95);
}

} // namespace velto::studio
