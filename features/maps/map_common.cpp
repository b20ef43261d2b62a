/*
 * Loads project locations as pins and supplies what the map pages need around them: a radius
 * circle, pin images, the device position, routes and coordinate text. LocationPin wraps the raw
 * JSON record and interprets a field each time it is read, so defaults and tolerance for odd types
 * sit in its getters and the small pin helpers. ProjectLocationsMapRepo fetches the records, drops
 * those without a position and keeps the result for a limited time. The remaining functions hold
 * no state of their own.
 */
#include "features/maps/map_common.h"

#include "core/api_path.h"
#include "core/clock.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/maps/geo_api.h"
#include "widgets/velto_one_app_state.h"

#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace velto::maps {

namespace {

// Not owned; it must outlive its use through instance() or be reset with nullptr first.
ProjectLocationsMapRepo *g_repoOverride = nullptr;

// The WGS 84 equatorial radius the circle is drawn with.
constexpr double kEarthRadius = 6378137;
constexpr double kPi = std::numbers::pi;

QString pinText(const core::Json &record, const char *key)
{
    return placeText(record, key).value_or(QString());
}

// Accepts a number or numeric text, so -6.2 and " -6.2 " read the same. Empty or other text gives
// none, which later keeps the record off the map.
std::optional<double> pinCoordinate(const core::Json &record, const char *key)
{
    const auto found = record.find(key);
    if (found == record.end())
        return std::nullopt;
    if (found->is_number())
        return found->get<double>();
    if (!found->is_string())
        return std::nullopt;
    bool ok = false;
    const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Drops the fraction toward zero: 99.9 gives 99 and -1.5 gives -1. Unlike pinCoordinate() it does
// not accept numeric text.
std::optional<qint64> pinWhole(const core::Json &record, const char *key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number())
        return std::nullopt;
    if (found->is_number_integer())
        return found->get<qint64>();
    const double value = found->get<double>();
    if (!std::isfinite(value))
        return std::nullopt;
    return static_cast<qint64>(std::trunc(value));
}

// A blur of the alpha of a small image (a Gaussian of sigma by three box passes each way).
QImage blurredShadow(const QImage &source, double sigma)
{
    // Works on a converted copy, leaving the source as it was. The 32-bit format is what allows
    // pixels to be accessed as QRgb below.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // Three box passes of width w have a variance of (w² - 1) / 4, which gives w = sqrt(4σ² + 1)
    // and a radius of (w - 1) / 2. For sigma 3 that is 2.54, rounded to 3, so the box is 7 pixels
    // wide.
    const int radius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    // One buffer serves rows and columns, hence the longer side.
    std::vector<int> line(size_t(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto pixel = [&](int i) -> QRgb & {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
            };
            // The alphas are copied first because the pixels are overwritten while later averages
            // still need the old values.
            for (int i = 0; i < inner; ++i)
                line[size_t(i)] = qAlpha(pixel(i));
            // The sum for pixel 0 counts the edge value again for positions outside the image.
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += line[size_t(std::clamp(i, 0, inner - 1))];
            const int span = 2 * radius + 1;
            for (int i = 0; i < inner; ++i) {
                const int a = sum / span;
                // Black has the same form premultiplied or not, so writing only the alpha is valid
                // in this format.
                pixel(i) = qRgba(0, 0, 0, a);
                // Slides the window instead of summing it again, so the cost does not grow with
                // the radius. With radius 3, going from pixel 0 to 1 adds position 4 and takes
                // away position -3, clamped to 0.
                sum += line[size_t(std::clamp(i + radius + 1, 0, inner - 1))] -
                       line[size_t(std::clamp(i - radius, 0, inner - 1))];
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return image;
}

QString fixedDecimals(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// The match is exact, including case.
bool isKnownPinStatus(const QString &status)
{
    return std::any_of(std::begin(kPinStatuses), std::end(kPinStatuses),
                       [&](const char16_t *known) { return status == QStringView(known); });
}

QString pinStatusLabel(const QString &status)
{
    static const QHash<QString, QString> labels = {
        {u"active"_s, u"Aktif"_s},
        {u"on_hold"_s, u"Ditunda"_s},
        {u"draft"_s, u"Draf"_s},
        {u"completed"_s, u"Selesai"_s},
        {u"empty"_s, u"Belum ada projek"_s},
        {u"inactive"_s, u"Nonaktif"_s},
    };
    // A status without a label is shown as it came.
    return labels.value(status, status);
}

// --- LocationPin

LocationPin::LocationPin(core::Json record)
    : m_record(record.is_object() ? std::move(record) : core::Json::object())
{}

QString LocationPin::id() const
{
    return pinText(m_record, "id");
}

QString LocationPin::name() const
{
    return pinText(m_record, "name");
}

QString LocationPin::address() const
{
    return pinText(m_record, "address");
}

QString LocationPin::city() const
{
    return pinText(m_record, "city");
}

QString LocationPin::province() const
{
    return pinText(m_record, "province");
}

QString LocationPin::fullAddress() const
{
    QStringList parts;
    // Blank parts are left out so no stray commas appear: "Jl. A", "" and "Bali" give "Jl. A,
    // Bali". Kept parts are not trimmed.
    for (const QString &part : {address(), city(), province()}) {
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(u", "_s);
}

std::optional<double> LocationPin::lat() const
{
    return pinCoordinate(m_record, "latitude");
}

std::optional<double> LocationPin::lng() const
{
    return pinCoordinate(m_record, "longitude");
}

qint64 LocationPin::radius() const
{
    // 100 stands in only for a missing or non-numeric value; a stored 0 stays 0.
    return pinWhole(m_record, "radius_meters").value_or(100);
}

bool LocationPin::active() const
{
    const auto found = m_record.find("is_active");
    // Only a real false switches a location off; a missing key, null, 0 or the text "false" leaves
    // it active.
    return !(found != m_record.end() && found->is_boolean() && !found->get<bool>());
}

qint64 LocationPin::projectCount() const
{
    return pinWhole(m_record, "project_count").value_or(0);
}

// A status in the record wins over the other fields, even if it is empty text. Without one, an
// inactive location with 3 projects is "inactive", and an active one is "empty" with 0 projects
// and "active" with 1.
QString LocationPin::status() const
{
    const auto found = m_record.find("status");
    if (found != m_record.end() && !found->is_null())
        return pinText(m_record, "status");
    if (!active())
        return u"inactive"_s;
    return projectCount() < 1 ? u"empty"_s : u"active"_s;
}

// --- ProjectLocationsMapRepo

ProjectLocationsMapRepo &ProjectLocationsMapRepo::instance()
{
    if (g_repoOverride)
        return *g_repoOverride;
    static ProjectLocationsMapRepo repo(center::CenterApi::instance());
    return repo;
}

void ProjectLocationsMapRepo::setInstance(ProjectLocationsMapRepo *repo)
{
    g_repoOverride = repo;
}

// Members are written after the awaits, so the repo must outlive the running call.
QCoro::Task<std::vector<LocationPin>> ProjectLocationsMapRepo::pins(bool force)
{
    const qint64 now = core::Clock::instance().monotonicMs();
    // An empty result counts as cached too, since the test is for presence and not for content.
    if (!force && m_cached && now - m_fetchedAt < kCacheMs)
        co_return *m_cached;
    std::vector<core::Json> rows;
    // C++ does not allow co_await inside a catch block, so the flag carries the decision out to
    // where the second request can be awaited.
    bool fallback = false;
    try {
        rows = co_await m_api.list(u"/operational/project-locations/map"_s);
    } catch (const center::CenterError &error) {
        // A Center without the map list answers these; any other failure is the caller's.
        if (error.status() != 400 && error.status() != 404 && error.status() != 405)
            throw;
        fallback = true;
    }
    if (fallback) {
        // Only the first page is requested, so this path yields at most what one page of 200
        // holds.
        center::CenterQuery query{{u"page"_s, 1}, {u"per_page"_s, 200}};
        center::CenterPage page =
            co_await m_api.page(u"/operational/project-locations"_s, std::move(query));
        rows = std::move(page.rows);
    }
    std::vector<LocationPin> pins;
    for (core::Json &row : rows) {
        LocationPin pin(std::move(row));
        // Tests presence, so a coordinate of 0 is kept. Pins returned from here can have lat() and
        // lng() dereferenced.
        if (pin.lat() && pin.lng())
            pins.push_back(std::move(pin));
    }
    // Reached only on success: a failed request leaves the earlier pins and their time in place.
    m_cached = pins;
    // The clock is read again because the requests took time; the age counts from the arrival of
    // the data.
    m_fetchedAt = core::Clock::instance().monotonicMs();
    co_return pins;
}

QCoro::Task<core::Json> ProjectLocationsMapRepo::detail(QString id)
{
    // Not cached, so each call asks the server.
    co_return co_await m_api.obj(u"/operational/project-locations/"_s + core::pathSegment(id));
}

// --- Helpers

core::Json circleGeoJson(double lat, double lng, double r)
{
    core::Json ring = core::Json::array();
    // A degree of longitude shrinks with the cosine of the latitude; at 60° the same metres span
    // twice as many degrees as at the equator. The latitude must stay clear of the poles, where
    // this divisor nears zero.
    const double latScale = std::cos(lat * kPi / 180) * kEarthRadius;
    // 65 points for 64 sides: the last falls on the first again, as a GeoJSON ring has to be
    // closed. At the equator a radius of 100 m puts the first point about 0.0009° east of the
    // centre.
    for (int i = 0; i <= 64; ++i) {
        const double a = i * 2 * kPi / 64;
        ring.push_back(core::Json::array({lng + (std::cos(a) * r / latScale) * 180 / kPi,
                                          lat + (std::sin(a) * r / kEarthRadius) * 180 / kPi}));
    }
    core::Json feature = core::Json::object();
    feature["type"] = "Feature";
    feature["id"] = "radius";
    feature["properties"] = core::Json::object();
    core::Json geometry = core::Json::object();
    geometry["type"] = "Polygon";
    // A polygon holds a list of rings, hence the extra array around the single outer one.
    geometry["coordinates"] = core::Json::array({std::move(ring)});
    feature["geometry"] = std::move(geometry);
    core::Json collection = core::Json::object();
    collection["type"] = "FeatureCollection";
    collection["features"] = core::Json::array({std::move(feature)});
    return collection;
}

// Most measures scale with s, but the distances from the bottom edge are fixed pixels. For s = 100
// the image is 100 by 125, the head has radius 40 around (50, 50) and the tip is at (50, 120).
QByteArray renderPinPng(const QColor &color, double s, const std::optional<PinIcon> &icon)
{
    const double h = 1.25 * s;
    const double r = 0.4 * s;
    const QPointF c(s / 2, s / 2);
    const QPointF tip(s / 2, h - 5);
    QImage image(int(std::ceil(s)), int(std::ceil(h)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // The shadow under the tip, softened on its own layer.
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is read for the blur.
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 0x40));
        p.drawEllipse(QPointF(s / 2, h - 4), 0.16 * s, 3);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn first so that the body covers the part of the shadow behind it.
    p.drawImage(0, 0, blurredShadow(shadow, 3));

    QPainterPath body;
    body.moveTo(tip);
    // Runs from the tip up to the left end of the head. The arc then goes clockwise over the top,
    // from 180° by -180°, and ends on the right, where the second curve starts back down to the
    // tip.
    body.quadTo(QPointF(0.14 * s, 0.78 * s), QPointF(s / 2 - r, s / 2));
    body.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, -180);
    body.quadTo(QPointF(0.86 * s, 0.78 * s), tip);
    body.closeSubpath();
    p.fillPath(body, color);
    // The pen is centred on the outline, so half of its width lies outside: for s = 100 that is
    // 2.5 of 5 pixels.
    p.strokePath(body, QPen(Qt::white, 0.05 * s));

    if (!icon) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 0.38 * r, 0.38 * r);
    } else {
        QFont font(icon->family);
        // setPixelSize() needs a value above zero, hence the lower bound for tiny pins. For s =
        // 100 the glyph is 46 pixels.
        font.setPixelSize(std::max(1, int(std::lround(1.15 * r))));
        p.setFont(font);
        p.setPen(Qt::white);
        // Converted from UCS-4 with a length of 1, so icon codes above U+FFFF become a proper
        // surrogate pair.
        const char32_t code = icon->codePoint;
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
                   QString::fromUcs4(&code, 1));
    }
    // Painting has to be finished before the image is encoded.
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The first three colours are read from VeltoColors at the time of the call; the rest are fixed.
// "empty" and unknown statuses share the last one.
QColor pinColor(const QString &status)
{
    if (status == u"active")
        return core::VeltoColors::ok();
    if (status == u"on_hold")
        return core::VeltoColors::warn();
    if (status == u"draft")
        return QColor::fromRgba(core::VeltoColors::current().info);
    if (status == u"completed")
        return QColor::fromRgba(0xFF6B7785);
    if (status == u"inactive")
        return QColor::fromRgba(0xFFA9B1BB);
    return QColor::fromRgba(0xFFFF451A);
}

LocationError::LocationError(QString message)
    : m_message(std::move(message)), m_what(m_message.toUtf8())
{}

// Checks that services are on, then the permission, then asks for a fix, and throws LocationError
// with Indonesian text at the first step that cannot be passed. The user is asked only in the
// Denied state; after that, anything but Granted ends the call.
QCoro::Task<core::GeoPosition> currentPosition(std::chrono::milliseconds timeLimit)
{
    core::Geolocation &geo = core::Geolocation::instance();
    if (!geo.servicesEnabled())
        throw LocationError(u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    auto permission = geo.permission();
    if (permission == core::Geolocation::Permission::Denied) {
        auto asking = geo.requestPermission();
        permission = co_await std::move(asking);
    }
    if (permission != core::Geolocation::Permission::Granted)
        throw LocationError(
            u"Izin lokasi ditolak. Izinkan lokasi untuk Velto Duz di pengaturan."_s);
    std::optional<core::GeoPosition> fix;
    try {
        auto asking = geo.currentPosition(timeLimit);
        fix = co_await std::move(asking);
    } catch (const std::exception &) {
        // A failed fix is replaced by the last known one below.
    }
    // This position may date from before the call, so the result is not necessarily fresh.
    if (!fix)
        fix = geo.lastKnown();
    if (!fix)
        throw LocationError(u"Lokasi belum didapat. Coba di area terbuka."_s);
    co_return *fix;
}

bool hasLocationPermission()
{
    // Only looks up the permission without asking for it; a failing lookup counts as not granted.
    try {
        return core::Geolocation::instance().permission() == core::Geolocation::Permission::Granted;
    } catch (const std::exception &) {
        return false;
    }
}

QString mapLocation(const QString &label, std::optional<double> lat, std::optional<double> lng,
                    const std::optional<QString> &locationId, std::optional<qint64> radius)
{
    // Only known values enter the query. A coordinate or radius of 0 is kept, while an empty label
    // or location id is left out.
    QList<std::pair<QString, QString>> query;
    if (lat)
        query.append({u"lat"_s, fixedDecimals(*lat, 7)});
    if (lng)
        query.append({u"lng"_s, fixedDecimals(*lng, 7)});
    if (!label.isEmpty())
        query.append({u"label"_s, label});
    if (locationId && !locationId->isEmpty())
        query.append({u"locationId"_s, *locationId});
    if (radius)
        query.append({u"radius"_s, QString::number(*radius)});
    return core::RouteTable::location(u"/maps"_s, query);
}

void openMap(const QString &label, std::optional<double> lat, std::optional<double> lng,
             const std::optional<QString> &locationId, std::optional<qint64> radius)
{
    // Does nothing while there is no router.
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(mapLocation(label, lat, lng, locationId, radius));
}

QString osmLink(double lat, double lng)
{
    const QString la = fixedDecimals(lat, 6);
    const QString lo = fixedDecimals(lng, 6);
    // The point is used twice: mlat and mlon set the marker, and the part after # centres the view
    // on it at zoom 17.
    return u"https://www.openstreetmap.org/?mlat="_s + la + u"&mlon="_s + lo + u"#map=17/"_s + la +
           u"/"_s + lo;
}

QString coordsText(double lat, double lng)
{
    // -6.2 and 106.8 give "-6.200000, 106.800000", one decimal more than cardCoords() writes.
    return fixedDecimals(lat, 6) + u", "_s + fixedDecimals(lng, 6);
}

void copyCoords(double lat, double lng)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(coordsText(lat, lng));
}

} // namespace velto::maps
