/*
 * Fetches, keeps and paints the map tiles behind a location message. An item's refresh() works out
 * the tiles it needs and asks the shared cache for each; tile() returns a kept picture or starts
 * load(), which downloads and decodes it and emits arrived(), and that makes the items refresh
 * again. Items count themselves in with attach() and out with detach(), and the cache empties when
 * the last one goes. paint() draws just what refresh() collected and starts no loading.
 */
#include "features/chat/location/static_map.h"

#include "core/api/bounded_read.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/theme/velto_palette.h"
#include "core/work_pool.h"
#include "features/chat/chat_log.h"

#include <QCoroNetworkReply>
#include <QFontMetricsF>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The pin of a place that is not live: the chat's own accent.
constexpr QRgb kPinOrange = 0xFFFF451A;

// Shows wherever a tile is still loading or has failed.
constexpr QRgb kGround = 0xFFE8ECEF;

// Read when a request starts, so setFetchLimits() does not change one already under way.
std::chrono::milliseconds g_tileSilence = MapTileCache::kTileSilence;
std::chrono::milliseconds g_tileDeadline = MapTileCache::kTileDeadline;

} // namespace

MapTileCache::MapTileCache() = default;

void MapTileCache::attach()
{
    ++m_shown;
}

void MapTileCache::detach()
{
    // With two maps shown the first detach() leaves 1 and keeps the pictures; the second reaches 0
    // and empties the cache.
    if (--m_shown > 0)
        return;
    m_shown = 0;
    // Makes running loads stale. Those return without touching m_pending, so it has to be cleared
    // here, or their addresses would stay pending and not be asked for again.
    ++m_generation;
    m_images.clear();
    m_pending.clear();
}

MapTileCache &MapTileCache::instance()
{
    // Not deleted, so it still exists for an item that is destroyed while the program exits.
    static auto *cache = new MapTileCache;
    return *cache;
}

QString MapTileCache::baseAddress()
{
    const QString fromEnv = qEnvironmentVariable("VELTO_MAP_TILES");
    return fromEnv.isEmpty() ? u"https://tile.openstreetmap.org"_s : fromEnv;
}

QByteArray MapTileCache::userAgent()
{
    // The deployment's own address, else the one the program was built with.
    QString site = qEnvironmentVariable("VELTO_PUBLIC_SITE");
    if (site.isEmpty())
        site = QString::fromUtf8(VELTO_PUBLIC_SITE);
    return "VeltoOne/1.0 (+" + site.toUtf8() + "; chat location preview)";
}

QString MapTileCache::addressOf(const MapTile &tile)
{
    // The address is also the key in m_images, m_pending and m_failed. A base without a closing
    // slash is expected, as one is added here.
    return baseAddress() + u'/' + QString::number(tile.zoom) + u'/' + QString::number(tile.column) +
           u'/' + QString::number(tile.row) + u".png"_s;
}

QImage MapTileCache::tile(const MapTile &tile)
{
    const QString address = addressOf(tile);
    // The copy shares its pixels, so it stays valid when the cache later drops the entry.
    if (const QImage *kept = m_images.object(address))
        return *kept;
    // Each arrival makes every item ask for its missing tiles again; without these two sets that
    // would repeat running downloads and retry failed ones each time.
    if (m_pending.contains(address) || m_failed.contains(address))
        return {};
    m_pending.insert(address);
    core::detach(load(address, m_generation), lcChat(), "map tile");
    return {};
}

QCoro::Task<> MapTileCache::load(QString address, int generation)
{
    auto fetching = fetchTile(address);
    QImage image = co_await std::move(fetching);
    // The maps that asked for it are gone: a later one asks again.
    if (generation != m_generation)
        co_return;
    m_pending.remove(address);
    if (image.isNull()) {
        m_failed.insert(address);
        co_return;
    }
    // Read before the move below, which empties image. A picture of 256 by 256 pixels at 4 bytes
    // each costs 262,144.
    const qsizetype cost = image.sizeInBytes();
    m_images.insert(address, new QImage(std::move(image)), cost);
    Q_EMIT arrived();
}

QCoro::Task<QImage> MapTileCache::fetchTile(QString address)
{
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limit is on silence and starts again as data flows, so a slow trickle passes it; the
    // timer below bounds the whole transfer.
    request.setTransferTimeout(static_cast<int>(g_tileSilence.count()));
    std::unique_ptr<QNetworkReply> reply(core::VovOda::instance().network().get(request));
    // The whole answer's deadline; the timer goes with the reply.
    QTimer::singleShot(g_tileDeadline, reply.get(), &QNetworkReply::abort);
    // Taken in as it arrives, so that an answer that announces more or streams without end is
    // cut off at the bound, even while the window's thread is busy and reads late.
    core::api::BoundedRead body(*reply, kMaxTileBytes);
    co_await qCoro(reply.get()).waitForFinished();
    body.take();
    // Without an HTTP answer the attribute is missing and reads as 0, which the range test
    // refuses.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (body.tooLarge() || reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return QImage();
    // Named before the wait: GCC 12 destroys a temporary of a co_await expression twice.
    auto decoding = core::runInWorkPool([bytes = body.takeBody()] { return decodeTile(bytes); });
    // Decoding runs off the window's thread on bytes the lambda owns. An undecodable answer comes
    // back as a null image, which load() records as failed.
    co_return co_await std::move(decoding);
}

void MapTileCache::setFetchLimits(std::chrono::milliseconds silence,
                                  std::chrono::milliseconds deadline)
{
    g_tileSilence = silence;
    g_tileDeadline = deadline;
}

StaticMapImage::StaticMapImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &StaticMapImage::pointChanged, this, &StaticMapImage::refresh);
    connect(this, &QQuickItem::widthChanged, this, &StaticMapImage::refresh);
    connect(this, &QQuickItem::heightChanged, this, &StaticMapImage::refresh);
    connect(&MapTileCache::instance(), &MapTileCache::arrived, this, &StaticMapImage::refresh);
    MapTileCache::instance().attach();
}

StaticMapImage::~StaticMapImage()
{
    MapTileCache::instance().detach();
}

void StaticMapImage::refresh()
{
    // An item not laid out yet counts as 240 wide. paint() uses the same fallback; the two must
    // agree or the tiles would be off centre.
    const double w = width() > 0 ? width() : 240;
    std::vector<std::pair<QRectF, QImage>> drawn;
    for (const MapTile &t : mapTiles(m_latitude, m_longitude, m_zoom, w, height())) {
        const QImage image = MapTileCache::instance().tile(t);
        if (!image.isNull())
            drawn.emplace_back(
                QRectF(t.x, t.y, MapTileCache::kTilePixels, MapTileCache::kTilePixels), image);
    }
    // Replaced in one go, after all tiles were asked for; missing ones are left out.
    m_drawn = std::move(drawn);
    update();
}

QColor StaticMapImage::pinColour(bool live) const
{
    return QColor::fromRgba(live ? core::VeltoPalette::light.info : kPinOrange);
}

void StaticMapImage::paint(QPainter *painter)
{
    const double w = width() > 0 ? width() : 240;
    const double h = height();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), m_radius, m_radius);
    // Set before anything is drawn, so the ground and the tiles are both cut to the rounded
    // corners.
    painter->setClipPath(outline);
    painter->fillRect(QRectF(0, 0, w, h), QColor::fromRgba(kGround));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &[box, image] : m_drawn)
        painter->drawImage(box, image);
    // The map data's attribution, bottom right.
    QFont font = painter->font();
    font.setPixelSize(8);
    painter->setFont(font);
    const QString notice = u"© OpenStreetMap"_s;
    const QFontMetricsF metrics(font);
    const QSizeF box(metrics.horizontalAdvance(notice) + 8, metrics.height() + 2);
    // Kept 4 pixels from the right and 2 from the bottom: in a 240 by 120 map a box of 88 by 12
    // starts at 148, 106. Drawn after the tiles, so they do not cover it.
    const QRectF at(w - 4 - box.width(), h - 2 - box.height(), box.width(), box.height());
    painter->fillRect(at, QColor(255, 255, 255, 179));
    painter->setPen(QColor(0, 0, 0, 222));
    painter->drawText(at, Qt::AlignCenter, notice);
}

} // namespace velto::chat
