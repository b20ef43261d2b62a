#pragma once

#include "core/json.h"
#include "features/maps/map_common.h"
#include "features/maps/map_config.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::maps {

class ShareLocationSheetState;

// The point the screen centres on, and the pin it stands for.
struct MapTarget
{
    double lat = 0;
    double lng = 0;
    std::optional<QString> title;
    QString subtitle;
    std::optional<LocationPin> pin;
};

// The map screen of "/maps": a place given by the route (a point with a label, or a project
// location by its id), the company's project locations, the selected one's geofence and the
// user's own position. On this desktop program the map is the map card; the state still restores
// the style, loads the configuration, asks for the position and loads the pins.
class MapScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The router's arguments: lat, lng, label, locationId, radius.
    Q_PROPERTY(QVariantMap args READ args WRITE setArgs NOTIFY argsChanged)
    // The card's point (undefined without one) and title: the selected pin, else the route's.
    Q_PROPERTY(QVariant cardLat READ cardLat NOTIFY changed)
    Q_PROPERTY(QVariant cardLng READ cardLng NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    // The project locations the user may see: id, name, subtitle (status and address), status,
    // selected.
    Q_PROPERTY(QVariantList pins READ pinRows NOTIFY changed)
    Q_PROPERTY(bool canView READ canView NOTIFY changed)
    // Why the pins did not load; empty when they did or the account may not see them.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool loadingPins READ loadingPins NOTIFY changed)
    // The selected pin's detail is loading.
    Q_PROPERTY(bool detailLoading READ detailLoading NOTIFY changed)
    // There is a place to share: the card's point or the user's position.
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    // The map look in use ("standard", "light", "bright" or "dark") and its style address.
    Q_PROPERTY(QString style READ styleText NOTIFY changed)
    Q_PROPERTY(QString styleAddress READ styleAddress NOTIFY changed)

public:
    static constexpr auto kStyleKey = u"maps.style";

    explicit MapScreenState(QObject *parent = nullptr);
    ~MapScreenState() override;

    [[nodiscard]] const QVariantMap &args() const { return m_args; }
    // The first call starts the screen's loads.
    void setArgs(const QVariantMap &args);
    [[nodiscard]] QVariant cardLat() const;
    [[nodiscard]] QVariant cardLng() const;
    [[nodiscard]] QString cardTitle() const;
    [[nodiscard]] QVariantList pinRows() const;
    [[nodiscard]] bool canView() const { return m_canView; }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool loadingPins() const { return m_loadingPins; }
    [[nodiscard]] bool detailLoading() const { return m_detailLoading; }
    [[nodiscard]] bool canShare() const;
    [[nodiscard]] QString styleText() const { return styleName(m_style); }
    [[nodiscard]] QString styleAddress() const { return styleUrl(m_style); }
    [[nodiscard]] const std::optional<MapTarget> &target() const { return m_target; }
    [[nodiscard]] const std::optional<core::Json> &detail() const { return m_detail; }
    [[nodiscard]] const std::optional<core::GeoPosition> &position() const { return m_position; }

    // A tap on a pin of the list.
    Q_INVOKABLE void selectPin(const QString &id);
    // "Bagikan lokasi": the sheet for the card's place, else the user's position.
    Q_INVOKABLE velto::maps::ShareLocationSheetState *share();
    Q_INVOKABLE void close() const;
    // A pin's colour by its status, in the palette in use.
    Q_INVOKABLE [[nodiscard]] QColor pinColour(const QString &status) const
    {
        return pinColor(status);
    }
    // Reloads the pins past their cache.
    Q_INVOKABLE void reload();

    // The GeoJSON a map view would draw ("pins", "target", "radius").
    [[nodiscard]] core::Json pinsSource(const QString &statusFilter = {}) const;
    [[nodiscard]] core::Json targetSource() const;
    [[nodiscard]] core::Json radiusSource(std::optional<qint64> radius) const;

Q_SIGNALS:
    void argsChanged();
    void changed();

private:
    QCoro::Task<> restoreStyle();
    QCoro::Task<> initLocation();
    QCoro::Task<> loadPins(bool force);
    QCoro::Task<> loadPinDetail(QString id);
    void onTheme();
    void applyInitialLocation();
    void selectTarget(MapTarget target);
    [[nodiscard]] std::optional<double> argNumber(const char *key) const;

    QVariantMap m_args;
    bool m_started = false;
    MapLayerStyle m_style = MapLayerStyle::Standard;
    std::optional<MapLayerStyle> m_restored;
    std::optional<bool> m_lastDark;
    std::optional<core::GeoPosition> m_position;
    std::vector<LocationPin> m_pins;
    bool m_canView = false;
    bool m_canCreate = false;
    bool m_canEdit = false;
    bool m_loadingPins = false;
    std::optional<QString> m_error;
    std::optional<MapTarget> m_target;
    std::optional<core::Json> m_detail;
    bool m_detailLoading = false;
    bool m_initialApplied = false;
};

} // namespace velto::maps
