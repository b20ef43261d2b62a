/*
 * Answers the mobility requests of the demo backend from memory. Trips are seeded from the
 * person's own data file or, without one, from made-up ones, and the handlers hold them through
 * shared pointers, so a change by one request is what the next one reads. A trip started here goes
 * from active, by way of pause and resume, to completed or cancelled. Its points gather apart from
 * the trip, ordered by time, and its distance and track are worked out from them again with each
 * batch. The fleet must be installed before the handler that starts trips, which reads its
 * vehicles, and the claims come last, given the same trip list.
 */
#include "tools/demo_backend/demo_mobility.h"

#include "core/json.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_mobility_claims.h"
#include "tools/demo_backend/demo_mobility_fleet.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>
#include <QFileInfo>

#include <QDateTime>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;

// What the demo prices fuel at and the efficiency a trip without a vehicle's own figure gets.
constexpr qint64 kTripFuelPrice = 10000;
constexpr int kTripDefaultKml = 12;

// A made-up track of a trip that leaves the office and comes back by another street.
Json tripTrack(int variant)
{
    // Points are [longitude, latitude] pairs, the order takePoints also writes, so seeded and
    // recorded tracks can be drawn alike.
    Json line = Json::array();
    // The variant shifts the start so that tracks differ: 7 gives 7 % 5 = 2 and 7 % 4 = 3, a start
    // at -6.2008, 106.8366. The same start comes back after 20 variants.
    const double lat = -6.2088 + 0.004 * (variant % 5);
    const double lng = 106.8456 - 0.003 * (variant % 4);
    // Seventeen points along a half circle. At i = 8 the angle is a quarter turn, so the point
    // lies 0.031 degrees of longitude and 0.02 of latitude from the start. Rounding to six
    // decimals keeps the numbers short.
    for (int i = 0; i <= 16; ++i) {
        const double a = M_PI * i / 16;
        line.push_back({std::round((lng + 0.03 * std::sin(a) + 0.002 * i / 16) * 1e6) / 1e6,
                        std::round((lat + 0.02 * (1 - std::cos(a))) * 1e6) / 1e6});
    }
    return line;
}

// The fuel, toll, parking and other costs of a trip, its fuel from its distance and pricing.
void settleTripCost(Json &trip)
{
    // A trip may have no pricing, or a null one. Both end at the defaults below, because value()
    // may only be called on an object.
    const Json pricing = trip.value("pricing", Json::object());
    // Read as real numbers: a vehicle's efficiency of 12.5 km/L must not count as 12.
    const double kml = pricing.is_object() ? pricing.value("efficiency", double(kTripDefaultKml))
                                           : double(kTripDefaultKml);
    const double price = pricing.is_object() ? pricing.value("price", double(kTripFuelPrice))
                                             : double(kTripFuelPrice);
    const double meters = trip.value("distanceM", 0.0);
    // Litres times price, rounded to a whole amount: 24500 m at 12 km/L and 10000 a litre is
    // 20417, at 12.5 km/L it is 19600. An efficiency of zero or less gives no fuel cost instead of
    // a division by zero.
    const qint64 fuel = kml > 0 ? qint64(std::llround(meters / 1000.0 / kml * price)) : 0;
    // Only "tol" and "parkir" have a sum of their own; a cost of another kind, or of none, counts
    // as other.
    qint64 toll = 0, parking = 0, other = 0;
    for (const Json &e : trip.value("expenses", Json::array())) {
        const qint64 amount = e.value("amount", qint64(0));
        const std::string kind = e.value("kind", "");
        (kind == "tol" ? toll : kind == "parkir" ? parking : other) += amount;
    }
    // Read before it is replaced below, since the old figures may still be needed.
    Json cost = trip.value("cost", Json::object());
    if (!cost.is_object())
        cost = Json::object();
    // A seeded cost names its toll and parking without receipts of its own: they stay.
    if (trip.value("expenses", Json::array()).empty()) {
        // Without receipts the sums above are zero and would wipe the seeded figures. A caller
        // that has just removed the last receipt therefore can't rely on this function to bring
        // them down to zero.
        toll = cost.value("toll", qint64(0));
        parking = cost.value("parking", qint64(0));
        other = cost.value("other", qint64(0));
    }
    // The whole object is replaced and the total added up anew, so an old total never outlives a
    // changed part.
    trip["cost"] = {{"fuel", fuel},
                    {"toll", toll},
                    {"parking", parking},
                    {"other", other},
                    {"total", fuel + toll + parking + other}};
}

// Built on each call, so that every trip owns a copy that can be repriced alone. The keys are
// those a finished trip gets, which settleTripCost reads back.
Json tripPricing()
{
    return {{"efficiency", kTripDefaultKml},
            {"efficiencySource", "default"},
            {"price", kTripFuelPrice},
            {"fuelLabel", "Pertalite"},
            {"unit", "L"},
            {"source", "pertamina"},
            {"province", "DKI Jakarta"},
            {"effectiveDate", demoDay(0)}};
}

// The person's own finished trips of her data file ({purpose, day, distanceM}), as the list
// holds them.
Json ownMobilityTrips(const Json &rows)
{
    // Ids count from 1 in file order. They can't meet those of trips started later, which begin
    // with "trp_demo_".
    Json trips = Json::array();
    int n = 0;
    for (const Json &row : rows) {
        ++n;
        // A row without a day is placed by its position: the third one gets day -3, so an undated
        // file still reads newest first.
        const int day = row.value("day", -n);
        Json trip = {{"id", "trp_" + std::to_string(n)},
                     {"purpose", row.value("purpose", "")},
                     {"startedAt", demoDay(day) + row.value("at", std::string("T01:30:00Z"))},
                     {"role", "driver"},
                     {"viewerRole", "owner"},
                     {"canEdit", true},
                     {"status", "completed"},
                     {"claimId", nullptr},
                     {"geometry", tripTrack(n + 3)},
                     {"pricing", tripPricing()},
                     {"passengers", Json::array()},
                     {"pauses", Json::array()},
                     {"expenses", Json::array()}};
        // A trip without a distance keeps the key absent rather than zero. The cost functions read
        // it with a default of 0, so its fuel then costs nothing.
        if (row.contains("distanceM"))
            trip["distanceM"] = row["distanceM"];
        trips.push_back(trip);
    }
    return trips;
}

// The seed for an account without a trip file: three special cases, then one ordinary finished
// trip for each purpose. The person is needed for the shared ride, whose passenger entry must
// carry her sub, or leaving that ride would find nobody to remove.
Json demoMobilityTrips(const DemoMe &me)
{
    const char *purposes[] = {
        "Kunjungan proyek Cikarang",  "Antar dokumen ke notaris",    "Survei gudang Bekasi",
        "Rapat klien Sudirman",       "Ambil sampel material",       "Serah terima unit Karawang",
        "Audit stok cabang Depok",    "Pelatihan tim Bogor",         "Kunjungan vendor Tangerang",
        "Pemeriksaan lokasi Cibubur", "Rapat koordinasi Kuningan",   "Antar barang contoh",
        "Kunjungan proyek Serpong",   "Pengecekan genset Pulogadung"};
    Json trips = Json::array();
    int day = 0;
    // What the share sheet must never offer comes first, so that leaving it out shows.
    // A colleague's trip the user rode along in: theirs to leave.
    trips.push_back(
        {{"id", "trp_nebeng"},
         {"purpose", "Nebeng ke kantor pusat"},
         {"startedAt", demoDay(0) + "T00:40:00Z"},
         {"role", "passenger"},
         {"viewerRole", "passenger"},
         {"user", {{"sub", "usr_rudi"}, {"name", "Rudi Hartono"}}},
         {"status", "completed"},
         {"distanceM", 9400},
         {"geometry", tripTrack(7)},
         {"passengers", Json::array({{{"sub", me.sub}, {"name", me.name}, {"status", "joined"}}})},
         {"expenses", Json::array()},
         {"claimId", nullptr}});
    // This record has no distance, track, pricing or passenger list. Code that walks the trips has
    // to read such keys with a default.
    trips.push_back({{"id", "trp_batal"},
                     {"purpose", "Kunjungan dibatalkan"},
                     {"startedAt", demoDay(-1) + "T02:00:00Z"},
                     {"role", "driver"},
                     {"status", "cancelled"},
                     {"claimId", nullptr}});
    // The set claimId is what tells this trip from the ordinary ones, where it is null.
    trips.push_back({{"id", "trp_klaim"},
                     {"purpose", "Perjalanan yang sudah diklaim"},
                     {"startedAt", demoDay(-2) + "T03:00:00Z"},
                     {"role", "driver"},
                     {"status", "completed"},
                     {"claimId", "clm_1"}});
    for (const char *purpose : purposes) {
        // The items of a braced list are evaluated in order, so the day is raised in the id first
        // and the later uses see the new value: the first purpose becomes "trp_1" on day -1 with
        // track 1. Moving the id below them would shift the dates.
        trips.push_back({{"id", "trp_" + std::to_string(++day)},
                         {"purpose", purpose},
                         {"startedAt", demoDay(-day) + "T01:30:00Z"},
                         {"role", "driver"},
                         {"viewerRole", "owner"},
                         {"canEdit", true},
                         {"status", "completed"},
                         {"claimId", nullptr},
                         {"geometry", tripTrack(day)},
                         {"pricing", tripPricing()},
                         {"passengers", Json::array()},
                         {"pauses", Json::array()},
                         {"expenses", Json::array()}});
    }
    return trips;
}

} // namespace

// Registers the handlers and builds the state they share. The state lives as long as the handlers,
// which hold it by shared pointer, so nothing captured may refer to a local of this function. An
// empty dataDir means no file of the person's own.
void installDemoMobility(test::FakeBackend &backend, const DemoMe &me, const QString &dataDir,
                         std::function<Json()> directory)
{
    // The empty folder is caught here because QDir takes an empty path as the working directory,
    // where a file of this name could be found by accident.
    const QString ownFile =
        dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(u"mobility_me.json"_s);
    // Null stands for "no file of her own" and is told apart from a file without trips: the first
    // gives the made-up trips, the second an empty list.
    const Json own =
        !ownFile.isEmpty() && QFileInfo::exists(ownFile) ? readJsonFile(ownFile) : Json(nullptr);
    auto trips =
        std::make_shared<Json>(own.is_object() ? ownMobilityTrips(own.value("trips", Json::array()))
                                               : demoMobilityTrips(me));
    // One counter numbers both started trips and costs, so a first trip "trp_demo_1" may be
    // followed by the cost "exp_2". Cost ids are thereby unique across trips, which the receipt
    // map, keyed by cost id alone, depends on.
    auto counter = std::make_shared<int>(0);
    backend.on("GET", u"/mobility/trips"_s,
               [trips](const test::RecordedRequest &request, test::Responder r) {
                   const QString status = request.query.queryItemValue(u"status"_s);
                   Json list = Json::array();
                   for (const Json &trip : *trips) {
                       // No status asked for means all trips; otherwise the text must match
                       // exactly.
                       if (status.isEmpty() || trip.value("status", "") == status.toStdString())
                           list.push_back(trip);
                   }
                   r.json(200, {{"trips", list}});
               });
    // The vehicles live with the rest of the fleet; a trip started here reads them.
    auto vehicles = installDemoMobilityFleet(backend);
    // The receipt pictures of the demo's costs, by cost id.
    auto receipts = std::make_shared<std::map<std::string, QByteArray>>();
    // Trips started in the demo, with their points by time (a repeated "t" is kept once).
    auto points = std::make_shared<std::map<std::string, std::map<qint64, Json>>>();
    // Gives a pointer into the shared list, so that callers change the trip itself and not a copy.
    // It holds only until a trip is inserted or erased, as either may move the elements; look it
    // up again after that. An unknown id gives null.
    const auto find = [trips](const std::string &id) -> Json * {
        for (Json &t : *trips) {
            if (t.value("id", "") == id)
                return &t;
        }
        return nullptr;
    };
    // The length in metres of the points held for a trip, summed over neighbouring pairs. None or
    // one give 0. The look-up with [] also creates an empty entry for an id not seen before.
    const auto distanceOf = [points](const std::string &id) {
        double meters = 0;
        const Json *last = nullptr;
        // The map is walked by time, so points that arrived late or out of order are still joined
        // in the order they were passed.
        for (const auto &[t, p] : (*points)[id]) {
            if (last) {
                // Flat-earth distance, good enough between close points: 0.01 degree of latitude
                // is about 1112 m. A degree of longitude shrinks with the cosine of the latitude,
                // so 0.01 of it at -6.2 is about 1105 m.
                const double dLat = (p.value("lat", 0.0) - last->value("lat", 0.0)) * 111195.0;
                const double dLng = (p.value("lng", 0.0) - last->value("lng", 0.0)) * 111195.0 *
                                    std::cos(p.value("lat", 0.0) * M_PI / 180.0);
                meters += std::sqrt(dLat * dLat + dLng * dLng);
            }
            // Points into the map and not at a copy; nothing is added to the map during the walk,
            // so it stays valid.
            last = &p;
        }
        return meters;
    };
    // Only trips started through the POST handler carry demoStarted, so a seeded trip never counts
    // as running, whatever its status.
    const auto isLive = [](const Json &trip) {
        const std::string status = trip.value("status", "");
        return trip.value("demoStarted", false) && (status == "active" || status == "paused");
    };
    backend.on("GET", u"/mobility/overview"_s,
               [trips, isLive](const test::RecordedRequest &, test::Responder r) {
                   // Stays null when no trip runs. The start handler refuses a second running trip
                   // and a closed one can't be resumed, so there is at most one to find.
                   Json active = nullptr;
                   for (const Json &t : *trips) {
                       if (isLive(t))
                           active = t;
                   }
                   r.json(200, {{"activeTrip", active}, {"consent", {{"accepted", true}}}});
               });
    // Nothing is stored: the overview reports the consent as accepted before and after this call.
    backend.on("POST", u"/mobility/privacy/accept"_s,
               [](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"ok", true}});
               });
    backend.on(
        "POST", u"/mobility/trips"_s,
        [trips, vehicles, counter, isLive](const test::RecordedRequest &request,
                                           test::Responder r) {
            // Keeps the rule of one running trip at a time. The answer names the trip in the way,
            // so the caller can go to it.
            for (const Json &t : *trips) {
                if (isLive(t))
                    return r.json(409, {{"error", "Masih ada perjalanan berjalan."},
                                        {"code", "trip_active"},
                                        {"tripId", t["id"]}});
            }
            const Json body = request.json();
            // The vehicle is copied into the trip. Later changes to the fleet therefore leave the
            // trip's efficiency as it was at the start.
            Json vehicle = nullptr;
            for (const Json &v : *vehicles) {
                if (v["id"] == body.value("vehicle_id", ""))
                    vehicle = v;
            }
            // Also reached when the request names no vehicle, as the empty id then has to match
            // one.
            if (vehicle.is_null())
                return r.json(422, {{"error", "Kendaraan tidak ditemukan"}});
            Json trip = {
                {"id", "trp_demo_" + std::to_string(++*counter)},
                {"purpose", body.value("purpose", "")},
                {"status", "active"},
                {"demoStarted", true},
                {"role", "driver"},
                {"viewerRole", "owner"},
                {"canEdit", true},
                {"startedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                {"vehicle", vehicle},
                {"pauses", Json::array()},
                {"expenses", Json::array()},
                {"passengers", Json::array()},
                {"claimId", nullptr},
                {"live",
                 {{"distanceM", 0},
                  {"efficiency", vehicle["efficiency"].value("kml", 12.0)},
                  {"price", 10000}}}};
            // Companions named at the start are joined at once, without a request to accept.
            // Entries that are not objects are skipped.
            for (const Json &p : body.value("passengers", Json::array())) {
                if (p.is_object())
                    trip["passengers"].push_back({{"sub", p.value("sub", "")},
                                                  {"name", p.value("name", "")},
                                                  {"status", "joined"}});
            }
            // The new trip goes first, ahead of the seeded ones. The insertion moves the others,
            // so pointers from find don't survive it.
            trips->insert(trips->begin(), trip);
            r.json(201, {{"trip", trip}});
        });
    backend.onPrefix(
        "GET", u"/mobility/trips/"_s,
        [find, receipts](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            // Split without empty parts, "/mobility/trips/trp_1/expenses/exp_2/receipt" has six:
            // the trip id is at 2, the cost id at 4.
            if (parts.size() == 6 && parts[3] == u"expenses"_s && parts[5] == u"receipt"_s) {
                const auto held =
                    receipts->find(QUrl::fromPercentEncoding(parts[4].toUtf8()).toStdString());
                // Costs entered without a picture have no entry here and are answered as not
                // found.
                if (held == receipts->end())
                    return r.json(404, {{"error", "Struk tidak ditemukan"}});
                return r.bytes(200, held->second, "image/png");
            }
            if (parts.size() != 3)
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const Json *trip = find(QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString());
            if (!trip)
                return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
            r.json(200, {{"trip", *trip}});
        });
    backend.onPrefix(
        "DELETE", u"/mobility/trips/"_s,
        [find, trips, receipts](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            if (parts.size() < 3)
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const std::string id = QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
            Json *trip = find(id);
            if (!trip)
                return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
            // Three parts name the trip itself, five a passenger or a cost of it.
            if (parts.size() == 3) {
                // After this the pointer from find no longer leads to the deleted trip, which is
                // why the answer carries no trip.
                trips->erase(
                    std::remove_if(trips->begin(), trips->end(),
                                   [&id](const Json &t) { return t.value("id", "") == id; }),
                    trips->end());
                return r.json(200, {{"ok", true}});
            }
            if (parts.size() != 5 || (parts[3] != u"passengers"_s && parts[3] != u"expenses"_s))
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const std::string key = QUrl::fromPercentEncoding(parts[4].toUtf8()).toStdString();
            const bool expenses = parts[3] == u"expenses"_s;
            const char *list = expenses ? "expenses" : "passengers";
            Json kept = Json::array();
            // A trip that lacks the list gets a null one here, which has nothing to walk, and an
            // empty array afterwards. A key that matches nothing leaves the list as it was and
            // still succeeds.
            for (const Json &p : (*trip)[list]) {
                if (p.value(expenses ? "id" : "sub", "") != key)
                    kept.push_back(p);
            }
            (*trip)[list] = kept;
            if (expenses) {
                // A passenger has no receipt, so the picture map is only touched for costs.
                // Erasing a key it doesn't hold does nothing.
                receipts->erase(key);
                // The sums are made here and not by settleTripCost, which keeps the old toll and
                // parking when no receipts are left. With fuel 20000 and one toll receipt of
                // 15000, removing it must give a total of 20000; settleTripCost would leave 35000.
                // A trip not costed yet is left without a cost.
                if (trip->contains("cost") && (*trip)["cost"].is_object()) {
                    qint64 toll = 0, parking = 0, other = 0;
                    for (const Json &e : kept) {
                        const qint64 amount = e.value("amount", qint64(0));
                        const std::string kind = e.value("kind", "");
                        (kind == "tol" ? toll : kind == "parkir" ? parking : other) += amount;
                    }
                    Json &cost = (*trip)["cost"];
                    cost["toll"] = toll;
                    cost["parking"] = parking;
                    cost["other"] = other;
                    // The fuel depends on distance and price, which a removed receipt doesn't
                    // change, so it is taken over as it stands.
                    cost["total"] = cost.value("fuel", qint64(0)) + toll + parking + other;
                }
            }
            r.json(200, {{"trip", *trip}});
        });
    // Corrections of a trip: its purpose, or its distance by hand (null: the measured one again).
    backend.onPrefix("PATCH", u"/mobility/trips/"_s,
                     [find](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
                         if (parts.size() != 3)
                             return r.json(404, {{"error", "Tidak ditemukan"}});
                         Json *trip =
                             find(QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString());
                         if (!trip)
                             return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
                         const Json body = request.json();
                         // A purpose that is not text is ignored, and the rest of the request
                         // still applies.
                         if (body.contains("purpose") && body["purpose"].is_string())
                             (*trip)["purpose"] = body["purpose"];
                         if (body.contains("distance_km")) {
                             // Worked on as a copy: a key added to the trip moves its members,
                             // which would leave a reference into them dangling.
                             Json stats = trip->value("stats", Json::object());
                             if (!stats.is_object())
                                 stats = Json::object();
                             // The measured distance stays known for "back to automatic".
                             if (!stats.contains("gpsDistanceM"))
                                 stats["gpsDistanceM"] = trip->value("distanceM", 0.0);
                             // A trip measured at 24500 m and corrected to 30 km gets distanceM
                             // 30000 and keeps 24500 in its stats. A second correction to 32
                             // leaves that 24500 alone, because it is stored only when absent.
                             // Null, or anything else that is no number, brings 24500 back.
                             if (body["distance_km"].is_number()) {
                                 (*trip)["distanceM"] = body["distance_km"].get<double>() * 1000.0;
                                 (*trip)["distanceSource"] = "manual";
                                 stats["distanceNote"] = body.value("distance_note", "");
                             } else {
                                 (*trip)["distanceM"] = stats.value("gpsDistanceM", 0.0);
                                 (*trip)["distanceSource"] = "gps";
                                 // The note explains a distance set by hand and would be
                                 // misleading beside the measured one.
                                 stats.erase("distanceNote");
                             }
                             (*trip)["stats"] = stats;
                             // The fuel follows the distance the trip is now costed at.
                             settleTripCost(*trip);
                         }
                         // Reached with either correction, both or none; with none the trip comes
                         // back unchanged.
                         r.json(200, {{"trip", *trip}});
                     });
    backend.onPrefix(
        "POST", u"/mobility/trips/"_s,
        [find, counter, points, distanceOf, receipts,
         mySub = me.sub](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            // A ride request answered: accepted, the colleague joins; declined, they are dropped.
            if (parts.size() == 6 && parts[3] == u"passengers"_s &&
                (parts[5] == u"accept"_s || parts[5] == u"decline"_s)) {
                Json *trip = find(QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString());
                if (!trip)
                    return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
                const std::string sub = QUrl::fromPercentEncoding(parts[4].toUtf8()).toStdString();
                Json kept = Json::array();
                // Each passenger is taken by value, since an accepted one is altered before it
                // goes into the new list. A sub that isn't in the list changes nothing.
                for (Json p : (*trip)["passengers"]) {
                    if (p.value("sub", "") == sub) {
                        if (parts[5] == u"decline"_s)
                            continue;
                        p["status"] = "joined";
                    }
                    kept.push_back(p);
                }
                (*trip)["passengers"] = kept;
                return r.json(200, {{"trip", *trip}});
            }
            // Every other action has exactly four parts, the action being the last:
            // "/mobility/trips/trp_1/finish".
            if (parts.size() != 4)
                return r.json(404, {{"error", "Tidak ditemukan"}});
            const std::string id = QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
            const QString action = parts[3];
            Json *trip = find(id);
            if (!trip)
                return r.json(404, {{"error", "Perjalanan tidak ditemukan"}});
            const std::string status = trip->value("status", "");
            // Costs, passengers, leaving and recomputing come before the check for a closed trip,
            // because they also apply to finished ones. Actions added below that check work on
            // open trips only.
            const bool open = status == "active" || status == "paused";
            if (action == u"expenses"_s) {
                // A cost comes as a form, when it may bring a picture, or as plain JSON. Both are
                // brought into one object, so the checks below are the same for either.
                Json fields = Json::object();
                bool receipt = false;
                QByteArray picture;
                if (request.header("content-type").startsWith("multipart/")) {
                    for (const auto &part : request.multipart()) {
                        // A part without a file name is an ordinary field. A file counts as the
                        // receipt only under the name "photo" and with content, so an empty upload
                        // leaves the cost without one.
                        if (part.filename.isEmpty()) {
                            fields[part.name.toStdString()] = part.data.toStdString();
                        } else if (part.name == "photo" && !part.data.isEmpty()) {
                            receipt = true;
                            picture = part.data;
                        }
                    }
                } else {
                    fields = request.json();
                }
                const std::string kind = fields.value("kind", "");
                // Text that is no whole number converts to 0, so "abc" and "12.5" are refused
                // below together with zero and negative amounts.
                const qint64 amount =
                    QByteArray::fromStdString(fields.value("amount", "")).toLongLong();
                if ((kind != "tol" && kind != "parkir" && kind != "lainnya") || amount <= 0)
                    return r.json(422, {{"error", "Biaya tidak valid"}});
                // Taken only after the checks, so a refused cost uses up no number. The trip's
                // "cost" isn't summed here; that happens on finishing, recomputing or correcting
                // the distance.
                const std::string expenseId = "exp_" + std::to_string(++*counter);
                if (receipt)
                    (*receipts)[expenseId] = picture;
                (*trip)["expenses"].push_back({{"id", expenseId},
                                               {"kind", kind},
                                               {"amount", amount},
                                               {"note", fields.value("note", "")},
                                               {"has_receipt", receipt},
                                               {"hasReceipt", receipt}});
                return r.json(201, {{"trip", *trip}});
            }
            if (action == u"passengers"_s) {
                const Json body = request.json();
                (*trip)["passengers"].push_back({{"sub", body.value("sub", "")},
                                                 {"name", body.value("name", "")},
                                                 {"status", "joined"}});
                return r.json(200, {{"trip", *trip}});
            }
            if (action == u"leave"_s) {
                Json kept = Json::array();
                // Removes the signed-in person by the sub captured at installation. The trip
                // itself stays in the shared list, as it belongs to the driver.
                for (const Json &p : (*trip)["passengers"]) {
                    if (p.value("sub", "") != mySub)
                        kept.push_back(p);
                }
                (*trip)["passengers"] = kept;
                // The ride is the driver's again: it leaves the user's own list.
                if (trip->value("role", "") == "passenger")
                    (*trip)["ownerSub"] = (*trip)["user"].value("sub", "usr_rudi");
                return r.json(200, {{"ok", true}});
            }
            if (action == u"recompute"_s) {
                // The distance of an open trip still grows, so a cost worked out now would be out
                // of date with the next points.
                if (open)
                    return r.json(409, {{"error", "Perjalanan masih berjalan"}});
                // Today's price and the vehicle's efficiency, over the distance as it stands.
                if (!trip->contains("pricing") || !(*trip)["pricing"].is_object())
                    (*trip)["pricing"] = tripPricing();
                (*trip)["pricing"]["price"] = kTripFuelPrice;
                (*trip)["pricing"]["effectiveDate"] = demoDay(0);
                // Only price and date were renewed above: an efficiency already in the pricing
                // stays, and the default applies just where pricing was missing.
                settleTripCost(*trip);
                return r.json(200, {{"trip", *trip}});
            }
            // A closed trip takes no more points or changes.
            if (!open)
                return r.json(409, {{"error", "Perjalanan sudah ditutup"}});
            // Pausing, resuming and cancelling need no fields, so an empty body is read as an
            // empty object and not parsed.
            const Json body = request.body.isEmpty() ? Json::object() : request.json();
            // Adds a batch to the trip's points and brings its live figures and track up to date.
            // Used by both the points and the finish actions, so the last batch is treated like
            // the ones before. It holds references to locals and must not outlive this request.
            const auto takePoints = [&](const Json &list) {
                if (!list.is_array())
                    return;
                for (const Json &p : list) {
                    // Points without a numeric time are dropped, as there is no place for them in
                    // the order. emplace keeps the first point of a time, so a batch sent twice
                    // adds no distance.
                    if (p.is_object() && p.contains("t") && p["t"].is_number())
                        (*points)[id].emplace(p["t"].get<qint64>(), p);
                }
                (*trip)["live"]["distanceM"] = distanceOf(id);
                (*trip)["live"]["points"] = (*points)[id].size();
                // The track so far, which the live trip and its record draw.
                Json track = Json::array();
                // Rebuilt from all points and not appended to, since a late point may belong in
                // the middle.
                for (const auto &[t, p] : (*points)[id])
                    track.push_back({p.value("lng", 0.0), p.value("lat", 0.0)});
                (*trip)["geometry"] = track;
            };
            if (action == u"points"_s) {
                takePoints(body.value("points", Json::array()));
                // The sender's list replaces the stored one as a whole, so it has to hold the
                // earlier pauses too.
                if (body.contains("pauses"))
                    (*trip)["pauses"] = body["pauses"];
                // Counts all points held for the trip, not those of this batch: with 10 held, a
                // batch of 5 of which 2 are repeats answers 13.
                return r.json(200, {{"ok", true}, {"received", (*points)[id].size()}});
            }
            // Points are still taken while paused, and pausing twice changes nothing, since both
            // states count as open.
            if (action == u"pause"_s) {
                (*trip)["status"] = "paused";
                return r.json(200, {{"trip", *trip}});
            }
            if (action == u"resume"_s) {
                (*trip)["status"] = "active";
                return r.json(200, {{"trip", *trip}});
            }
            // The trip stays in the list with its points and track, but no longer counts as
            // running, so a new one can start.
            if (action == u"cancel"_s) {
                (*trip)["status"] = "cancelled";
                return r.json(200, {{"ok", true}});
            }
            if (action == u"finish"_s) {
                // Refused before anything is changed, so the trip stays open and the points can be
                // sent in smaller batches first. Exactly 1000 are still accepted.
                if (body.contains("points") && body["points"].size() > 1000)
                    return r.json(413, {{"error", "Terlalu banyak titik"}});
                // Has to come before the distance is measured, or the last stretch would be
                // missing from distance and fuel.
                takePoints(body.value("points", Json::array()));
                if (body.contains("pauses"))
                    (*trip)["pauses"] = body["pauses"];
                // Stored both as the trip's distance and as the measured one in its stats, which a
                // later correction by hand falls back on.
                const double meters = distanceOf(id);
                const double kml = (*trip)["vehicle"]["efficiency"].value("kml", 12.0);
                const qint64 price = 10000;
                // 18000 m at 12 km/L is 1.5 litres, so 15000 at this price.
                const qint64 fuel = qint64(std::llround(meters / 1000.0 / kml * price));
                qint64 toll = 0, parking = 0, other = 0;
                for (const Json &e : (*trip)["expenses"]) {
                    const qint64 amount = e.value("amount", qint64(0));
                    const std::string kind = e.value("kind", "");
                    (kind == "tol" ? toll : kind == "parkir" ? parking : other) += amount;
                }
                (*trip)["status"] = "completed";
                (*trip)["distanceM"] = meters;
                (*trip)["distanceSource"] = "gps";

                (*trip)["pricing"] = {{"efficiency", kml},
                                      {"efficiencySource", "default"},
                                      {"price", price},
                                      {"fuelLabel", "Pertalite"},
                                      {"unit", "L"},
                                      {"source", "pertamina"},
                                      {"province", "DKI Jakarta"},
                                      {"effectiveDate", demoDay(0)}};
                (*trip)["cost"] = {{"fuel", fuel},
                                   {"toll", toll},
                                   {"parking", parking},
                                   {"other", other},
                                   {"total", fuel + toll + parking + other}};
                // The start was written as UTC with its "Z", so it is read back as the same moment
                // whatever the machine's time zone.
                const qint64 started =
                    QDateTime::fromString(QString::fromStdString(trip->value("startedAt", "")),
                                          Qt::ISODate)
                        .toSecsSinceEpoch();
                // Held at zero in case the clock was set back during the trip.
                const qint64 span =
                    std::max<qint64>(0, QDateTime::currentSecsSinceEpoch() - started);
                (*trip)["stats"] = {
                    {"gpsDistanceM", meters}, {"movingS", span}, {"stoppedS", 0}, {"pausedS", 0}};
                return r.json(200, {{"trip", *trip}});
            }
            // An unknown action gets here only on an open trip; on a closed one the conflict above
            // answers first.
            r.json(404, {{"error", "Tidak ditemukan"}});
        });
    // The claims work on the same trip list. Their seed is null without a file of her own and
    // otherwise the file's claims, an empty array if it names none, the same distinction as for
    // the trips. The directory is moved away here, so it can't be used after this call.
    installDemoMobilityClaims(backend, trips, me,
                              own.is_object() ? own.value("claims", Json::array()) : Json(nullptr),
                              std::move(directory));
}

} // namespace velto::demo
