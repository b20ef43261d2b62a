#pragma once

#include <QCache>
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <utility>
#include <vector>

namespace velto::chat {

// One tile of a map picture: which tile (column already wrapped round the globe) and where its
// 128-pixel box sits in the picture.
struct MapTile
{
    int zoom = 0;
    int column = 0;
    int row = 0;
    double x = 0;
    double y = 0;
};

// The web-mercator tiles that a width × height picture centred on the point needs.
[[nodiscard]] std::vector<MapTile> mapTiles(double latitude, double longitude, int zoom,
                                            double width, double height);

// Map tiles from the deployment's raster tile server (VELTO_MAP_TILES replaces the address),
// fetched once each with the chat's own User-Agent through the program's one network access (no
// token is added), and kept in memory while a map picture shows: decoded pictures of at most
// kTileBudgetBytes in all, all let go when the last map picture goes (its conversation closed).
// The server is not trusted: an answer is cut off at kMaxTileBytes as it arrives and given up
// after kTileSilence without a byte or kTileDeadline in all, a picture
// whose header announces more than kMaxTileSide pixels a side is refused before it is decoded,
// and decoding runs on the program's worker pool, never on the window's thread.
class MapTileCache : public QObject
{
    Q_OBJECT
public:
    // The box a tile is drawn into, in logical pixels.
    static constexpr int kTilePixels = 128;
    // The side of a tile as the raster tile server cuts it; a kept tile is never larger, so that
    // the budget holds whatever the server sends.
    static constexpr int kServedTilePixels = 256;
    // The largest picture taken as a tile: the high-density tiles some servers send (twice the
    // side). Anything larger is not a map tile.
    static constexpr int kMaxTileSide = 2 * kServedTilePixels;
    // Bytes of one answer.
    static constexpr qint64 kMaxTileBytes = 2 * 1024 * 1024;
    // A tile server that falls silent this long in an answer has failed it, and an answer takes
    // this long at most in all (one that trickles a byte now and then never falls silent), so
    // that a stalled server leaves a grey box rather than requests held for ever.
    static constexpr std::chrono::milliseconds kTileSilence{15'000};
    static constexpr std::chrono::milliseconds kTileDeadline{30'000};
    // Decoded pixels kept at once: 128 tiles of kServedTilePixels, more than any map picture
    // shows.
    static constexpr qsizetype kTileBudgetBytes = 32 * 1024 * 1024;

    static MapTileCache &instance();

    [[nodiscard]] static QString baseAddress();
    [[nodiscard]] static QByteArray userAgent();
    [[nodiscard]] static QString addressOf(const MapTile &tile);

    // The tile's picture when it has arrived; a null image asks for it (once while it is kept,
    // once for ever when it failed).
    QImage tile(const MapTile &tile);

    // A map picture shows (attach) or goes (detach); the last one to go lets the tiles go.
    void attach();
    void detach();

    // The tile picture of encoded bytes (PNG, JPEG or WebP), at most kServedTilePixels a side;
    // null for anything else or a picture that announces more than kMaxTileSide pixels a side.
    // Reads the size from the header before anything is decoded. Slow enough for a worker.
    [[nodiscard]] static QImage decodeTile(const QByteArray &bytes);
    // Fetches and decodes the tile at address (decoding on the worker pool); null when the
    // answer failed, outgrew kMaxTileBytes or is not a tile picture.
    [[nodiscard]] static QCoro::Task<QImage> fetchTile(QString address);
    // Replaces kTileSilence and kTileDeadline (tests).
    static void setFetchLimits(std::chrono::milliseconds silence,
                               std::chrono::milliseconds deadline);

Q_SIGNALS:
    void arrived();

private:
    MapTileCache();
    QCoro::Task<> load(QString address, int generation);

    QCache<QString, QImage> m_images{kTileBudgetBytes};
    // Asked and not arrived yet.
    QSet<QString> m_pending;
    // Refused or failed: never asked again.
    QSet<QString> m_failed;
    int m_shown = 0;
    // Bumped when the last map picture goes: a tile arriving for an earlier one is dropped.
    int m_generation = 0;
};

// The map picture of one point: the tiles composed on a light ground, clipped to the item. The
// pin and the attribution are drawn over it by the view.
class StaticMapImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude MEMBER m_latitude NOTIFY pointChanged)
    Q_PROPERTY(double longitude MEMBER m_longitude NOTIFY pointChanged)
    Q_PROPERTY(int zoom MEMBER m_zoom NOTIFY pointChanged)
    // Corner radius of the picture.
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY pointChanged)

public:
    explicit StaticMapImage(QQuickItem *parent = nullptr);
    ~StaticMapImage() override;
    void paint(QPainter *painter) override;

    // The pin: the information blue on a live place, the chat orange otherwise.
    Q_INVOKABLE [[nodiscard]] QColor pinColour(bool live) const;

Q_SIGNALS:
    void pointChanged();

private:
    // On the GUI thread: the tiles of the box as far as they have arrived (missing ones asked
    // for); paint() runs on the render thread and only draws these.
    void refresh();

    double m_latitude = 0;
    double m_longitude = 0;
    int m_zoom = 16;
    double m_radius = 0;
    std::vector<std::pair<QRectF, QImage>> m_drawn;
};

} // namespace velto::chat
