#include "features/mobility/trip_screen.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_variant.h"
#include "core/platform/geolocation.h"
#include "features/maps/geo_api.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/trip_tracker.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcTripScreens, "velto.mobility")

QString textAt(const core::Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    if (found->is_number())
        return QString::number(found->get<double>());
    return {};
}

bool flagAt(const core::Json &object, const char *key)
{
    return object.is_object() && object.contains(key) && object[key].is_boolean() &&
           object[key].get<bool>();
}

std::optional<double> numberAt(const core::Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_number())
        return std::nullopt;
    return object[key].get<double>();
}

QString errorText(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

} // namespace

// --- Start trip.

StartTripState::StartTripState(QObject *parent) : QObject(parent) {}

void StartTripState::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    selectFirstFree();
    Q_EMIT changed();
}

std::vector<const core::Json *> StartTripState::choiceRecords() const
{
    std::vector<const core::Json *> out;
    for (const core::Json &vehicle : m_vehicles) {
        const bool fits = m_mode == u"own"_s ? flagAt(vehicle, "mine")
                                             : textAt(vehicle, "ownership") == u"kantor"_s;
        if (fits)
            out.push_back(&vehicle);
    }
    return out;
}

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

QString StartTripState::originText() const
{
    if (m_origin.is_object()) {
        const QString label = textAt(m_origin, "label");
        return label.isEmpty() ? textAt(m_origin, "address") : label;
    }
    return m_problem.isEmpty() ? u"Mencari lokasi Anda…"_s : m_problem;
}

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

QVariant StartTripState::near() const
{
    if (!m_fix.is_object())
        return {};
    return QVariantMap{{u"lat"_s, m_fix["lat"].get<double>()},
                       {u"lng"_s, m_fix["lng"].get<double>()}};
}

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

void StartTripState::clearDestination()
{
    m_to = nullptr;
    Q_EMIT changed();
}

void StartTripState::load()
{
    auto run = [](QPointer<StartTripState> self) -> QCoro::Task<> {
        try {
            auto vehiclesCall = MobilityApi::instance().vehicles();
            auto overviewCall = MobilityApi::instance().overview();
            std::vector<core::Json> vehicles = co_await std::move(vehiclesCall);
            const core::Json overview = co_await std::move(overviewCall);
            if (!self)
                co_return;
            self->m_vehicles = std::move(vehicles);
            const core::Json consent = overview.is_object() && overview.contains("consent")
                                           ? overview["consent"]
                                           : core::Json();
            self->m_consent = flagAt(consent, "accepted");
            const auto free = [](const core::Json &v) { return !flagAt(v, "inUse"); };
            const core::Json *own = nullptr;
            const core::Json *any = nullptr;
            for (const core::Json &v : self->m_vehicles) {
                if (!own && flagAt(v, "mine") && free(v))
                    own = &v;
                if (!any && free(v) && textAt(v, "ownership") == u"kantor"_s)
                    any = &v;
            }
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
        if (!self)
            co_return;
        self->m_loading = false;
        Q_EMIT self->changed();
        self->locate();
    };
    core::detach(run(this), lcTripScreens(), "load the start of a trip");
}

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
        const qint64 t = fix->timestampMs > 0 ? fix->timestampMs
                                              : core::Clock::instance().now().toMSecsSinceEpoch();
        self->m_fix = {{"t", t},
                       {"lat", fix->latitude},
                       {"lng", fix->longitude},
                       {"acc", fix->accuracy},
                       {"mock", fix->simulated}};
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
        self->m_problem.clear();
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcTripScreens(), "locate the start of a trip");
}

void StartTripState::acceptConsent(const QString &version)
{
    auto run = [](QPointer<StartTripState> self, QString version) -> QCoro::Task<> {
        try {
            auto accepting = MobilityApi::instance().acceptPrivacy(version);
            co_await std::move(accepting);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
            co_return;
        }
        if (!self)
            co_return;
        self->m_consent = true;
        Q_EMIT self->changed();
        self->submit();
    };
    core::detach(run(this, version), lcTripScreens(), "accept the location notice");
}

void StartTripState::submit()
{
    if (m_loading || m_busy)
        return;
    if (!m_consent) {
        Q_EMIT consentNeeded();
        return;
    }
    if (m_purpose.trimmed().size() < 3) {
        Q_EMIT toast(u"Isi keperluan perjalanan."_s, true);
        return;
    }
    if (m_selected.isEmpty()) {
        Q_EMIT toast(u"Pilih kendaraan."_s, true);
        return;
    }
    m_busy = true;
    Q_EMIT changed();
    core::Json body = core::Json::object();
    body["purpose"] = m_purpose.trimmed().toStdString();
    body["vehicle_id"] = m_selected.toStdString();
    if (m_origin.is_object())
        body["from"] = {{"label", originText().toStdString()},
                        {"lat", m_origin["lat"]},
                        {"lng", m_origin["lng"]}};
    if (m_to.is_object())
        body["to"] = {{"label", m_to["label"]}, {"lat", m_to["lat"]}, {"lng", m_to["lng"]}};
    if (m_fix.is_object())
        body["start_point"] = m_fix;
    body["passengers"] = core::Json::array();
    auto run = [](QPointer<StartTripState> self, core::Json body) -> QCoro::Task<> {
        QString openId;
        bool close = false;
        try {
            auto checking = TripTracker::ensurePermissions();
            const std::optional<QString> problem = co_await std::move(checking);
            if (problem)
                throw std::runtime_error(problem->toStdString());
            auto starting = MobilityApi::instance().startTrip(std::move(body));
            core::Json trip = co_await std::move(starting);
            const QString id = textAt(trip, "id");
            auto recording = TripTracker::instance().start(std::move(trip));
            const std::optional<QString> refused = co_await std::move(recording);
            if (!self)
                co_return;
            if (refused)
                Q_EMIT self->toast(*refused, true);
            openId = id;
            close = true;
        } catch (const core::ApiException &error) {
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
        self->m_busy = false;
        Q_EMIT self->changed();
        if (close)
            Q_EMIT self->done(openId);
    };
    core::detach(run(this, std::move(body)), lcTripScreens(), "start a trip");
}

// --- One trip.

TripScreenState::TripScreenState(QObject *parent) : QObject(parent)
{
    connect(&TripTracker::instance(), &TripTracker::changed, this, &TripScreenState::changed);
    // The server's view of a live trip every 25 seconds; the clock line every second.
    m_refresh = core::Clock::instance().createTimer();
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
    return status == u"recording"_s || status == u"active"_s || status == u"paused"_s;
}

bool TripScreenState::recordingHere() const
{
    const auto recording = TripTracker::instance().id();
    return recording && *recording == m_id && !m_id.isEmpty();
}

bool TripScreenState::paused() const
{
    if (recordingHere())
        return TripTracker::instance().paused();
    return textAt(m_trip, "status") == u"paused"_s;
}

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
    if (live() && recordingHere())
        return duration(double(TripTracker::instance().movingMs()) / 1000.0);
    const core::Json stats = m_trip.contains("stats") ? m_trip["stats"] : core::Json();
    return duration(numberAt(stats, "movingS"));
}

QString TripScreenState::statusText() const
{
    if (!live())
        return u"Selesai"_s;
    if (paused())
        return u"Dijeda"_s;
    if (recordingHere() && TripTracker::instance().odometer().autoPaused())
        return u"Jeda otomatis"_s;
    const int waiting = recordingHere() ? int(TripTracker::instance().buffer().size()) : 0;
    return waiting > 0 ? u"Merekam · %1 titik menunggu kirim"_s.arg(waiting) : u"Merekam"_s;
}

QString TripScreenState::warning() const
{
    return recordingHere() ? TripTracker::instance().warning().value_or(QString()) : QString();
}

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
        out.append(QVariantMap{{u"label"_s, label}, {u"value"_s, rupiah(numberAt(cost, key))}});
    return out;
}

QVariantList TripScreenState::expenseRows() const
{
    QVariantList out;
    if (!m_trip.contains("expenses") || !m_trip["expenses"].is_array())
        return out;
    for (const core::Json &expense : m_trip["expenses"]) {
        const QString kind = textAt(expense, "kind");
        const QString label = kind == u"tol"_s      ? u"Tol"_s
                              : kind == u"parkir"_s ? u"Parkir"_s
                                                    : u"Lainnya"_s;
        out.append(QVariantMap{
            {u"label"_s, label},
            {u"note"_s, textAt(expense, "note")},
            {u"amount"_s, rupiah(numberAt(expense, "amount"))},
            {u"receipt"_s, flagAt(expense, "has_receipt") || flagAt(expense, "hasReceipt")}});
    }
    return out;
}

void TripScreenState::load(bool quiet)
{
    if (m_id.isEmpty())
        return;
    auto run = [](QPointer<TripScreenState> self, QString id, bool quiet) -> QCoro::Task<> {
        try {
            auto loading = MobilityApi::instance().trip(id);
            core::Json trip = co_await std::move(loading);
            if (!self || self->m_id != id)
                co_return;
            self->m_trip = std::move(trip);
        } catch (const std::exception &error) {
            if (self && !quiet)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        self->m_loaded = true;
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_id, quiet), lcTripScreens(), "load a trip");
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
            if (!trip.empty())
                self->m_trip = std::move(trip);
            Q_EMIT self->toast(u"Biaya ditambahkan."_s, false);
            Q_EMIT self->changed();
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
    };
    core::detach(run(this, m_id, kind, qint64(amount), note, photo), lcTripScreens(),
                 "add a trip expense");
}

void TripScreenState::pause()
{
    hold(true);
}

void TripScreenState::resume()
{
    hold(false);
}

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
    auto run = [](QPointer<TripScreenState> self, bool here, QString id) -> QCoro::Task<> {
        try {
            core::Json finished;
            if (here) {
                auto finishing = TripTracker::instance().finish();
                finished = co_await std::move(finishing);
            } else {
                auto finishing =
                    MobilityApi::instance().finish(id, core::Json::array(), core::Json::array());
                finished = co_await std::move(finishing);
            }
            if (self && finished.is_object() && !finished.empty())
                self->m_trip = std::move(finished);
            if (self)
                Q_EMIT self->toast(u"Perjalanan selesai."_s, false);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->toast(errorText(error), true);
        }
        if (!self)
            co_return;
        self->m_busy = false;
        Q_EMIT self->changed();
        self->load(true);
    };
    core::detach(run(this, recordingHere(), m_id), lcTripScreens(), "finish a trip");
}

} // namespace velto::mobility

#include "moc_trip_screen.cpp"
