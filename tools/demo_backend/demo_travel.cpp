/*
 * Answers the business-trip endpoints of a fake backend from trips kept as JSON objects in memory.
 * installDemoTravel seeds one TravelWorld and registers handlers that share it, so what one
 * request changes the next one reads. A request on a single trip runs in a fixed order: find the
 * trip, work out what the signed-in user may do in its present status, refuse or change it, then
 * reply with the trip and its freshly computed capabilities. Expenses that open a reimbursement
 * are also reachable under the reimbursement path, and a chat endpoint drafts the trip report from
 * the prompt text.
 */
#include "tools/demo_backend/demo_travel.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

namespace {

constexpr char16_t kBase[] = u"/center/api/v1/hris/business-trips";

// The state shared by the handlers. New trips go in at the front of trips, so a position is
// meaningful only while seeding; afterwards a trip is looked up by its id.
struct TravelWorld
{
    DemoMe me; // the signed-in user
    Json trips = Json::array();
    // One counter for trips, expenses and reimbursements, incremented before use. The seeded trips
    // take ids 1 to 9, and the first id handed out at run time is 11.
    int next = 10;
};

// The Center's travellers of the demo and whom each reports to, as the company's directory has
// it: the superior approves the request first. Dewi's superior has no account in the demo, so
// nobody signed in decides on her requests as the leader; Agus is on Dewi's team.
struct Traveller
{
    const char *id;
    const char *name;
    // Empty when nobody signed in can act as the superior. mayApprove tests for the empty string
    // separately, so that an empty user id could not pass as the approver.
    const char *superiorId;
    const char *superiorName;
};
constexpr Traveller kTravellers[] = {{"101", "Dewi Contoh", "", "Eka Putri"},
                                     {"7", "Agus Pratama", "101", "Dewi Contoh"},
                                     {"150", "Rina Admin", "", "Nur Permana"}};

// Returns a pointer into the constant table, so it stays valid, or nullptr for an id outside the
// directory; setRequester then leaves the approver empty.
const Traveller *travellerOf(const std::string &id)
{
    for (const Traveller &t : kTravellers)
        if (id == t.id)
            return &t;
    return nullptr;
}

// The ids are JSON strings, and fill compares them as JSON values: "102" finds Budi, the number
// 102 finds nobody.
const Json kPeople = Json::array({{{"id", "102"},
                                   {"full_name", "Budi Santoso"},
                                   {"position", "Manajer Projek"},
                                   {"department", "Operasional"}},
                                  {{"id", "103"},
                                   {"full_name", "Sari Puspita"},
                                   {"position", "Analis Keuangan"},
                                   {"department", "Keuangan"}},
                                  {{"id", "104"},
                                   {"full_name", "Rudi Hartono"},
                                   {"position", "Teknisi Lapangan"},
                                   {"department", "Operasional"}},
                                  {{"id", "105"},
                                   {"full_name", "Ayu Lestari"},
                                   {"position", "Staf HR"},
                                   {"department", "SDM"}}});

Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Sets who asked for the trip and, from the directory, the superior who approves it first.
void setRequester(Json &t, const std::string &id, const std::string &name)
{
    // A requester the directory does not know gets an empty approver id and name. Her submitted
    // trip then has no one who can take it through the leader's stage.
    const Traveller *who = travellerOf(id);
    t["requester_id"] = id;
    t["requester_name"] = name;
    t["approver_id"] = who ? who->superiorId : "";
    t["approver_name"] = who ? who->superiorName : "";
}

// Builds a complete trip with Dewi as requester; a caller with another traveller calls
// setRequester afterwards. from and to are day offsets for demoDay: the running seed trip uses -1
// and 1. The lists start as empty arrays rather than missing keys, because the handlers append to
// them and loop over them without checking.
Json trip(const std::string &id, const std::string &title, const std::string &status,
          const std::string &city, int from, int to, const std::string &mode, double budget)
{
    Json t = {{"id", id},
              {"code", "SPD-2026-" + id},
              {"title", title},
              {"purpose", "Koordinasi projek dan pertemuan dengan klien di " + city + "."},
              {"status", status},
              {"destination_name", "Kantor klien " + city},
              {"destination_city", city},
              {"start_date", demoDay(from)},
              {"end_date", demoDay(to)},
              {"transport_mode", mode},
              {"estimated_budget", budget},
              {"expense_total", 0},
              {"participant_count", 0},
              {"live_sharing", false},
              {"itinerary", Json::array()},
              {"budget_items", Json::array()},
              {"participants", Json::array()},
              {"expenses", Json::array()},
              {"checkins", Json::array()},
              {"created_at", demoNow()}};
    setRequester(t, "101", "Dewi Contoh");
    return t;
}

void seed(TravelWorld &world)
{
    // The trips cover each status the handlers know. Their order matters: the lines below address
    // them by position, which is the id minus one, so position 8 is trip 9. Inserting a trip in
    // the middle would move the details to the wrong one.
    world.trips = Json::array({
        trip("1", "Kick-off SIMPEG Kementerian", "draft", "Jakarta", 7, 9, "pesawat", 6500000),
        trip("2", "Audit gudang Surabaya", "submitted", "Surabaya", 4, 6, "kereta", 4200000),
        trip("3", "Pelatihan pengguna Medan", "manager_approved", "Medan", 10, 12, "pesawat",
             7800000),
        trip("4", "Serah terima Bandung", "approved", "Bandung", 2, 3, "mobil_dinas", 2500000),
        trip("5", "Survei lokasi Makassar", "rejected", "Makassar", -12, -10, "pesawat", 9000000),
        trip("6", "Rapat mitra Yogyakarta", "cancelled", "Yogyakarta", -20, -19, "kereta", 1800000),
        trip("7", "Pendampingan go-live Jakarta", "ongoing", "Jakarta", -1, 1, "travel", 3600000),
        trip("8", "Evaluasi projek Denpasar", "completed", "Denpasar", -40, -37, "pesawat",
             8800000),
        trip("9", "Survei gambar kerja Semarang", "submitted", "Semarang", 5, 6, "kereta", 3100000),
    });
    // A request of Dewi's team, waiting for her as his superior.
    setRequester(world.trips[8], "7", "Agus Pratama");
    world.trips[8]["submitted_at"] = demoNow();
    // Position 3 is the approved Bandung trip: 2,300,000 granted of the 2,500,000 estimated.
    // Position 4 is the rejected trip and position 6 the running one.
    world.trips[3]["approved_budget"] = 2300000;
    world.trips[4]["rejection_reason"] = "Anggaran belum tersedia bulan ini.";
    world.trips[6]["participant_count"] = 2;
    // The running and the approved trip know where they go, so check-ins measure a distance;
    // the others show the check-in without radius.
    const auto place = [&world](std::size_t at, double lat, double lng, const char *address,
                                int radius) {
        // Both coordinates are set together because a check-in measures a distance only when the
        // two keys exist.
        world.trips[at]["destination_lat"] = lat;
        world.trips[at]["destination_lng"] = lng;
        world.trips[at]["destination_address"] = address;
        world.trips[at]["radius_meters"] = radius;
    };
    place(3, -6.9175, 107.6191, "Jl. Asia Afrika No. 65, Bandung", 250);
    // The running trip's client lies on the demo's replayed route: a check-in lands inside.
    place(6, -6.2088, 106.8471, "Jl. H. R. Rasuna Said Kav. 1, Jakarta Selatan", 300);
}

// The great-circle distance in metres between two points given in degrees.
double travelDistanceM(double lat1, double lng1, double lat2, double lng2)
{
    constexpr double kEarthM = 6371000.0;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    // The haversine term. For two points 0.001 degrees of latitude apart on the same meridian the
    // result is about 111 m, well inside the 250 m radius of the Bandung trip.
    const double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push the root slightly above 1 for nearly opposite points, where asin would
    // return NaN; min keeps the argument in range.
    return 2 * kEarthM * std::asin(std::min(1.0, std::sqrt(a)));
}

// The refusal shape with a machine-readable code nested under "error". The not-found replies of
// the trip handler carry only a top-level message instead.
Json travelError(const char *code, const char *message)
{
    return {{"success", false}, {"error", {{"code", code}, {"message", message}}}};
}

bool isRequester(const TravelWorld &world, const Json &t)
{
    return recordText(t, "requester_id") == world.me.centerId;
}

// The leader's stage is the requester's superior's, never the requester's own.
bool mayApprove(const TravelWorld &world, const Json &t)
{
    // With Dewi (101) signed in, trip 9 passes: it is submitted, Agus asked for it and she is its
    // approver. Trip 2 fails because it is her own. With Agus signed in neither passes: trip 9 is
    // his, and trip 2 has an empty approver.
    const std::string approver = recordText(t, "approver_id");
    return recordText(t, "status") == "submitted" && !isRequester(world, t) && !approver.empty() &&
           approver == world.me.centerId;
}

// Every demo account holds the budget right; what is left to check is that nobody approves the
// budget of her own trip.
bool mayApproveBudget(const TravelWorld &world, const Json &t)
{
    // This stage opens only after the leader's. Trip 3 is Dewi's, so she cannot approve its
    // budget, while Agus or Rina can.
    return recordText(t, "status") == "manager_approved" && !isRequester(world, t);
}

// Decides whether a trip belongs in the requested list. Scope, status and search must all let it
// through, and a scope or status value not named here narrows nothing.
bool matches(const TravelWorld &world, const Json &t, const test::RecordedRequest &request)
{
    const std::string status = recordText(t, "status");
    const QString filter = queryText(request, u"status"_s);
    const QString scope = queryText(request, u"scope"_s);
    if (scope == u"mine"_s && !isRequester(world, t))
        return false;
    // The approvals scope uses the same two rules as the decision itself, so it lists only trips
    // this user can decide now. For Dewi the seeds give trip 9, for Rina trip 3.
    if (scope == u"approvals"_s && !mayApprove(world, t) && !mayApproveBudget(world, t))
        return false;
    // "active" and "pending" are groups of two statuses each, while the names tested further down
    // equal the stored status and are compared directly.
    if (filter == u"active"_s && status != "approved" && status != "ongoing")
        return false;
    if (filter == u"pending"_s && status != "submitted" && status != "manager_approved")
        return false;
    if ((filter == u"draft"_s || filter == u"completed"_s || filter == u"rejected"_s) &&
        QString::fromStdString(status) != filter)
        return false;
    const QString search = queryText(request, u"search"_s);
    if (search.isEmpty())
        return true;
    // One matching field is enough, and case is ignored. The purpose is not searched.
    for (const char *key : {"title", "code", "destination_name", "destination_city"})
        if (QString::fromStdString(recordText(t, key)).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

// Works on a copy, so the stored trip keeps its lists. The three lists dropped here are the ones
// bundle sends beside the trip; itinerary and budget items stay in the row.
Json listRow(const Json &t)
{
    Json row = t;
    for (const char *key : {"participants", "expenses", "checkins"})
        row.erase(key);
    return row;
}

// What the signed-in person may do with the trip now: the traveller acts on her own trip, the
// superior and finance decide on it.
Json capabilities(const TravelWorld &world, const Json &t)
{
    const std::string status = recordText(t, "status");
    const bool own = isRequester(world, t);
    const bool draft = own && status == "draft";
    const bool running = own && (status == "approved" || status == "ongoing");
    // These flags are both sent to the client and checked by the trip handler before it changes
    // anything, so a new rule belongs here once. For someone other than the requester only the two
    // approval flags can be true. Example: the owner of an approved trip can cancel it and check
    // in; the first check-in makes it ongoing, and can_cancel turns false.
    return {
        {"can_edit", draft},
        {"can_delete", draft},
        {"can_submit", draft},
        {"can_cancel", own && (status == "draft" || status == "submitted" || status == "approved")},
        {"can_approve", mayApprove(world, t)},
        {"can_finance_approve", mayApproveBudget(world, t)},
        {"can_checkin", running},
        {"can_expense", running || (own && status == "completed")},
        {"can_reimburse", running || (own && status == "completed")},
        {"can_report", running},
        {"can_edit_itinerary",
         own && status != "draft" && status != "rejected" && status != "cancelled"},
        {"can_live_share", running}};
}

// The detail reply. Capabilities are computed on each call, so a bundle built after a change
// already reflects the new status.
Json bundle(const TravelWorld &world, const Json &t)
{
    return {{"trip", listRow(t)},
            {"checkins", t.value("checkins", Json::array())},
            {"expenses", t.value("expenses", Json::array())},
            {"participants", t.value("participants", Json::array())},
            {"capabilities", capabilities(world, t)}};
}

// The capability an action on a trip needs; none for reading it.
const char *neededFor(const QByteArray &method, const QString &action, const QStringList &parts)
{
    // nullptr means that no single capability is required. The handler answers a plain GET before
    // it asks, so only PUT and DELETE on the trip itself need one.
    if (action.isEmpty())
        return method == "PUT" ? "can_edit" : method == "DELETE" ? "can_delete" : nullptr;
    // Four parts are trip id, "expenses", expense id and "reimburse". Adding an expense has two
    // parts and deleting one has three; both need can_expense.
    if (action == u"expenses"_s)
        return parts.size() == 4 ? "can_reimburse" : "can_expense";
    // approve and reject are missing on purpose of the lookup: either of two capabilities allows
    // them, and the handler tests that itself.
    static const std::pair<const char16_t *, const char *> table[] = {
        {u"submit", "can_submit"},
        {u"cancel", "can_cancel"},
        {u"itinerary", "can_edit_itinerary"},
        {u"live-sharing", "can_live_share"},
        {u"checkins", "can_checkin"},
        {u"report", "can_report"}};
    for (const auto &[name, key] : table)
        if (action == QStringView(name))
            return key;
    return nullptr;
}

// Overlays a request body on a trip, for both creation and editing. Keys absent from the body keep
// their value, so a PUT may be partial. Only the listed keys are copied: a status, requester or
// estimated_budget in the body is ignored.
void fill(Json &t, const Json &body)
{
    for (const char *key : {"title", "purpose", "project_id", "location_id", "destination_name",
                            "destination_address", "destination_city", "destination_lat",
                            "destination_lng", "start_date", "end_date", "transport_mode",
                            "transport_notes", "accommodation", "accommodation_notes", "itinerary"})
        if (body.contains(key))
            t[key] = body[key];
    // The estimate is always derived from the items when they are sent, and an empty list sets it
    // to 0.
    if (body.contains("budget_items")) {
        double total = 0;
        Json items = Json::array();
        for (Json item : body["budget_items"]) {
            // A quantity below 1 counts as 1. Two items of 500,000 x 2 and 300,000 x 0 give
            // subtotals of 1,000,000 and 300,000, and an estimate of 1,300,000.
            const double subtotal =
                item.value("amount", 0.0) * std::max(1.0, item.value("quantity", 1.0));
            item["subtotal"] = subtotal;
            total += subtotal;
            items.push_back(item);
        }
        t["budget_items"] = items;
        t["estimated_budget"] = total;
    }
    // The list sent replaces the old participants rather than adding to them, in the order of the
    // ids. Ids not found in kPeople are dropped, so the count is that of people found, not of ids
    // sent.
    if (body.contains("participant_ids")) {
        Json participants = Json::array();
        for (const Json &id : body["participant_ids"])
            for (const Json &person : kPeople)
                if (person["id"] == id)
                    participants.push_back({{"user_id", person["id"]},
                                            {"full_name", person["full_name"]},
                                            {"position", person["position"]}});
        t["participant_count"] = participants.size();
        t["participants"] = participants;
    }
}

// The value after "- <label>: " in the report prompt's data lines.
QString promptValue(const QString &prompt, const QString &label)
{
    // The leading newline ties the label to the start of a line, so the same words inside a
    // sentence do not match. From "\n- Judul: Audit gudang\n" the label "Judul" yields "Audit
    // gudang"; a missing label yields an empty string.
    const QString key = u"\n- "_s + label + u": "_s;
    const qsizetype at = prompt.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    return prompt.mid(from, prompt.indexOf(u'\n', from) - from).trimmed();
}

// The AI's draft of a trip report, made from the trip data and notes the prompt carries.
Json reportDraft(const QString &prompt)
{
    // The notes run from this heading to the end of the prompt, so the heading has to come last,
    // after the data lines. Empty notes or a lone "-" add no sentence to the summary.
    const QString notesKey = u"Catatan pemohon:\n"_s;
    const qsizetype notesAt = prompt.indexOf(notesKey);
    const QString notes = notesAt < 0 ? QString() : prompt.mid(notesAt + notesKey.size()).trimmed();
    QString summary = u"**Ringkasan**: Perjalanan dinas \""_s + promptValue(prompt, u"Judul"_s) +
                      u"\" ke "_s + promptValue(prompt, u"Tujuan"_s) +
                      u" berjalan sesuai rencana. Check-in: "_s +
                      promptValue(prompt, u"Check-in"_s) + u'.';
    if (!notes.isEmpty() && notes != u"-"_s)
        summary += u" Catatan lapangan: "_s + notes;
    // One string carries both halves of the report: the summary, then after the marker line the
    // outcomes, which the report action stores under separate keys.
    const QString answer = summary +
                           u"\n---HASIL---\n- Hasil kunjungan dicatat dan dibagikan ke tim "
                           u"projek.\n- Tindak lanjut dengan klien: (perlu dilengkapi)"_s;
    return {{"answer", answer.toStdString()}};
}

} // namespace

void installDemoTravel(test::FakeBackend &backend, const DemoMe &me)
{
    // Each handler that needs the world captures this pointer by value, so the world outlives this
    // function for as long as a handler exists. Each installation gets its own freshly seeded
    // world.
    auto world = std::make_shared<TravelWorld>();
    world->me = me;
    seed(*world);
    const QString base = QString::fromUtf16(kBase);
    backend.on("GET", base, [world](const auto &request, test::Responder r) {
        Json data = Json::array();
        for (const Json &t : world->trips)
            if (matches(*world, t, request))
                data.push_back(listRow(t));
        // A page that is missing or not a number parses as 0 and becomes 1. per_page is held
        // between 1 and 100 in the same way, so a client has to send it to get more than one row.
        const int page = std::max(1, queryText(request, u"page"_s).toInt());
        const int perPage = std::clamp(queryText(request, u"per_page"_s).toInt(), 1, 100);
        Json rows = Json::array();
        // With nine matches, page 2 of 5 starts at index 5 and returns four rows. A page past the
        // end returns an empty list, and the total still counts all matches, so the client can
        // work out the number of pages.
        for (std::size_t i = static_cast<std::size_t>((page - 1) * perPage);
             i < data.size() && rows.size() < static_cast<std::size_t>(perPage); ++i)
            rows.push_back(data[i]);
        r.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", data.size()}}}});
    });
    // This path also lies under the GET prefix registered for single trips, where "people" would
    // be looked up as a trip id; hence its own registration. An empty search matches everybody.
    backend.on("GET", base + u"/people"_s, [](const auto &request, test::Responder r) {
        const QString search = queryText(request, u"search"_s);
        Json rows = Json::array();
        for (const Json &person : kPeople)
            if (QString::fromStdString(recordText(person, "full_name"))
                    .contains(search, Qt::CaseInsensitive))
                rows.push_back(person);
        r.json(200, ok(rows));
    });
    backend.on("POST", base, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        const std::string id = std::to_string(++world->next);
        // Starts from a full default trip so that keys the body omits still exist. The order
        // matters: trip names Dewi as requester, setRequester replaces her with the signed-in
        // user, and fill then lays the body over the defaults.
        Json t = trip(id, "", body.value("submit", false) ? "submitted" : "draft", "", 0, 0,
                      "pesawat", 0);
        setRequester(t, world->me.centerId, world->me.name);
        fill(t, body);
        if (body.value("submit", false))
            t["submitted_at"] = demoNow();
        // Newest first, which is the order the list handler pages through. The insertion moves the
        // stored trips, so no pointer or index to one may be kept across requests.
        world->trips.insert(world->trips.begin(), t);
        r.json(201, ok(bundle(*world, t)));
    });
    const auto one = [world, base](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts = segmentsAfter(request.path, base);
        Json *t = nullptr;
        // t points into the trips array and is valid only until a trip is inserted or erased. The
        // branches below change the trip in place through it.
        for (Json &candidate : world->trips)
            if (!parts.isEmpty() && recordText(candidate, "id") == parts.front().toStdString())
                t = &candidate;
        if (!t) {
            r.json(404, {{"success", false}, {"message", "Perjalanan dinas tidak ditemukan."}});
            return;
        }
        const QString action = parts.size() > 1 ? parts.at(1) : QString();
        // An empty body becomes an empty object, because value() throws on JSON that is not an
        // object and many actions are sent without a body.
        const Json body = request.body.isEmpty() ? Json::object() : request.json();
        const auto set = [t](const char *status) { (*t)["status"] = status; };
        if (request.method == "GET" && action.isEmpty()) {
            r.json(200, ok(bundle(*world, *t)));
            return;
        }
        // The server decides as the page offers: an action the person may not take is refused.
        const Json caps = capabilities(*world, *t);
        const bool deciding = action == u"approve"_s || action == u"reject"_s;
        const char *needed = neededFor(request.method, action, parts);
        // A decision passes with either approval capability; other actions pass when neededFor
        // names none or the named one is true. This runs before the first change, so a refused
        // request leaves the trip as it was.
        if ((deciding && !caps["can_approve"].get<bool>() &&
             !caps["can_finance_approve"].get<bool>()) ||
            (needed && !caps.value(needed, false))) {
            r.json(403, travelError("FORBIDDEN", "Anda tidak berhak melakukan ini pada "
                                                 "perjalanan dinas ini."));
            return;
        }
        if (request.method == "PUT" && action.isEmpty()) {
            fill(*t, body);
        } else if (request.method == "DELETE" && action.isEmpty()) {
            // The id is copied first because t points into the array being erased. The branch must
            // also reply and return by itself: the shared reply at the end would read a trip that
            // is gone.
            const std::string id = recordText(*t, "id");
            auto &trips = world->trips;
            trips.erase(std::remove_if(trips.begin(), trips.end(),
                                       [&id](const Json &c) { return recordText(c, "id") == id; }),
                        trips.end());
            r.json(200, {{"success", true}});
            return;
        } else if (action == u"submit"_s) {
            set("submitted");
            (*t)["submitted_at"] = demoNow();
        } else if (action == u"approve"_s) {
            // The status picks the stage, since the check above lets through only submitted or
            // manager_approved. Trip 9 takes two approvals: Dewi's first makes it
            // manager_approved, and a second one, which may be hers too, makes it approved.
            if (recordText(*t, "status") == "submitted") {
                set("manager_approved");
                (*t)["manager_name"] = world->me.name;
                (*t)["manager_notes"] = body.value("notes", "");
            } else {
                set("approved");
                (*t)["finance_name"] = world->me.name;
                (*t)["finance_action_at"] = demoNow();
                // Optional: without it the trip is approved and its approved_budget is left
                // untouched.
                if (body.contains("approved_budget"))
                    (*t)["approved_budget"] = body["approved_budget"];
            }
        } else if (action == u"reject"_s) {
            set("rejected");
            (*t)["rejection_reason"] = body.value("notes", "");
        } else if (action == u"cancel"_s) {
            set("cancelled");
            (*t)["rejection_reason"] = body.value("notes", "");
        } else if (action == u"itinerary"_s) {
            (*t)["itinerary"] = body.value("itinerary", Json::array());
        } else if (action == u"live-sharing"_s) {
            (*t)["live_sharing"] = body.value("enabled", false);
        } else if (action == u"checkins"_s) {
            // Refused before anything is stored, so a mocked position neither appears in the list
            // nor starts the trip.
            if (body.value("mocked", false)) {
                r.json(422, travelError("MOCK_LOCATION",
                                        "Lokasi palsu terdeteksi. Matikan aplikasi lokasi palsu."));
                return;
            }
            Json checkin = {{"latitude", body.value("latitude", 0.0)},
                            {"longitude", body.value("longitude", 0.0)},
                            {"accuracy_m", body.value("accuracy", 0.0)},
                            {"within_radius", false},
                            {"user_name", world->me.name},
                            {"created_at", demoNow()}};
            // The server measures: a destination with coordinates gets the distance and the
            // radius decides; without them the check-in is kept unverified.
            if (t->contains("destination_lat") && t->contains("destination_lng")) {
                const double distance = travelDistanceM(
                    (*t)["destination_lat"].get<double>(), (*t)["destination_lng"].get<double>(),
                    checkin["latitude"].get<double>(), checkin["longitude"].get<double>());
                // Only the displayed distance is rounded; the radius test uses the exact one. At
                // 250.4 m with a radius of 250 the check-in shows 250 and still counts as outside.
                // A trip with coordinates but no radius uses 100 m.
                checkin["distance_m"] = std::round(distance);
                checkin["within_radius"] = distance <= t->value("radius_meters", 100.0);
            }
            (*t)["checkins"].push_back(checkin);
            // The first check-in starts an approved trip. Later ones find it ongoing and leave
            // started_at alone.
            if (recordText(*t, "status") == "approved") {
                set("ongoing");
                (*t)["started_at"] = demoNow();
            }
            r.json(201, ok({{"checkin", checkin}, {"detail", bundle(*world, *t)}}));
            return;
        } else if (action == u"pings"_s && request.method == "GET") {
            // A new trip has no "pings" key, so reading falls back to an empty array. The first
            // ping sent creates the key, as push_back turns the null value into an array.
            r.json(200, ok(t->value("pings", Json::array())));
            return;
        } else if (action == u"pings"_s) {
            // Submitting the report also switches live sharing off, so pings that arrive after it
            // end here with a 409.
            if (!t->value("live_sharing", false)) {
                r.json(409, travelError("LIVE_SHARING_OFF", "Berbagi lokasi sudah dimatikan."));
                return;
            }
            (*t)["pings"].push_back({{"latitude", body.value("latitude", 0.0)},
                                     {"longitude", body.value("longitude", 0.0)},
                                     {"accuracy_m", body.value("accuracy", 0.0)},
                                     {"user_name", world->me.name},
                                     {"created_at", demoNow()}});
            r.json(201, {{"success", true}});
            return;
        } else if (action == u"expenses"_s && request.method == "POST" && parts.size() == 2) {
            const bool reimburse = body.value("submit_reimbursement", false);
            // A number is drawn for the claim even when none is opened. On a fresh world the first
            // expense gets claim id rb-trip-11 and its own id ex-12. The "rb-trip-" prefix is what
            // routes later receipt uploads back to this file's claim handler.
            const std::string rid = "rb-trip-" + std::to_string(++world->next);
            const Json expense = {{"id", "ex-" + std::to_string(++world->next)},
                                  {"category", body.value("category", "lainnya")},
                                  {"amount", body.value("amount", 0)},
                                  {"description", body.value("description", "")},
                                  {"expense_date", body.value("expense_date", demoDay(0))},
                                  {"user_id", world->me.centerId},
                                  {"user_name", world->me.name},
                                  {"reimbursement_id", reimburse ? rid : ""},
                                  {"reimbursement_status", reimburse ? "submitted" : ""},
                                  {"receipt_count", 0}};
            (*t)["expenses"].push_back(expense);
            (*t)["expense_total"] = t->value("expense_total", 0.0) + expense.value("amount", 0.0);
            r.json(201, ok({{"expense", expense}, {"detail", bundle(*world, *t)}}));
            return;
        } else if (action == u"expenses"_s && request.method == "POST" && parts.size() == 4 &&
                   parts.at(3) == u"reimburse"_s) {
            // Only an expense without a claim gets one, so repeating the request keeps the first
            // claim id and the receipts counted under it.
            for (Json &e : (*t)["expenses"])
                if (recordText(e, "id") == parts.at(2).toStdString() &&
                    recordText(e, "reimbursement_id").empty()) {
                    e["reimbursement_id"] = "rb-trip-" + std::to_string(++world->next);
                    e["reimbursement_status"] = "submitted";
                }
        } else if (action == u"expenses"_s && request.method == "DELETE" && parts.size() == 3) {
            // Rebuilds the list without the expense and sums the total anew from what is kept,
            // rather than subtracting from the stored total.
            Json kept = Json::array();
            double total = 0;
            for (const Json &e : (*t)["expenses"])
                if (recordText(e, "id") != parts.at(2).toStdString()) {
                    kept.push_back(e);
                    total += e.value("amount", 0.0);
                }
            (*t)["expenses"] = kept;
            (*t)["expense_total"] = total;
        } else if (action == u"report"_s) {
            (*t)["report_summary"] = body.value("summary", "");
            (*t)["report_outcomes"] = body.value("outcomes", "");
            (*t)["report_ai_generated"] = body.value("ai_generated", false);
            (*t)["report_submitted_at"] = demoNow();
            (*t)["live_sharing"] = false;
            set("completed");
        } else {
            // Reached by an action the chain does not name, or by an expenses request whose method
            // and number of parts fit none of the branches.
            r.json(404, {{"success", false}, {"message", "Tidak ditemukan."}});
            return;
        }
        // The common reply of the changes that did not answer for themselves. Branches with
        // another status or shape return earlier, so that each request gets one response.
        r.json(200, ok(bundle(*world, *t)));
    };
    // The trailing slash keeps the list and create requests on the bare path away from this
    // handler.
    for (const char *method : {"GET", "PUT", "DELETE", "POST"})
        backend.onPrefix(method, base + u'/', one);
    // The reimbursement requests that trip expenses opened: their receipts count on the expense,
    // and the request reads as the expense it came from.
    const QString claims = u"/center/api/v1/hris/reimbursements/rb-trip-"_s;
    const auto claim = [world](const test::RecordedRequest &request, test::Responder r) {
        // The registered prefix includes "rb-trip-", but the segments are taken after the shorter
        // path, so the first part is the whole claim id, such as "rb-trip-11".
        const QStringList parts =
            segmentsAfter(request.path, u"/center/api/v1/hris/reimbursements"_s);
        for (Json &t : world->trips)
            for (Json &e : t["expenses"]) {
                if (parts.isEmpty() ||
                    recordText(e, "reimbursement_id") != parts.front().toStdString())
                    continue;
                if (request.method == "POST" && parts.size() == 2 &&
                    parts.at(1) == u"attachments"_s) {
                    int added = 0;
                    // Only form parts named "files" with a filename count, and they add to the
                    // earlier number: two files on an expense with one receipt make three. The
                    // contents are not kept, so the attachments list in the reply stays empty.
                    for (const auto &part : request.multipart())
                        if (part.name == "files" && !part.filename.isEmpty())
                            ++added;
                    e["receipt_count"] = e.value("receipt_count", 0) + added;
                }
                r.json(200, ok({{"id", e["reimbursement_id"]},
                                {"title", recordText(t, "title")},
                                {"category", "perjalanan_dinas"},
                                {"amount", e.value("amount", 0)},
                                {"transaction_date", e.value("expense_date", demoDay(0))},
                                {"description", e.value("description", "")},
                                {"status", e.value("reimbursement_status", "submitted")},
                                {"employee_name", world->me.name},
                                {"created_at", demoNow()},
                                {"attachments", Json::array()}}));
                // Leaves both loops at once; without it the search would go on and end in the 404
                // as a second reply.
                return;
            }
        r.json(404, travelError("NOT_FOUND", "Pengajuan tidak ditemukan."));
    };
    backend.onPrefix("GET", claims, claim);
    backend.onPrefix("POST", claims, claim);
    // Only the trip report asks the AI in one answer; other prompts are not served here.
    backend.on("POST", u"/ai/chat"_s, [](const auto &request, test::Responder r) {
        const QString prompt = QString::fromStdString(request.json().value("message", ""));
        // The phrase must occur in the prompt exactly, case included, for the draft to be made.
        if (!prompt.contains(u"laporan perjalanan dinas"_s)) {
            r.json(404, {{"message", "Tidak ditemukan."}});
            return;
        }
        r.json(200, reportDraft(prompt));
    });
}

} // namespace velto::demo
