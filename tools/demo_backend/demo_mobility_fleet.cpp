/*
 * Answers the vehicle, fill-up, registration photo and fuel price requests of a fake backend from
 * JSON kept in memory. installDemoMobilityFleet seeds one Fleet and then registers the handlers;
 * each of them holds that Fleet through a shared pointer, so what one request changes the next one
 * sees. A vehicle's efficiency is stored in its record, so handlers that edit a vehicle's fields
 * or its fill-ups must run learnEfficiency before they answer. Prices are not stored that way:
 * pricesFor combines the official and manual ones on each request. The vehicle list goes back to
 * the caller as the same shared object, not a copy.
 */
#include "tools/demo_backend/demo_mobility_fleet.h"

#include "core/json_text.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using core::Json;

// The handlers cut the path by the length of these prefixes, so the texts must stay equal to those
// given to onPrefix below. "/mobility/vehicles/veh_motor/fillups" becomes "veh_motor/fillups",
// which is then split at the slash.
const QString kVehiclesPrefix = QStringLiteral("/mobility/vehicles/");
const QString kOverridePrefix = QStringLiteral("/mobility/fuel-prices/override/");

// The whole state behind the endpoints. It is created once per installation and lives as long as a
// registered handler still holds it.
struct Fleet
{
    // A pointer of its own, because the caller receives this list alone and may keep it apart from
    // the rest of the Fleet. Change the array in place; putting a new pointer here would leave the
    // caller with the old list.
    std::shared_ptr<Json> vehicles = std::make_shared<Json>(Json::array());
    // The order matters: learnEfficiency walks each array from the back to go through time, so a
    // new fill-up has to be inserted at the front.
    std::map<std::string, Json> fillups;      // by vehicle id, newest first
    std::map<std::string, QByteArray> photos; // registration photos by vehicle id
    Json provinces = Json::array();
    Json basePrices = Json::array(); // the official price of each fuel
    Json overrides = Json::array();  // HR's manual prices, revoked ones kept
    Json history = Json::array();    // the official prices of earlier months
    Json settings = Json::object();
    Json accessLog = Json::array();
    // Shared by the ids of new vehicles, fill-ups and manual prices, and raised before each use.
    // If the first request adds a vehicle it becomes "veh_new_1", and a manual price added next
    // gets 100 + 2 = 102.
    int counter = 0;
    std::string lastFetch;
};

// Returns a pointer to a string literal, so it stays valid however short-lived the argument is. An
// unknown fuel gives an empty label, never a null pointer, which lets callers put the result
// straight into JSON.
const char *fuelLabel(const std::string &fuel)
{
    static const std::map<std::string, const char *> labels = {
        {"pertalite", "Pertalite"},
        {"pertamax", "Pertamax"},
        {"pertamax_turbo", "Pertamax Turbo"},
        {"pertamax_green", "Pertamax Green 95"},
        {"dexlite", "Dexlite"},
        {"pertamina_dex", "Pertamina Dex"},
        {"solar", "Solar / Bio Solar"},
        {"listrik", "Listrik"}};
    const auto found = labels.find(fuel);
    return found == labels.end() ? "" : found->second;
}

QByteArray demoStnkPhoto(const QString &plate)
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor(0xE7, 0xEE, 0xF8));
    QPainter painter(&image);
    painter.setPen(QColor(0x2F, 0x5A, 0x9E));
    QFont font = painter.font();
    font.setPixelSize(44);
    painter.setFont(font);
    // The two texts are centred in shifted rectangles: this one loses 80 pixels at the bottom and
    // is centred near y = 160, the plate's loses 80 at the top and is centred near y = 240.
    painter.drawText(image.rect().adjusted(0, 0, 0, -80), Qt::AlignCenter, u"STNK"_s);
    font.setPixelSize(32);
    // The painter keeps its own copy of the font, so the new size counts only once it is set
    // again.
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(0, 80, 0, 0), Qt::AlignCenter, plate);
    // The painter has to let go of the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// Builds a complete record, so that readers find each key present even where its value is null.
// The efficiency is left as an empty object; the caller must run learnEfficiency before the record
// is shown.
Json vehicle(const char *id, const char *plate, const char *brand, const char *model, int cc,
             int year, const char *type, const char *fuel, const char *ownership, bool mine)
{
    return {{"id", id},
            {"mine", mine},
            {"canEdit", mine},
            {"inUse", false},
            {"ownership", ownership},
            {"plate", plate},
            {"brand", brand},
            {"model", model},
            {"label", std::string(brand) + " " + model},
            {"cc", cc},
            {"year", year},
            {"color", "Hitam"},
            {"type", type},
            {"fuel", fuel},
            {"fuelLabel", fuelLabel(fuel)},
            {"efficiency", Json::object()},
            {"stnk", {{"numberMasked", nullptr}, {"has", false}, {"expiry", nullptr}}}};
}

// The efficiency the vehicle is costed at: the user's own figure, else the one learned from
// the intervals between full fill-ups (at least two), else the built-in estimate.
void learnEfficiency(Json &v, const Json &fills)
{
    // Works on the record in place and may be run again at any time: everything except override is
    // computed anew from the fill-ups, the type and the fuel.
    Json &efficiency = v["efficiency"];
    const bool electric = v.value("fuel", "") == "listrik";
    efficiency["unit"] = electric ? "km/kWh" : "km/L";
    double builtIn = v.value("type", "") == "motor" ? 45.0 : 12.0;
    if (electric)
        builtIn = v.value("type", "") == "motor" ? 30.0 : 6.5;
    // Oldest first: each full fill-up closes the interval since the previous full one.
    double km = 0, litres = 0, pending = 0;
    int samples = 0;
    const Json *lastFull = nullptr;
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
        const Json &fill = *it;
        // The litres of the very first full fill-up are left out, since they replaced fuel burnt
        // before the first known odometer reading. Partial fill-ups after it add their litres here
        // but do not close the interval.
        if (lastFull)
            pending += fill.value("liters", 0.0);
        if (!fill.value("full", false))
            continue;
        // For the seeded motorbike: fu_1 only sets the start at 12460, fu_2 closes 195 km on 4.2
        // litres and fu_3 closes 185 km on 3.9 litres. That makes 380 km on 8.1 litres in two
        // samples.
        if (lastFull) {
            const double distance =
                fill.value("odometer_km", 0.0) - lastFull->value("odometer_km", 0.0);
            // An interval whose odometer did not advance is dropped together with its litres, so
            // it cannot distort the sum or lead to a division by zero. The next interval still
            // starts from this fill-up.
            if (distance > 0 && pending > 0) {
                km += distance;
                litres += pending;
                ++samples;
            }
        }
        pending = 0;
        lastFull = &fill;
    }
    // Total distance over total litres, so long intervals weigh more than short ones, rounded to
    // one decimal: 380 / 8.1 = 46.91 becomes 46.9. Without samples the division is never reached.
    const double learned = samples > 0 ? std::round(km / litres * 10) / 10 : 0;
    // Reported from the first sample on, although kml takes it over only from the second. A client
    // can therefore see a learned figure while source still says "default".
    efficiency["learned"] = samples > 0 ? Json(learned) : Json(nullptr);
    efficiency["learnedSamples"] = samples;
    // Creates the key once and leaves a present value alone, so that adding or deleting a fill-up
    // does not lose the user's own figure.
    if (!efficiency.contains("override"))
        efficiency["override"] = nullptr;
    if (efficiency["override"].is_number()) {
        efficiency["kml"] = efficiency["override"];
        efficiency["source"] = "manual";
    } else if (samples >= 2) {
        efficiency["kml"] = learned;
        efficiency["source"] = "learned";
    } else {
        efficiency["kml"] = builtIn;
        efficiency["source"] = "default";
    }
}

// Gives a pointer into the array itself, so edits through it change the stored record, or null
// when the id is unknown. Adding or erasing vehicles can invalidate the pointer, so look the
// vehicle up again after that.
Json *findVehicle(Fleet &fleet, const std::string &id)
{
    for (Json &v : *fleet.vehicles) {
        if (v.value("id", "") == id)
            return &v;
    }
    return nullptr;
}

// Fills an empty Fleet; running it twice would add the vehicles and prices a second time. Dates
// are offsets from the demo's today, so the data keeps its age whenever the demo runs.
void seed(Fleet &fleet)
{
    Json &list = *fleet.vehicles;
    list.push_back(vehicle("veh_motor", "B 4821 KJT", "Honda", "Vario 125", 125, 2021, "motor",
                           "pertalite", "pribadi", true));
    list.push_back(vehicle("veh_kantor", "B 1907 PKU", "Toyota", "Avanza", 1300, 2019, "mobil",
                           "pertalite", "kantor", false));
    // Replaces the label made of brand and model. It lasts because apply, which rebuilds labels,
    // is not reached for a vehicle the user may not edit.
    list.back()["label"] = "Toyota Avanza (kantor)";
    list.push_back(vehicle("veh_mobil", "D 1288 RFA", "Daihatsu", "Xenia", 1300, 2018, "mobil",
                           "pertamax", "pribadi", true));
    // These indexes rely on the order of the pushes above: 0 is the motorbike, 2 the Xenia. The
    // motorbike's "has" must agree with the photo stored for it just below.
    list[0]["stnk"] = {{"numberMasked", "••••••7781"}, {"has", true}, {"expiry", demoDay(410)}};
    list[2]["stnk"] = {{"numberMasked", ""}, {"has", false}, {"expiry", nullptr}};
    fleet.photos["veh_motor"] = demoStnkPhoto(u"B 4821 KJT"_s);
    // Three full fill-ups, so the motorbike's efficiency is learned from two intervals.
    fleet.fillups["veh_motor"] = Json::array({{{"id", "fu_3"},
                                               {"odometer_km", 12840},
                                               {"liters", 3.9},
                                               {"amount", 39000},
                                               {"full", true},
                                               {"filled_at", demoDay(-3) + "T01:10:00Z"},
                                               {"mine", true}},
                                              {{"id", "fu_2"},
                                               {"odometer_km", 12655},
                                               {"liters", 4.2},
                                               {"amount", 42000},
                                               {"full", true},
                                               {"filled_at", demoDay(-10) + "T00:40:00Z"},
                                               {"mine", true}},
                                              {{"id", "fu_1"},
                                               {"odometer_km", 12460},
                                               {"liters", 4.0},
                                               {"full", true},
                                               {"filled_at", demoDay(-17) + "T02:05:00Z"},
                                               {"mine", true}}});
    // One full fill-up closes no interval, so the office car stays on the built-in 12 km/L.
    fleet.fillups["veh_kantor"] = Json::array({{{"id", "fu_k1"},
                                                {"odometer_km", 48211},
                                                {"liters", 30},
                                                {"amount", 300000},
                                                {"full", true},
                                                {"filled_at", demoDay(-5) + "T03:00:00Z"},
                                                {"mine", false}}});
    // An explicit empty array: a missing map entry would be created as JSON null, and the fill-up
    // request would then answer null instead of an empty list.
    fleet.fillups["veh_mobil"] = Json::array();
    // Has to come after the fill-ups are in place, since it is what gives the three records their
    // efficiency.
    for (Json &v : list)
        learnEfficiency(v, fleet.fillups[v.value("id", "")]);

    fleet.provinces = {"DKI Jakarta", "Jawa Barat", "Jawa Tengah",    "Jawa Timur",
                       "Banten",      "Bali",       "Sumatera Utara", "Kalimantan Timur"};
    fleet.basePrices = Json::array({{{"fuel", "pertalite"}, {"price", 10000}},
                                    {{"fuel", "pertamax"}, {"price", 12500}},
                                    {{"fuel", "pertamax_turbo"}, {"price", 13900}},
                                    {{"fuel", "pertamax_green"}, {"price", 13400}},
                                    {{"fuel", "dexlite"}, {"price", 13300}},
                                    {{"fuel", "pertamina_dex"}, {"price", 13650}},
                                    {{"fuel", "solar"}, {"price", 6800}},
                                    {{"fuel", "listrik"}, {"price", 2467}}});
    // The official prices of the three months before, cheaper by a little each month back.
    for (const Json &base : fleet.basePrices) {
        // Three fuels keep a flat price; the others drop by 150 per month. Pertamax at 12500 gives
        // 12350, 12200 and 12050. Months are pushed from the latest back, so each fuel's rows are
        // already newest first when the history request copies them.
        for (int month = 1; month <= 3; ++month) {
            const std::string fuel = base["fuel"];
            const int price =
                base.value("price", 0) -
                (fuel == "solar" || fuel == "pertalite" || fuel == "listrik" ? 0 : 150 * month);
            fleet.history.push_back({{"fuel", fuel},
                                     {"price", price},
                                     {"source", "pertamina"},
                                     {"province", "*"},
                                     {"effective_date", demoDay(-30 * month)},
                                     {"note", ""},
                                     {"set_by", ""},
                                     {"active", 1}});
        }
    }
    // With this entry, pertamax costs 12900 in Kalimantan Timur and the official 12500 elsewhere.
    // Its id 7 lies below those handed out later, which start at 101.
    fleet.overrides.push_back({{"id", 7},
                               {"fuel", "pertamax"},
                               {"province", "Kalimantan Timur"},
                               {"price", 12900},
                               {"note", "Harga SPBU setempat"},
                               {"set_by", "Rina Lestari (HR)"},
                               {"effective_date", demoDay(-6)},
                               {"active", 1}});
    fleet.settings = {{"retentionDays", 90}, {"defaultProvince", "DKI Jakarta"}};
    fleet.lastFetch = demoDay(0) + "T00:00:00Z";
    fleet.accessLog = Json::array({{{"viewer_name", "Budi Santoso"},
                                    {"object", "trip"},
                                    {"reason", "approver"},
                                    {"at", demoDay(-1) + "T03:12:00Z"}},
                                   {{"viewer_name", "Rina Lestari"},
                                    {"object", "receipt"},
                                    {"reason", "hr"},
                                    {"at", demoDay(-2) + "T07:45:00Z"}},
                                   {{"viewer_name", "Rina Lestari"},
                                    {"object", "stnk"},
                                    {"reason", "hr"},
                                    {"at", demoDay(-4) + "T02:30:00Z"}},
                                   {{"viewer_name", "Budi Santoso"},
                                    {"object", "claim"},
                                    {"reason", "approver"},
                                    {"at", demoDay(-6) + "T04:05:00Z"}},
                                   {{"viewer_name", "Rina Lestari"},
                                    {"object", "export"},
                                    {"reason", "hr"},
                                    {"at", demoDay(-9) + "T08:20:00Z"}}});
}

// The prices that apply in province: the active manual price of the province (or of all
// provinces) over the official one.
Json pricesFor(const Fleet &fleet, const std::string &province)
{
    // Built from the official list, so there is exactly one entry per fuel there, in that order. A
    // manual price can change an entry but never add a fuel.
    Json list = Json::array();
    for (const Json &base : fleet.basePrices) {
        const std::string fuel = base["fuel"];
        // The official price counts from the first day of the current month: on the 15th the
        // offset is 1 - 15 = -14 days.
        Json entry = {{"label", fuelLabel(fuel)}, {"fuel", fuel},
                      {"source", "pertamina"},    {"effectiveDate", demoDay(1 - demoToday().day())},
                      {"province", province},     {"note", ""},
                      {"price", base["price"]},   {"unit", fuel == "listrik" ? "kWh" : "L"},
                      {"overrideId", nullptr}};
        // There is no early exit, so when several active prices match, the one added last wins, be
        // it for this province or for "*". The entry then carries the province of the manual
        // price, which may be "*", and its id, which a client needs to revoke it.
        for (const Json &o : fleet.overrides) {
            const std::string where = o.value("province", "");
            if (o.value("fuel", "") != fuel || o.value("active", 0) != 1 ||
                (where != province && where != "*"))
                continue;
            entry["source"] = "manual";
            entry["price"] = o["price"];
            entry["province"] = where;
            entry["note"] = o["note"];
            entry["effectiveDate"] = o["effective_date"];
            entry["overrideId"] = o["id"];
        }
        list.push_back(entry);
    }
    return list;
}

void installVehicles(test::FakeBackend &backend, const std::shared_ptr<Fleet> &fleet)
{
    backend.on("GET", u"/mobility/vehicles"_s, [fleet](const auto &, test::Responder r) {
        r.json(200, {{"vehicles", *fleet->vehicles}});
    });
    // The form's fields onto the record, as the server keeps them.
    const auto apply = [](Json &v, const Json &body) {
        // Only keys present in the body are copied, so a PATCH with some of the fields leaves the
        // others as they were. Keys outside this list, such as id or canEdit, cannot be changed
        // this way.
        for (const char *key :
             {"plate", "brand", "model", "type", "cc", "year", "fuel", "ownership", "color"}) {
            if (body.contains(key))
                v[key] = body[key];
        }
        // Both labels are derived from other fields and have to be rebuilt after the copying, or
        // they would still show the old brand or fuel.
        v["label"] = v.value("brand", "") + " " + v.value("model", "");
        v["fuelLabel"] = fuelLabel(v.value("fuel", ""));
        // Unlike the fields above, a body without efficiency_override sets this to null. The
        // callers run learnEfficiency right afterwards, which then falls back to the learned or
        // the built-in figure.
        v["efficiency"]["override"] = body.value("efficiency_override", Json(nullptr));
    };
    backend.on("POST", u"/mobility/vehicles"_s,
               [fleet, apply](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   const std::string id = "veh_new_" + std::to_string(++fleet->counter);
                   // The type, fuel and ownership given here are the defaults for fields that the
                   // body leaves out.
                   Json v =
                       vehicle(id.c_str(), "", "", "", 0, 0, "motor", "pertalite", "pribadi", true);
                   v["stnk"]["numberMasked"] = "";
                   apply(v, body);
                   // Stored as an array at once, because the map would otherwise create a null
                   // entry on first access.
                   fleet->fillups[id] = Json::array();
                   learnEfficiency(v, fleet->fillups[id]);
                   // The list takes a copy, so v must be finished before this point; later edits
                   // to it would reach the answer but not the list.
                   fleet->vehicles->push_back(v);
                   r.json(200, {{"vehicle", v}});
               });
    backend.onPrefix("PATCH", u"/mobility/vehicles/"_s,
                     [fleet, apply](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id =
                             request.path.mid(kVehiclesPrefix.size()).toStdString();
                         Json *v = findVehicle(*fleet, id);
                         // A vehicle the user may not edit gets the same 404 as an unknown one,
                         // while the DELETE below tells the two apart with a 403.
                         if (!v || !v->value("canEdit", false))
                             return r.json(404, {{"error", "Kendaraan tidak ditemukan."}});
                         apply(*v, request.json());
                         learnEfficiency(*v, fleet->fillups[id]);
                         r.json(200, {{"vehicle", *v}});
                     });
    backend.onPrefix("GET", u"/mobility/vehicles/"_s,
                     [fleet](const test::RecordedRequest &request, test::Responder r) {
                         // The part after the prefix is "id", "id/fillups" or "id/stnk". value()
                         // gives an empty string for a part that is not there, so short paths need
                         // no check of their own and end in the last 404.
                         const QStringList parts =
                             request.path.mid(kVehiclesPrefix.size()).split(u'/');
                         const std::string id = parts.value(0).toStdString();
                         if (!findVehicle(*fleet, id))
                             return r.json(404, {{"error", "Kendaraan tidak ditemukan."}});
                         if (parts.value(1) == u"fillups"_s)
                             return r.json(200, {{"fillups", fleet->fillups[id]}});
                         if (parts.value(1) == u"stnk"_s && fleet->photos.count(id))
                             return r.bytes(200, fleet->photos[id], "image/jpeg");
                         r.json(404, {{"error", "Foto STNK tidak ada."}});
                     });
    backend.onPrefix(
        "POST", u"/mobility/vehicles/"_s,
        [fleet](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.mid(kVehiclesPrefix.size()).split(u'/');
            const std::string id = parts.value(0).toStdString();
            Json *v = findVehicle(*fleet, id);
            if (!v)
                return r.json(404, {{"error", "Kendaraan tidak ditemukan."}});
            if (parts.value(1) == u"stnk"_s) {
                QString number;
                Json expiry = nullptr;
                for (const auto &part : request.multipart()) {
                    if (part.name == "photo")
                        fleet->photos[id] = part.data;
                    else if (part.name == "number")
                        number = QString::fromUtf8(part.data);
                    else if (part.name == "expiry")
                        expiry = part.data.toStdString();
                }
                // Checked after the loop because the parts may come in any order. A photo stored
                // earlier also counts, so number and expiry can be changed without sending the
                // picture again.
                if (!fleet->photos.count(id))
                    return r.json(400, {{"error", "Foto STNK wajib diunggah."}});
                Json &stnk = (*v)["stnk"];
                stnk["has"] = true;
                // Only the last four characters are kept: "1234567781" is stored as "••••7781". An
                // empty number or a missing expiry leaves the stored value as it is.
                if (!number.isEmpty())
                    stnk["numberMasked"] = core::utf8(u"••••"_s + number.right(4));
                if (!expiry.is_null())
                    stnk["expiry"] = expiry;
                return r.json(200, {{"vehicle", *v}});
            }
            if (parts.value(1) != u"fillups"_s)
                return r.json(404, {{"error", "Tidak ditemukan."}});
            const Json body = request.json();
            const double odometer = body.value("odometer_km", 0.0);
            const double liters = body.value("liters", 0.0);
            // A missing field reads as 0 and is turned away here as well, so the lookups in body
            // below find both keys.
            if (odometer <= 0 || liters <= 0)
                return r.json(422, {{"error", "Odometer dan jumlah isi wajib lebih dari 0."}});
            // The vehicle's id at the end keeps new ids apart from the seeded ones:
            // "fu_1_veh_motor" is not "fu_1". The numbers are copied from the body as JSON, so a
            // whole number stays whole.
            Json fill = {{"id", "fu_" + std::to_string(++fleet->counter) + "_" + id},
                         {"odometer_km", body["odometer_km"]},
                         {"liters", body["liters"]}};
            if (body.contains("amount"))
                fill["amount"] = body["amount"];
            fill["full"] = body.value("full", false);
            fill["filled_at"] = demoNow();
            fill["mine"] = true;
            Json &fills = fleet->fillups[id];
            // At the front, to keep the list newest first. A full fill-up of 4.0 litres at 13020
            // km on the seeded motorbike adds 180 km: 560 / 12.1 gives a learned 46.3.
            fills.insert(fills.begin(), fill);
            learnEfficiency(*v, fills);
            r.json(200, {{"fillup", fill}, {"vehicle", *v}});
        });
    backend.onPrefix(
        "DELETE", u"/mobility/vehicles/"_s,
        [fleet](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.mid(kVehiclesPrefix.size()).split(u'/');
            const std::string id = parts.value(0).toStdString();
            Json *v = findVehicle(*fleet, id);
            if (!v)
                return r.json(404, {{"error", "Kendaraan tidak ditemukan."}});
            // Only the id in the path means the vehicle itself; further parts name its photo or
            // one of its fill-ups.
            if (parts.size() == 1) {
                if (!v->value("canEdit", false))
                    return r.json(403, {{"error", "Kendaraan ini bukan milik Anda."}});
                Json &list = *fleet->vehicles;
                // v points into this array and must not be used after the erase. The photo and the
                // fill-ups live in maps of their own and have to be removed separately.
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&id](const Json &x) { return x.value("id", "") == id; }),
                           list.end());
                fleet->photos.erase(id);
                fleet->fillups.erase(id);
                return r.json(200, {{"ok", true}});
            }
            if (parts.value(1) == u"stnk"_s) {
                fleet->photos.erase(id);
                (*v)["stnk"]["has"] = false;
                return r.json(200, {{"ok", true}});
            }
            Json &fills = fleet->fillups[id];
            const std::string fillId = parts.value(2).toStdString();
            for (auto it = fills.begin(); it != fills.end(); ++it) {
                if (it->value("id", "") == fillId) {
                    if (!it->value("mine", false))
                        return r.json(403, {{"error", "Catatan ini bukan milik Anda."}});
                    // The iterator is invalid after this, so the handler returns from inside the
                    // loop. Without fu_2 the seeded motorbike has a single interval left, and
                    // learnEfficiency takes its kml from 46.9 back to the built-in 45.
                    fills.erase(it);
                    learnEfficiency(*v, fills);
                    return r.json(200, {{"ok", true}});
                }
            }
            r.json(404, {{"error", "Catatan tidak ditemukan."}});
        });
}

void installPrices(test::FakeBackend &backend, const std::shared_ptr<Fleet> &fleet)
{
    backend.on("GET", u"/mobility/fuel-prices"_s,
               [fleet](const test::RecordedRequest &request, test::Responder r) {
                   std::string province = request.query.queryItemValue(u"province"_s).toStdString();
                   bool known = false;
                   for (const Json &p : fleet->provinces)
                       known = known || p == province;
                   // A missing or unknown province falls back to the default from the settings,
                   // and the answer names the province that was really used.
                   if (!known)
                       province = fleet->settings.value("defaultProvince", "DKI Jakarta");
                   r.json(200,
                          {{"province", province},
                           {"provinces", fleet->provinces},
                           {"prices", pricesFor(*fleet, province)},
                           {"sourcePage", "pertamina.com — Harga BBM"},
                           {"lastFetch", {{"at", fleet->lastFetch}, {"ok", 1}, {"error", ""}}}});
               });
    backend.on("GET", u"/mobility/fuel-prices/history"_s,
               [fleet](const test::RecordedRequest &request, test::Responder r) {
                   const std::string fuel = request.query.queryItemValue(u"fuel"_s).toStdString();
                   const std::string province =
                       request.query.queryItemValue(u"province"_s).toStdString();
                   Json rows = Json::array();
                   // Manual prices first (newest), then the official months.
                   for (auto it = fleet->overrides.rbegin(); it != fleet->overrides.rend(); ++it) {
                       const std::string where = it->value("province", "");
                       if (it->value("fuel", "") == fuel && (where == province || where == "*"))
                           rows.push_back({{"price", (*it)["price"]},
                                           {"source", "manual"},
                                           {"province", where},
                                           {"effective_date", (*it)["effective_date"]},
                                           {"note", (*it)["note"]},
                                           {"set_by", (*it)["set_by"]},
                                           {"active", (*it)["active"]}});
                   }
                   for (const Json &row : fleet->history) {
                       if (row.value("fuel", "") == fuel) {
                           Json copy = row;
                           // Removed from a copy, so that these rows have the same keys as the
                           // manual ones and the stored history keeps its fuel. For pertamax in
                           // Kalimantan Timur the seeded answer is 12900, 12350, 12200, 12050.
                           copy.erase("fuel");
                           rows.push_back(copy);
                       }
                   }
                   r.json(200, {{"history", rows}});
               });
    backend.on("POST", u"/mobility/fuel-prices/override"_s,
               [fleet](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   // The type is tested first, because reading a text as an int would throw. A
                   // missing price counts as 0 and a fraction such as 12500.5 is no integer; both
                   // get the 422.
                   if (!body.value("price", Json(0)).is_number_integer() ||
                       body.value("price", 0) <= 0)
                       return r.json(422, {{"error", "Harga tidak valid."}});
                   // A new manual price replaces the one before it in the same province.
                   for (Json &o : fleet->overrides) {
                       // Only the same pair of fuel and province is replaced, so a new price for
                       // "*" leaves one for a single province active. The old entry is switched
                       // off, not erased, as the history still lists it.
                       if (o.value("fuel", "") == body.value("fuel", "") &&
                           o.value("province", "") == body.value("province", ""))
                           o["active"] = 0;
                   }
                   const int id = 100 + ++fleet->counter;
                   fleet->overrides.push_back({{"id", id},
                                               {"fuel", body.value("fuel", "")},
                                               {"province", body.value("province", "")},
                                               {"price", body["price"]},
                                               {"note", body.value("note", "")},
                                               {"set_by", "Anda"},
                                               {"effective_date", demoDay(0)},
                                               {"active", 1}});
                   r.json(200, {{"ok", true}, {"id", id}});
               });
    backend.onPrefix("DELETE", u"/mobility/fuel-prices/override/"_s,
                     [fleet](const test::RecordedRequest &request, test::Responder r) {
                         // A path that is not a number gives 0, an id that no manual price has, so
                         // it ends in the 404.
                         const int id = request.path.mid(kOverridePrefix.size()).toInt();
                         for (Json &o : fleet->overrides) {
                             // Revoking the same price twice gets a 404 the second time, since
                             // only active entries match. The next price request then shows
                             // another matching manual price or the official one.
                             if (o.value("id", 0) == id && o.value("active", 0) == 1) {
                                 o["active"] = 0;
                                 return r.json(200, {{"ok", true}});
                             }
                         }
                         r.json(404, {{"error", "Harga manual tidak ditemukan."}});
                     });
    backend.on("POST", u"/mobility/fuel-prices/refresh"_s,
               [fleet](const test::RecordedRequest &, test::Responder r) {
                   // Only the time of the fetch moves; the prices stay as seeded, and "updated" is
                   // simply the number of official prices.
                   fleet->lastFetch = demoNow();
                   r.json(200, {{"ok", true}, {"updated", fleet->basePrices.size()}});
               });
    backend.on("GET", u"/mobility/admin/settings"_s,
               [fleet](const auto &, test::Responder r) { r.json(200, fleet->settings); });
    backend.on("PUT", u"/mobility/admin/settings"_s,
               [fleet](const test::RecordedRequest &request, test::Responder r) {
                   const Json body = request.json();
                   // Both fields are optional. The body uses snake_case and the stored settings
                   // camelCase, so the names are mapped by hand. A bad retention returns before
                   // anything is stored, so a default province sent along with it is not taken
                   // either.
                   if (body.contains("retention_days")) {
                       if (!body["retention_days"].is_number_integer() ||
                           body["retention_days"].get<int>() <= 0)
                           return r.json(422, {{"error", "Retensi harus berupa jumlah hari."}});
                       fleet->settings["retentionDays"] = body["retention_days"];
                   }
                   if (body.contains("default_province"))
                       fleet->settings["defaultProvince"] = body["default_province"];
                   r.json(200, fleet->settings);
               });
    backend.on("GET", u"/mobility/admin/access-log"_s, [fleet](const auto &, test::Responder r) {
        // The log is served as seeded; no handler here adds to it.
        r.json(200, {{"log", fleet->accessLog}});
    });
}

} // namespace

// Call it once per backend. The local pointer ends here, but the handlers hold their own copies
// and keep the Fleet alive. The returned list stays shared with them, so vehicles added, edited or
// deleted by later requests show up for the caller as well.
std::shared_ptr<Json> installDemoMobilityFleet(test::FakeBackend &backend)
{
    auto fleet = std::make_shared<Fleet>();
    seed(*fleet);
    installVehicles(backend, fleet);
    installPrices(backend, fleet);
    return fleet->vehicles;
}

} // namespace velto::demo
