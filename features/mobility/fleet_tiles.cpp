/*
 * Turns the server's vehicle and fuel-price maps into the finished texts of a tile and a strip.
 * The free functions do the work on JSON and return plain structs; FleetTiles only converts the
 * QML value to JSON, calls them and repacks the struct as a map. Nothing is kept between calls, so
 * the same input gives the same look.
 */
#include "features/mobility/fleet_tiles.h"

#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/qml_singleton.h"
#include "features/mobility/mobility_logic.h"

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

// A member as text when it is present and not empty, else the empty text.
QString tileText(const core::Json &map, const char *key)
{
    return core::memberText(map, key).value_or(QString());
}

} // namespace

// An unknown source is passed through, so a new kind from the server still shows under its raw
// name.
QString fuelSourceLabel(const QString &source)
{
    if (source == u"pertamina"_s)
        return u"Pertamina (resmi)"_s;
    if (source == u"manual"_s)
        return u"Ditetapkan admin"_s;
    if (source == u"bawaan"_s)
        return u"Bawaan (belum tersinkron)"_s;
    return source;
}

// Unlike fuelSourceLabel(), an unknown source gives no text here.
QString efficiencySourceLabel(const QString &source)
{
    if (source == u"manual"_s)
        return u"isian Anda"_s;
    if (source == u"learned"_s)
        return u"dari catatan isi BBM"_s;
    if (source == u"default"_s)
        return u"perkiraan bawaan"_s;
    return {};
}

// A label "Operasional", no fuel label and an efficiency of 12.5 with unit "km/l" and source
// "manual" give the subtitle "Operasional · 12.5 km/l (isian Anda)".
VehicleTileLook vehicleTileLook(const core::Json &vehicle)
{
    VehicleTileLook look;
    look.icon = tileText(vehicle, "type") == u"motor"_s ? u"two_wheeler"_s : u"directions_car"_s;
    look.office = tileText(vehicle, "ownership") == u"kantor"_s;
    look.title = tileText(vehicle, "plate");
    QStringList parts{tileText(vehicle, "label"), tileText(vehicle, "fuelLabel")};
    const core::Json &efficiency = core::memberOf(vehicle, "efficiency");
    // Without a figure there is no efficiency to speak of, so the part is left out.
    if (efficiency.is_object() && !core::memberOf(efficiency, "kml").is_null()) {
        // The number is shown as the server sent it, so "12.5" stays "12.5".
        parts.append(tileText(efficiency, "kml") + u' ' + tileText(efficiency, "unit") + u" ("_s +
                     efficiencySourceLabel(tileText(efficiency, "source")) + u')');
    }
    // Compared with the boolean true, so a number 1 does not count as in use.
    if (core::memberOf(vehicle, "inUse") == true)
        parts.append(u"sedang dipakai"_s);
    // Done before the join, or a missing label would leave a separator at the front.
    parts.removeIf([](const QString &part) { return part.isEmpty(); });
    look.subtitle = parts.join(u" · "_s);
    return look;
}

FuelStripLook fuelStripLook(const core::Json &prices)
{
    FuelStripLook look;
    look.header = u"Harga BBM · "_s + tileText(prices, "province");
    const core::Json &list = core::memberOf(prices, "prices");
    if (!list.is_array())
        return look;
    // Points into prices, which outlives this call. It marks the first item that passes the
    // filter, which need not be the first of the list, and its source and date stand for the whole
    // strip.
    const core::Json *first = nullptr;
    for (const core::Json &item : list) {
        const QString fuel = tileText(item, "fuel");
        if (fuel != u"pertalite"_s && fuel != u"pertamax"_s && fuel != u"dexlite"_s &&
            fuel != u"solar"_s)
            continue;
        if (!first)
            first = &item;
        const core::Json &price = core::memberOf(item, "price");
        const QString shownPrice =
            price.is_number() ? rupiah(price.get<double>()) : QStringLiteral("—");
        look.items.append(tileText(item, "label") + u' ' + shownPrice);
    }
    if (first) {
        const QString date = tileText(*first, "effectiveDate");
        look.footnote = u"Sumber: "_s + fuelSourceLabel(tileText(*first, "source")) +
                        u" · berlaku "_s + (date.isEmpty() ? u"—"_s : date);
    }
    return look;
}

// Built on the first call and kept until the program ends.
FleetTiles &FleetTiles::instance()
{
    static FleetTiles tiles;
    return tiles;
}

FleetTiles *FleetTiles::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<FleetTiles>();
}

QVariantMap FleetTiles::vehicleTile(const QVariant &vehicle) const
{
    const VehicleTileLook look = vehicleTileLook(core::fromVariant(vehicle));
    return {{u"icon"_s, look.icon},
            {u"office"_s, look.office},
            {u"title"_s, look.title},
            {u"subtitle"_s, look.subtitle}};
}

QVariantMap FleetTiles::fuelPriceStrip(const QVariant &prices) const
{
    // The JSON made here lives only until this statement ends, which is enough because the look
    // holds its own strings.
    const FuelStripLook look = fuelStripLook(core::fromVariant(prices));
    return {{u"header"_s, look.header}, {u"items"_s, look.items}, {u"footnote"_s, look.footnote}};
}

} // namespace velto::mobility
