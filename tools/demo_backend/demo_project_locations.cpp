/*
 * Answers the project location requests: list, map, export, single locations and their links to
 * projects. A link is stored on the project, as location_id plus a copy of the location's name,
 * and the project lists and counts are worked out from that for each answer. Renaming or deleting
 * a location therefore has to update the projects too. Every route goes through locAnswer, and
 * exceptions thrown there are turned into a 400 answer.
 */
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_operations_world.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

constexpr char16_t kLocations[] = u"/center/api/v1/operational/project-locations";

// Finds the linked projects by scanning them all, since a location keeps no list of its own that
// could get out of step.
Json locProjects(const OpsWorld &world, const std::string &id)
{
    Json rows = Json::array();
    for (const Json &project : world.projects)
        if (recordText(project, "location_id") == id)
            rows.push_back(project);
    return rows;
}

// The count is added to a copy for the answer and never stored, so it follows each link and unlink
// without extra work.
Json locRow(const OpsWorld &world, const Json &location)
{
    Json row = location;
    row["project_count"] = locProjects(world, recordText(location, "id")).size();
    return row;
}

Json locDetail(const OpsWorld &world, const Json &location)
{
    return opsOk({{"location", locRow(world, location)},
                  {"projects", locProjects(world, recordText(location, "id"))}});
}

// Copies the listed fields as sent, null included, and leaves absent ones alone. The change time
// is renewed on every call, even when no field was given.
void locWrite(Json &location, const Json &body)
{
    for (const char *key : {"name", "institution", "address", "city", "province", "latitude",
                            "longitude", "radius_meters", "notes", "is_active"})
        if (body.contains(key))
            location[key] = body[key];
    location["updated_at"] = demoNow();
}

// Links or unlinks one project; an id that isn't found is passed over. A project has room for one
// location, so linking it to loc-2 replaces an earlier link to loc-1.
void locLink(OpsWorld &world, const Json &location, const std::string &projectId, bool on)
{
    if (Json *project = opsFind(world.projects, projectId)) {
        (*project)["location_id"] = on ? recordText(location, "id") : "";
        (*project)["location_name"] = on ? recordText(location, "name") : "";
    }
}

// All given filters must hold, and an empty or absent one doesn't restrict anything.
bool locMatches(const Json &location, const test::RecordedRequest &request)
{
    const QString search = queryText(request, u"search"_s);
    const QString text = QString::fromStdString(recordText(location, "name") + " " +
                                                recordText(location, "institution") + " " +
                                                recordText(location, "address"));
    if (!search.isEmpty() && !text.contains(search, Qt::CaseInsensitive))
        return false;
    const QString active = queryText(request, u"active"_s);
    // Only an explicit false makes a location inactive; a missing or null value counts as active,
    // which covers locations created without the field.
    const bool isActive = !(location.value("is_active", Json(true)) == Json(false));
    // "true" asks for active locations, and every other non-empty value asks for inactive ones.
    if (!active.isEmpty() && (active == u"true"_s) != isActive)
        return false;
    // City and province must be equal including case, unlike the free search above: "Jakarta"
    // doesn't match "Jakarta Pusat".
    for (const char *key : {"city", "province"}) {
        const QString wanted = queryText(request, QString::fromLatin1(key));
        if (!wanted.isEmpty() && QString::fromStdString(recordText(location, key)) != wanted)
            return false;
    }
    return true;
}

// Chooses the route by the path segments after the base and the method. The order counts: "map"
// and "export" must be tested before the first segment is taken as a location id.
void locAnswer(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kLocations);
    if (seg.isEmpty() && request.method == "GET") {
        Json rows = Json::array();
        for (const Json &location : world.locations)
            if (locMatches(location, request))
                rows.push_back(locRow(world, location));
        // Text that is missing or not a number gives 0 from toInt, which is raised to page 1. The
        // page size is kept within 1 to 100 in the same way.
        const int page = std::max(1, queryText(request, u"page"_s).toInt());
        const int perPage = std::clamp(queryText(request, u"per_page"_s).toInt(), 1, 100);
        Json slice = Json::array();
        // With 6 matching rows, page 2 and 4 per page, i runs over 4 and 5 and stops at the end of
        // the rows. A page past the end gives an empty list.
        for (int i = (page - 1) * perPage; i < page * perPage && i < static_cast<int>(rows.size());
             ++i)
            slice.push_back(rows[static_cast<std::size_t>(i)]);
        return r.json(200, {{"success", true},
                            {"data", slice},
                            {"meta", {{"page", page}, {"total", rows.size()}}}});
    }
    if (seg.isEmpty() && request.method == "POST") {
        const Json body = request.json();
        if (recordText(body, "name").size() < 2)
            return r.json(422, opsError("Nama lokasi minimal 2 karakter."));
        // The id and creation time are set here because locWrite doesn't accept them from the
        // body.
        Json location = {{"id", "loc-" + world.nextId()}, {"created_at", demoNow()}};
        locWrite(location, body);
        // Put at the front, so a new location heads the unsorted list.
        world.locations.insert(world.locations.begin(), location);
        return r.json(201, locDetail(world, location));
    }
    // The pins of the map: every location, points or not; the client keeps those it can place.
    if (seg.size() == 1 && seg.first() == u"map"_s && request.method == "GET") {
        Json rows = Json::array();
        for (const Json &location : world.locations)
            rows.push_back(locRow(world, location));
        return r.json(200, {{"success", true}, {"data", rows}});
    }
    if (seg.size() == 1 && seg.first() == u"export"_s)
        return r.bytes(200, "PK demo lokasi",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // Stops the remaining methods on the bare path, since the look-up below reads the first
    // segment.
    if (seg.isEmpty())
        return opsNotFound(r);
    // Points into the world's own list, so the edits below change the stored location. The pointer
    // is valid only until that list is changed in size or replaced.
    Json *location = opsFind(world.locations, seg.first().toStdString());
    if (!location)
        return opsNotFound(r);
    const std::string id = recordText(*location, "id");
    if (seg.size() == 1) {
        if (request.method == "GET")
            return r.json(200, locDetail(world, *location));
        if (request.method == "PUT") {
            locWrite(*location, request.json());
            // Projects carry a copy of the name, so it is written again after each edit; otherwise
            // they would go on showing the old one.
            for (Json &project : world.projects)
                if (recordText(project, "location_id") == id)
                    project["location_name"] = (*location)["name"];
            return r.json(200, locDetail(world, *location));
        }
        if (request.method == "DELETE") {
            // The projects are released while the location still exists, because locLink receives
            // it by reference. It changes fields of the project being visited and not the list, so
            // the loop stays valid.
            for (Json &project : world.projects)
                if (recordText(project, "location_id") == id)
                    locLink(world, *location, recordText(project, "id"), false);
            Json kept = Json::array();
            for (const Json &l : world.locations)
                if (recordText(l, "id") != id)
                    kept.push_back(l);
            world.locations = kept;
            return r.json(200, {{"success", true}});
        }
    }
    if (seg.size() >= 2 && seg.at(1) == u"projects"_s) {
        if (seg.size() == 2 && request.method == "POST") {
            // Entries that aren't strings are skipped and the others still linked; the answer then
            // shows the resulting projects.
            for (const Json &projectId : request.json().value("project_ids", Json::array()))
                if (projectId.is_string())
                    locLink(world, *location, projectId.get<std::string>(), true);
            return r.json(200, locDetail(world, *location));
        }
        if (seg.size() == 3 && request.method == "DELETE") {
            locLink(world, *location, seg.at(2).toStdString(), false);
            return r.json(200, {{"success", true}});
        }
    }
    // Reached by any method or sub-path that no branch above has answered.
    opsNotFound(r);
}

} // namespace

// Adds the sample locations and then links projects to them. The projects must already be in the
// world, because locLink passes over those it can't find.
void opsSeedLocations(OpsWorld &world)
{
    struct Seed
    {
        const char *id, *name, *institution, *address, *city, *province;
        double lat, lng;
        int radius;
        bool active;
        const char *notes;
    };
    const Seed seeds[] = {
        {"loc-1", "Kantor Pusat Jakarta", "PT Velto Duz Indonesia", "Jl. Merdeka Barat No. 12",
         "Jakarta Pusat", "DKI Jakarta", -6.1754, 106.8272, 150, true,
         "Akses masuk lewat lobi utara."},
        {"loc-2", "Gudang Cikarang", "PT Velto Duz Indonesia", "Kawasan Industri Jababeka Blok C3",
         "Bekasi", "Jawa Barat", -6.2986, 107.1569, 300, true, ""},
        {"loc-3", "Gedung Utama Kementerian Perhubungan", "Kementerian Perhubungan",
         "Jl. Pattimura No. 20", "Jakarta Selatan", "DKI Jakarta", 0, 0, 100, true,
         "PIC di lokasi: Bapak Hendra."},
        {"loc-4", "Site Klien Bandung", "CV Mitra Usaha", "Jl. Asia Afrika No. 8", "Bandung",
         "Jawa Barat", -6.9218, 107.6071, 1500, true, ""},
        {"loc-5", "Kantor Cabang Surabaya", "PT Velto Duz Indonesia", "Jl. Basuki Rahmat No. 5",
         "Surabaya", "Jawa Timur", 0, 0, 100, false, ""},
        {"loc-6", "Posko Lapangan Bogor", "", "", "Bogor", "Jawa Barat", -6.5971, 106.8060, 250,
         true, ""}};
    for (const Seed &seed : seeds) {
        // A seed with both coordinates 0 stands for a location without a point, such as loc-3, and
        // gets null for both. Empty texts also become null.
        const bool point = seed.lat != 0 || seed.lng != 0;
        world.locations.push_back(
            {{"id", seed.id},
             {"name", seed.name},
             {"institution", *seed.institution ? Json(seed.institution) : Json()},
             {"address", *seed.address ? Json(seed.address) : Json()},
             {"city", seed.city},
             {"province", seed.province},
             {"latitude", point ? Json(seed.lat) : Json()},
             {"longitude", point ? Json(seed.lng) : Json()},
             {"radius_meters", seed.radius},
             {"is_active", seed.active},
             {"notes", *seed.notes ? Json(seed.notes) : Json()},
             {"created_at", demoDay(-90) + "T02:00:00Z"},
             {"updated_at", demoDay(-3) + "T09:30:00Z"}});
    }
    // Pairs of project and location id. Each location named here must be among the seeds above, as
    // the look-up result is dereferenced without a test.
    const std::pair<const char *, const char *> links[] = {
        {"41", "loc-1"}, {"7", "loc-1"}, {"42", "loc-2"}, {"12", "loc-2"}, {"58", "loc-4"}};
    for (const auto &[project, location] : links)
        locLink(world, *opsFind(world.locations, location), project, true);
}

void installDemoLocations(test::FakeBackend &backend, std::shared_ptr<OpsWorld> world)
{
    const QString base = QString::fromUtf16(kLocations);
    // Each method is registered for the bare path and for everything below it. The slash in the
    // prefix keeps a longer name such as "project-locations-old" from matching.
    for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"}) {
        const auto handler = [world](const test::RecordedRequest &request, test::Responder r) {
            try {
                // The responder is passed as a copy so that the catch block still has one to
                // answer with, for instance when the body is a JSON array and reading
                // "project_ids" from it throws.
                locAnswer(*world, request, r);
            } catch (const std::exception &) {
                r.json(400, opsError("Permintaan tidak valid."));
            }
        };
        backend.on(method, base, handler);
        backend.onPrefix(method, base + u'/', handler);
    }
}

} // namespace velto::demo
