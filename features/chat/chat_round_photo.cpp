/*
 * Loads photos, shares them between items and paints them clipped to their outline. A new address
 * or width leads to reload, which tries the shared cache for the exact size, then for a wider
 * picture to scale down, and only then asks the engine's "auth" image provider. The answer comes
 * back through finished, which fills the cache and the item. Each item paints its own m_image, so
 * emptying the cache takes nothing off the screen.
 */
#include "features/chat/chat_round_photo.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickTextureFactory>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// Decoded photos by address and size; a long list of avatars decodes each photo once. Bounded
// by the pictures' bytes (in KiB), not their count: a few large group photos or story pictures
// weigh as much as hundreds of small avatars.
constexpr qsizetype kCacheKiB = 8 * 1024;

QCache<QString, QImage> &cache()
{
    static QCache<QString, QImage> pictures(kCacheKiB);
    return pictures;
}

void keep(const QString &key, const QImage &image)
{
    // The cache owns the copy and may delete it at once when it doesn't fit, so nothing keeps a
    // pointer to it. The cost is at least 1, so a picture under 1 KiB still counts; one of 96 by
    // 96 pixels at 4 bytes each costs 36.
    cache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

// A picture of the same address decoded at least width pixels wide, scaled down to
// width: the same avatar is shown at several sizes, and each would otherwise be fetched again.
QImage fromWider(const QString &url, int width)
{
    // Width 0 means no requested size, so there is nothing to scale to.
    if (width <= 0)
        return {};
    // The @ ends the address, so an address that is merely the beginning of another doesn't match
    // the other's entries.
    const QString prefix = url + u'@';
    const QImage *best = nullptr;
    const QList<QString> keys = cache().keys();
    for (const QString &key : keys) {
        if (!key.startsWith(prefix))
            continue;
        const QImage *image = cache().object(key);
        if (!image || image->isNull() || image->width() < width)
            continue;
        // The narrowest picture that is wide enough wins: for 64 pixels, one of 96 is taken before
        // one of 256. Nothing is inserted during the loop, so best stays valid.
        if (!best || image->width() < best->width())
            best = image;
    }
    if (!best)
        return {};
    if (best->width() == width)
        return *best;
    return best->scaledToWidth(width, Qt::SmoothTransformation);
}

} // namespace

ChatRoundPhoto::ChatRoundPhoto(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ChatRoundPhoto::~ChatRoundPhoto()
{
    if (m_pending)
        m_pending->cancel();
}

void ChatRoundPhoto::clearCache()
{
    cache().clear();
}

void ChatRoundPhoto::forget(const QString &url)
{
    // Drops the address at every decoded width, since a remaining wider one would serve the next
    // item through fromWider.
    const QString prefix = url + u'@';
    const QList<QString> keys = cache().keys();
    for (const QString &key : keys) {
        if (key.startsWith(prefix))
            cache().remove(key);
    }
}

void ChatRoundPhoto::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // Before the component is complete the value is only stored; componentComplete then loads
    // once, with both address and width known.
    if (isComponentComplete())
        reload();
}

void ChatRoundPhoto::setDecodeWidth(int width)
{
    if (m_decodeWidth == width)
        return;
    m_decodeWidth = width;
    Q_EMIT urlChanged();
    if (isComponentComplete())
        reload();
}

void ChatRoundPhoto::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void ChatRoundPhoto::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void ChatRoundPhoto::reload()
{
    if (m_pending) {
        // Disconnected before the cancel, so that a finished signal it may cause doesn't reach
        // this item.
        m_pending->disconnect(this);
        m_pending->cancel();
        m_pending = nullptr;
    }
    m_failed = false;
    if (m_url.isEmpty()) {
        m_image = QImage();
        Q_EMIT stateChanged();
        update();
        return;
    }
    const QString key = m_url + u'@' + QString::number(m_decodeWidth);
    if (const QImage *hit = cache().object(key)) {
        m_image = *hit;
        Q_EMIT stateChanged();
        update();
        return;
    }
    if (QImage scaled = fromWider(m_url, m_decodeWidth); !scaled.isNull()) {
        // Kept under its own width, so the next item of this size finds it without scaling.
        keep(key, scaled);
        m_image = std::move(scaled);
        Q_EMIT stateChanged();
        update();
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    // The cast gives null both for a missing provider and for one that isn't asynchronous; an item
    // without a QML engine ends the same way, as failed.
    auto *provider =
        engine ? dynamic_cast<QQuickAsyncImageProvider *>(engine->imageProvider(u"auth"_s))
               : nullptr;
    if (!provider) {
        m_failed = true;
        Q_EMIT stateChanged();
        return;
    }
    // The previous picture stays until the new one is there.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(m_url));
    const QSize size = m_decodeWidth > 0 ? QSize(m_decodeWidth, 0) : QSize();
    QQuickImageResponse *response = provider->requestImageResponse(id, size);
    m_pending = response;
    connect(response, &QQuickImageResponse::finished, this,
            [this, response, key] { finished(response, key); });
}

void ChatRoundPhoto::finished(QQuickImageResponse *response, const QString &key)
{
    response->deleteLater();
    // An answer to a request that has since been replaced is only disposed of; it must not
    // overwrite the newer picture.
    if (response != m_pending)
        return;
    m_pending = nullptr;
    QImage image;
    if (response->errorString().isEmpty()) {
        // The caller owns the factory that textureFactory returns, so it is freed here once the
        // image is taken.
        if (std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory()); factory)
            image = factory->image();
    }
    // An error and an answer without a picture end alike: the item is marked failed and the
    // previous picture goes.
    if (image.isNull()) {
        m_failed = true;
        m_image = QImage();
    } else {
        keep(key, image);
        m_image = std::move(image);
    }
    Q_EMIT stateChanged();
    update();
}

void ChatRoundPhoto::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF area(0, 0, width(), height());
    QPainterPath outline;
    if (m_radius < 0)
        outline.addEllipse(area);
    else
        outline.addRoundedRect(area, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(outline);
    // Scaled to cover the outline; what overflows is cut off.
    const QSizeF scaled =
        QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // Centred on the item: a 200 by 100 picture in a 50 by 50 item is scaled to 100 by 50 and
    // drawn from x = -25, so its middle half shows.
    painter->drawImage(QRectF((area.width() - scaled.width()) / 2,
                              (area.height() - scaled.height()) / 2, scaled.width(),
                              scaled.height()),
                       m_image);
}

} // namespace velto::chat

#include "moc_chat_round_photo.cpp"
