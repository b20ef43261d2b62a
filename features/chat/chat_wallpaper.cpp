/*
 * Paints the backdrop behind chat pages in one of four looks. A setter stores its value and emits
 * lookChanged only on a real change, and the constructor ties that signal to update(), so a
 * repaint follows. paint() then clips to the corner radius and chooses the look; a custom picture
 * is loaded there on first need and kept in the item until the path differs.
 */
#include "features/chat/chat_wallpaper.h"

#include "features/chat/chat_appearance.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

ChatWallpaperItem::ChatWallpaperItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &ChatWallpaperItem::lookChanged, this, [this] { update(); });
}

void ChatWallpaperItem::setWallpaper(const QString &wallpaper)
{
    if (m_wallpaper == wallpaper)
        return;
    m_wallpaper = wallpaper;
    Q_EMIT lookChanged();
}

void ChatWallpaperItem::setWallpaperPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT lookChanged();
}

void ChatWallpaperItem::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
}

void ChatWallpaperItem::setBackground(const QColor &background)
{
    if (m_background == background)
        return;
    m_background = background;
    Q_EMIT lookChanged();
}

void ChatWallpaperItem::setRadius(qreal radius)
{
    // The comparison is relative: from 0 any non-zero radius counts as a change, while 0 against 0
    // is equal and skipped.
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT lookChanged();
}

QImage ChatWallpaperItem::wallpaperImage(const QString &path)
{
    if (!path.startsWith(u"data:"_s))
        return QImage(path);
    static QString lastUrl;
    static QImage lastImage;
    if (path != lastUrl) {
        const qsizetype comma = path.indexOf(u',');
        // The payload is what follows the first comma, "AAAA" in "data:image/png;base64,AAAA".
        // Without a comma it is empty and gives a null image.
        const QByteArray payload = comma < 0 ? QByteArray() : path.mid(comma + 1).toLatin1();
        auto decoded =
            QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        lastImage = decoded ? QImage::fromData(*decoded) : QImage();
        // Remembered after a failed decode too, so a broken URL gives its null image again without
        // another attempt.
        lastUrl = path;
    }
    return lastImage;
}

void ChatWallpaperItem::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    if (m_radius > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(area, m_radius, m_radius);
        painter->setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so that every look, the veil of a custom picture included,
        // is cut to the same corners.
        painter->setClipPath(rounded);
    }
    if (m_wallpaper == u"soft"_s) {
        const auto stops = softWallpaperColors(m_dark);
        QLinearGradient gradient(area.topLeft(), area.bottomRight());
        gradient.setColorAt(0.0, stops[0]);
        gradient.setColorAt(0.5, stops[1]);
        gradient.setColorAt(1.0, stops[2]);
        painter->fillRect(area, gradient);
    } else if (m_wallpaper == u"plain"_s) {
        painter->fillRect(area, plainWallpaperColor(m_dark));
    } else if (m_wallpaper == u"custom"_s) {
        paintCustom(painter);
    } else {
        // An unrecognised value lands here along with "dots", so the area is still filled.
        paintDots(painter);
    }
}

void ChatWallpaperItem::paintDots(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), m_background);
    QColor dot = m_dark ? QColor(255, 255, 255) : QColor::fromRgba(0xFF85602F);
    dot.setAlphaF(m_dark ? 0.05f : 0.07f);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dot);
    for (const auto &d : wallpaperDots(width(), height()))
        painter->drawEllipse(QPointF(d.x, d.y), d.radius, d.radius);
}

void ChatWallpaperItem::paintCustom(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    if (m_path.isEmpty() || !wallpaperExists(m_path)) {
        painter->fillRect(area, m_background);
        return;
    }
    if (m_loadedPath != m_path) {
        m_image = wallpaperImage(m_path);
        // Recorded even when the image came out null, so an unreadable picture is not read again
        // on each repaint.
        m_loadedPath = m_path;
    }
    if (m_image.isNull()) {
        painter->fillRect(area, m_background);
        return;
    }
    // Scaled to cover the whole area; what overflows is cut off.
    const QSizeF scaled =
        QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // Centres the picture; the offset is negative on the side that overflows. A 400x200 picture in
    // a 100x100 area scales to 200x100 and starts at x = -50.
    const QRectF target((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
    painter->fillRect(area, m_dark ? QColor(0, 0, 0, qRound(0.35 * 255))
                                   : QColor(255, 255, 255, qRound(0.12 * 255)));
}

} // namespace velto::chat

#include "moc_chat_wallpaper.cpp"
