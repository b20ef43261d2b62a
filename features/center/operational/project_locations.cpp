/*
 * Turns location records into the numbers, texts and links that the list, the map and the form
 * use, without keeping any record. Both stored and typed coordinates pass through locParse when
 * they are text, so one syntax holds for all of them. locationCoords decides whether a location
 * has a point, and both the card and mapQuery go by its answer. The text from mapQuery is meant
 * for webMapUrl, which does the encoding, so it must not be encoded before.
 */
#include "features/center/operational/project_locations.h"

#include "features/center/core/center_format.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::operational {
namespace {

QString locField(const Json &record, const char *key)
{
    // The key is checked first because operator[] on a const Json must not be used with a missing
    // key.
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

// The standard floating-point syntax only: no grouping, no locale, no hexadecimal, finite.
std::optional<double> locParse(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Accepts "5.", ".5" and "-1e3"; turns away "1,5", "0x10", "nan" and the empty text. Compiled
    // once and shared by later calls.
    static const QRegularExpression syntax(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    if (!syntax.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // The syntax alone does not bound the size: "1e999" matches it but overflows a double, and is
    // refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> locationNumber(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    return locParse(fmt::s(value));
}

std::optional<std::pair<double, double>> locationCoords(const Json &location)
{
    if (!location.is_object())
        return std::nullopt;
    const auto lat = locationNumber(location.value("latitude", Json()));
    const auto lng = locationNumber(location.value("longitude", Json()));
    // The optionals are tested, not the numbers, so 0 is a valid coordinate, while a latitude
    // without a longitude is no point at all.
    if (!lat || !lng)
        return std::nullopt;
    return std::pair{*lat, *lng};
}

QString locationPlace(const Json &location)
{
    QStringList parts;
    for (const char *key : {"city", "province"})
        if (const QString part = locField(location, key); !part.isEmpty())
            parts << part;
    return parts.join(u", "_s);
}

// A missing flag, null, 0 or the text "false" all leave the location active.
bool locationActive(const Json &location)
{
    const Json active = location.is_object() ? location.value("is_active", Json()) : Json();
    return !(active.is_boolean() && !active.get<bool>());
}

QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString mapQuery(const Json &location)
{
    // A full point wins over the words: -6.2088 and 106.8456 give "-6.2088,106.8456", without a
    // space. With only half a point the words are used, and a record that has none of them gives
    // an empty text.
    if (const auto point = locationCoords(location))
        return shortestNumber(point->first) + u',' + shortestNumber(point->second);
    QStringList parts;
    for (const QString &part :
         {locField(location, "name"), locField(location, "address"), locationPlace(location)})
        if (!part.isEmpty())
            parts << part;
    return parts.join(u", "_s);
}

QUrl webMapUrl(const QString &query, bool navigate)
{
    // The public web map the program opens; a setting of the build's environment may move it.
    const QString base =
        qEnvironmentVariable("VELTO_WEB_MAP_BASE", u"https://www.google.com/maps"_s);
    // The text is encoded as one URI component: a comma, "&" or "=" in it stays inside the
    // one query value and can never add a parameter.
    const QByteArray encoded = QUrl::toPercentEncoding(query);
    // fromEncoded keeps the escapes made above, so the point's comma arrives as "%2C", as in
    // "/search/?api=1&query=-6.2088%2C106.8456".
    return QUrl::fromEncoded(base.toUtf8() +
                             (navigate ? "/dir/?api=1&destination=" : "/search/?api=1&query=") +
                             encoded);
}

QString coordText(double latitude, double longitude)
{
    return QString::number(latitude, 'f', 6) + u", "_s + QString::number(longitude, 'f', 6);
}

// The location must be a JSON object, since value() throws on other types. A missing count or
// radius is read as 0, and the radius is shown only together with a point.
QVariantMap locationCard(const Json &location)
{
    const auto projects =
        static_cast<qint64>(fmt::number(location.value("project_count", Json())).value_or(0));
    const bool point = locationCoords(location).has_value();
    const auto radius = fmt::number(location.value("radius_meters", Json())).value_or(0);
    return {{u"id"_s, locField(location, "id")},
            {u"name"_s, locField(location, "name")},
            {u"institution"_s, locField(location, "institution")},
            {u"place"_s, locationPlace(location)},
            {u"projects"_s, QString::number(projects) + u" projek"_s},
            {u"projectsTone"_s, projects < 1 ? u"muted"_s : u"info"_s},
            {u"point"_s, point},
            {u"gpsText"_s, point ? u"Titik koordinat · radius "_s + fmt::numFmt(radius) + u" m"_s
                                 : u"Tanpa koordinat"_s},
            {u"inactive"_s, !locationActive(location)}};
}

// Every comma becomes a point, so "-6,2088" gives -6.2088, while "1.234,5" turns into "1.234.5"
// and is refused.
std::optional<double> parseCoord(const QString &text)
{
    QString typed = text.trimmed();
    typed.replace(u',', u'.');
    return locParse(typed);
}

QString formCoord(const Json &value)
{
    const auto number = locationNumber(value);
    if (!number)
        return {};
    // Rounds to 7 decimals, so -6.20881234 is shown as "-6.2088123".
    QString text = QString::number(*number, 'f', 7);
    // The decimal point ends the loop and protects the zeros before it: "100.0000000" shrinks to
    // "100.", and the step below leaves "100".
    while (text.contains(u'.') && text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace velto::center::operational
