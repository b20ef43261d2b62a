/*
 * Turns the bundle held by a TripDetailScreenState into the values of a trip's check-in section,
 * and runs the check-in itself. Nothing is cached here: each getter reads the page's current
 * bundle, and the page's changed and pingsChanged signals are passed on as this object's changed
 * so that bindings read again. A check-in goes the other way: position, request, then the returned
 * bundle is handed to the page, whose signal refreshes this section. The page also holds the busy
 * flag and shows the toasts, so its other actions share both.
 */
#include "features/travel/trip_checkin_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/maps/geo_api.h"
#include "features/maps/map_common.h"
#include "features/maps/share_location.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {

namespace {

Q_LOGGING_CATEGORY(lcCheckin, "velto.travel")

constexpr int kMapCheckins = 20;
constexpr int kListedCheckins = 5;

// An empty result means the field holds no usable number, which callers keep apart from 0: a
// latitude of 0 is a real coordinate on the equator.
std::optional<double> checkinReal(const Json &map, const char *key)
{
    return center::fmt::number(core::memberOf(map, key));
}

// Cuts the fraction off towards zero, so 299.9 becomes 299. NaN and infinity are turned away first
// because casting them to an integer is undefined behaviour.
std::optional<qint64> checkinWhole(const Json &map, const char *key)
{
    const std::optional<double> value = checkinReal(map, key);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return static_cast<qint64>(*value);
}

QString checkinText(const Json &map, const char *key)
{
    return center::fmt::s(core::memberOf(map, key));
}

// The marker needs plain numbers, so a point without a coordinate falls back to 0 for it rather
// than being left out.
QVariantMap checkinMarker(const Json &point, const QColor &color)
{
    return {{u"lat"_s, checkinReal(point, "latitude").value_or(0)},
            {u"lng"_s, checkinReal(point, "longitude").value_or(0)},
            {u"color"_s, color}};
}

} // namespace

TripCheckinState::TripCheckinState(QObject *parent)
    : TripCheckinState(TravelApi::instance(), parent)
{}

TripCheckinState::TripCheckinState(TravelApi &api, QObject *parent) : QObject(parent), m_api(api) {}

// The old page's connections must be cut before the new ones are stored, or a page no longer shown
// would keep triggering changed. On the first call both handles are still default ones, for which
// disconnect does nothing. A null page is allowed and leaves the section empty.
void TripCheckinState::setDetail(TripDetailScreenState *detail)
{
    if (detail == m_detail)
        return;
    disconnect(m_bundle);
    disconnect(m_pings);
    m_detail = detail;
    if (detail) {
        m_bundle =
            connect(detail, &TripDetailScreenState::changed, this, &TripCheckinState::changed);
        // The pings are part of map(), so their separate signal has to be relayed too, or live
        // positions would not move on the map.
        m_pings =
            connect(detail, &TripDetailScreenState::pingsChanged, this, &TripCheckinState::changed);
    }
    Q_EMIT detailChanged();
    Q_EMIT changed();
}

// The QPointer turns null by itself when the page is destroyed. The empty object then lets the
// getters fall through to their defaults without checks of their own.
Json TripCheckinState::trip() const
{
    return m_detail ? m_detail->trip() : Json::object();
}

// Tests that the values are present, not that they are non-zero, so a destination at 0, 0 counts
// as having coordinates.
bool TripCheckinState::hasCoords() const
{
    const Json t = trip();
    return checkinReal(t, "destination_lat") && checkinReal(t, "destination_lng");
}

bool TripCheckinState::hasLat() const
{
    return checkinReal(trip(), "destination_lat").has_value();
}

// Draws at most kMapCheckins check-ins, taken from the front in the order of the bundle, coloured
// ok inside the radius and warn otherwise. Live pings follow in the info colour and do not count
// towards that limit.
QVariantMap TripCheckinState::map() const
{
    const Json t = trip();
    QVariantList markers;
    if (m_detail && m_detail->detail()) {
        const std::vector<Json> checkins =
            center::CenterApi::rows(core::memberOf(*m_detail->detail(), "checkins"));
        for (size_t i = 0; i < checkins.size() && i < size_t(kMapCheckins); ++i) {
            // Comparing with JSON true makes null, an absent field or a string count as outside,
            // without a type error being thrown.
            const bool within = core::memberOf(checkins[i], "within_radius") == Json(true);
            markers.append(checkinMarker(checkins[i], within ? core::VeltoColors::ok()
                                                             : core::VeltoColors::warn()));
        }
        // Pings stay listed after sharing ends, but only a shared trip puts them on the map.
        if (core::memberOf(t, "live_sharing") == Json(true))
            for (const QVariant &ping : m_detail->pings())
                markers.append(checkinMarker(core::fromVariant(ping), core::VeltoColors::info()));
    }
    // An invalid QVariant reaches QML as undefined, which keeps an unknown radius apart from a
    // radius of 0.
    const std::optional<qint64> radius = checkinWhole(t, "radius_meters");
    return {{u"lat"_s, checkinReal(t, "destination_lat").value_or(0)},
            {u"lng"_s, checkinReal(t, "destination_lng").value_or(0)},
            {u"label"_s, checkinText(t, "destination_name")},
            {u"radius"_s, radius ? QVariant(*radius) : QVariant()},
            {u"markers"_s, markers}};
}

QString TripCheckinState::address() const
{
    return checkinText(trip(), "destination_address");
}

QString TripCheckinState::radiusLine() const
{
    return u"Radius check-in "_s + maps::placeText(trip(), "radius_meters").value_or(u"-"_s) +
           u" m"_s;
}

QVariantList TripCheckinState::rows() const
{
    QVariantList out;
    if (!m_detail || !m_detail->detail())
        return out;
    const std::vector<Json> checkins =
        center::CenterApi::rows(core::memberOf(*m_detail->detail(), "checkins"));
    for (size_t i = 0; i < checkins.size() && i < size_t(kListedCheckins); ++i)
        out.append(checkinRow(checkins[i]));
    return out;
}

bool TripCheckinState::canCheckin() const
{
    return m_detail && m_detail->can(u"can_checkin"_s);
}

// The distance decides which subtitle is used, and within_radius only picks the wording once there
// is one. An accuracy of 12.6 is shown as "akurasi ±13 m", and an absent accuracy as ±0 m.
QVariantMap TripCheckinState::checkinRow(const Json &checkin)
{
    const bool within = core::memberOf(checkin, "within_radius") == Json(true);
    const QString title = checkinText(checkin, "user_name") + u" · "_s +
                          core::formatDate(checkinText(checkin, "created_at"), true);
    QString subtitle;
    if (const std::optional<double> distance = checkinReal(checkin, "distance_m"); !distance) {
        subtitle = u"Tanpa verifikasi radius"_s;
    } else {
        const double accuracy = checkinReal(checkin, "accuracy_m").value_or(0);
        subtitle = (within ? u"Di dalam radius"_s : u"Di luar radius"_s) + u" · ±"_s +
                   maps::formatDistance(*distance) + u" · akurasi ±"_s +
                   QString::number(std::llround(accuracy)) + u" m"_s;
    }
    return {{u"verified"_s, within}, {u"title"_s, title}, {u"subtitle"_s, subtitle}};
}

// The distance is tested first: without one there was nothing to compare, so the toast is neutral
// even though within_radius is not true. Only a measured check-in outside the radius is marked
// bad.
QVariantMap TripCheckinState::checkinToast(const Json &checkin)
{
    const std::optional<double> distance = checkinReal(checkin, "distance_m");
    if (!distance)
        return {{u"text"_s, u"Check-in tercatat (tujuan tanpa koordinat)."_s}, {u"bad"_s, false}};
    if (core::memberOf(checkin, "within_radius") == Json(true))
        return {{u"text"_s,
                 u"Check-in di lokasi tujuan ✓ (±"_s + maps::formatDistance(*distance) + u")"_s},
                {u"bad"_s, false}};
    return {{u"text"_s, u"Check-in tercatat di luar radius (±"_s + maps::formatDistance(*distance) +
                            u" dari tujuan)."_s},
            {u"bad"_s, true}};
}

// The task runs up to its first wait before detach returns, so the busy flag is already set when a
// second tap arrives, and that tap is dropped here. The null check also covers the task, which
// uses the page at once.
void TripCheckinState::checkin()
{
    if (!m_detail || m_detail->busy())
        return;
    core::detach(checkinTask(), lcCheckin(), "trip check-in");
}

QCoro::Task<> TripCheckinState::checkinTask()
{
    // The section and the page can each be destroyed while the position or the reply is awaited,
    // so both are watched through weak pointers. The trip id is copied up front, which ties the
    // request to the trip that was open at the tap.
    QPointer<TripCheckinState> self(this);
    QPointer<TripDetailScreenState> page = m_detail;
    const QString id = page->tripId();
    page->setBusy(true);
    try {
        auto locating = maps::currentPosition(std::chrono::seconds(20));
        const core::GeoPosition position = co_await std::move(locating);
        // Thrown rather than returned so that it ends in the LocationError handler below, like a
        // failed position. Nothing is sent in that case.
        if (position.simulated)
            throw maps::LocationError(
                u"Lokasi palsu (mock location) terdeteksi. Matikan aplikasi fake GPS."_s);
        auto sending = m_api.checkin(id, position.simulated, position.accuracy, position.latitude,
                                     position.longitude);
        const Json reply = co_await std::move(sending);
        if (!page || !self)
            co_return;
        // A reply without a bundle keeps the page as it was rather than emptying it.
        if (const Json &bundle = core::memberOf(reply, "detail"); bundle.is_object())
            page->setDetail(bundle);
        const QVariantMap shown = checkinToast(center::CenterApi::map(reply)["checkin"]);
        Q_EMIT page->toast(shown.value(u"text"_s).toString(), shown.value(u"bad"_s).toBool());
    } catch (const maps::LocationError &e) {
        if (page)
            Q_EMIT page->toast(e.message(), true);
    } catch (...) {
        if (page)
            Q_EMIT page->toast(center::errorText(std::current_exception()), true);
    }
    if (page)
        page->setBusy(false);
}

void TripCheckinState::openMap() const
{
    const Json t = trip();
    maps::openMap(checkinText(t, "destination_name"), checkinReal(t, "destination_lat"),
                  checkinReal(t, "destination_lng"),
                  center::fmt::nn(core::memberOf(t, "location_id")),
                  checkinWhole(t, "radius_meters"));
}

// Without coordinates the optionals below would be empty and must not be dereferenced, hence the
// early null. Each call creates a new sheet state with this object as its parent, so it is deleted
// with the section at the latest.
maps::ShareLocationSheetState *TripCheckinState::share()
{
    if (!hasCoords())
        return nullptr;
    const Json t = trip();
    maps::SharedLocation place;
    place.lat = *checkinReal(t, "destination_lat");
    place.lng = *checkinReal(t, "destination_lng");
    place.label = checkinText(t, "destination_name");
    place.address = checkinText(t, "destination_address");
    return new maps::ShareLocationSheetState(place, this);
}

} // namespace velto::travel
