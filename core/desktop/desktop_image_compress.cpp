/*
 * Decodes a picture held in memory, scales it down, turns it and encodes it again, one short-lived
 * thread per call. The public coroutines pack their arguments into a Job, hand it to runInWorker()
 * and resume when its future is ready. An empty result means the picture could not be decoded or
 * encoded. The entry point that takes bytes turns it into an exception, while the file-based ones
 * pass it on.
 */
#include "core/desktop/desktop_image_compress.h"

#include "core/platform/app_files.h"

#include <QBuffer>
#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPromise>
#include <QThread>
#include <QTransform>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

struct Job
{
    QByteArray bytes;
    int minWidth = 0;
    int minHeight = 0;
    int quality = 0;
    int rotate = 0;
    DesktopImageCompress::Format format = DesktopImageCompress::Format::Jpeg;
};

// The work of one job, on the worker thread: the encoded bytes, or nothing when undecodable.
std::optional<QByteArray> compress(const Job &job)
{
    QBuffer input;
    input.setData(job.bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true); // stands the picture upright by its EXIF orientation
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;

    // The size is read after the EXIF turn, so the minimums apply to the upright picture, but
    // before the rotation below.
    const double scale = DesktopImageCompress::compressScale(image.width(), image.height(),
                                                             job.minWidth, job.minHeight);
    if (scale < 1.0) {
        // Minimums of 0 give a scale of 0; the floor of 1 keeps each side a valid size.
        const int width = std::max(1, static_cast<int>(std::lround(image.width() * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(image.height() * scale)));
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (job.rotate % 360 != 0)
        image = image.transformed(QTransform().rotate(job.rotate), Qt::SmoothTransformation);

    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, job.format == DesktopImageCompress::Format::Png ? "png" : "jpeg");
    // Quality is set for JPEG alone and forced into 1 to 100, so 0 becomes 1 and 150 becomes 100.
    if (job.format == DesktopImageCompress::Format::Jpeg)
        writer.setQuality(std::clamp(job.quality, 1, 100));
    if (!writer.write(image))
        return std::nullopt;
    return QByteArray(encoded.constData(), encoded.size());
}

// Runs the job on a thread of its own and waits for it without blocking the event loop.
QCoro::Task<std::optional<QByteArray>> runInWorker(Job job)
{
    QPromise<std::optional<QByteArray>> promise;
    // The future must be taken before the promise moves into the thread's function.
    QFuture<std::optional<QByteArray>> future = promise.future();
    QThread *worker =
        QThread::create([job = std::move(job), promise = std::move(promise)]() mutable {
            promise.start();
            promise.addResult(compress(job));
            promise.finish();
        });
    // The thread object has no parent and deletes itself once finished; connecting before start()
    // means the signal cannot be missed.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    co_return co_await future;
}

} // namespace

UnsupportedImageError::UnsupportedImageError() : std::runtime_error(text().toStdString()) {}

QString UnsupportedImageError::text()
{
    return u"Format gambar tidak dikenali."_s;
}

double DesktopImageCompress::compressScale(int width, int height, int minWidth, int minHeight)
{
    // An empty size would divide by zero below.
    if (width <= 0 || height <= 0)
        return 1.0;
    // The larger ratio wins, so neither side drops below its minimum: 4000 × 3000 with minimums
    // 1920 and 1080 gives max(0.48, 0.36) = 0.48, hence 1920 × 1440. A smaller picture gives a
    // ratio above 1 and is capped to keep its size.
    const double ratio =
        std::max(static_cast<double>(minWidth) / width, static_cast<double>(minHeight) / height);
    return std::min(ratio, 1.0);
}

QCoro::Task<QByteArray> DesktopImageCompress::compressWithList(QByteArray bytes, int minWidth,
                                                               int minHeight, int quality,
                                                               int rotate, Format format)
{
    Job job{std::move(bytes), minWidth, minHeight, quality, rotate, format};
    const auto result = co_await runInWorker(std::move(job));
    if (!result)
        throw UnsupportedImageError();
    co_return *result;
}

QCoro::Task<std::optional<QByteArray>>
DesktopImageCompress::compressWithFile(QString path, int minWidth, int minHeight, int quality)
{
    QByteArray bytes = co_await AppFiles::read(path);
    Job job{std::move(bytes), minWidth, minHeight, quality, 0, Format::Jpeg};
    co_return co_await runInWorker(std::move(job));
}

QCoro::Task<std::optional<QString>>
DesktopImageCompress::compressAndGetFile(QString source, QString target, int minWidth,
                                         int minHeight, int quality)
{
    const auto bytes = co_await compressWithFile(source, minWidth, minHeight, quality);
    // Leaving before the write keeps an existing target untouched.
    if (!bytes)
        co_return std::nullopt;
    co_await AppFiles::write(target, *bytes);
    co_return target;
}

} // namespace velto::core
