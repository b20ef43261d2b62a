/*
 * Turns a device position into a location message, and shows such a message in the chat. On the
 * sending side start() gets a fix through positionToShare(), showAt() opens the sheet and looks up
 * the place, and send() emits what locationShare() built. On the showing side the bubble derives
 * its texts from the metadata map whenever they are read, and update() hands the user's own
 * running share to LiveLocation. Both objects report through a single changed() signal. Their
 * waiting tasks hold a QPointer to the object and test it after the wait, since the object may be
 * destroyed meanwhile.
 */
#include "features/chat/location/location_message.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/platform/geolocation.h"
#include "core/platform/launcher.h"
#include "core/router/route_table.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/location/live_location.h"

#include <nlohmann/json.hpp>

#include <QCoroProcess>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QUrlQuery>

#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Not owned. reversePlace() keeps a reference to the client across its wait, so a replacement must
// outlive the look-ups started with it.
core::VovOda *g_locationClient = nullptr;

core::VovOda &locationClient()
{
    return g_locationClient ? *g_locationClient : core::VovOda::instance();
}

constexpr std::chrono::milliseconds kFixTimeout{20'000};

// An empty text counts as missing, so an empty project name in reversePlace() does not hide the
// place's own name.
std::optional<QString> nonEmptyText(const Json &map, const char *key)
{
    const auto text = core::memberText(map, key);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// Fixed notation without an exponent: 0.00001 becomes "0.000010". Six decimals are about 0.1 m of
// latitude.
QString sixDecimals(double value)
{
    return QString::number(value, 'f', 6);
}

QString hm(const QDateTime &at)
{
    return at.toLocalTime().toString(u"HH:mm"_s);
}

// Metadata values arrive untyped. A number or a numeric text such as "-6.2" passes; null, other
// text, NaN and infinity give nullopt, so no caller computes with them.
std::optional<double> number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

void setLocationClient(core::VovOda *api)
{
    g_locationClient = api;
}

QCoro::Task<Place> reversePlace(core::VovOda &api, double latitude, double longitude)
{
    Place place;
    try {
        QUrlQuery query;
        query.addQueryItem(u"lat"_s, sixDecimals(latitude));
        query.addQueryItem(u"lng"_s, sixDecimals(longitude));
        const QString path = u"/recorder/places/reverse"_s;
        const Json answer = co_await api.get(path, query);
        const Json &project = core::memberOf(answer, "project");
        const Json &found = core::memberOf(answer, "place");
        if (project.is_object())
            place.name = nonEmptyText(project, "name");
        // With an empty project name and the place name "Gudang" the result is "Gudang". The
        // address comes from the place even when the name is the project's.
        if (!place.name && found.is_object())
            place.name = nonEmptyText(found, "name");
        if (found.is_object())
            place.address = nonEmptyText(found, "address");
    } catch (...) {
        // Drops whatever was filled in before the exception, so the caller gets a whole answer or
        // the empty place.
        place = {};
    }
    co_return place;
}

QCoro::Task<std::optional<core::GeoPosition>> positionToShare()
{
    core::Geolocation &geo = core::Geolocation::instance();
    if (!geo.servicesEnabled()) {
        ChatShell::instance().showError(u"Aktifkan layanan lokasi (GPS) terlebih dahulu."_s);
        co_return std::nullopt;
    }
    std::optional<core::GeoPosition> fix;
    // A wait that ends without a fix and an exception share one fallback below, the last known
    // position. Switched-off services and a refused permission return earlier and do not reach it.
    bool failed = false;
    try {
        auto permission = geo.permission();
        // The user is asked from Denied alone; any other state that is not Granted goes straight
        // to the message below.
        if (permission == core::Geolocation::Permission::Denied)
            permission = co_await geo.requestPermission();
        if (permission == core::Geolocation::Permission::Granted) {
            fix = co_await geo.currentPosition(kFixTimeout);
            failed = !fix;
        } else {
            ChatShell::instance().showError(u"Izin lokasi diperlukan untuk berbagi lokasi."_s);
            co_return std::nullopt;
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        fix = geo.lastKnown();
        if (!fix)
            ChatShell::instance().showError(
                u"Lokasi belum didapat. Coba lagi di tempat terbuka."_s);
    }
    co_return fix;
}

LocationShare locationShare(double latitude, double longitude, double accuracy, const Place &place,
                            std::optional<int> liveMinutes, const QDateTime &nowUtc)
{
    LocationShare share;
    // The place's name wins; without one the body still tells a live share from a plain one.
    share.body = place.name ? *place.name : (liveMinutes ? u"Lokasi terkini"_s : u"Lokasi"_s);
    Json meta = Json::object();
    // The point keeps its full precision here; six decimals are used for the look-up and the map
    // route.
    meta["lat"] = latitude;
    meta["lng"] = longitude;
    if (place.name)
        meta["label"] = core::utf8(*place.name);
    if (place.address)
        meta["address"] = core::utf8(*place.address);
    // Whole metres: 12.6 is sent as 13.
    meta["accuracy"] = static_cast<qint64>(std::round(accuracy));
    if (liveMinutes) {
        Json live = Json::object();
        live["minutes"] = *liveMinutes;
        // The end is an absolute UTC time, so a receiver needs no start time: 15 minutes from
        // 10:00 UTC gives 10:15 UTC. The widening to qint64 comes before the multiplication, so a
        // large minute count does not overflow int.
        live["until"] = core::utf8(
            nowUtc.toUTC().addSecs(qint64(*liveMinutes) * 60).toString(Qt::ISODateWithMs));
        meta["live"] = std::move(live);
    }
    share.metadataJson = QString::fromStdString(meta.dump());
    return share;
}

// For -6.2, 106.8 and no label this gives "/maps?lat=-6.200000&lng=106.800000". The label is
// encoded, so a "&" in it does not start a new parameter.
QString mapLocation(double latitude, double longitude, const QString &label)
{
    QUrlQuery query;
    query.addQueryItem(u"lat"_s, sixDecimals(latitude));
    query.addQueryItem(u"lng"_s, sixDecimals(longitude));
    if (!label.isEmpty())
        query.addQueryItem(u"label"_s, label);
    return u"/maps?"_s + query.toString(QUrl::FullyEncoded);
}

// --- The sheet

LocationSheetState::LocationSheetState(QObject *parent) : QObject(parent) {}

LocationSheetState::~LocationSheetState() = default;

QString LocationSheetState::placeLine() const
{
    // An unset m_place means the look-up is still running; a set but empty Place means it ended
    // without a name.
    if (!m_place)
        return u"Mencari nama tempat…"_s;
    return m_place->name.value_or(u"Lokasi saat ini"_s);
}

QString LocationSheetState::address() const
{
    return m_place ? m_place->address.value_or(QString()) : QString();
}

QString LocationSheetState::accuracyText() const
{
    return u"Akurasi ±"_s + QString::number(static_cast<qint64>(std::round(m_accuracy))) + u" m"_s;
}

void LocationSheetState::start()
{
    // One fix at a time, and none while the sheet shows. The task runs up to its first wait inside
    // the call, so m_locating is already true when a second tap gets here.
    if (m_locating || m_open)
        return;
    core::detach(startTask(), lcChat(), "location fix");
}

QCoro::Task<> LocationSheetState::startTask()
{
    QPointer<LocationSheetState> self(this);
    m_locating = true;
    Q_EMIT changed();
    const auto fix = co_await positionToShare();
    if (!self)
        co_return;
    m_locating = false;
    Q_EMIT changed();
    // Without a fix the sheet stays closed; positionToShare() has already told the user why.
    if (fix)
        co_await showAt(fix->latitude, fix->longitude, fix->accuracy);
}

QCoro::Task<> LocationSheetState::showAt(double latitude, double longitude, double accuracy)
{
    QPointer<LocationSheetState> self(this);
    // Marks this opening of the sheet. showAt(), send() and dismiss() each raise the number, which
    // makes an older look-up stale.
    const int generation = ++m_generation;
    m_latitude = latitude;
    m_longitude = longitude;
    m_accuracy = accuracy;
    m_place.reset();
    m_open = true;
    Q_EMIT changed();
    const Place place = co_await reversePlace(locationClient(), latitude, longitude);
    // m_open alone is not enough: a sheet opened as 1, dismissed (2) and opened again elsewhere
    // (3) is open when the answer for 1 arrives, and would show the wrong place.
    if (!self || !m_open || generation != m_generation)
        co_return;
    m_place = place;
    Q_EMIT changed();
}

void LocationSheetState::send(int minutes)
{
    if (!m_open)
        return;
    // Sending does not wait for the look-up: while m_place is unset an empty Place is used, and
    // the message has neither label nor address. Zero or negative minutes mean a plain location.
    const LocationShare share = locationShare(
        m_latitude, m_longitude, m_accuracy, m_place.value_or(Place{}),
        minutes > 0 ? std::optional<int>(minutes) : std::nullopt, core::Clock::instance().now());
    // Closed before the signals go out, so a second send() from a receiver or a double tap returns
    // at the guard.
    m_open = false;
    ++m_generation;
    Q_EMIT changed();
    Q_EMIT chosen(share.body, share.metadataJson);
}

void LocationSheetState::dismiss()
{
    if (!m_open)
        return;
    m_open = false;
    ++m_generation;
    Q_EMIT changed();
}

// --- The bubble

LocationBubbleState::LocationBubbleState(QObject *parent) : QObject(parent) {}

LocationBubbleState::~LocationBubbleState() = default;

void LocationBubbleState::setMessageId(const QString &id)
{
    if (id == m_id)
        return;
    // The id, the metadata and the owner are set one by one in any order, so each setter runs
    // update(), which acts once the values together allow it.
    m_id = id;
    update();
}

void LocationBubbleState::setMetadata(const QVariantMap &metadata)
{
    if (metadata == m_metadata)
        return;
    m_metadata = metadata;
    update();
}

void LocationBubbleState::setMine(bool mine)
{
    if (mine == m_mine)
        return;
    m_mine = mine;
    update();
}

bool LocationBubbleState::hasPoint() const
{
    // Tests that the values are there, not that they differ from zero: a point on the equator
    // counts.
    return number(m_metadata.value(u"lat"_s)) && number(m_metadata.value(u"lng"_s));
}

double LocationBubbleState::latitude() const
{
    // Zero also stands for a missing value, so ask hasPoint() before using the coordinates.
    return number(m_metadata.value(u"lat"_s)).value_or(0);
}

double LocationBubbleState::longitude() const
{
    return number(m_metadata.value(u"lng"_s)).value_or(0);
}

bool LocationBubbleState::isLive() const
{
    return m_metadata.value(u"live"_s).typeId() == QMetaType::QVariantMap;
}

// Gives nullopt for a plain location and for an end that is missing, not a text or not readable as
// a date.
std::optional<QDateTime> LocationBubbleState::until() const
{
    if (!isLive())
        return std::nullopt;
    const QVariant value = m_metadata.value(u"live"_s).toMap().value(u"until"_s);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const auto at = core::Dates::parseIso(value.toString());
    if (!at)
        return std::nullopt;
    return at->toLocalTime();
}

bool LocationBubbleState::isActive() const
{
    if (!isLive())
        return false;
    if (m_metadata.value(u"live"_s).toMap().value(u"stopped"_s).toBool())
        return false;
    // A live share without a readable end counts as over, as does one whose end is exactly now.
    const auto end = until();
    return end && *end > core::Clock::instance().now();
}

QString LocationBubbleState::statusText() const
{
    if (!isLive())
        return {};
    // isActive() has just found an end, so until() holds a value here.
    if (isActive())
        return u"Lokasi terkini · hingga "_s + hm(*until());
    return u"Berbagi lokasi terkini berakhir"_s;
}

QString LocationBubbleState::label() const
{
    const QVariant value = m_metadata.value(u"label"_s);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QString LocationBubbleState::labelLine() const
{
    if (!label().isEmpty())
        return label();
    // A live share without a name gives no line here; its statusText() is not empty.
    return isLive() ? QString() : u"Lokasi"_s;
}

QString LocationBubbleState::address() const
{
    const QVariant value = m_metadata.value(u"address"_s);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QString LocationBubbleState::updatedText() const
{
    if (!isActive())
        return {};
    const QVariant value = m_metadata.value(u"live"_s).toMap().value(u"updatedAt"_s);
    const auto at = value.typeId() == QMetaType::QString ? core::Dates::parseIso(value.toString())
                                                         : std::nullopt;
    return at ? u"Diperbarui "_s + hm(*at) : QString();
}

bool LocationBubbleState::showStop() const
{
    // A share the user stopped here stays without its stop control even while the server's copy
    // still says it runs.
    return m_mine && isActive() && !LiveLocation::instance().isStopped(m_id);
}

void LocationBubbleState::update()
{
    // The end passes without any property being set, so a timer repeats changed() to have the
    // bindings read again. It is made once and kept; a text may lag behind the end by up to
    // kRedrawMs, 30 seconds.
    if (isLive() && !m_redraw) {
        m_redraw = core::Clock::instance().createTimer();
        connect(m_redraw.get(), &core::ClockTimer::timeout, this, [this] { Q_EMIT changed(); });
        m_redraw->start(std::chrono::milliseconds(kRedrawMs), true);
    }
    // Own active shares run on this device; handing the same end again does nothing.
    if (m_mine && isActive() && !m_id.isEmpty()) {
        // The key joins the id and the end, so a new message or a moved end is handed over again,
        // while other updates of the same share are not.
        const QString key = m_id + u'@' + until()->toString(Qt::ISODateWithMs);
        if (key != m_ensured) {
            m_ensured = key;
            LiveLocation::instance().ensure(m_id, *until());
        }
    }
    Q_EMIT changed();
}

namespace {
// The ink's brightness tells the bubble's: white ink gives 1 and picks the dark palette, black
// gives 0 and picks the light one. Green weighs most because the eye is most sensitive to it.
const core::VeltoPalette &paletteFor(const QColor &ink)
{
    const double luminance = 0.2126 * ink.redF() + 0.7152 * ink.greenF() + 0.0722 * ink.blueF();
    return luminance > 0.5 ? core::VeltoPalette::dark : core::VeltoPalette::light;
}
} // namespace

QString shortestCoordinate(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Infinity and NaN have no point either, but must not get a decimal.
    if (std::isfinite(value) && !text.contains(u'.'))
        text += u".0"_s;
    return text;
}

QUrl geoLink(double latitude, double longitude, const QString &label)
{
    const QString point = shortestCoordinate(latitude) + u',' + shortestCoordinate(longitude);
    QString query = point;
    if (!label.isEmpty())
        query += u'(' + label + u')';
    // The query part is encoded as a whole, so marks in a label cannot break the link: -6.2, 107
    // and "Kantor" give "geo:-6.2,107.0?q=-6.2%2C107.0%28Kantor%29".
    return QUrl(u"geo:"_s + point + u"?q="_s + QString::fromLatin1(QUrl::toPercentEncoding(query)),
                QUrl::StrictMode);
}

namespace {

// Asks the desktop's MIME database for the default program of "geo:" links.
QCoro::Task<bool> desktopHasGeoHandler()
{
    QProcess query;
    query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"x-scheme-handler/geo"_s});
    // A program that does not start, takes over two seconds or fails counts as no handler, which
    // leads to the web map.
    if (!co_await qCoro(query).waitForFinished(2000) ||
        query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        co_return false;
    // An empty answer means that no default program is set, even with exit code 0.
    co_return !query.readAllStandardOutput().trimmed().isEmpty();
}

std::function<QCoro::Task<bool>()> &geoHandlerCheck()
{
    // Held inside the function and returned by reference, so setGeoHandlerCheck() can replace it.
    static std::function<QCoro::Task<bool>()> check = &desktopHasGeoHandler;
    return check;
}

// The map of a point outside the program: the desktop's map program when it has one for "geo:"
// links (the link is built here, so it opens without asking), else the public web map.
QCoro::Task<> openOutsideMap(double latitude, double longitude, QString label)
{
    // The check runs first; if there is no handler, or the launcher reports failure, control falls
    // through to the web map.
    if (co_await geoHandlerCheck()() &&
        core::Launcher::instance().openUrl(geoLink(latitude, longitude, label)))
        co_return;
    const QString lat = shortestCoordinate(latitude);
    const QString lng = shortestCoordinate(longitude);
    static_cast<void>(core::openExternal(u"https://www.openstreetmap.org/?mlat="_s + lat +
                                         u"&mlon="_s + lng + u"#map=17/"_s + lat + u'/' + lng));
}

} // namespace

void setGeoHandlerCheck(std::function<QCoro::Task<bool>()> check)
{
    // An empty function brings back the desktop check, so the stored one can be called without a
    // test.
    geoHandlerCheck() =
        check ? std::move(check) : std::function<QCoro::Task<bool>()>(&desktopHasGeoHandler);
}

QColor LocationBubbleState::infoColour(const QColor &ink)
{
    return QColor::fromRgba(paletteFor(ink).info);
}

QColor LocationBubbleState::stopColour(const QColor &ink)
{
    return QColor::fromRgba(paletteFor(ink).bad);
}

void LocationBubbleState::openMap() const
{
    if (!hasPoint())
        return;
    const QString location = mapLocation(latitude(), longitude(), label());
    // Being routable is not enough: a known route may still lead to the view for unavailable
    // screens.
    if (core::RouteTable::isRoutable(location) &&
        core::RouteTable::viewFor(u"MapScreen"_s).toString() !=
            QString::fromUtf16(core::RouteTable::kUnavailableView)) {
        ChatShell::instance().openLocation(location);
        return;
    }
    // Without the in-program map. The point goes by value: the bubble may be gone by the time
    // the desktop has answered.
    core::detach(openOutsideMap(latitude(), longitude(), label()), lcChat(), "open map");
}

void LocationBubbleState::stop()
{
    // m_stopping turns true before stopTask() first waits, so repeated taps send one stop.
    if (m_stopping || m_id.isEmpty())
        return;
    core::detach(stopTask(), lcChat(), "live location stop");
}

QCoro::Task<> LocationBubbleState::stopTask()
{
    QPointer<LocationBubbleState> self(this);
    m_stopping = true;
    Q_EMIT changed();
    // Without a readable end an invalid QDateTime is passed on.
    const QDateTime end = until().value_or(QDateTime());
    const bool taken = co_await LiveLocation::instance().stop(m_id, end);
    // With the bubble gone the task ends here, and neither message below is shown.
    if (!self)
        co_return;
    m_stopping = false;
    Q_EMIT changed();
    if (taken)
        ChatShell::instance().showInfo(u"Berbagi lokasi terkini dihentikan."_s);
    else
        ChatShell::instance().showError(
            u"Berbagi lokasi dihentikan di perangkat ini, tetapi server belum menerima. "
            u"Akan dicoba lagi saat aplikasi dibuka."_s);
}

} // namespace velto::chat
