/*
 * Sends geo requests through the API client and turns the JSON answers into GeoPlace values. Query
 * numbers are written by shortestDecimal() and answer fields read by placeText(), which uses the
 * same number format for fractions. An answer of an unexpected shape gives no place or an empty
 * list rather than an error, but a search result without a numeric position throws. Apart from the
 * replaceable instance pointer there is no shared state.
 */
#include "features/maps/geo_api.h"

#include "core/api/vov_oda.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::maps {

namespace {

// Not owned: whoever installs an instance keeps it alive until it is replaced or reset.
GeoApi *g_geoInstance = nullptr;

// Strict on purpose of position: numeric text such as "1.5" throws just like a missing key.
double placeNumber(const core::Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        throw std::invalid_argument("place without a numeric position");
    return found->get<double>();
}

} // namespace

std::optional<QString> placeText(const core::Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Must come before the general number test, which integers pass too; otherwise 12 would become
    // "12.0".
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    if (found->is_number())
        return shortestDecimal(found->get<double>());
    if (found->is_boolean())
        return found->get<bool>() ? u"true"_s : u"false"_s;
    // Objects and arrays are left here and become their compact JSON text.
    return QString::fromStdString(found->dump());
}

QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 5 becomes "5.0" and -6.2 stays "-6.2". Text with an exponent, such as "1e+21", and NaN or
    // infinity get no suffix.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

// The position is read first and may throw. Missing id, name and address become empty text, while
// city and province stay unset so that callers can tell absent from empty.
GeoPlace GeoPlace::fromJson(const core::Json &json)
{
    GeoPlace place;
    place.lat = placeNumber(json, "lat");
    place.lng = placeNumber(json, "lng");
    place.id = placeText(json, "id").value_or(QString());
    place.name = placeText(json, "name").value_or(QString());
    place.address = placeText(json, "address").value_or(QString());
    place.kind = placeText(json, "kind").value_or(u"place"_s);
    place.city = placeText(json, "city");
    place.province = placeText(json, "province");
    return place;
}

GeoApi &GeoApi::instance()
{
    // Checked on each call, so an override takes effect at once, though references handed out
    // earlier still point to the previous object. The static one is built on the first call that
    // finds no override.
    if (g_geoInstance)
        return *g_geoInstance;
    static GeoApi api(core::VovOda::instance());
    return api;
}

void GeoApi::setInstance(GeoApi *api)
{
    g_geoInstance = api;
}

QCoro::Task<std::optional<GeoPlace>> GeoApi::reverse(double lat, double lng)
{
    QUrlQuery query;
    query.addQueryItem(u"lat"_s, shortestDecimal(lat));
    query.addQueryItem(u"lng"_s, shortestDecimal(lng));
    const core::Json answer = co_await m_api.get(u"/geo/reverse"_s, query);
    const auto found = answer.is_object() ? answer.find("place") : answer.end();
    // Also covers "place": null, which is not an object.
    if (!answer.is_object() || found == answer.end() || !found->is_object())
        co_return std::nullopt;
    GeoPlace place;
    // The id and position come from the point asked for, not from the answer: -6.2, 106.8 gives
    // "rev:-6.2,106.8". The same point therefore has the same id each time.
    place.id = u"rev:"_s + shortestDecimal(lat) + u","_s + shortestDecimal(lng);
    place.name = placeText(*found, "name").value_or(QString());
    place.address = placeText(*found, "address").value_or(QString());
    place.lat = lat;
    place.lng = lng;
    place.kind = u"address"_s;
    place.city = placeText(*found, "city");
    place.province = placeText(*found, "province");
    co_return place;
}

QCoro::Task<std::vector<GeoPlace>> GeoApi::search(QString q, std::optional<double> lat,
                                                  std::optional<double> lng)
{
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    query.addQueryItem(u"limit"_s, u"8"_s);
    if (lat)
        query.addQueryItem(u"lat"_s, shortestDecimal(*lat));
    if (lng)
        query.addQueryItem(u"lng"_s, shortestDecimal(*lng));
    const core::Json answer = co_await m_api.get(u"/geo/search"_s, query);
    std::vector<GeoPlace> places;
    const auto found = answer.is_object() ? answer.find("results") : answer.end();
    if (!answer.is_object() || found == answer.end() || !found->is_array())
        co_return places;
    for (const core::Json &item : *found) {
        // Entries that are not objects are passed over; an object without a numeric position ends
        // the whole search with the exception of fromJson().
        if (item.is_object())
            places.push_back(GeoPlace::fromJson(item));
    }
    co_return places;
}

QCoro::Task<core::Json> GeoApi::config()
{
    co_return co_await m_api.get(u"/geo/config"_s);
}

// Whole metres below 1000, one decimal below 10 km, whole kilometres from there: 949.6 gives "950
// m", 2000 gives "2,0 km" and 12400 gives "12 km".
QString formatDistance(double meters)
{
    if (meters < 1000)
        return QString::number(std::llround(meters)) + u" m"_s;
    const double kilometres = meters / 1000;
    if (kilometres >= 10)
        return QString::number(std::llround(kilometres)) + u" km"_s;
    return QString::number(kilometres, 'f', 1).replace(u'.', u',') + u" km"_s;
}

} // namespace velto::maps
