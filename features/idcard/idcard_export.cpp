/*
 * Paints card faces at 600 dpi and encodes them, as one PNG with both faces or as two JPEGs that
 * buildPrintPdf turns into a PDF. Faces are painted on an exportCanvas image, marked as 72 dpi for
 * text layout, with the painter scaled by kRatio. The Async versions run the plain ones on a
 * worker thread through offThread, and an exception thrown there comes out at the caller's
 * co_await.
 */
#include "features/idcard/idcard_export.h"

#include "core/theme/fonts.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFuture>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThread>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard::IdCardExport {
namespace {

// The failures below reach the user's error toast as they stand.

// An image of size card units at the export ratio, transparent until painted.
QImage exportCanvas(const QSizeF &units)
{
    // 254 units become 600 pixels; rounding instead of cutting off keeps a side from losing a
    // pixel.
    const QSize pixels(int(std::lround(units.width() * kRatio)),
                       int(std::lround(units.height() * kRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::runtime_error("Gambar kartu tidak dapat dibuat. Coba lagi.");
    // Text is measured at 72 dpi, where a point is a card unit.
    image.setDotsPerMeterX(2835);
    // 72 / 0.0254 gives 2834.6 dots per metre.
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image) || bytes.isEmpty())
        throw std::runtime_error("Gambar kartu tidak dapat disimpan. Coba lagi.");
    return bytes;
}

// Runs work on a thread of its own and hands its result (or failure) back to the caller.
template <typename T, typename Work>
QCoro::Task<T> offThread(Work work)
{
    // Fonts must be in the database before a worker lays out text.
    core::loadBundledFonts();
    // The future is taken before the promise moves into the thread's function, which from then on
    // owns both the promise and the work.
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    QThread *worker =
        QThread::create([work = std::move(work), promise = std::move(promise)]() mutable {
            promise.start();
            try {
                promise.addResult(work());
            } catch (...) {
                // An exception leaving the thread's function would end the program, so it travels
                // through the future instead.
                promise.setException(std::current_exception());
            }
            promise.finish();
        });
    // Connected before the start, so that a very short job cannot finish unnoticed and leave the
    // thread object behind.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    T result = co_await future;
    co_return result;
}

} // namespace

QByteArray pngBothSides(const IdCardData &card, const QImage &photo, const IdQr &qr)
{
    QImage image = exportCanvas({kCardWidth * 2 + 60, kCardHeight});
    {
        // The inner scope ends the painter before the resolution is changed and the image encoded.
        QPainter painter(&image);
        painter.scale(kRatio, kRatio);
        IdFaceInput face{card, IdSide::Front, qr, photo, 0, true, std::nullopt};
        paintIdFace(painter, face, QRectF(0, 0, kCardWidth, kCardHeight));
        face.side = IdSide::Back;
        paintIdFace(painter, face, QRectF(kCardWidth + 60, 0, kCardWidth, kCardHeight));
    }
    // The file says it is 600 dpi.
    image.setDotsPerMeterX(23622);
    // 600 / 0.0254 is 23622. Set only now, because the text had to be laid out at 72 dpi.
    image.setDotsPerMeterY(23622);
    return encoded(image, "png");
}

QImage renderFace(const IdCardData &card, IdSide side, const QImage &photo,
                  const std::optional<IdQr> &qr, const std::optional<IdSealCaption> &seal)
{
    // 2 mm at 10 units to the millimetre.
    constexpr qreal kBleed = 20;
    const QSizeF canvas = idFaceCanvas(kBleed);
    QImage image = exportCanvas(canvas);
    QPainter painter(&image);
    painter.scale(kRatio, kRatio);
    const IdFaceInput face{card, side, qr, photo, kBleed, false, seal};
    paintIdFace(painter, face, QRectF(QPointF(0, 0), canvas));
    painter.end();
    return image;
}

IdJpeg jpeg(const QImage &image)
{
    if (image.isNull())
        throw std::runtime_error("Gambar kartu tidak dapat dibuat. Coba lagi.");
    // JPEG has no transparency, so what the face leaves unpainted has to become white here.
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    return {encoded(flat, "jpeg", 95), flat.width(), flat.height()};
}

QByteArray printPdf(const IdCardData &card, const QImage &photo, const IdQr &qr,
                    const std::optional<IdSealCaption> &seal)
{
    // The seal concerns the back alone; the front is rendered without it even when one is given.
    const IdJpeg front = jpeg(renderFace(card, IdSide::Front, photo, qr, std::nullopt));
    const IdJpeg back = jpeg(renderFace(card, IdSide::Back, photo, qr, seal));
    const QString title = u"ID Card "_s + card.name;
    // The date of the QR wins; the card's own date serves only when the QR has none.
    const QString note = u"Berlaku s/d "_s +
                         idValidityLabel(qr.validUntil ? qr.validUntil : card.validUntil) +
                         u" - verifikasi: "_s + qr.shortUrl();
    return buildPrintPdf(front, back, note, title);
}

QCoro::Task<QByteArray> pngBothSidesAsync(IdCardData card, QImage photo, IdQr qr)
{
    // The job owns its card, photo and QR, so nothing it reads depends on the caller's variables
    // while it runs.
    auto work = [card = std::move(card), photo = std::move(photo), qr = std::move(qr)] {
        return pngBothSides(card, photo, qr);
    };
    QByteArray bytes = co_await offThread<QByteArray>(std::move(work));
    co_return bytes;
}

QCoro::Task<QByteArray> printPdfAsync(IdCardData card, QImage photo, IdQr qr,
                                      std::optional<IdSealCaption> seal)
{
    auto work = [card = std::move(card), photo = std::move(photo), qr = std::move(qr),
                 seal = std::move(seal)] { return printPdf(card, photo, qr, seal); };
    QByteArray bytes = co_await offThread<QByteArray>(std::move(work));
    co_return bytes;
}

} // namespace velto::idcard::IdCardExport
