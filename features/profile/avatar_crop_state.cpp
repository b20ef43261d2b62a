#include "features/profile/avatar_crop_state.h"

#include "core/async.h"
#include "core/desktop/desktop_image_compress.h"
#include "core/format/friendly_error.h"
#include "features/profile/profile_log.h"

#include <QBuffer>
#include <QFuture>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include <QCoroFuture>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::profile {
namespace {

// Decodes on a thread of its own, upright by the photo's stored orientation; null when the
// bytes are no image.
QCoro::Task<QImage> decodeAvatarPhoto(QByteArray bytes)
{
    QPromise<QImage> promise;
    QFuture<QImage> future = promise.future();
    QThread *worker =
        QThread::create([bytes = std::move(bytes), promise = std::move(promise)]() mutable {
            promise.start();
            QBuffer input(&bytes);
            input.open(QIODevice::ReadOnly);
            QImageReader reader(&input);
            reader.setAutoTransform(true);
            promise.addResult(reader.read());
            promise.finish();
        });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    co_return co_await future;
}

} // namespace

AvatarCropState::AvatarCropState(QObject *parent) : QObject(parent) {}

AvatarCropState::~AvatarCropState() = default;

void AvatarCropState::setSource(const QByteArray &bytes)
{
    if (bytes == m_bytes && (hasImage() || bytes.isEmpty()))
        return;
    m_bytes = bytes;
    ++m_sourceSerial;
    // The page opens on a new photo, or closes: the previous photo is released, a decode or a
    // turn of it still under way no longer lands, and the busy of a crop that ended it (which
    // stays set while its page goes away) ends, so that the next photo can be turned and used.
    ++m_decodeSerial;
    const bool hadImage = hasImage();
    m_image = QImage();
    m_scale = 1;
    m_offset = {};
    setBusy(false);
    Q_EMIT sourceChanged();
    if (hadImage)
        Q_EMIT imageChanged();
    Q_EMIT geometryChanged();
    if (!m_bytes.isEmpty())
        core::detach(decode(), lcProfile(), "avatar decode");
}

QCoro::Task<> AvatarCropState::decode()
{
    const quint64 serial = ++m_decodeSerial;
    QPointer<AvatarCropState> self(this);
    QImage image = co_await decodeAvatarPhoto(m_bytes);
    // An undecodable photo leaves the page on its spinner with "Putar" and "Pakai" disabled.
    if (!self || serial != m_decodeSerial || image.isNull())
        co_return;
    setImage(std::move(image));
}

void AvatarCropState::setImage(QImage image)
{
    // The previous photo is released as the new one takes its place.
    m_image = std::move(image);
    m_scale = 1;
    m_offset = {};
    center();
    Q_EMIT imageChanged();
}

double AvatarCropState::base() const
{
    if (m_image.isNull())
        return 1;
    return m_side / std::min(m_image.width(), m_image.height());
}

double AvatarCropState::drawnWidth() const
{
    return m_image.isNull() ? 0 : m_image.width() * base() * m_scale;
}

double AvatarCropState::drawnHeight() const
{
    return m_image.isNull() ? 0 : m_image.height() * base() * m_scale;
}

QPointF AvatarCropState::clamp(QPointF offset) const
{
    // Never below scale 1, so the drawn photo always covers the viewport and no range is empty.
    const double minX = std::min(0.0, m_side - drawnWidth());
    const double minY = std::min(0.0, m_side - drawnHeight());
    return {std::clamp(offset.x(), minX, 0.0), std::clamp(offset.y(), minY, 0.0)};
}

void AvatarCropState::center()
{
    m_offset = {(m_side - drawnWidth()) / 2, (m_side - drawnHeight()) / 2};
    Q_EMIT geometryChanged();
}

void AvatarCropState::layout(double availableWidth)
{
    const double side = std::max(1.0, std::min(availableWidth - 32, kMaxSide));
    if (qFuzzyCompare(side, m_side))
        return;
    if (hasImage()) {
        const QPointF scaled = m_offset * (side / m_side);
        m_side = side;
        m_offset = clamp(scaled);
    } else {
        m_side = side;
    }
    Q_EMIT geometryChanged();
}

void AvatarCropState::gestureStart(double focalX, double focalY)
{
    m_startScale = m_scale;
    m_startOffset = m_offset;
    m_startFocal = {focalX, focalY};
}

void AvatarCropState::gestureUpdate(double factor, double focalX, double focalY)
{
    if (!hasImage() || !(factor > 0))
        return;
    const double scale = std::clamp(factor * m_startScale, kMinScale, kMaxScale);
    // The photo point under the starting focal point stays under the moving one.
    const QPointF photoPoint = (m_startFocal - m_startOffset) / (base() * m_startScale);
    m_scale = scale;
    m_offset = clamp(QPointF(focalX, focalY) - photoPoint * base() * scale);
    Q_EMIT geometryChanged();
}

void AvatarCropState::zoomAt(double factor, double focalX, double focalY)
{
    gestureStart(focalX, focalY);
    gestureUpdate(factor, focalX, focalY);
}

void AvatarCropState::nudge(double dx, double dy)
{
    const double middle = m_side / 2;
    gestureStart(middle, middle);
    gestureUpdate(1, middle + dx, middle + dy);
}

void AvatarCropState::doubleTap()
{
    if (!hasImage())
        return;
    m_scale = m_scale > 1.01 ? 1 : 2;
    center();
}

void AvatarCropState::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    Q_EMIT busyChanged();
}

void AvatarCropState::rotate()
{
    if (m_busy || !hasImage())
        return;
    core::detach(rotateTask(), lcProfile(), "avatar turn");
}

QCoro::Task<> AvatarCropState::rotateTask()
{
    setBusy(true);
    QPointer<AvatarCropState> self(this);
    const quint64 source = m_sourceSerial;
    try {
        QByteArray turned = co_await core::DesktopImageCompress::compressWithList(
            m_bytes, 1600, 1600, 95, 90, core::DesktopImageCompress::Format::Jpeg);
        // Another photo took this one's place meanwhile: the turn is dropped.
        if (!self || source != m_sourceSerial)
            co_return;
        m_bytes = std::move(turned);
        Q_EMIT sourceChanged();
        co_await decode();
    } catch (const std::exception &) {
        if (self && source == m_sourceSerial)
            Q_EMIT failed(u"Gagal memutar foto."_s);
    }
    if (self && source == m_sourceSerial)
        setBusy(false);
}

QRectF AvatarCropState::sourceSquare() const
{
    const double k = base() * m_scale;
    return {-m_offset.x() / k, -m_offset.y() / k, m_side / k, m_side / k};
}

QImage AvatarCropState::cropSquare(const QImage &image, const QRectF &square, int side)
{
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), image, square);
    painter.end();
    return out;
}

void AvatarCropState::done()
{
    if (m_busy || !hasImage())
        return;
    core::detach(doneTask(), lcProfile(), "avatar crop");
}

QCoro::Task<> AvatarCropState::doneTask()
{
    setBusy(true);
    QPointer<AvatarCropState> self(this);
    const quint64 source = m_sourceSerial;
    try {
        QByteArray png;
        {
            const QImage square = cropSquare(m_image, sourceSquare(), kOutputSide);
            QBuffer output(&png);
            output.open(QIODevice::WriteOnly);
            QImageWriter writer(&output, "png");
            if (!writer.write(square) || png.isEmpty())
                throw std::runtime_error("Gagal memotong foto.");
        }
        QByteArray jpeg = co_await core::DesktopImageCompress::compressWithList(
            std::move(png), kOutputSide, kOutputSide, 88, 0,
            core::DesktopImageCompress::Format::Jpeg);
        if (self && source == m_sourceSerial)
            Q_EMIT finished(jpeg);
        // Busy stays set on success: the page is on its way out.
    } catch (const std::exception &e) {
        if (self && source == m_sourceSerial) {
            setBusy(false);
            Q_EMIT failed(core::friendlyError(e));
        }
    }
}

} // namespace velto::profile

#include "moc_avatar_crop_state.cpp"
