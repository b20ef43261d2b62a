/*
 * Holds what the map screen shows: the look, the pins, the chosen place with its detail, and the
 * device position. The first setArgs starts three overlapping coroutines for the style, the
 * position and the pins, which write their members and emit changed when there is something new.
 * Choosing a pin goes through selectPin and selectTarget and then loads its detail. The card
 * prefers the chosen target over the arguments, and the last methods turn pins, target and radius
 * into GeoJSON for a map.
 */
#include "features/maps/map_screen_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/prefs.h"
#include "core/router/safe_go_router.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/maps/desktop_map_fallback.h"
#include "features/maps/share_location.h"
#include "widgets/velto_one_app_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcMaps)

namespace velto::maps {

MapScreenState::MapScreenState(QObject *parent) : QObject(parent)
{
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &MapScreenState::onTheme);
}

MapScreenState::~MapScreenState() = default;

void MapScreenState::setArgs(const QVariantMap &args)
{
    m_args = args;
    Q_EMIT argsChanged();
    Q_EMIT changed();
    // Later calls only replace the arguments. A locationId that comes this way takes effect with
    // the next successful loadPins, unless an initial location was already applied.
    if (m_started)
        return;
    m_started = true;
    onTheme();
    // The three loads overlap; each checks that the screen is still there.
    core::detach(restoreStyle(), lcMaps(), "map style");
    core::detach(initLocation(), lcMaps(), "map position");
    core::detach(loadPins(false), lcMaps(), "map pins");
}

std::optional<double> MapScreenState::argNumber(const char *key) const
{
    return DesktopMapCard::coordinate(m_args.value(QString::fromLatin1(key)));
}

QVariant MapScreenState::cardLat() const
{
    if (m_target)
        return m_target->lat;
    const auto lat = argNumber("lat");
    return lat ? QVariant(*lat) : QVariant();
}

QVariant MapScreenState::cardLng() const
{
    if (m_target)
        return m_target->lng;
    const auto lng = argNumber("lng");
    return lng ? QVariant(*lng) : QVariant();
}

QString MapScreenState::cardTitle() const
{
    if (m_target && m_target->title)
        return *m_target->title;
    return m_args.value(u"label"_s).toString();
}

QVariantList MapScreenState::pinRows() const
{
    QVariantList rows;
    // Empty when no pin is chosen; the test below then keeps pins without an id from showing as
    // selected.
    const QString selected = m_target && m_target->pin ? m_target->pin->id() : QString();
    for (const LocationPin &pin : m_pins) {
        const QString address = pin.fullAddress();
        const QString state = pinStatusLabel(pin.status());
        rows.append(
            QVariantMap{{u"id"_s, pin.id()},
                        {u"name"_s, pin.name()},
                        {u"subtitle"_s, address.isEmpty() ? state : state + u" · "_s + address},
                        {u"status"_s, pin.status()},
                        {u"selected"_s, !selected.isEmpty() && pin.id() == selected}});
    }
    return rows;
}

// True exactly when share would return a state: both use the card's position first and the device
// position second.
bool MapScreenState::canShare() const
{
    return (cardLat().isValid() && cardLng().isValid()) || m_position.has_value();
}

void MapScreenState::onTheme()
{
    const bool dark = core::VeltoColors::isDark();
    if (m_lastDark == dark)
        return;
    const bool first = !m_lastDark.has_value();
    m_lastDark = dark;
    const MapLayerStyle fallback = dark ? MapLayerStyle::Dark : MapLayerStyle::Standard;
    // A restored choice outranks the theme. Without one, going from dark to light turns Dark into
    // Standard; the first run sets the look without a signal.
    if (!m_restored && fallback != m_style) {
        m_style = fallback;
        if (!first)
            Q_EMIT changed();
    }
    // A map view would redraw its pin images here: their colours follow the palette.
}

QCoro::Task<> MapScreenState::restoreStyle()
{
    QPointer<MapScreenState> self(this);
    try {
        const auto stored = core::Prefs::instance().text(QString::fromUtf16(kStyleKey));
        // Missing and unknown names both give none, which leaves onTheme in charge. A known one is
        // kept even when it equals the current look, so later theme changes do not replace it.
        m_restored = stored ? styleNamed(*stored) : std::nullopt;
        if (m_restored && *m_restored != m_style) {
            m_style = *m_restored;
            Q_EMIT changed();
        }
    } catch (const std::exception &) {
        // An unreadable choice leaves the look to the theme.
    }
    co_await MapConfig::instance().ensureLoaded();
    if (self)
        // A configured address replaces the built-in one.
        Q_EMIT self->changed();
}

QCoro::Task<> MapScreenState::initLocation()
{
    QPointer<MapScreenState> self(this);
    // Checked first because currentPosition asks for the permission when it is needed; opening the
    // map does not prompt for it.
    if (!hasLocationPermission())
        co_return;
    try {
        const core::GeoPosition position = co_await currentPosition(std::chrono::seconds(12));
        if (!self)
            co_return;
        m_position = position;
        Q_EMIT changed();
    } catch (const std::exception &error) {
        qCDebug(lcMaps) << "no position for the map:" << error.what();
    }
}

QCoro::Task<> MapScreenState::loadPins(bool force)
{
    QPointer<MapScreenState> self(this);
    center::CenterApi &api = center::CenterApi::instance();
    m_loadingPins = true;
    Q_EMIT changed();
    try {
        if (!api.session()) {
            auto loading = api.loadSession();
            (void)co_await std::move(loading);
        }
        if (!self)
            co_return;
        m_canView = api.can(u"operational:location:view"_s);
        m_canCreate = api.can(u"operational:location:create"_s);
        m_canEdit = api.can(u"operational:location:edit"_s);
        // Without the right to view, the load ends quietly: no pins are requested, and earlier
        // pins and an earlier error stay as they were.
        if (!m_canView) {
            m_loadingPins = false;
            Q_EMIT changed();
            co_return;
        }
        auto fetching = ProjectLocationsMapRepo::instance().pins(force);
        std::vector<LocationPin> pins = co_await std::move(fetching);
        if (!self)
            co_return;
        // The pins are stored and the loading flag is cleared before the initial location is
        // applied: that step searches m_pins and can emit changed itself, so listeners then
        // already see the finished load.
        m_pins = std::move(pins);
        m_error.reset();
        m_loadingPins = false;
        applyInitialLocation();
        Q_EMIT changed();
    } catch (const center::CenterError &error) {
        if (!self)
            co_return;
        m_loadingPins = false;
        // An account that is not linked or lacks the right shows no error text. The pins of an
        // earlier load stay in either case, so a failed reload does not empty the map.
        if (error.isNotLinked() || error.isForbidden())
            m_error.reset();
        else
            m_error = core::friendlyError(error.message());
        Q_EMIT changed();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_loadingPins = false;
        m_error = core::friendlyError(error);
        Q_EMIT changed();
    }
}

// The id is looked for after each successful load until it is found once, so a pin missing at
// first can still be selected by a reload. After that the flag keeps reloads from overriding a
// later choice.
void MapScreenState::applyInitialLocation()
{
    const QString id = m_args.value(u"locationId"_s).toString();
    if (m_initialApplied || id.isEmpty())
        return;
    for (const LocationPin &pin : m_pins) {
        if (pin.id() == id) {
            m_initialApplied = true;
            selectPin(id);
            return;
        }
    }
}

void MapScreenState::selectPin(const QString &id)
{
    for (const LocationPin &pin : m_pins) {
        // A pin without both coordinates cannot become a target; the previous target then stays.
        if (pin.id() != id || !pin.lat() || !pin.lng())
            continue;
        // The target holds its own copy of the pin, so it outlives the replacement of m_pins by a
        // reload.
        selectTarget(MapTarget{*pin.lat(), *pin.lng(), pin.name(), pin.fullAddress(), pin});
        core::detach(loadPinDetail(id), lcMaps(), "map pin detail");
        return;
    }
}

void MapScreenState::selectTarget(MapTarget target)
{
    m_target = std::move(target);
    // Cleared before the signal, so listeners do not meet the old place's detail beside the new
    // target.
    m_detail.reset();
    Q_EMIT changed();
}

QCoro::Task<> MapScreenState::loadPinDetail(QString id)
{
    QPointer<MapScreenState> self(this);
    m_detailLoading = true;
    Q_EMIT changed();
    try {
        auto loading = ProjectLocationsMapRepo::instance().detail(id);
        core::Json detail = co_await std::move(loading);
        // A detail that arrives after another place was chosen is dropped.
        if (self && self->m_target && self->m_target->pin && self->m_target->pin->id() == id)
            self->m_detail = std::move(detail);
    } catch (const std::exception &error) {
        qCDebug(lcMaps) << "pin detail not loaded:" << error.what();
    }
    if (!self)
        co_return;
    m_detailLoading = false;
    Q_EMIT changed();
}

void MapScreenState::reload()
{
    core::detach(loadPins(true), lcMaps(), "map pins");
}

ShareLocationSheetState *MapScreenState::share()
{
    SharedLocation place;
    if (cardLat().isValid() && cardLng().isValid()) {
        place.lat = cardLat().toDouble();
        place.lng = cardLng().toDouble();
        place.label = cardTitle();
        place.address = m_target ? m_target->subtitle : QString();
    } else if (m_position) {
        place.lat = m_position->latitude;
        place.lng = m_position->longitude;
    } else {
        return nullptr;
    }
    return new ShareLocationSheetState(place, this);
}

void MapScreenState::close() const
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->pop();
}

core::Json MapScreenState::pinsSource(const QString &statusFilter) const
{
    core::Json features = core::Json::array();
    for (const LocationPin &pin : m_pins) {
        if (!statusFilter.isEmpty() && pin.status() != statusFilter)
            continue;
        const QString status = isKnownPinStatus(pin.status()) ? pin.status() : u"empty"_s;
        core::Json properties = core::Json::object();
        properties["id"] = pin.id().toStdString();
        properties["name"] = pin.name().toStdString();
        properties["status"] = status.toStdString();
        properties["count"] = pin.projectCount();
        // The coordinates are read without a test, so m_pins may only hold pins with a position,
        // which ProjectLocationsMapRepo::pins promises.
        features.push_back(
            pointFeature(pin.id().toStdString(), *pin.lat(), *pin.lng(), std::move(properties)));
    }
    return collectionOf(std::move(features));
}

core::Json MapScreenState::targetSource() const
{
    // A target that is a pin belongs to pinsSource, so only a place without a pin gets a point of
    // its own here.
    if (!m_target || m_target->pin)
        return emptyCollection();
    return collectionOf(core::Json::array(
        {pointFeature("target", m_target->lat, m_target->lng, core::Json::object())}));
}

core::Json MapScreenState::radiusSource(std::optional<qint64> radius) const
{
    if (!m_target)
        return emptyCollection();
    // A pin's own radius wins, and the parameter counts only for a place without a pin: a pin with
    // 100 m keeps 100 when 250 is passed. A radius below 1, such as 0, draws no circle.
    const std::optional<qint64> r = m_target->pin ? std::optional(m_target->pin->radius()) : radius;
    if (!r || *r < 1)
        return emptyCollection();
    return circleGeoJson(m_target->lat, m_target->lng, double(*r));
}

} // namespace velto::maps

#include "moc_map_screen_state.cpp"
