/*
 * Drives two screens: starting a trip, or asking for a ride, and following one trip until it is a
 * finished record. Actions detach coroutines that hold a QPointer to the state, call MobilityApi
 * or the shared TripTracker, store the answer and emit changed(). The trip screen keeps the
 * server's trip as JSON in m_trip, and view() mixes it with the recorder's own figures while this
 * device records that trip. Many actions end in a quiet load(), so the server's version replaces
 * the local one. m_busy blocks a second start, pause or finish while one is running.
 */
#include "features/mobility/trip_screen.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/platform/geolocation.h"
#include "core/work_pool.h"
#include "features/center/core/center_api.h"
#include "features/center/search/search_picker_state.h"
#include "features/maps/geo_api.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/mobility_widgets.h"
#include "features/mobility/route_map.h"
#include "features/mobility/trip_tracker.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcTripScreens, "velto.mobility")

QString textAt(const core::Json &object, const char *key)
{
    // Reads a field as text for display. A missing key, null, a boolean, a list or an object gives
    // an empty string, so callers need no check of their own.
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    // Integers are handled before the general number case: as a double, 12345678 would print as
    // 1.23457e+07, because QString::number keeps six significant digits by default.
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    if (found->is_number())
        return QString::number(found->get<double>());
    return {};
}

// True only for a JSON true: 1, "true", null and a missing key all give false. The contains() test
// must come before the reads, because operator[] on a const object requires the key to exist.
bool flagAt(const core::Json &object, const char *key)
{
    return object.is_object() && object.contains(key) && object[key].is_boolean() &&
           object[key].get<bool>();
}

// Keeps a missing or non-numeric value apart from a real 0, so that callers can show an absent
// figure as such or choose their own default.
std::optional<double> numberAt(const core::Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_number())
        return std::nullopt;
    return object[key].get<double>();
}

// An ApiException supplies its own message; for any other exception the text of what() is read as
// UTF-8.
QString errorText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

// Gives an object in every case, {} when the field is missing, null or of another type. Nested
// reads such as textAt(objectAt(trip, "user"), "name") therefore end in empty text instead of an
// error.
core::Json objectAt(const core::Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_object())
        return core::Json::object();
    return object[key];
}

QVariantMap pill(const QString &text, const QString &tone)
{
    return {{u"text"_s, text}, {u"tone"_s, tone}};
}

// Five past seven in the morning is "07.05".
QString clockOf(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(u"HH.mm"_s);
}

// A value that is not in the table comes back unchanged, so an unknown server code shows as its
// raw text rather than as nothing.
QString labelOf(const QString &value,
                std::initializer_list<std::pair<const char16_t *, const char16_t *>> table)
{
    for (const auto &[key, label] : table) {
        if (value == QStringView(key))
            return QString::fromUtf16(label);
    }
    return value;
}

// The colour of the pause markers on the route map, so a row and its marker read as one.
constexpr auto kPauseTone = u"#6B3FA0";

// Makes one row for each pause. An open pause, one without an end, is measured up to nowMs and has
// "sekarang" in place of its end time.
QVariantList pauseRows(const std::vector<PauseSegment> &pauses, qint64 nowMs)
{
    QVariantList out;
    for (const PauseSegment &pause : pauses) {
        const qint64 end = pause.to.value_or(nowMs);
        // Milliseconds become whole seconds by rounding: 90 400 gives 90 and 90 500 gives 91. An
        // end that lies before the start counts as 0 instead of a negative duration.
        const double seconds = std::round(double(std::max<qint64>(0, end - pause.from)) / 1000.0);
        const bool manual = pause.kind == u"manual"_s;
        out.append(
            QVariantMap{{u"glyph"_s, manual ? u"pause"_s : u"hourglass_empty"_s},
                        {u"tone"_s, QString::fromUtf16(kPauseTone)},
                        {u"title"_s, clockOf(pause.from) + u"–"_s +
                                         (pause.to ? clockOf(*pause.to) : u"sekarang"_s) +
                                         u" · "_s + duration(seconds)},
                        {u"subtitle"_s, manual ? u"Jeda manual — tidak dihitung"_s
                                               : u"Jeda otomatis (diam) — tidak dihitung"_s}});
    }
    return out;
}

// Entries that PauseSegment::fromJson() does not accept are left out, and a value that is not a
// list gives no pauses.
std::vector<PauseSegment> pauseList(const core::Json &value)
{
    std::vector<PauseSegment> out;
    if (!value.is_array())
        return out;
    for (const core::Json &item : value) {
        if (auto segment = PauseSegment::fromJson(item))
            out.push_back(*segment);
    }
    return out;
}

QVariantList routeList(const std::vector<RoutePoint> &points)
{
    QVariantList out;
    out.reserve(qsizetype(points.size()));
    // The QVariant wrapper matters: appending a bare QVariantList would join its numbers to the
    // outer list, giving [lng, lat, lng, lat] instead of [[lng, lat], [lng, lat]].
    for (const RoutePoint &p : points)
        out.append(QVariant(QVariantList{p[0], p[1]}));
    return out;
}

QVariantList pausePoints(const std::vector<PauseSegment> &pauses)
{
    QVariantList out;
    for (const PauseSegment &pause : pauses) {
        // A pause without both coordinates gets no marker, though pauseRows() still lists it.
        // Longitude goes first, as RoutePoint expects.
        if (pause.lat && pause.lng)
            out.append(QVariant(QVariantList{*pause.lng, *pause.lat}));
    }
    return out;
}

} // namespace

// --- Start trip.

StartTripState::StartTripState(QObject *parent) : QObject(parent) {}

// The vehicles on offer depend on the mode, so the selection is made anew before changed() is
// emitted. Setting the same mode again returns early and keeps the vehicle the user picked.
void StartTripState::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    selectFirstFree();
    Q_EMIT changed();
}

// Returns pointers into m_vehicles. They hold until that vector is changed, so callers use them at
// once and do not store them.
std::vector<const core::Json *> StartTripState::choiceRecords() const
{
    std::vector<const core::Json *> out;
    for (const core::Json &vehicle : m_vehicles) {
        // The mode "own" goes by the mine flag; every other mode goes by the ownership "kantor".
        const bool fits = m_mode == u"own"_s ? flagAt(vehicle, "mine")
                                             : textAt(vehicle, "ownership") == u"kantor"_s;
        if (fits)
            out.push_back(&vehicle);
    }
    return out;
}

// Leaves the selection empty when no vehicle of the mode is free; submit() then asks the user to
// pick one.
void StartTripState::selectFirstFree()
{
    m_selected.clear();
    for (const core::Json *vehicle : choiceRecords()) {
        if (!flagAt(*vehicle, "inUse")) {
            m_selected = textAt(*vehicle, "id");
            return;
        }
    }
}

// Vehicles in use stay in the list, marked with inUse and with a subtitle that says so in place of
// the fuel and efficiency.
QVariantList StartTripState::choices() const
{
    QVariantList out;
    for (const core::Json *vehicle : choiceRecords()) {
        const bool inUse = flagAt(*vehicle, "inUse");
        const core::Json efficiency =
            vehicle->contains("efficiency") ? (*vehicle)["efficiency"] : core::Json();
        const QString kml = textAt(efficiency, "kml");
        const QString subtitle = inUse ? u"Sedang dipakai rekan lain"_s
                                       : textAt(*vehicle, "fuelLabel") + u" · "_s + kml + u" "_s +
                                             efficiencyUnit(textAt(*vehicle, "fuel"));
        out.append(QVariantMap{
            {u"id"_s, textAt(*vehicle, "id")},
            {u"title"_s, textAt(*vehicle, "plate") + u" · "_s + textAt(*vehicle, "label")},
            {u"subtitle"_s, subtitle},
            {u"inUse"_s, inUse}});
    }
    return out;
}

void StartTripState::setSelectedId(const QString &id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    Q_EMIT changed();
}

// Shows the first of these that exists: the place's label, its address, the reason why locating
// failed, the text for a search in progress. submit() also sends this text as the label of the
// trip's origin.
QString StartTripState::originText() const
{
    if (m_origin.is_object()) {
        const QString label = textAt(m_origin, "label");
        return label.isEmpty() ? textAt(m_origin, "address") : label;
    }
    return m_problem.isEmpty() ? u"Mencari lokasi Anda…"_s : m_problem;
}

// Without a label originText() already shows the address, so this stays empty and the address does
// not appear twice.
QString StartTripState::originAddress() const
{
    if (!m_origin.is_object() || textAt(m_origin, "label").isEmpty())
        return {};
    return textAt(m_origin, "address");
}

QString StartTripState::destinationText() const
{
    return m_to.is_object() ? textAt(m_to, "label") : u"Tujuan (opsional)"_s;
}

QString StartTripState::destinationLine() const
{
    const QString address = m_to.is_object() ? textAt(m_to, "address") : QString();
    return address.isEmpty() ? u"Dipakai sebagai cadangan jarak bila GPS terputus"_s : address;
}

// The measured position of the device, not the named origin; undefined until locate() has a fix.
// The direct reads rely on locate() storing both numbers together.
QVariant StartTripState::near() const
{
    if (!m_fix.is_object())
        return {};
    return QVariantMap{{u"lat"_s, m_fix["lat"].get<double>()},
                       {u"lng"_s, m_fix["lng"].get<double>()}};
}

// Takes a place with the keys that PlaceSearchState uses in its results. If lat or lng is missing
// or does not convert to a number, the place is ignored and the earlier destination stays.
void StartTripState::setDestination(const QVariantMap &place)
{
    bool latOk = false;
    bool lngOk = false;
    const double lat = place.value(u"lat"_s).toDouble(&latOk);
    const double lng = place.value(u"lng"_s).toDouble(&lngOk);
    if (!latOk || !lngOk)
        return;
    m_to = {{"label", place.value(u"name"_s).toString().toStdString()},
            {"address", place.value(u"address"_s).toString().toStdString()},
            {"lat", lat},
            {"lng", lng}};
    Q_EMIT changed();
}

QVariantList StartTripState::passengers() const
{
    QVariantList out;
    for (const auto &[sub, name] : m_passengers)
        out.append(QVariantMap{{u"sub"_s, sub}, {u"name"_s, name}});
    return out;
}

QString StartTripState::driverName() const
{
    return m_driver ? m_driver->second : QString();
}

void StartTripState::addPassenger(const QString &sub, const QString &name)
{
    // The sub identifies a passenger: an empty or repeated one is ignored, even when the name
    // differs.
    if (sub.isEmpty() || std::any_of(m_passengers.begin(), m_passengers.end(),
                                     [&sub](const auto &p) { return p.first == sub; }))
        return;
    m_passengers.emplace_back(sub, name);
    Q_EMIT changed();
}

void StartTripState::removePassenger(const QString &sub)
{
    std::erase_if(m_passengers, [&sub](const auto &p) { return p.first == sub; });
    Q_EMIT changed();
}

// Sets the colleague whom requestRide() asks for a ride. An empty sub is ignored, so an earlier
// choice stays.
void StartTripState::setDriver(const QString &sub, const QString &name)
{
    if (sub.isEmpty())
        return;
    m_driver = std::pair{sub, name};
    Q_EMIT changed();
}

void StartTripState::clearDestination()
{
    // A JSON null is not an object, which is how the other methods recognise that no destination
    // is set.
    m_to = nullptr;
    Q_EMIT changed();
}

// Loads the vehicles and the consent state, preselects a vehicle and then goes on to locate().
// While m_loading is set, submit() does nothing.
void StartTripState::load()
{
    auto run = [](QPointer<StartTripState> self) -> QCoro::Task<> {
        try {
            // Both calls are made before the first co_await, so the second request does not wait
            // for the first answer. The results are stored after both have arrived: if one fails,
            // neither is kept.
            auto vehiclesCall = MobilityApi::instance().vehicles();
            auto overviewCall = MobilityApi::instance().overview();
            std::vector<core::Json> vehicles = co_await std::move(vehiclesCall);
            const core::Json overview = co_await std::move(overviewCall);
            // The screen can be destroyed while the coroutine waits, so self must be tested after
            // waiting and before it is used.
            if (!self)
                co_return;
            self->m_vehicles = std::move(vehicles);
            const core::Json consent = overview.is_object() && overview.contains("consent")
                                           ? overview["consent"]
                                           : core::Json();
            self->m_consent = flagAt(consent, "accepted");
            const auto free = [](const core::Json &v) { return !flagAt(v, "inUse"); };
            // Both pointers lead into m_vehicles and are used before the next suspension, so the
            // vector cannot change under them. A free vehicle of the user's own wins wherever it
            // stands: with a free office car first and a free own car second, the own car is
            // chosen.
            const core::Json *own = nullptr;
            const core::Json *any = nullptr;
            for (const core::Json &v : self->m_vehicles) {
                if (!own && flagAt(v, "mine") && free(v))
                    own = &v;
                if (!any && free(v) && textAt(v, "ownership") == u"kantor"_s)
                    any = &v;
            }
            // The mode switches to "company" only when no own vehicle is free but an office one
            // is. With neither, mode and selection stay as they were.
            if (own) {
                self->m_selected = textAt(*own, "id");
            } else if (any) {
                self->m_mode = u"company"_s;
                self->m_selected = textAt(*any, "id");
            }
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        // Reached after a failure too: the form stops waiting, and the position is looked up even
        // if the vehicles did not load.
        if (!self)
            co_return;
        self->m_loading = false;
        Q_EMIT self->changed();
        self->locate();
    };
    core::detach(run(this), lcTripScreens(), "load the start of a trip");
}

// Works in three steps: permission, position, then the name of the place. A refusal or a missing
// fix ends it early with the reason in m_problem, which originText() shows.
void StartTripState::locate()
{
    auto run = [](QPointer<StartTripState> self) -> QCoro::Task<> {
        auto checking = TripTracker::ensurePermissions();
        const std::optional<QString> problem = co_await std::move(checking);
        if (!self)
            co_return;
        if (problem) {
            self->m_problem = *problem;
            Q_EMIT self->changed();
            co_return;
        }
        auto locating = core::Geolocation::instance().currentPosition(20s);
        const std::optional<core::GeoPosition> fix = co_await std::move(locating);
        if (!self)
            co_return;
        if (!fix) {
            self->m_problem = u"Lokasi belum didapat. Coba di area terbuka."_s;
            Q_EMIT self->changed();
            co_return;
        }
        // A fix without a positive time of its own gets the current time, so "t" is filled in
        // either case.
        const qint64 t = fix->timestampMs > 0 ? fix->timestampMs
                                              : core::Clock::instance().now().toMSecsSinceEpoch();
        // Kept apart from m_origin: submit() sends this measured point as start_point, even when
        // the origin becomes a named place with coordinates of its own.
        self->m_fix = {{"t", t},
                       {"lat", fix->latitude},
                       {"lng", fix->longitude},
                       {"acc", fix->accuracy},
                       {"mock", fix->simulated}};
        // Stays empty when the lookup throws; the origin then gets a general label and the
        // coordinates of the fix.
        std::optional<maps::GeoPlace> place;
        try {
            auto reversing = maps::GeoApi::instance().reverse(fix->latitude, fix->longitude);
            place = co_await std::move(reversing);
        } catch (const std::exception &) {
            // Without a name the fix itself is the origin.
        }
        if (!self)
            co_return;
        if (place)
            self->m_origin = {{"label", place->name.toStdString()},
                              {"address", place->address.toStdString()},
                              {"lat", place->lat},
                              {"lng", place->lng}};
        else
            self->m_origin = {{"label", "Lokasi saya"},
                              {"address", ""},
                              {"lat", fix->latitude},
                              {"lng", fix->longitude}};
        // Removes the reason left by an earlier attempt, now that the origin is known.
        self->m_problem.clear();
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcTripScreens(), "locate the start of a trip");
}

// Takes up the submit() that stopped at consentNeeded(). The flag is set first, or submit() would
// ask for the consent again.
void StartTripState::consentStored()
{
    m_consent = true;
    Q_EMIT changed();
    submit();
}

// The order of the checks matters: consent comes before the ride branch and so applies to rides as
// well, while a ride leaves before the purpose and the vehicle are tested, because it sends
// neither.
void StartTripState::submit()
{
    if (m_loading || m_busy)
        return;
    if (!m_consent) {
        Q_EMIT consentNeeded();
        return;
    }
    if (m_mode == u"ride"_s) {
        requestRide();
        return;
    }
    // Spaces at the ends do not count: " ab " has 2 characters left and is refused.
    if (m_purpose.trimmed().size() < 3) {
        Q_EMIT toast(u"Isi keperluan perjalanan."_s, true);
        return;
    }
    if (m_selected.isEmpty()) {
        Q_EMIT toast(u"Pilih kendaraan."_s, true);
        return;
    }
    // Set before the coroutine starts, so a second press returns at the top while the first
    // request is out. The body is also built in full before that, so later edits of the form do
    // not reach it.
    m_busy = true;
    Q_EMIT changed();
    core::Json body = core::Json::object();
    body["purpose"] = m_purpose.trimmed().toStdString();
    body["vehicle_id"] = m_selected.toStdString();
    // Origin, destination, start point and project are left out of the body when unknown, rather
    // than sent as null; the passenger list is sent even when it has no entries.
    if (m_origin.is_object())
        body["from"] = {{"label", originText().toStdString()},
                        {"lat", m_origin["lat"]},
                        {"lng", m_origin["lng"]}};
    if (m_to.is_object())
        body["to"] = {{"label", m_to["label"]}, {"lat", m_to["lat"]}, {"lng", m_to["lng"]}};
    if (m_fix.is_object())
        body["start_point"] = m_fix;
    // An id that is present but empty stands for a project typed by name, so the test is whether
    // the id is set, not whether it has text.
    if (m_projectId) {
        body["project_id"] = m_projectId->toStdString();
        body["project_name"] = m_projectName.toStdString();
    }
    body["passengers"] = core::Json::array();
    for (const auto &[sub, name] : m_passengers)
        body["passengers"].push_back({{"sub", sub.toStdString()}, {"name", name.toStdString()}});
    auto run = [](QPointer<StartTripState> self, core::Json body) -> QCoro::Task<> {
        QString openId;
        bool close = false;
        try {
            // Permission comes before startTrip(): a refusal throws here, and no trip is created
            // on the server.
            auto checking = TripTracker::ensurePermissions();
            const std::optional<QString> problem = co_await std::move(checking);
            if (problem)
                throw std::runtime_error(problem->toStdString());
            auto starting = MobilityApi::instance().startTrip(std::move(body));
            core::Json trip = co_await std::move(starting);
            // The id must be read before trip is moved into the recorder.
            const QString id = textAt(trip, "id");
            auto recording = TripTracker::instance().start(std::move(trip));
            const std::optional<QString> refused = co_await std::move(recording);
            if (!self)
                co_return;
            // The trip exists on the server by now. If the recorder refuses it, the user gets the
            // reason, and the screen still moves on to the trip.
            if (refused)
                Q_EMIT self->toast(*refused, true);
            openId = id;
            close = true;
        } catch (const core::ApiException &error) {
            // The code may stand on the exception or in the body of the answer, so both are
            // tested. For trip_active the screen hands over to the trip that is already running,
            // with an empty id when the answer has no body.
            const core::Json *answer = error.body();
            const bool active = error.code() == u"trip_active"_s ||
                                (answer && textAt(*answer, "code") == u"trip_active"_s);
            if (self)
                Q_EMIT self->toast(error.message(), true);
            if (active) {
                openId = answer ? textAt(*answer, "tripId") : QString();
                close = true;
            }
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(QString::fromUtf8(error.what()), true);
        }
        if (!self)
            co_return;
        // Cleared on success and on failure, before done() hands over. After an error other than
        // trip_active the form stays open with its values for another try.
        self->m_busy = false;
        Q_EMIT self->changed();
        if (close)
            Q_EMIT self->done(openId);
    };
    core::detach(run(this, std::move(body)), lcTripScreens(), "start a trip");
}

// Each call deletes the previous picker and makes a new one, so a caller must not keep the
// returned pointer past the next call.
center::SearchPickerState *StartTripState::projectPicker()
{
    auto spec = std::make_shared<center::PickerSpec>();
    spec->title = u"Projek"_s;
    spec->allowClear = true;
    spec->search = [](QString text) -> QCoro::Task<std::vector<center::PickItem>> {
        // Only the first page of 30 rows is asked for; a project further down is reached with a
        // narrower search text.
        center::CenterQuery query{
            {u"search"_s, text.toStdString()}, {u"page"_s, 1}, {u"per_page"_s, 30}};
        auto paging = center::CenterApi::instance().page(u"/operational/projects"_s, query);
        const center::CenterPage page = co_await std::move(paging);
        std::vector<center::PickItem> items;
        for (const core::Json &row : page.rows) {
            center::PickItem item;
            item.id = textAt(row, "id");
            item.name = textAt(row, "name");
            item.raw = core::toVariant(row).toMap();
            items.push_back(std::move(item));
        }
        co_return items;
    };
    delete m_picker;
    m_picker = new center::SearchPickerState(spec, this);
    return m_picker;
}

// An item without an id clears the project, the name as well as the id.
void StartTripState::pickProject(const QVariantMap &item)
{
    const QString id = item.value(u"id"_s).toString();
    if (id.isEmpty()) {
        m_projectId.reset();
        m_projectName.clear();
    } else {
        m_projectId = id;
        m_projectName = item.value(u"name"_s).toString();
    }
    Q_EMIT changed();
}

// m_projectId has three states: unset means no project, set but empty means a project known by its
// name alone, and set with text means one picked from the list.
void StartTripState::typeProject(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        m_projectId.reset();
    else
        m_projectId = QString();
    m_projectName = trimmed;
    Q_EMIT changed();
}

// Shares the busy flag with starting a trip. submit() calls it after the consent check, so it does
// not test the consent itself.
void StartTripState::requestRide()
{
    if (!m_driver) {
        Q_EMIT toast(u"Pilih rekan yang Anda tumpangi."_s, true);
        return;
    }
    m_busy = true;
    Q_EMIT changed();
    auto run = [](QPointer<StartTripState> self, QString sub, QString name) -> QCoro::Task<> {
        try {
            auto asking = MobilityApi::instance().requestRide(sub);
            const core::Json reply = co_await std::move(asking);
            if (!self)
                co_return;
            // The status "joined" means that the user is already on that trip; any other status is
            // reported as a request sent.
            Q_EMIT self->toast(textAt(reply, "status") == u"joined"_s
                                   ? u"Anda sudah tercatat menumpang."_s
                                   : u"Permintaan nebeng terkirim ke "_s + name + u"."_s,
                               false);
            self->m_busy = false;
            Q_EMIT self->changed();
            Q_EMIT self->done(textAt(reply, "tripId"));
            // Success ends here, with busy already cleared before done(); the lines after the
            // catch serve the failure.
            co_return;
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        self->m_busy = false;
        Q_EMIT self->changed();
    };
    // The driver's sub and name are copied into the coroutine, so the message names the person who
    // was asked even if another driver is chosen meanwhile.
    core::detach(run(this, m_driver->first, m_driver->second), lcTripScreens(), "ask for a ride");
}

// --- One trip.

TripScreenState::TripScreenState(QObject *parent) : QObject(parent)
{
    // The recorder's signal is passed on as this object's changed(), so QML reads the distance,
    // the pauses and the pills again.
    connect(&TripTracker::instance(), &TripTracker::changed, this, &TripScreenState::changed);
    // The server's view of a live trip every 25 seconds; the clock line every second.
    m_refresh = core::Clock::instance().createTimer();
    // Both timers are started once and test live() when they fire. A trip that turns out to be
    // live after loading needs no timer started, and a finished one causes no requests.
    connect(m_refresh.get(), &core::ClockTimer::timeout, this, [this] {
        if (live())
            load(true);
    });
    m_refresh->start(25s, true);
    m_tick = core::Clock::instance().createTimer();
    connect(m_tick.get(), &core::ClockTimer::timeout, this, [this] {
        if (live())
            Q_EMIT changed();
    });
    m_tick->start(1s, true);
}

TripScreenState::~TripScreenState() = default;

void TripScreenState::setTripId(const QString &id)
{
    if (id == m_id)
        return;
    // The id changes before load() runs: an answer still on its way for the former id no longer
    // matches m_id and is dropped there.
    m_id = id;
    m_loaded = false;
    Q_EMIT changed();
    load();
}

QVariantMap TripScreenState::trip() const
{
    return core::toVariant(m_trip).toMap();
}

bool TripScreenState::live() const
{
    const QString status = textAt(m_trip, "status");
    // Only these two are live: any other status (the server's own words included) is a trip that
    // has ended, shown as its record and never taken over for recording here.
    return status == u"active"_s || status == u"paused"_s;
}

bool TripScreenState::recordingHere() const
{
    const auto recording = TripTracker::instance().id();
    // An empty m_id is never a match, even if the recorder reported an empty id too.
    return recording && *recording == m_id && !m_id.isEmpty();
}

// For a trip recorded here the recorder's state decides, which is known at once; for others the
// status from the last load has to serve.
bool TripScreenState::paused() const
{
    if (recordingHere())
        return TripTracker::instance().paused();
    return textAt(m_trip, "status") == u"paused"_s;
}

// Picks among three sources: the recorder for a live trip recorded here, the "live" figures for
// any other live trip, and the settled distance for an ended one. A missing figure reaches km() as
// an empty optional, not as 0.
QString TripScreenState::distanceText() const
{
    if (live() && recordingHere())
        return km(TripTracker::instance().odometer().distance(), 2);
    if (live()) {
        const core::Json info = m_trip.contains("live") ? m_trip["live"] : core::Json();
        return km(numberAt(info, "distanceM"), 2);
    }
    return km(numberAt(m_trip, "distanceM"), 2);
}

QString TripScreenState::elapsedText() const
{
    // The recorder counts in milliseconds while duration() takes seconds: 90 500 becomes 90.5.
    if (live() && recordingHere())
        return duration(double(TripTracker::instance().movingMs()) / 1000.0);
    const core::Json stats = m_trip.contains("stats") ? m_trip["stats"] : core::Json();
    return duration(numberAt(stats, "movingS"));
}

QString TripScreenState::warning() const
{
    return recordingHere() ? TripTracker::instance().warning().value_or(QString()) : QString();
}

bool TripScreenState::owner() const
{
    return textAt(m_trip, "viewerRole") == u"owner"_s;
}

// Gathers the values for QML in one map: first the keys that every trip has, then either those of
// a live trip, which returns early, or those of a finished record. Keys of the other half are
// absent, so QML reads them as undefined.
QVariantMap TripScreenState::view() const
{
    QVariantMap out;
    // Before the first answer there is no trip to read: the helpers give empty texts, and the
    // title stays the general "Perjalanan".
    const bool loadedTrip = m_trip.is_object() && !m_trip.empty();
    const bool isLive = live();
    const bool mine = owner();
    const bool here = recordingHere();
    const TripTracker &tracker = TripTracker::instance();
    const qint64 nowMs = core::Clock::instance().now().toMSecsSinceEpoch();
    const QString status = textAt(m_trip, "status");
    out[u"title"_s] = !loadedTrip
                          ? u"Perjalanan"_s
                          : (isLive ? u"Perjalanan berlangsung"_s : u"Rincian perjalanan"_s);
    out[u"owner"_s] = mine;
    out[u"purpose"_s] = textAt(m_trip, "purpose");
    // The finished trip's state as every trip list shows it: claimed, cancelled or done.
    out[u"statusPill"_s] = tripStatusPill(m_trip).toVariant();
    // The controls need both a live trip and its owner; other viewers see the figures without
    // them.
    out[u"controls"_s] = isLive && mine;

    // The pauses: the recorder's own while it records this trip, else the server's.
    const std::vector<PauseSegment> pauses =
        isLive && here
            ? tracker.odometer().pauses()
            : pauseList(m_trip.is_object() && m_trip.contains("pauses") ? m_trip["pauses"]
                                                                        : core::Json());
    out[u"pauses"_s] = pauseRows(pauses, nowMs);
    out[u"pausesTitle"_s] = u"Jeda (%1)"_s.arg(pauses.size());
    // The track comes from the last loaded trip, also while this device is recording; the newest
    // point is given separately as routeCurrent.
    out[u"routeTrack"_s] = routeList(RouteMapState::coords(
        m_trip.is_object() && m_trip.contains("geometry") ? m_trip["geometry"] : core::Json()));
    out[u"routePauses"_s] = pausePoints(pauses);
    // The first text of the distance correction: the settled kilometres with one decimal.
    out[u"distanceInitial"_s] =
        QString::number(numberAt(m_trip, "distanceM").value_or(0) / 1000.0, 'f', 1);

    // Passengers who joined, and the ride requests of a live trip.
    QVariantList passengers;
    QVariantList requests;
    if (m_trip.contains("passengers") && m_trip["passengers"].is_array()) {
        for (const core::Json &p : m_trip["passengers"]) {
            const QVariantMap row{{u"sub"_s, textAt(p, "sub")}, {u"name"_s, textAt(p, "name")}};
            const QString state = textAt(p, "status");
            // Passengers with another status are left out. Requests count only while the trip is
            // live and, further down, are given only to the owner.
            if (state == u"joined"_s)
                passengers.append(row);
            else if (state == u"requested"_s && isLive)
                requests.append(row);
        }
    }
    out[u"passengers"_s] = passengers;
    out[u"canAddPassengers"_s] = mine && status != u"cancelled"_s;
    out[u"requests"_s] = mine ? requests : QVariantList();
    // A missing or null claimId leaves the costs open; any other value, even one of an unexpected
    // type that textAt() reads as empty, locks them.
    out[u"costsEditable"_s] = mine && textAt(m_trip, "claimId").isEmpty() &&
                              !(m_trip.contains("claimId") && !m_trip["claimId"].is_null()) &&
                              status != u"cancelled"_s;

    if (isLive) {
        const core::Json info = objectAt(m_trip, "live");
        double distance = numberAt(info, "distanceM").value_or(0);
        // The larger figure wins, since either side may be behind the other: 5 200 m from the
        // server and 5 350 m here show 5 350 m. The cost estimate uses the same figure.
        if (here)
            distance = std::max(distance, tracker.odometer().distance());
        const double efficiency = numberAt(info, "efficiency").value_or(0);
        const double price = numberAt(info, "price").value_or(0);
        out[u"distance"_s] = km(distance, 2);
        // Without an efficiency above 0 there is nothing to divide by, so the estimate stays empty
        // instead of showing a false amount.
        out[u"estimate"_s] = efficiency > 0
                                 ? u"≈ "_s + rupiah(double(fuelCost(price, distance, efficiency)))
                                 : QString();
        QVariantList pills;
        // Exactly one of the four state pills below is added. A manual pause is tested first and
        // so hides an automatic one; the server's autoPaused flag counts only when this device
        // does not record the trip.
        const bool isPaused = paused();
        if (isPaused)
            pills.append(pill(u"Dijeda — lokasi tidak direkam"_s, u"warn"_s));
        else if (here && tracker.odometer().autoPaused())
            pills.append(pill(u"Jeda otomatis — lanjut saat bergerak"_s, u"warn"_s));
        else if (!here && flagAt(m_trip, "autoPaused"))
            pills.append(pill(u"Jeda otomatis"_s, u"warn"_s));
        else
            pills.append(pill(u"Merekam"_s, u"info"_s));
        if (here && tracker.lastAccuracy())
            pills.append(
                pill(u"Akurasi ±%1 m"_s.arg(qRound(*tracker.lastAccuracy())), u"neutral"_s));
        // The buffer holds points that still wait to be sent; the pill gives their number and
        // disappears when the buffer is empty.
        if (here && !tracker.buffer().empty())
            pills.append(
                pill(u"%1 titik menunggu sinyal"_s.arg(tracker.buffer().size()), u"warn"_s));
        // The time is converted to UTC first, so the ISO text ends in Z and tells relativeTime()
        // its zone.
        if (here && tracker.lastSent())
            pills.append(
                pill(u"Terkirim "_s +
                         core::relativeTime(tracker.lastSent()->toUTC().toString(Qt::ISODate)),
                     u"neutral"_s));
        // Integer division drops the part of a second: 61 999 ms gives 61. For a trip not recorded
        // here the server's figure is used, which is already in seconds and may be missing.
        const std::optional<double> moving =
            here ? std::optional(double(tracker.movingMs() / 1000)) : numberAt(info, "movingS");
        const std::optional<double> still =
            here ? std::optional(double(tracker.pausedMs() / 1000)) : numberAt(info, "pausedS");
        pills.append(pill(u"Bergerak "_s + duration(moving), u"neutral"_s));
        if (still.value_or(0) > 0)
            pills.append(pill(u"Jeda "_s + duration(still), u"neutral"_s));
        if (here)
            pills.append(
                pill(u"Total "_s + duration(double(tracker.elapsedMs() / 1000)), u"neutral"_s));
        out[u"pills"_s] = pills;
        // The automatic pause is a setting of this device's recorder, so the text is filled only
        // for the owner on the device that records the trip.
        out[u"autoPauseText"_s] =
            mine && here
                ? (TripTracker::autoPauseEnabled
                       ? u"Jeda otomatis: setelah %1 mnt diam"_s.arg(TripTracker::autoPauseMinutes)
                       : u"Jeda otomatis: mati"_s)
                : QString();
        // True for an owner whose live trip this device is not recording.
        out[u"notHere"_s] = mine && !here;
        // Without a point the key is left out, which RouteMapState treats as no current position.
        // The pair is [longitude, latitude].
        if (here && tracker.lastPoint())
            out[u"routeCurrent"_s] =
                QVariantList{tracker.lastPoint()->lng, tracker.lastPoint()->lat};
        out[u"autoPauseOn"_s] = TripTracker::autoPauseEnabled;
        out[u"autoPauseMinutes"_s] = TripTracker::autoPauseMinutes;
        out[u"activityLine"_s] =
            tracker.activityRecognition()
                ? u"Deteksi aktivitas (diam/berkendara) aktif untuk ketepatan."_s
                : u"Deteksi aktivitas tidak tersedia — memakai GPS saja."_s;
        return out;
    }

    // The record of a finished trip.
    const core::Json stats = objectAt(m_trip, "stats");
    const core::Json pricing = objectAt(m_trip, "pricing");
    const core::Json cost = objectAt(m_trip, "cost");
    const core::Json vehicle = objectAt(m_trip, "vehicle");
    out[u"distance"_s] = km(numberAt(m_trip, "distanceM"), 2);
    // The matched line is given beside the recorded track; both go through coords(), which skips
    // malformed pairs and accepts a missing geometry.
    out[u"routeMatched"_s] = routeList(RouteMapState::coords(
        m_trip.contains("matchedGeometry") ? m_trip["matchedGeometry"] : core::Json()));
    // A stop needs both coordinates to become a marker; one that lacks either is skipped.
    QVariantList stops;
    if (m_trip.contains("stops") && m_trip["stops"].is_array()) {
        for (const core::Json &stop : m_trip["stops"]) {
            const auto lng = numberAt(stop, "lng");
            const auto lat = numberAt(stop, "lat");
            if (lng && lat)
                stops.append(QVariant(QVariantList{*lng, *lat}));
        }
    }
    out[u"routeStops"_s] = stops;
    // After the retention period the points are gone; the summary stays.
    const QString purged = textAt(stats, "pointsPurgedAt");
    out[u"purged"_s] = !purged.isEmpty();
    out[u"purgeText"_s] = purged.isEmpty()
                              ? QString()
                              : u"Titik lokasi dihapus otomatis setelah masa retensi ("_s +
                                    core::formatDate(purged) +
                                    u"). Ringkasan jarak & biaya tetap tersimpan."_s;
    QStringList meta{core::formatDate(textAt(m_trip, "startedAt"), true)};
    const QString project = textAt(objectAt(m_trip, "project"), "name");
    if (!project.isEmpty())
        meta.append(project);
    out[u"meta"_s] = meta.join(u" · "_s);
    // Empty for the owner; other viewers get the name of the trip's user as the driver.
    out[u"driver"_s] =
        mine ? QString() : u"Pengemudi: "_s + textAt(objectAt(m_trip, "user"), "name");
    const QString note = textAt(stats, "distanceNote");
    // The code is put into words, and the server's note, if there is one, follows after a dash:
    // "manual" with the note "macet" gives "Koreksi manual — macet".
    out[u"source"_s] =
        labelOf(textAt(m_trip, "distanceSource"), {{u"matched", u"GPS dicocokkan ke jalan"},
                                                   {u"gps", u"GPS"},
                                                   {u"routed", u"Jarak rute (GPS kurang)"},
                                                   {u"manual", u"Koreksi manual"}}) +
        (note.isEmpty() ? QString() : u" — "_s + note);
    QVariantList pills;
    const std::pair<const char *, QString> measured[] = {{"gpsDistanceM", u"GPS "_s},
                                                         {"matchedDistanceM", u"Jalan "_s},
                                                         {"routedDistanceM", u"Rute "_s}};
    for (const auto &[key, label] : measured) {
        // The test is for presence, not for size: a measured 0 m gets a pill, a missing figure
        // gets none. Up to three distances thus stand beside the settled one for comparison.
        if (const auto meters = numberAt(stats, key))
            pills.append(pill(label + km(meters), u"neutral"_s));
    }
    pills.append(pill(u"Bergerak "_s + duration(numberAt(stats, "movingS")), u"neutral"_s));
    pills.append(pill(u"Berhenti "_s + duration(numberAt(stats, "stoppedS")), u"neutral"_s));
    // Unlike the moving and stopped times, the paused time is left out when it is 0 or missing.
    if (numberAt(stats, "pausedS").value_or(0) > 0)
        pills.append(pill(u"Jeda "_s + duration(numberAt(stats, "pausedS")), u"neutral"_s));
    if (flagAt(m_trip, "mocked"))
        pills.append(pill(u"Lokasi tiruan terdeteksi"_s, u"bad"_s));
    out[u"pills"_s] = pills;
    out[u"endNote"_s] = textAt(m_trip, "endNote");
    // Tests m_trip itself, because the local pricing is {} when the field is missing and cannot
    // tell that from an empty object. Without pricing neither formula nor price is set.
    if (m_trip.contains("pricing") && m_trip["pricing"].is_object()) {
        const QString unit = textAt(pricing, "unit");
        // Spells out the fuel cost as distance ÷ efficiency × price per unit. For 120 km, 12 km
        // per unit and a price of 10 000 this describes 10 units and a cost of 100 000.
        out[u"formula"_s] =
            km(numberAt(m_trip, "distanceM"), 2) + u" ÷ "_s + textAt(pricing, "efficiency") +
            u" km/"_s + unit + u" ("_s +
            labelOf(textAt(pricing, "efficiencySource"), {{u"manual", u"isian Anda"},
                                                          {u"learned", u"dari catatan isi BBM"},
                                                          {u"default", u"perkiraan bawaan"}}) +
            u") × "_s + rupiah(numberAt(pricing, "price")) + u"/"_s + unit + u" "_s +
            textAt(pricing, "fuelLabel");
        const QString date = textAt(pricing, "effectiveDate");
        out[u"price"_s] =
            u"Harga: "_s +
            labelOf(textAt(pricing, "source"), {{u"pertamina", u"Pertamina (resmi)"},
                                                {u"manual", u"Ditetapkan admin"},
                                                {u"bawaan", u"Bawaan (belum tersinkron)"}}) +
            u" · "_s + textAt(pricing, "province") + u" · berlaku "_s +
            (date.isEmpty() ? u"—"_s : date);
    }
    out[u"vehicle"_s] = textAt(vehicle, "plate") + u" · "_s + textAt(vehicle, "label");
    const QString claim = textAt(m_trip, "claimId");
    out[u"claimId"_s] = claim;
    // All four conditions must hold: the viewer is the owner, the status is "completed", there is
    // no claim yet and the total is above 0. A cancelled trip therefore fails even if it has a
    // cost.
    out[u"canClaim"_s] = mine && status == u"completed"_s && claim.isEmpty() &&
                         numberAt(cost, "total").value_or(0) > 0;
    out[u"passenger"_s] = textAt(m_trip, "viewerRole") == u"passenger"_s;
    return out;
}

// The five rows are always present and in this order, whatever the trip contains; a missing amount
// goes to rupiah() as an empty optional.
QVariantList TripScreenState::costRows() const
{
    const core::Json cost = m_trip.contains("cost") ? m_trip["cost"] : core::Json();
    QVariantList out;
    const std::pair<const char *, QString> rows[] = {{"fuel", u"BBM"_s},
                                                     {"toll", u"Tol"_s},
                                                     {"parking", u"Parkir"_s},
                                                     {"other", u"Lainnya"_s},
                                                     {"total", u"Total"_s}};
    for (const auto &[key, label] : rows)
        out.append(QVariantMap{{u"label"_s, label},
                               {u"value"_s, rupiah(numberAt(cost, key))},
                               {u"bold"_s, label == u"Total"_s}});
    return out;
}

QVariantList TripScreenState::expenseRows() const
{
    QVariantList out;
    if (!m_trip.contains("expenses") || !m_trip["expenses"].is_array())
        return out;
    for (const core::Json &expense : m_trip["expenses"]) {
        const QString kind = textAt(expense, "kind");
        // A kind the sheet does not offer is shown as its own text.
        const QString label = kind == u"tol"_s       ? u"Tol"_s
                              : kind == u"parkir"_s  ? u"Parkir"_s
                              : kind == u"lainnya"_s ? u"Lainnya"_s
                                                     : kind;
        const std::optional<double> amount = numberAt(expense, "amount");
        // A missing amount shows as a dash in the title. The receipt flag is accepted under either
        // spelling, has_receipt or hasReceipt.
        out.append(QVariantMap{
            {u"id"_s, textAt(expense, "id")},
            {u"label"_s, label},
            {u"title"_s, label + u" · "_s + (amount ? rupiah(amount) : u"—"_s)},
            {u"glyph"_s, kind == u"tol"_s      ? u"toll"_s
                         : kind == u"parkir"_s ? u"local_parking"_s
                                               : u"receipt_long"_s},
            {u"note"_s, textAt(expense, "note")},
            {u"amount"_s, rupiah(amount)},
            {u"receipt"_s, flagAt(expense, "has_receipt") || flagAt(expense, "hasReceipt")}});
    }
    return out;
}

// Fetches the trip and, for the owner of a live one, has this device record it if it does not do
// so yet. A quiet load leaves the refreshing state and m_error alone; the timer and the follow-up
// of the actions use it, so a failed refresh does not disturb the screen.
void TripScreenState::load(bool quiet)
{
    if (m_id.isEmpty())
        return;
    if (!quiet) {
        ++m_refreshing;
        Q_EMIT changed();
    }
    // The id is fixed at the start and compared with m_id after waiting: if the screen has moved
    // to another trip meanwhile, the answer is dropped.
    auto run = [](QPointer<TripScreenState> self, QString id, bool quiet) -> QCoro::Task<> {
        QString failure;
        try {
            // The server's live figures then include every fix this device still holds.
            if (self->live() && self->owner() && self->recordingHere()) {
                auto flushing = TripTracker::instance().flush();
                co_await std::move(flushing);
                if (!self || self->m_id != id)
                    co_return;
            }
            auto loading = MobilityApi::instance().trip(id);
            core::Json trip = co_await std::move(loading);
            if (!self || self->m_id != id)
                co_return;
            // An empty answer is treated as a failure, so it cannot replace a trip that is already
            // shown.
            if (!trip.is_object() || trip.empty())
                throw std::runtime_error("Perjalanan tidak ditemukan.");
            // Stored before the recorder is considered, because live() and owner() below read
            // m_trip.
            self->m_trip = std::move(trip);
            self->m_loaded = true;
            self->m_error.clear();
            // The owner's live trip that this device does not record yet is recorded here.
            const auto recording = TripTracker::instance().id();
            // The condition also holds when the recorder has another trip; if start() refuses, the
            // reason it returns is shown, and the trip stays on the screen.
            if (self->live() && self->owner() && (!recording || *recording != id)) {
                auto starting = TripTracker::instance().start(self->m_trip);
                const std::optional<QString> refused = co_await std::move(starting);
                if (self && refused)
                    Q_EMIT self->toast(*refused, true);
            }
        } catch (const std::exception &error) {
            // Only the text is kept here; whether it is shown depends on quiet and m_loaded below.
            failure = errorText(error);
        }
        if (!self)
            co_return;
        // A trip already shown stays; only a screen without one shows the failure.
        if (!quiet && !failure.isEmpty() && !self->m_loaded)
            self->m_error = failure;
        if (!quiet)
            self->m_refreshing = std::max(0, self->m_refreshing - 1);
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_id, quiet), lcTripScreens(), "load a trip");
}

// Entries are for the owner of a loaded trip. A live, editable trip offers cancel and purpose; a
// finished, editable one with a manual distance offers distance, auto, recompute, purpose and
// delete; a finished one that is not editable offers nothing.
QVariantList TripScreenState::menuEntries() const
{
    QVariantList out;
    if (!m_loaded || !owner())
        return out;
    const bool isLive = live();
    const bool canEdit = flagAt(m_trip, "canEdit");
    const auto entry = [&out](const char16_t *id, const QString &label, bool danger) {
        out.append(QVariantMap{
            {u"id"_s, QString::fromUtf16(id)}, {u"label"_s, label}, {u"danger"_s, danger}});
    };
    if (isLive)
        entry(u"cancel", u"Batalkan perjalanan (hapus rute)"_s, true);
    if (!isLive && canEdit)
        entry(u"distance", u"Koreksi jarak"_s, false);
    if (!isLive && canEdit && textAt(m_trip, "distanceSource") == u"manual"_s)
        entry(u"auto", u"Kembalikan jarak otomatis"_s, false);
    if (!isLive && canEdit)
        entry(u"recompute", u"Hitung ulang (harga & efisiensi terkini)"_s, false);
    if (canEdit)
        entry(u"purpose", u"Ubah keperluan"_s, false);
    if (!isLive && canEdit)
        entry(u"delete", u"Hapus perjalanan"_s, true);
    return out;
}

// The common path of several actions: run call, take over its answer, report, then close the
// screen or reload quietly. call is a plain function pointer, so the lambdas passed for it capture
// nothing and receive their data through id and arg.
void TripScreenState::change(QCoro::Task<core::Json> (*call)(QString id, core::Json arg),
                             core::Json arg, QString success, const char *what, bool close)
{
    auto run = [](QPointer<TripScreenState> self, QString id,
                  QCoro::Task<core::Json> (*call)(QString, core::Json), core::Json arg,
                  QString success, bool close) -> QCoro::Task<> {
        bool done = false;
        try {
            auto calling = call(id, std::move(arg));
            core::Json trip = co_await std::move(calling);
            // Set after the await, so it separates a call that finished from one that threw.
            done = true;
            // The answer replaces m_trip only if it carries the id of the trip now shown. A bare
            // {} or an answer for another trip is ignored, and the reload below brings the new
            // state.
            if (self && !close && trip.is_object() && trip.contains("id") &&
                textAt(trip, "id") == self->m_id)
                self->m_trip = std::move(trip);
            if (self && !success.isEmpty())
                Q_EMIT self->toast(success, false);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        Q_EMIT self->changed();
        // Closing needs success: a failed cancel or delete keeps the screen open and reloads the
        // trip instead.
        if (done && close) {
            Q_EMIT self->closeRequested();
            co_return;
        }
        self->load(true);
    };
    core::detach(run(this, m_id, call, std::move(arg), std::move(success), close), lcTripScreens(),
                 what);
}

void TripScreenState::cancelTrip()
{
    // The recorder stops and cancels the trip it records; a trip this device does not record
    // is cancelled on the server directly.
    const bool here = recordingHere();
    // The unary plus turns each lambda into a function pointer, which gives both branches the type
    // that change() takes. The recorder's cancel() gets no id, since it acts on the trip it holds,
    // and the {} returned for it carries no trip to take over.
    change(
        here ? +[](QString, core::Json) -> QCoro::Task<core::Json> {
            auto cancelling = TripTracker::instance().cancel();
            co_await std::move(cancelling);
            co_return core::Json::object();
        }
             : +[](QString id, core::Json) -> QCoro::Task<core::Json> {
                   auto cancelling = MobilityApi::instance().cancel(std::move(id));
                   co_return co_await std::move(cancelling);
               },
        nullptr, u"Perjalanan dibatalkan"_s, "cancel a trip", true);
}

void TripScreenState::correctDistance(const QString &kilometres, const QString &reason)
{
    bool ok = false;
    // A decimal comma is accepted: " 12,5 " becomes 12.5. A thousands separator beside it is not:
    // "1.234,5" turns into "1.234.5" and fails to parse.
    const double value = kilometres.trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0) {
        Q_EMIT toast(u"Jarak harus berupa angka."_s, true);
        load(true);
        return;
    }
    change(
        [](QString id, core::Json body) -> QCoro::Task<core::Json> {
            auto updating = MobilityApi::instance().updateTrip(std::move(id), std::move(body));
            co_return co_await std::move(updating);
        },
        core::Json{{"distance_km", value}, {"distance_note", reason.toStdString()}},
        u"Jarak dikoreksi"_s, "correct a trip's distance");
}

void TripScreenState::restoreAutomaticDistance()
{
    // The key is sent with an explicit null to drop the manual value; leaving the key out would
    // not mention the distance at all.
    change(
        [](QString id, core::Json body) -> QCoro::Task<core::Json> {
            auto updating = MobilityApi::instance().updateTrip(std::move(id), std::move(body));
            co_return co_await std::move(updating);
        },
        core::Json{{"distance_km", nullptr}}, u"Jarak otomatis dipakai lagi"_s,
        "restore a trip's automatic distance");
}

void TripScreenState::recompute()
{
    // This call needs no data beyond the id, so arg is null and the lambda leaves its second
    // parameter unnamed.
    change(
        [](QString id, core::Json) -> QCoro::Task<core::Json> {
            auto computing = MobilityApi::instance().recompute(std::move(id));
            co_return co_await std::move(computing);
        },
        nullptr, u"Dihitung ulang"_s, "recompute a trip");
}

void TripScreenState::changePurpose(const QString &purpose)
{
    // The empty success text makes change() skip the message. The purpose is sent as typed,
    // without the length check that submit() applies to a new trip.
    change(
        [](QString id, core::Json body) -> QCoro::Task<core::Json> {
            auto updating = MobilityApi::instance().updateTrip(std::move(id), std::move(body));
            co_return co_await std::move(updating);
        },
        core::Json{{"purpose", purpose.toStdString()}}, QString(), "change a trip's purpose");
}

void TripScreenState::deleteTrip()
{
    // The last argument closes the screen on success, as there is then no trip left to reload.
    change(
        [](QString id, core::Json) -> QCoro::Task<core::Json> {
            auto deleting = MobilityApi::instance().deleteTrip(std::move(id));
            co_return co_await std::move(deleting);
        },
        nullptr, u"Dihapus"_s, "delete a trip", true);
}

void TripScreenState::menuDismissed()
{
    load(true);
}

void TripScreenState::answerRide(const QString &sub, bool accept)
{
    const core::Json arg{{"sub", sub.toStdString()}, {"accept", accept}};
    // A function pointer cannot capture accept, so there is one lambda for each answer with true
    // or false written in; the sub travels inside arg.
    const auto call = accept ? +[](QString id, core::Json a) -> QCoro::Task<core::Json> {
        auto answering = MobilityApi::instance().answerRide(
            std::move(id), QString::fromStdString(a["sub"].get<std::string>()), true);
        co_await std::move(answering);
        // With {} as the result change() keeps m_trip as it is, and its reload brings the new
        // passenger list.
        co_return core::Json::object();
    }
    : +[](QString id, core::Json a) -> QCoro::Task<core::Json> {
          auto answering = MobilityApi::instance().answerRide(
              std::move(id), QString::fromStdString(a["sub"].get<std::string>()), false);
          co_await std::move(answering);
          co_return core::Json::object();
      };
    change(call, arg, accept ? u"Penumpang ditambahkan"_s : QString(), "answer a ride request");
}

void TripScreenState::deleteExpense(const QString &expenseId)
{
    // Here arg is a bare JSON string, not an object, so it is read back with get<std::string>().
    change(
        [](QString id, core::Json expense) -> QCoro::Task<core::Json> {
            auto deleting = MobilityApi::instance().deleteExpense(
                std::move(id), QString::fromStdString(expense.get<std::string>()));
            co_return co_await std::move(deleting);
        },
        expenseId.toStdString(), QString(), "delete a trip expense");
}

void TripScreenState::leave()
{
    // Success closes the screen, since the viewer no longer belongs to the trip.
    change(
        [](QString id, core::Json) -> QCoro::Task<core::Json> {
            auto leaving = MobilityApi::instance().leaveTrip(std::move(id));
            co_return co_await std::move(leaving);
        },
        nullptr, u"Anda keluar dari perjalanan"_s, "leave a trip", true);
}

void TripScreenState::showReceipt(const QString &expenseId)
{
    // Fetches the bytes, decodes them on the work pool and publishes the picture as a data URL in
    // m_receipt, from where QML can show it without a file.
    auto run = [](QPointer<TripScreenState> self, QString id, QString expense) -> QCoro::Task<> {
        try {
            auto fetching = MobilityApi::instance().receipt(id, expense);
            const QByteArray bytes = co_await std::move(fetching);
            if (!self)
                co_return;
            // A picture is decoded apart from the window; anything else (a PDF) is not shown.
            auto reading = core::runInWorkPool([bytes] {
                // Decoding serves to find out whether the bytes are a picture; the URL carries the
                // original bytes, not the decoded image. A PNG gives "data:image/png;base64,"
                // followed by the data. The reader opens the closed buffer itself.
                QBuffer buffer;
                buffer.setData(bytes);
                QImageReader reader(&buffer);
                const QByteArray format = reader.format();
                const QImage image = reader.read();
                return image.isNull() ? QString()
                                      : u"data:image/"_s + QString::fromLatin1(format) +
                                            u";base64,"_s + QString::fromLatin1(bytes.toBase64());
            });
            const QString source = co_await std::move(reading);
            if (!self)
                co_return;
            // Set before the signals, so a view that opens on receiptReady() reads the new source.
            // It is empty when the bytes could not be decoded, and both signals are sent in that
            // case too.
            self->m_receipt = source;
            Q_EMIT self->receiptChanged();
            Q_EMIT self->receiptReady();
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
    };
    core::detach(run(this, m_id, expenseId), lcTripScreens(), "fetch a receipt");
}

void TripScreenState::addExpense(const QString &kind, double amount, const QString &note,
                                 const QString &photo)
{
    auto run = [](QPointer<TripScreenState> self, QString id, QString kind, qint64 amount,
                  QString note, QString photo) -> QCoro::Task<> {
        try {
            auto adding = MobilityApi::instance().addExpense(id, amount, kind, note, photo);
            core::Json trip = co_await std::move(adding);
            if (!self)
                co_return;
            // A null or empty answer leaves the shown trip as it is; the quiet load at the end
            // fetches the current one.
            if (!trip.empty())
                self->m_trip = std::move(trip);
            Q_EMIT self->toast(u"Biaya ditambahkan"_s, false);
            Q_EMIT self->changed();
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (self)
            self->load(true);
    };
    // The cast drops any fraction of the amount: 12500.9 becomes 12500.
    core::detach(run(this, m_id, kind, qint64(amount), note, photo), lcTripScreens(),
                 "add a trip expense");
}

void TripScreenState::addPassenger(const QString &sub, const QString &name)
{
    // The reply itself is not read: the quiet load, which follows success and failure alike,
    // brings the passenger list.
    auto run = [](QPointer<TripScreenState> self, QString id, QString sub,
                  QString name) -> QCoro::Task<> {
        try {
            auto adding = MobilityApi::instance().addPassenger(id, sub, name);
            co_await std::move(adding);
            if (self)
                Q_EMIT self->toast(u"Penumpang ditambahkan"_s, false);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (self)
            self->load(true);
    };
    core::detach(run(this, m_id, sub, name), lcTripScreens(), "add a passenger");
}

void TripScreenState::removePassenger(const QString &sub)
{
    // Success shows no message; the quiet load at the end updates the list, and after a failure it
    // restores what the server holds.
    auto run = [](QPointer<TripScreenState> self, QString id, QString sub) -> QCoro::Task<> {
        try {
            auto removing = MobilityApi::instance().removePassenger(id, sub);
            co_await std::move(removing);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (self)
            self->load(true);
    };
    core::detach(run(this, m_id, sub), lcTripScreens(), "remove a passenger");
}

void TripScreenState::setAutoPauseEnabled(bool enabled)
{
    TripTracker::instance().setAutoPause(enabled, std::nullopt);
}

void TripScreenState::setAutoPauseMinutes(int minutes)
{
    // The minutes count only while the automatic pause is on; a change made while it is off is
    // ignored.
    if (TripTracker::autoPauseEnabled)
        TripTracker::instance().setAutoPause(std::nullopt, minutes);
}

void TripScreenState::pause()
{
    hold(true);
}

void TripScreenState::resume()
{
    hold(false);
}

// Pausing and resuming share m_busy with finish(), so on this screen none of them starts while
// another is still running.
void TripScreenState::hold(bool pausing)
{
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    // Through the recorder when this device records the trip, else through the server.
    auto run = [](QPointer<TripScreenState> self, bool here, QString id,
                  bool pause) -> QCoro::Task<> {
        try {
            // The value of here was taken when hold() was called, so the step goes the way chosen
            // then, even if the recorder changes before the coroutine ends.
            if (here && pause) {
                auto step = TripTracker::instance().pauseManual();
                co_await std::move(step);
            } else if (here) {
                auto step = TripTracker::instance().resumeManual();
                co_await std::move(step);
            } else if (pause) {
                auto step = MobilityApi::instance().pause(id);
                co_await std::move(step);
            } else {
                auto step = MobilityApi::instance().resume(id);
                co_await std::move(step);
            }
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        // Cleared before the load, whose own changed() then reports the free buttons together with
        // the new status.
        self->m_busy = false;
        self->load(true);
    };
    core::detach(run(this, recordingHere(), m_id, pausing), lcTripScreens(),
                 pausing ? "pause a trip" : "resume a trip");
}

void TripScreenState::finish()
{
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    // A trip started without a destination ends where the recording ended.
    core::Json to = nullptr;
    const core::Json target = objectAt(m_trip, "to");
    const auto &last = TripTracker::instance().lastPoint();
    // A missing or null latitude counts as no destination. With a known one, to stays null and the
    // request names no new end; without one, the recorder's last point is used, but only if the
    // recorder holds this very trip.
    const bool known = target.contains("lat") && !target["lat"].is_null();
    if (!known && last && recordingHere())
        to = {{"label", textAt(target, "label").toStdString()},
              {"lat", last->lat},
              {"lng", last->lng}};
    auto run = [](QPointer<TripScreenState> self, bool here, QString id,
                  core::Json to) -> QCoro::Task<> {
        try {
            core::Json finished;
            // The recorder finishes the trip it holds; for a trip not recorded here the server is
            // called directly, with two empty lists.
            if (here) {
                auto finishing = TripTracker::instance().finish(std::move(to));
                finished = co_await std::move(finishing);
            } else {
                auto finishing = MobilityApi::instance().finish(id, core::Json::array(),
                                                                core::Json::array(), std::move(to));
                finished = co_await std::move(finishing);
            }
            // Taking over the answer is what moves the screen on: once its status is neither
            // active nor paused, live() turns false, view() builds the finished record and the
            // timers stop asking. No reload follows, so an empty answer leaves the old trip in
            // place.
            if (self && finished.is_object() && !finished.empty())
                self->m_trip = std::move(finished);
            if (self)
                Q_EMIT self->toast(u"Perjalanan selesai"_s, false);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        // Cleared after a failure as well; m_trip is then unchanged, and the user can try to
        // finish again.
        self->m_busy = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this, recordingHere(), m_id, std::move(to)), lcTripScreens(), "finish a trip");
}

} // namespace velto::mobility

#include "moc_trip_screen.cpp"
