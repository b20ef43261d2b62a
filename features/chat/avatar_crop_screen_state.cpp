/*
 * Crops the picked photo to a square and writes it as a PNG into the private temporary folder.
 * done() is the way in: it raises busy, has write() read, crop and save in one blocking pass, then
 * emits finished() or shows the error. write() reports failures by throwing, and done() turns them
 * into messages.
 */
#include "features/chat/avatar_crop_screen_state.h"

#include "core/app_paths.h"
#include "features/chat/chat_shell.h"

#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

void AvatarCropScreenState::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
}

QUrl AvatarCropScreenState::source() const
{
    return m_path.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_path);
}

QImage AvatarCropScreenState::cropSquare(const QImage &picture, QRectF part, int side)
{
    // At most six times the covering size, never smaller than the square.
    const double width = std::clamp(part.width(), 1.0 / kMaxZoom, 1.0);
    // The width is at most 1, so the upper bound is never below 0, as std::clamp requires. With
    // width 0.5, a left of 0.8 becomes 0.5.
    const double left = std::clamp(part.left(), 0.0, 1.0 - width);
    const double top = std::clamp(part.top(), 0.0, 1.0 - width);
    const double square = std::min(picture.width(), picture.height());
    // For an 800 × 600 picture the centred square is 600 wide and starts at x 100. A part at
    // (0.25, 0.25) with width 0.5 gives x 250, y 150 and a side of 300.
    const QRectF source((picture.width() - square) / 2 + left * square,
                        (picture.height() - square) / 2 + top * square, width * square,
                        width * square);
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    // Transparent areas of the picture come out black.
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), picture, source);
    return result;
}

QString AvatarCropScreenState::write(double left, double top, double side) const
{
    QImageReader reader(m_path);
    // Applies the orientation stored in the file; otherwise a photo taken sideways would be
    // cropped and saved sideways.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw std::runtime_error("Foto tidak dapat dibaca.");
    const QImage cropped = cropSquare(picture, QRectF(left, top, side, side));
    // A private folder and a name nobody can guess: the photo is the user's own.
    const QString path = core::AppPaths::privateTempDir() + u"/avatar_"_s +
                         QUuid::createUuid().toString(QUuid::Id128) + u".png"_s;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !cropped.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("Foto tidak dapat disimpan.");
    // QSaveFile puts the file at path only on commit(), so this has to come after it.
    core::AppPaths::keepPrivate(path);
    return path;
}

void AvatarCropScreenState::done(double left, double top, double side)
{
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT busyChanged();
    QString path;
    try {
        path = write(left, top, side);
    } catch (const std::exception &e) {
        m_busy = false;
        Q_EMIT busyChanged();
        ChatShell::instance().showError(QString::fromUtf8(e.what()));
        return;
    }
    // Busy stays set after success, so a further done() returns at once.
    Q_EMIT finished(path);
}

} // namespace velto::chat

#include "moc_avatar_crop_screen_state.cpp"
