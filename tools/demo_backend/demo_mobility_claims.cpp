/*
 * Serves the claim side of a demo mobility backend from memory: it seeds claims over a shared trip
 * list, then answers HTTP-style requests that read, create and decide them. The handlers share one
 * World through a shared pointer, so a change made by one request shows in the next. A claim holds
 * trip ids and each claimed trip holds the claim's id, and both sides have to change together. A
 * new claim waits for its approver or goes straight to "submitted"; from there canOf decides which
 * actions the signed-in user has, and the action handler enforces that answer. Seeding has to come
 * after the user, directory and trips are set, because it reads all three.
 */
#include "tools/demo_backend/demo_mobility_claims.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_me.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

// Named rather than anonymous: the demo is built in batches that share one translation unit.
namespace mobility_claims {

using core::Json;

// State behind the claim routes. Handlers hold it by shared pointer, so it lives as long as one of
// them does.
struct World
{
    // The signed-in user: {sub, name}.
    Json me;
    // Whether the user reviews claims as HR (the people of the "SDM" department do).
    bool hr = false;
    // The company's people, whose supervisors the claims wait for.
    std::function<Json()> directory;
    // Shared with whoever else holds the pointer: a claimId or cost written here shows up in their
    // list too. It must not be null, as the code dereferences it without a test.
    std::shared_ptr<Json> trips;
    // Kept in order of insertion; the claims list walks it backwards so that the latest comes
    // first.
    Json claims = Json::array();
    // Reported by the overview and privacy routes and switched by accept and withdraw; creating or
    // deciding a claim does not depend on it.
    bool consent = true;
    // One counter numbers both new claims and center ids, and is incremented before use. The first
    // claim made without an approver becomes clm_101 and its center id ends in -0102. Starting at
    // 100 keeps new ids clear of the seeded clm_1 to clm_8.
    int counter = 100;
};

// Reads a field as text without throwing, unlike Json::value, which throws when the key exists
// with an incompatible type.
std::string str(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return {};
    const Json &v = object[key];
    if (v.is_string())
        return v.get<std::string>();
    // Integer ids compare as text, so an id stored as 42 is found by "42".
    if (v.is_number_integer())
        return std::to_string(v.get<qint64>());
    // Null, booleans, fractions, arrays and objects all read as empty, the same as a missing key.
    return {};
}

// The trip's total cost, or 0 when the cost is missing, null or has no numeric total. claimable
// relies on that 0 to keep trips without figures out of claims.
double total(const Json &trip)
{
    const Json cost = trip.value("cost", Json::object());
    return cost.is_object() && cost.contains("total") && cost["total"].is_number()
               ? cost["total"].get<double>()
               : 0.0;
}

// A trip without ownerSub counts as the user's own, so the shared list need not mark her trips.
// Trips made by tripOf carry an ownerSub.
bool mine(const World &w, const Json &trip)
{
    return !trip.contains("ownerSub") || trip["ownerSub"] == w.me["sub"];
}

// Whether a trip may enter a new claim: the user's own, completed, driven by her, held by no claim
// and with a cost above zero. A missing claimId counts the same as a null one.
bool claimable(const World &w, const Json &trip)
{
    return mine(w, trip) && trip.value("status", "") == "completed" &&
           trip.value("role", "") == "driver" && trip.value("claimId", Json()).is_null() &&
           total(trip) > 0;
}

// Derives the fuel figure from the distance and adds the extras, keeping total equal to the sum of
// the parts. For 18400 m, 18.4 / 12 * 10000 rounds to 15333; with toll 12000 and parking 5000 the
// total is 32333.
Json costOf(qint64 meters, qint64 toll, qint64 parking)
{
    const qint64 fuel = qint64(std::llround(meters / 1000.0 / 12.0 * 10000));
    return {{"fuel", fuel},
            {"toll", toll},
            {"parking", parking},
            {"other", 0},
            {"total", fuel + toll + parking}};
}

// A finished trip of someone's, as the trip list holds it.
Json tripOf(const World &w, const std::string &id, const std::string &purpose, int day,
            qint64 meters, const Json &owner, const std::string &claimId)
{
    // The destination label is the last word of the purpose: "Survei lokasi Cileungsi" gives
    // "Cileungsi". Without a space, rfind returns npos, and npos + 1 wraps to 0, so the whole
    // purpose is used.
    return {{"id", id},
            {"purpose", purpose},
            {"startedAt", demoDay(day) + "T02:15:00Z"},
            {"role", "driver"},
            {"viewerRole", owner["sub"] == w.me["sub"] ? "owner" : "approver"},
            {"ownerSub", owner["sub"]},
            {"user", owner},
            {"status", "completed"},
            {"claimId", claimId},
            {"distanceM", meters},
            {"from", {{"label", "Kantor Pusat"}}},
            {"to", {{"label", purpose.substr(purpose.rfind(' ') + 1)}}},
            {"vehicle", {{"type", "mobil"}, {"plate", "B 1907 PKU"}}},
            {"cost", costOf(meters, 12000, 5000)},
            {"expenses", Json::array()}};
}

// Points into the trip array, or is null when no trip has the id. Adding a trip can move the
// array's elements, so don't keep the pointer across a push_back.
Json *findTrip(World &w, const std::string &id)
{
    for (Json &t : *w.trips) {
        if (str(t, "id") == id)
            return &t;
    }
    return nullptr;
}

// Same contract as findTrip, for claims: the pointer is good until the claims array grows.
Json *findClaim(World &w, const std::string &id)
{
    for (Json &c : w.claims) {
        if (str(c, "id") == id)
            return &c;
    }
    return nullptr;
}

// Sums a claim's figures from its trips, as the server settles them.
void settle(World &w, Json &claim)
{
    // The figures are rebuilt from zero on each call, so calling it again after tripIds changes
    // doesn't add up twice. A claim without trips gets zeros and an empty period.
    double meters = 0, fuel = 0, extra = 0;
    std::string from, to;
    for (const Json &id : claim["tripIds"]) {
        const Json *trip = findTrip(w, id.get<std::string>());
        // An id with no trip adds nothing to the sums, though tripCount below still counts it
        // because it takes the length of tripIds.
        if (!trip)
            continue;
        meters += trip->value("distanceM", 0.0);
        const Json cost = trip->value("cost", Json::object());
        fuel += cost.value("fuel", 0.0);
        extra += cost.value("toll", 0.0) + cost.value("parking", 0.0) + cost.value("other", 0.0);
        // The first ten characters of the ISO timestamp are the date, and dates in that form sort
        // as text in calendar order. That is why plain string comparison finds the period's ends.
        const std::string day = str(*trip, "startedAt").substr(0, 10);
        // The empty test lets the first trip set the start; otherwise no date would sort before
        // the empty string.
        if (from.empty() || day < from)
            from = day;
        if (to.empty() || day > to)
            to = day;
    }
    claim["tripCount"] = claim["tripIds"].size();
    claim["distanceM"] = meters;
    claim["fuelCost"] = qint64(fuel);
    claim["extraCost"] = qint64(extra);
    claim["amount"] = qint64(fuel + extra);
    claim["period"] = {{"from", from}, {"to", to}};
}

// Sends a claim on to the center: status "submitted", a fresh center id and no leftover error.
// Creation without an approver, a leader's approval and a retry all pass through here, so a
// retried claim gets a new id rather than its old one.
void forward(World &w, Json &claim)
{
    claim["status"] = "submitted";
    claim["centerError"] = "";
    claim["centerId"] =
        "RMB-" + std::to_string(QDate::currentDate().year()) + "-0" + std::to_string(++w.counter);
    claim["centerStatus"] = "";
}

bool isOwner(const World &w, const Json &claim)
{
    return claim["user"]["sub"] == w.me["sub"];
}

// The single source of permissions: the detail route reports this object and the action handler
// checks the same flags. It reads keys with the const operator[], which requires them to exist;
// claimOf creates them all.
Json canOf(const World &w, const Json &claim)
{
    const std::string status = claim.value("status", "");
    const bool owner = isOwner(w, claim);
    // The approver is null when the directory named no supervisor, so its type is tested before
    // its sub is read.
    const bool leader = status == "pending_leader" && claim["approver"].is_object() &&
                        claim["approver"].value("sub", "") == w.me.value("sub", "");
    // HR can't decide a claim of her own, and gets her turn only once the claim is submitted.
    const bool hr = w.hr && !owner && status == "submitted";
    // The states an owner can still cancel from. A claim the leader rejected is among them, and
    // cancelling it frees its trips for another claim; paid, approved, rejected and cancelled
    // claims are closed.
    const bool open = status == "pending_leader" || status == "submitted" ||
                      status == "center_error" || status == "leader_rejected";
    return {{"leaderReview", leader},
            {"hrReview", hr},
            {"retry", owner && status == "center_error"},
            {"cancel", owner && open}};
}

// Used for both the pendingApprovals count and the review list, which keeps the number equal to
// the rows shown.
bool decidable(const World &w, const Json &claim)
{
    const Json can = canOf(w, claim);
    return can["leaderReview"].get<bool>() || can["hrReview"].get<bool>();
}

Json claimOf(const std::string &id, const std::string &title, const Json &owner,
             const std::string &status, int day)
{
    // Every key the other functions read with [] gets a value here, empty or null if need be.
    // Leaving one out would break the const reads in canOf and isOwner.
    return {{"id", id},
            {"title", title},
            {"status", status},
            {"user", owner},
            {"approver", nullptr},
            {"tripIds", Json::array()},
            {"createdAt", demoDay(day) + "T09:00:00Z"},
            {"centerId", ""},
            {"centerStatus", ""},
            {"centerError", ""},
            {"leaderNotes", ""},
            {"reviewNotes", ""},
            {"note", ""}};
}

// The person of the directory with that sub or, when none has it, that name; null when neither.
Json personOf(const World &w, const Json &who)
{
    // The directory is asked afresh at each lookup; without one the list is empty and the result
    // is null.
    const Json people = w.directory ? w.directory() : Json::array();
    // Two passes let a match by sub win over a match by name that stands earlier in the list. The
    // differing defaults, "" and "-", stop two records that both lack the field from matching.
    for (const Json &p : people)
        if (p.value("sub", "") == who.value("sub", "-"))
            return p;
    for (const Json &p : people)
        if (p.value("name", "") == who.value("name", "-"))
            return p;
    return nullptr;
}

// Whom a claim of owner's waits for: the supervisor the directory names for her ({sub, name}),
// null when it names none.
Json leaderOf(const World &w, const Json &owner)
{
    const Json person = personOf(w, owner);
    // A null result leaves the claim's approver null, and then canOf grants nobody the leader's
    // review.
    if (!person.is_object() || !person.value("supervisor", Json()).is_object())
        return nullptr;
    return {{"sub", person["supervisor"].value("id", "")},
            {"name", person["supervisor"].value("name", "")}};
}

// A colleague of the directory by name, as a claim names her ({sub, name}).
Json colleague(const World &w, const std::string &name, const std::string &sub)
{
    const Json person = personOf(w, {{"sub", sub}, {"name", name}});
    // The directory's sub replaces the given one when the person is found, so that ownership and
    // supervisor checks line up with the directory.
    return {{"sub", person.is_object() ? person.value("sub", sub) : sub}, {"name", name}};
}

// One row of seed data, from which seed builds a claim and, when it has a purpose, a trip to go
// with it.
struct Seed
{
    std::string id, title;
    bool mine = true;
    // Read only when mine is false; for the user's own rows the owner is World::me.
    Json owner;
    std::string status;
    // An offset passed to demoDay for the claim's creation; the trip made for it starts a day
    // earlier.
    int day = 0;
    std::string purpose;
};

// The first account's own claims, in every status.
std::vector<Seed> defaultOwnSeeds()
{
    return {
        {"clm_1", "Klaim BBM pekan lalu", true, nullptr, "paid", -9, ""},
        {"clm_2", "Klaim kunjungan vendor", true, nullptr, "pending_leader", -3,
         "Kunjungan vendor Cibitung"},
        {"clm_3", "Klaim survei lokasi", true, nullptr, "leader_rejected", -20,
         "Survei lokasi Cileungsi"},
        {"clm_4", "Klaim antar sampel", true, nullptr, "center_error", -6,
         "Antar sampel Pulogadung"},
        {"clm_5", "Klaim rapat klien", true, nullptr, "rejected", -30, "Rapat klien Kemang"},
        {"clm_6", "Klaim audit cabang", true, nullptr, "cancelled", -25, ""},
    };
}

// The claims of the demo: the user's own (her data file's, or the first account's), and two
// colleagues' that wait, one for the superior the directory names for her, one for HR.
void seed(World &w, const Json &own)
{
    const Json me = w.me;
    // Trips the demo's own list leaves without figures get them, so that claims can be made.
    // The three latest stay open to claim; the older ones were paid with the first claim.
    int n = 0;
    // Ids of the older open trips, collected here and listed later by the seeded claim that is
    // paid and has no purpose.
    std::vector<std::string> paid;
    for (Json &trip : *w.trips) {
        if (trip.value("role", "") == "driver" && trip.value("status", "") == "completed" &&
            !trip.contains("cost")) {
            // Trips already held by a claim get figures too, but don't advance n, which counts the
            // open ones.
            const bool open = trip.value("claimId", Json()).is_null();
            // Without a distance the first open trip has n = 0 and gets 6200 + 2300 * 1 = 8500 m;
            // the second gets 10800 m. The modulo makes the lengths repeat after seven.
            const qint64 meters = trip.contains("distanceM") ? trip["distanceM"].get<qint64>()
                                                             : 6200 + 2300 * (n % 7 + 1);
            trip["distanceM"] = meters;
            trip["cost"] = costOf(meters, n % 3 == 0 ? 15000 : 0, 4000);
            // The increment runs only for open trips, thanks to the short circuit. The first three
            // give n = 1, 2 and 3 and stay free; the fourth gives 4 and goes to clm_1.
            if (open && ++n > 3) {
                trip["claimId"] = "clm_1";
                paid.push_back(str(trip, "id"));
            }
        }
    }
    std::vector<Seed> seeds;
    // An empty array still counts as the user's own data and gives her no claims; any other type,
    // such as null, brings in the default ones.
    if (own.is_array()) {
        for (const Json &row : own)
            seeds.push_back({row.value("id", ""), row.value("title", ""), true, nullptr,
                             row.value("status", ""), row.value("day", 0),
                             row.value("purpose", "")});
    } else {
        seeds = defaultOwnSeeds();
    }
    // Reviewable by the signed-in user only if the directory names her as this colleague's
    // supervisor.
    seeds.push_back({"clm_7", "Klaim pemasaran Bekasi", false,
                     colleague(w, "Agus Pratama", "usr_agus"), "pending_leader", -2,
                     "Pameran Bekasi"});
    // Already submitted, so it shows up for review when the user is HR.
    seeds.push_back({"clm_8", "Klaim gudang Cakung", false,
                     colleague(w, "Budi Santoso", "usr_budi"), "submitted", -4,
                     "Stok opname Cakung"});
    for (const Seed &s : seeds) {
        const Json owner = s.mine ? me : s.owner;
        Json claim = claimOf(s.id, s.title, owner, s.status, s.day);
        if (!s.purpose.empty()) {
            // The trip's id derives from the claim's, so claim ids have to differ: findTrip
            // returns the first match.
            const std::string tripId = "trp_" + s.id;
            // The distance grows with age: day -3 gives 18400 + 5100 = 23500 m, starting on day
            // -4. The trip carries the claim's id from the outset, matching the id pushed to
            // tripIds below.
            w.trips->push_back(
                tripOf(w, tripId, s.purpose, s.day - 1, 18400 + 1700 * s.day * -1, owner, s.id));
            claim["tripIds"].push_back(tripId);
        } else if (s.status == "paid") {
            // This trip is present only if the caller's list has it; its figures are overwritten
            // so that the paid claim has an amount: fuel 11917 + 9500 + 3000 = 24417.
            if (Json *trip = findTrip(w, "trp_klaim")) {
                (*trip)["distanceM"] = 14300;
                (*trip)["cost"] = costOf(14300, 9500, 3000);
                claim["tripIds"].push_back("trp_klaim");
            }
            for (const std::string &id : paid)
                claim["tripIds"].push_back(id);
        }
        const std::string &status = s.status;
        // Every claim names the superior it went (or goes) to: the claimant's in the directory.
        if (status != "cancelled")
            claim["approver"] = leaderOf(w, owner);
        if (status == "leader_rejected")
            claim["leaderNotes"] = "Rute tidak sesuai surat tugas";
        // These are the seeded states that have reached the center, so they carry a center id;
        // those waiting for or refused by the leader have none.
        if (status == "paid" || status == "rejected" || status == "submitted") {
            claim["centerId"] = "RMB-0" + s.id;
            claim["centerStatus"] = status == "paid" ? "paid" : "";
        }
        if (status == "rejected")
            claim["reviewNotes"] = "Struk parkir tidak terbaca";
        if (status == "center_error")
            claim["centerError"] = "Server Reimbursement tidak menjawab (503)";
        // Has to follow the filling of tripIds and come before push_back, which stores a copy of
        // the claim.
        settle(w, claim);
        w.claims.push_back(claim);
    }
}

// Part of the path by position, empty when the path is shorter: in /mobility/claims/clm_2/review,
// index 2 is clm_2 and index 3 is review. Decoding after the split keeps a %2F in the path within
// its segment.
std::string segment(const test::RecordedRequest &request, int index)
{
    const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
    return index < parts.size() ? QUrl::fromPercentEncoding(parts[index].toUtf8()).toStdString()
                                : std::string();
}

Json overviewOf(World &w)
{
    Json active = nullptr;
    const QString month = demoToday().toString(u"yyyy-MM"_s);
    qint64 trips = 0, unclaimed = 0;
    double meters = 0, cost = 0, open = 0;
    for (const Json &t : *w.trips) {
        if (!mine(w, t))
            continue;
        const std::string status = t.value("status", "");
        // Only a trip flagged demoStarted can be the active one; if several qualify, the last in
        // the list wins.
        if (t.value("demoStarted", false) && (status == "active" || status == "paused"))
            active = t;
        // The month's count and distance include rides as a passenger, but cost adds up driven
        // trips only.
        if (status == "completed" &&
            QString::fromStdString(str(t, "startedAt")).startsWith(month)) {
            ++trips;
            meters += t.value("distanceM", 0.0);
            cost += t.value("role", "") == "driver" ? total(t) : 0;
        }
        // Not bound to the month: an older trip still counts here until a claim takes it.
        if (claimable(w, t)) {
            ++unclaimed;
            open += total(t);
        }
    }
    qint64 pending = 0;
    for (const Json &c : w.claims)
        pending += decidable(w, c) ? 1 : 0;
    return {{"activeTrip", active},
            {"ridingTrip", nullptr},
            {"month", {{"trips", trips}, {"distance", meters}, {"cost", qint64(cost)}}},
            {"unclaimed", {{"n", unclaimed}, {"cost", qint64(open)}}},
            {"consent", {{"accepted", w.consent}}},
            {"rideRequests", 0},
            {"isHr", w.hr},
            {"pendingApprovals", pending}};
}

void installReads(test::FakeBackend &backend, const std::shared_ptr<World> &w)
{
    backend.on(
        "GET", u"/mobility/overview"_s,
        [w](const test::RecordedRequest &, test::Responder r) { r.json(200, overviewOf(*w)); });
    // The user's own trips; "unclaimed" are the finished ones no claim holds.
    backend.on(
        "GET", u"/mobility/trips"_s, [w](const test::RecordedRequest &request, test::Responder r) {
            const std::string status = request.query.queryItemValue(u"status"_s).toStdString();
            Json list = Json::array();
            for (const Json &trip : *w->trips) {
                if (!mine(*w, trip))
                    continue;
                // Wider than claimable, which also asks for the driver's role and a cost above
                // zero.
                const bool open = trip.value("status", "") == "completed" &&
                                  trip.value("claimId", Json()).is_null();
                if (status.empty() ||
                    (status == "unclaimed" ? open : trip.value("status", "") == status))
                    list.push_back(trip);
            }
            r.json(200, {{"trips", list}});
        });
    backend.on("GET", u"/mobility/claims"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const bool review = request.query.queryItemValue(u"scope"_s) == u"review"_s;
                   Json list = Json::array();
                   for (auto it = w->claims.rbegin(); it != w->claims.rend(); ++it) {
                       if (review ? decidable(*w, *it) : isOwner(*w, *it))
                           list.push_back(*it);
                   }
                   r.json(200, {{"claims", list}});
               });
    backend.onPrefix("GET", u"/mobility/claims/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         const Json *claim = findClaim(*w, segment(request, 2));
                         if (!claim)
                             return r.json(404, {{"error", "Klaim tidak ditemukan"}});
                         Json trips = Json::array();
                         for (const Json &id : (*claim)["tripIds"]) {
                             if (const Json *trip = findTrip(*w, id.get<std::string>()))
                                 trips.push_back(*trip);
                         }
                         const Json can = canOf(*w, *claim);
                         // Ownership is tested first, so an owner who is also the approver is
                         // shown as "owner".
                         r.json(200, {{"claim", *claim},
                                      {"can", can},
                                      {"trips", trips},
                                      {"viewerRole", isOwner(*w, *claim)   ? "owner"
                                                     : can["leaderReview"] ? "leader"
                                                                           : "hr"}});
                     });
    backend.on("GET", u"/mobility/claims/export"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const QString from = request.query.queryItemValue(u"from"_s);
                   const QString to = request.query.queryItemValue(u"to"_s);
                   const bool all = request.query.queryItemValue(u"scope"_s) == u"all"_s;
                   // The dates are checked before use because the filter below compares them as
                   // text; a missing parameter is empty and ends here as well. Both ends of the
                   // range are included.
                   if (!QDate::fromString(from, Qt::ISODate).isValid() ||
                       !QDate::fromString(to, Qt::ISODate).isValid())
                       return r.json(422, {{"error", "Rentang tanggal tidak valid"}});
                   QByteArray csv = "tanggal,pegawai,keperluan,jarak_km,biaya_rp,status\n";
                   for (const Json &t : *w->trips) {
                       const QString day = QString::fromStdString(str(t, "startedAt")).left(10);
                       if ((!all && !mine(*w, t)) || day < from || day > to)
                           continue;
                       // Trips without a user record take the signed-in user's name.
                       const std::string who = t.contains("user") ? t["user"].value("name", "")
                                                                  : w->me.value("name", "");
                       csv += day.toUtf8() + ',' + QByteArray::fromStdString(who) + ",\"" +
                              QByteArray::fromStdString(t.value("purpose", "")) + "\"," +
                              QByteArray::number(t.value("distanceM", 0.0) / 1000.0, 'f', 1) + ',' +
                              QByteArray::number(qint64(total(t))) + ',' +
                              QByteArray::fromStdString(t.value("status", "")) + '\n';
                   }
                   r.bytes(200, csv, "text/csv; charset=utf-8");
               });
    backend.on("GET", u"/mobility/privacy"_s,
               [w](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"notice",
                                 {{"title", "Pemberitahuan privasi lokasi"},
                                  {"version", "2025-01"},
                                  {"points",
                                   {"Lokasi direkam hanya selama perjalanan dinas yang Anda mulai.",
                                    "Rute dipakai untuk menghitung jarak & biaya BBM klaim.",
                                    "Atasan penyetuju dan HR dapat melihat rute; setiap akses "
                                    "tercatat.",
                                    "Data lokasi disimpan sesuai kebijakan retensi perusahaan."}}}},
                                {"accepted", w->consent}});
               });
    backend.on("POST", u"/mobility/privacy/accept"_s,
               [w](const test::RecordedRequest &, test::Responder r) {
                   w->consent = true;
                   r.json(200, {{"ok", true}});
               });
    backend.on("POST", u"/mobility/privacy/withdraw"_s,
               [w](const test::RecordedRequest &, test::Responder r) {
                   w->consent = false;
                   r.json(200, {{"ok", true}});
               });
}

// Frees a claim's trips so that claimable accepts them again. The claim keeps its tripIds and
// figures, so its detail still shows what it covered.
void release(World &w, const Json &claim)
{
    for (const Json &id : claim["tripIds"]) {
        if (Json *trip = findTrip(w, id.get<std::string>()))
            (*trip)["claimId"] = nullptr;
    }
}

void installCreate(test::FakeBackend &backend, const std::shared_ptr<World> &w)
{
    backend.on("POST", u"/mobility/claims"_s,
               [w](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const Json ids = body.value("trip_ids", Json::array());
                   if (!ids.is_array() || ids.empty())
                       return r.json(422, {{"error", "Pilih minimal satu perjalanan"}});
                   // All ids are checked before anything changes, so one bad trip refuses the
                   // whole request and leaves the others unclaimed.
                   for (const Json &id : ids) {
                       const Json *trip =
                           id.is_string() ? findTrip(*w, id.get<std::string>()) : nullptr;
                       if (!trip || !claimable(*w, *trip))
                           return r.json(409, {{"error", "Perjalanan tidak bisa diklaim"},
                                               {"code", "trip_not_claimable"}});
                   }
                   const std::string id = "clm_" + std::to_string(++w->counter);
                   Json claim =
                       claimOf(id, "Klaim mobilisasi " + demoDay(0), w->me, "pending_leader", 0);
                   claim["createdAt"] =
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
                   claim["tripIds"] = ids;
                   claim["note"] = body.value("note", "");
                   // With an approver the claim stays at "pending_leader"; without one it skips
                   // that step and is submitted at once. The approver here comes from the request,
                   // not from the directory.
                   if (!body.value("approver_sub", "").empty())
                       claim["approver"] = {{"sub", body["approver_sub"]},
                                            {"name", body.value("approver_name", "")}};
                   else
                       forward(*w, claim);
                   // Each id was found by the check above and no trip was added since, so findTrip
                   // can't return null here. Marking the trips keeps them out of the next claim.
                   for (const Json &tripId : ids)
                       (*findTrip(*w, tripId.get<std::string>()))["claimId"] = id;
                   // Runs before the claim is stored and sent, so both copies carry the same
                   // figures.
                   settle(*w, claim);
                   w->claims.push_back(claim);
                   r.json(201, {{"claim", claim}});
               });
}

void installActions(test::FakeBackend &backend, const std::shared_ptr<World> &w)
{
    backend.onPrefix("POST", u"/mobility/claims/"_s,
                     [w](const test::RecordedRequest &request, test::Responder r) {
                         Json *claim = findClaim(*w, segment(request, 2));
                         const std::string action = segment(request, 3);
                         if (!claim)
                             return r.json(404, {{"error", "Klaim tidak ditemukan"}});
                         // Taken from the status before any change, so an action that no longer
                         // fits is refused: a second leader approval finds "submitted" and gets
                         // 403.
                         const Json can = canOf(*w, *claim);
                         // Retry and cancel need no body, so an empty one is read as an empty
                         // object instead of being parsed.
                         const Json body = request.body.isEmpty() ? Json::object() : request.json();
                         const std::string decision = body.value("decision", "");
                         const std::string notes = body.value("notes", "");
                         const auto refused = [&r] {
                             r.json(403, {{"error", "Anda tidak berwenang atas klaim ini"}});
                         };
                         // Input is checked before permission: an invalid decision gets 422 even
                         // from someone who may not review the claim.
                         if ((action == "leader-review" || action == "review") &&
                             (decision != "approved" && decision != "rejected"))
                             return r.json(422, {{"error", "Keputusan tidak valid"}});
                         // Spaces around the reason don't count: " ok " trims to two characters
                         // and is refused. An approval needs no notes.
                         if ((action == "leader-review" || action == "review") &&
                             decision == "rejected" &&
                             QString::fromStdString(notes).trimmed().size() < 3)
                             return r.json(422, {{"error", "Alasan penolakan wajib diisi"}});
                         if (action == "leader-review") {
                             if (!can["leaderReview"].get<bool>())
                                 return refused();
                             (*claim)["leaderNotes"] = notes;
                             // Approval hands the claim to the center rather than closing it; a
                             // rejection leaves it open for its owner to cancel.
                             if (decision == "approved")
                                 forward(*w, *claim);
                             else
                                 (*claim)["status"] = "leader_rejected";
                         } else if (action == "review") {
                             // HR's decision becomes the status as it stands, which is why it was
                             // limited to "approved" or "rejected" above.
                             if (!can["hrReview"].get<bool>())
                                 return refused();
                             (*claim)["reviewNotes"] = notes;
                             (*claim)["status"] = decision;
                             (*claim)["centerStatus"] = decision;
                         } else if (action == "retry") {
                             if (!can["retry"].get<bool>())
                                 return refused();
                             forward(*w, *claim);
                         } else if (action == "cancel") {
                             if (!can["cancel"].get<bool>())
                                 return refused();
                             (*claim)["status"] = "cancelled";
                             // Without this the cancelled claim would go on holding its trips and
                             // they could never be claimed again.
                             release(*w, *claim);
                         } else {
                             return r.json(404, {{"error", "Tidak ditemukan"}});
                         }
                         r.json(200, {{"claim", *claim}});
                     });
}

} // namespace mobility_claims

// Builds the shared state, seeds it and registers the routes. trips must point to an array, which
// seeding extends and edits in place; own is the user's claim rows, or a non-array for the default
// ones.
void installDemoMobilityClaims(test::FakeBackend &backend, std::shared_ptr<core::Json> trips,
                               const DemoMe &me, const core::Json &own,
                               std::function<core::Json()> directory)
{
    using namespace mobility_claims;
    auto world = std::make_shared<World>();
    world->me = {{"sub", me.sub}, {"name", me.name}};
    world->hr = me.department == "SDM";
    world->directory = std::move(directory);
    world->trips = std::move(trips);
    // Comes after the fields above are set: it takes owners from me, approvers from directory and
    // writes into trips.
    seed(*world, own);
    installReads(backend, world);
    installCreate(backend, world);
    installActions(backend, world);
}

} // namespace velto::demo
