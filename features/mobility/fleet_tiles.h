#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::mobility {

// What a vehicle's list tile shows, read from the server's vehicle map.
struct VehicleTileLook
{
    QString icon;        // "two_wheeler" for a motorbike, else "directions_car"
    bool office = false; // an office vehicle: the icon in the info colour and a "Kantor" pill
    QString title;       // the plate
    QString subtitle;    // label, fuel, efficiency and "sedang dipakai", joined by " · "
};
[[nodiscard]] VehicleTileLook vehicleTileLook(const core::Json &vehicle);

// What the fuel-price strip shows of a prices answer.
struct FuelStripLook
{
    QString header;    // "Harga BBM · <province>"
    QStringList items; // "<label> <price>" of the four everyday fuels, in the server's order
    QString footnote;  // source and date of the first item; empty without items
};
[[nodiscard]] FuelStripLook fuelStripLook(const core::Json &prices);

// The words for where a fuel price comes from; an unknown source as it came.
[[nodiscard]] QString fuelSourceLabel(const QString &source);
// The words for how a vehicle's efficiency was found; empty for an unknown source.
[[nodiscard]] QString efficiencySourceLabel(const QString &source);

// The vehicle tile and the fuel-price strip as QML binds them.
class FleetTiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FleetTiles &instance();
    static FleetTiles *create(QQmlEngine *, QJSEngine *);

    // {icon, office, title, subtitle} of a vehicle record.
    Q_INVOKABLE [[nodiscard]] QVariantMap vehicleTile(const QVariant &vehicle) const;
    // {header, items, footnote} of a fuel prices answer.
    Q_INVOKABLE [[nodiscard]] QVariantMap fuelPriceStrip(const QVariant &prices) const;
};

} // namespace velto::mobility
