/*
 * Serves the demo's staff directory, organisation chart, HR summary, employment edits and chat
 * user search from one in-memory world. Installing reads the JSON files, lets seed add ids,
 * versions and supervisors, links the HR records by name, and then registers the routes. The views
 * are built anew from that world at each request, so an accepted edit shows in the next answer of
 * the others. The handlers share the world through a shared_ptr, and other areas of the demo read
 * its people through a function left in the shared DemoWorld.
 */
#include "tools/demo_backend/demo_people.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QUrl>

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// The directory as the demo keeps it: the people with their ids and versions, the departments
// and the projects.
struct PeopleWorld
{
    // Pointers from findPerson lead into this array, so adding or removing people makes them
    // invalid.
    Json people = Json::array();
    Json departments = Json::array();
    Json projects = Json::array();
    // Links to the other areas' counters for the HR summary, which also works without it.
    std::shared_ptr<DemoWorld> shared;
    std::string me = "demo-user-0001"; // the signed-in user's sub, as "/me" gives it
};

// A person without an employment status counts as active. As elsewhere here, value() covers only a
// missing member; one that is present must be a string.
bool isOff(const Json &p)
{
    const std::string s = p.value("employmentStatus", "");
    return s == "off" || s == "terminated" || s == "resigned";
}

// Finds a person by directory id, user id or employee id, whichever the caller has; the first
// match wins and null means no one. The id must not be empty, since it would match the first
// person who lacks one of the three.
Json *findPerson(PeopleWorld &w, const std::string &id)
{
    for (Json &p : w.people)
        if (p.value("id", "") == id || p.value("sub", "") == id || p.value("employeeId", "") == id)
            return &p;
    return nullptr;
}

// Draws the one picture served for each photo address and returns it as PNG bytes.
QByteArray demoPersonPhoto()
{
    QImage image(640, 420, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, 420);
    sky.setColorAt(0, QColor(0x8F, 0xB8, 0xDE));
    sky.setColorAt(1, QColor(0xF2, 0xE3, 0xC6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A new QImage holds undefined pixels, so the background has to cover the whole picture before
    // the figure is drawn.
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2A, 0x22));
    // The hair goes first and the face over it. The larger ellipse reaches from y 66 to 274 and
    // the face from 106 to 274, which leaves 40 pixels of hair above and 22 at each side.
    p.drawEllipse(QPointF(320, 170), 92, 104);
    p.setBrush(QColor(0xE8, 0xB9, 0x94));
    p.drawEllipse(QPointF(320, 190), 70, 84);
    p.setBrush(QColor(0x2F, 0x5A, 0x9E));
    // The shape reaches down to y 460 in a picture 420 high, so its lower corners are cut off and
    // only the round shoulders show.
    p.drawRoundedRect(QRectF(190, 300, 260, 160), 80, 80);
    // The painter has to be finished with the image before it is saved.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Gives every person an id, a user id, a version, and a supervisor: the one her record names
// ("supervisorName", as the leave book has it), else the head of the department, or the leader
// of the project.
void seed(PeopleWorld &w)
{
    // User ids of the department heads by department name and, below, of the project leaders by
    // project ref. They are gathered in a first pass because a person may stand in the list before
    // her head.
    std::map<std::string, std::string> heads;
    std::map<std::string, std::string> leaders;
    int n = 0;
    for (Json &p : w.people) {
        ++n;
        // Numbers follow the order of the file: the first person becomes "p101" and, if the data
        // gives no sub, "demo-user-0101". Reordering the file therefore changes these ids.
        p["id"] = "p" + std::to_string(100 + n);
        if (!p.contains("sub"))
            p["sub"] = "demo-user-0" + std::to_string(100 + n);
        // updateEmployment compares this number and adds to it, so each person needs one from the
        // start.
        p["version"] = 1;
        if (p.value("isHead", false))
            heads[p.value("department", "")] = p["sub"];
        if (p.contains("project") && p["project"].value("leader", false))
            leaders[p["project"].value("ref", "")] = p["sub"];
        if (p.contains("links")) {
            // These are the keys of the edit form, as in kFieldKeys, not the person's member
            // names: "status" here locks employmentStatus.
            p["lockedFields"] = {"joinedAt", "status"};
            // One source is a plain string and the other an object, so the program meets both
            // shapes.
            p["fieldSources"] = {{"joinedAt", "Hadiro"}, {"status", {{"source", "Hadiro"}}}};
        }
    }
    // Supervisors are named by full name in the data; if two people share a name, the later one is
    // taken.
    std::map<std::string, std::string> subOf;
    for (const Json &p : w.people)
        subOf[p.value("name", "")] = p.value("sub", "");
    for (Json &p : w.people) {
        std::string boss;
        if (p.contains("supervisorName")) {
            // An unknown name yields an empty string and so no supervisor; the department's head
            // does not step in for it.
            boss = subOf[p["supervisorName"].get<std::string>()];
            // The name has served its purpose and is replaced by the supervisor object, so it does
            // not appear in the directory.
            p.erase("supervisorName");
        } else if (p.contains("department") && !p.value("isHead", false))
            boss = heads[p.value("department", "")];
        else if (p.contains("project") && !p["project"].value("leader", false))
            boss = leaders[p["project"].value("ref", "")];
        // The empty test must come before the search, because findPerson would match someone on an
        // empty id. The supervisor's id is the user id, not the "p" number.
        if (const Json *b = boss.empty() ? nullptr : findPerson(w, boss))
            p["supervisor"] = {{"id", boss}, {"name", b->value("name", "")}};
    }
    for (Json &d : w.departments)
        if (const auto it = heads.find(d.value("name", "")); it != heads.end())
            if (const Json *head = findPerson(w, it->second)) {
                // This is the head's user id; orgView compares it with sub to find the person
                // again. A department without a head gets neither member.
                d["headId"] = it->second;
                d["headName"] = head->value("name", "");
            }
}

// A person with an employee record in the Center's HR data carries its id as employeeId, so
// "Data HRIS Center" opens that record; the others have none there.
void linkCenterEmployees(PeopleWorld &w, const Json &hris)
{
    // The two sets of data have only the name in common, so the names must be spelled exactly
    // alike to be linked.
    std::map<std::string, std::string> byName;
    for (const Json &e : hris.value("employees", Json::array()))
        byName[e.value("full_name", "")] = e.value("id", "");
    for (Json &p : w.people) {
        if (const auto it = byName.find(p.value("name", "")); it != byName.end())
            p["employeeId"] = it->second;
    }
}

// Counts the active people under each name that of returns for them, in order of first appearance:
// Gudang, Desain, Gudang gives Gudang 2, Desain 1. One person may count under several names, as
// with projects, and empty names are left out.
Json options(const PeopleWorld &w, const std::function<std::vector<std::string>(const Json &)> &of)
{
    std::vector<std::pair<std::string, int>> list;
    for (const Json &p : w.people) {
        if (isOff(p))
            continue;
        for (const std::string &name : of(p)) {
            if (name.empty())
                continue;
            // A linear search over a vector, since a map would lose the order in which the names
            // appeared.
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const auto &e) { return e.first == name; });
            if (it == list.end())
                list.emplace_back(name, 1);
            else
                ++it->second;
        }
    }
    Json out = Json::array();
    for (const auto &[name, count] : list)
        out.push_back({{"name", name}, {"count", count}});
    return out;
}

// Builds the directory's answer: people, departments, filter choices and counts. The list includes
// those who have left, while the filters and the "all" count cover active people only.
Json directory(const PeopleWorld &w)
{
    int internal = 0;
    int project = 0;
    int off = 0;
    for (const Json &p : w.people) {
        if (isOff(p)) {
            ++off;
            // Those who have left are counted apart; everyone else is internal or, with any other
            // employment type, project staff. A missing type counts as internal.
            continue;
        }
        (p.value("employmentType", "internal") == "internal" ? internal : project)++;
    }
    // Makes a reader for one member, in the list form that options expects. It keeps only the
    // pointer to the key, which is enough for string literals.
    const auto one = [](const char *key) {
        return [key](const Json &p) { return std::vector<std::string>{p.value(key, "")}; };
    };
    Json filters = {{"departments", options(w, one("department"))},
                    {"projects", options(w,
                                         [](const Json &p) {
                                             std::vector<std::string> names;
                                             for (const Json &a :
                                                  p.value("projects", Json::array()))
                                                 names.push_back(a.value("name", ""));
                                             return names;
                                         })},
                    {"positions", options(w, one("position"))},
                    {"locations", options(w, one("location"))}};
    const int active = internal + project;
    DemoWorld::logCount("people-active", active);
    return {{"people", w.people},
            {"departments", w.departments},
            {"filters", filters},
            {"counts",
             {{"all", active},
              {"internal", internal},
              {"projek", project},
              {"aktif", active},
              {"off", off}}},
            {"canManage", {{"create", true}, {"edit", true}}},
            {"sources", {{"center", true}}},
            {"viewer", {{"role", "hr"}, {"canEdit", true}, {"canSeeOff", true}}},
            {"me", w.me}};
}

// Translates the keys of the edit form into the person's members, and serves as the list of fields
// that may be changed. "supervisorSub" is left out because it becomes an object rather than a
// plain value.
const std::map<std::string, std::string> kFieldKeys = {
    {"type", "employmentType"},     {"jobTitle", "position"},     {"department", "department"},
    {"division", "division"},       {"workLocation", "location"}, {"joinedAt", "joinedAt"},
    {"status", "employmentStatus"}, {"endedAt", "endedAt"},       {"endReason", "endReason"}};

// PATCH /people/<id>/employment: refuses a stale version, a field the attendance system
// manages, and a job title "Ditolak" (a refusal on demand for trying the form's errors).
void updateEmployment(PeopleWorld &w, const test::RecordedRequest &request, test::Responder r)
{
    // The leading slash gives an empty first part: "/people/p101/employment" splits into "",
    // "people", "p101" and "employment", so the id is part 2 of 4. It is decoded after splitting,
    // so an encoded slash inside an id does not add a part.
    const QStringList parts = request.path.split(u'/');
    Json *p = parts.size() == 4
                  ? findPerson(w, QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString())
                  : nullptr;
    if (!p) {
        r.json(404, {{"error", "Karyawan tidak ditemukan"}});
        return;
    }
    Json body;
    try {
        body = request.json();
    } catch (...) {
        r.json(400, {{"error", "Permintaan tidak valid"}});
        return;
    }
    // A patch made from version 2 is refused once the person is at 3, so it cannot overwrite the
    // newer change. Without baseVersion no check is made.
    if (body.contains("baseVersion") && body["baseVersion"] != (*p)["version"]) {
        r.json(409, {{"error", "Data sudah diubah"}, {"code", "version_conflict"}});
        return;
    }
    const Json fields = body.value("fields", Json::object());
    // All fields are checked before any is written, so a refused patch leaves the person and the
    // version untouched, and the answer lists every refused field at once.
    Json rejected = Json::array();
    for (const auto &[key, value] : fields.items()) {
        // The lock is tested first, so a locked field is refused whatever its new value is.
        if (p->contains("lockedFields") && (*p)["lockedFields"].is_array() &&
            std::find((*p)["lockedFields"].begin(), (*p)["lockedFields"].end(), key) !=
                (*p)["lockedFields"].end())
            rejected.push_back({{"field", key}, {"message", "Dikelola di Hadiro"}});
        else if (key == "jobTitle" && value == "Ditolak")
            rejected.push_back({{"field", key}, {"message", "Jabatan tidak dikenal"}});
        else if (!kFieldKeys.contains(key) && key != "supervisorSub")
            rejected.push_back({{"field", key}});
    }
    if (!rejected.empty()) {
        r.json(422, {{"error", "Sebagian data ditolak"}, {"rejected", rejected}});
        return;
    }
    for (const auto &[key, value] : fields.items()) {
        // Null or an id that no one has removes the supervisor; a known one is stored with the
        // name the directory gives for it.
        if (key == "supervisorSub") {
            const Json *boss =
                value.is_string() ? findPerson(w, value.get<std::string>()) : nullptr;
            if (boss)
                (*p)["supervisor"] = {{"id", value}, {"name", boss->value("name", "")}};
            else
                p->erase("supervisor");
            continue;
        }
        // at() finds its key here, because the first pass has already refused those missing from
        // the map.
        const std::string &member = kFieldKeys.at(key);
        // Clearing a field means erasing it. A stored null would make the value() calls with a
        // text default throw, since they fall back only when the member is missing.
        if (value.is_null())
            p->erase(member);
        else
            (*p)[member] = value;
    }
    (*p)["version"] = (*p)["version"].get<int>() + 1;
    // The person goes back with the raised version, which the program needs as baseVersion for its
    // next change.
    r.json(200, {{"person", *p}});
}

// The short form of a person that the chart shows in a position; missing members become empty
// strings.
Json card(const Json &p)
{
    return {{"name", p.value("name", "")},
            {"position", p.value("position", "")},
            {"unit", p.value("department", "")},
            {"sub", p.value("sub", "")}};
}

// The position structure: the board, the directors, the head of each department and one
// position per job title below the head, held by the active internal staff.
Json orgView(const PeopleWorld &w)
{
    // The extra pair of braces makes this a list with one object in it; without it the value would
    // be the object itself, and the departments could not be added below.
    Json units = {{{"id", "u-direksi"}, {"name", "Direksi"}}};
    // The tree is held together by parentId alone. "pos-dirut" has none and is the root, and the
    // departments hang below the two directors by these fixed ids, so renaming one means changing
    // both places.
    Json positions = {
        {{"id", "pos-dirut"},
         {"title", "Direktur Utama"},
         {"unitId", "u-direksi"},
         {"holders",
          {{{"kind", "definitif"},
            {"card", {{"name", "Hartono Wibisono"}, {"position", "Direktur Utama"}}}}}}},
        {{"id", "pos-dirops"},
         {"title", "Direktur Operasional"},
         {"unitId", "u-direksi"},
         {"parentId", "pos-dirut"},
         {"holders", Json::array()}},
        {{"id", "pos-dirkeu"},
         {"title", "Direktur Keuangan & SDM"},
         {"unitId", "u-direksi"},
         {"parentId", "pos-dirut"},
         {"holders", Json::array()}}};
    // Heads of these departments report to "pos-dirops"; those of all others report to
    // "pos-dirkeu".
    const std::set<std::string> operations = {"Operasional", "Gudang", "Pemasaran", "Desain"};
    Json mine = Json::array();
    Json manager;
    std::string managerTitle;
    for (const Json &d : w.departments) {
        const std::string name = d.value("name", "");
        const std::string unit = "u-" + name;
        units.push_back({{"id", unit}, {"name", name}});
        const std::string headPos = "pos-head-" + name;
        Json head = {
            {"id", headPos},  {"title", "Kepala " + name},
            {"unitId", unit}, {"parentId", operations.contains(name) ? "pos-dirops" : "pos-dirkeu"},
            {"isHead", true}, {"holders", Json::array()}};
        // Stays null when the department has no head; the position is still listed, with no
        // holders.
        const Json *headPerson = nullptr;
        for (const Json &p : w.people)
            if (p.value("sub", "") == d.value("headId", ""))
                headPerson = &p;
        if (headPerson)
            head["holders"].push_back({{"kind", "definitif"}, {"card", card(*headPerson)}});
        // push_back stores a copy, so the holder has to be added before this line.
        positions.push_back(head);
        // Positions by title while their holders are collected. The map sorts by title, so order
        // remembers the sequence in which the titles came up.
        std::map<std::string, Json> byTitle;
        std::vector<std::string> order;
        for (const Json &p : w.people) {
            // The head is told apart by address, which works because both loops walk the same
            // array by reference.
            if (p.value("department", "") != name || isOff(p) || &p == headPerson ||
                p.value("employmentType", "internal") != "internal")
                continue;
            const std::string title = p.value("position", "Staf");
            if (!byTitle.contains(title)) {
                // Added before the id is made, so the size counts this title too: the first title
                // in Gudang becomes "pos-Gudang-1".
                order.push_back(title);
                byTitle[title] = {{"id", "pos-" + name + "-" + std::to_string(order.size())},
                                  {"title", title},
                                  {"unitId", unit},
                                  {"parentId", headPos},
                                  {"holders", Json::array()}};
            }
            byTitle[title]["holders"].push_back({{"kind", "definitif"}, {"card", card(p)}});
            // Only active internal staff other than the head get this far. For anyone else "me"
            // holds an empty list of positions and no manager.
            if (p.value("sub", "") == w.me) {
                mine.push_back({{"positionId", byTitle[title]["id"]},
                                {"title", title},
                                {"unit", name},
                                {"kind", "definitif"},
                                {"primary", true}});
                if (headPerson) {
                    manager = {{"kind", "definitif"}, {"card", card(*headPerson)}};
                    managerTitle = "Kepala " + name;
                }
            }
        }
        // Copied only now, when each title has all its holders.
        for (const std::string &title : order)
            positions.push_back(byTitle[title]);
        // Every department keeps one opening that HR still has to fill.
        positions.push_back({{"id", "pos-" + name + "-analis"},
                             {"title", "Analis " + name},
                             {"unitId", unit},
                             {"parentId", headPos},
                             {"dotted", true},
                             {"holders", Json::array()}});
    }
    Json projects = Json::array();
    for (const Json &project : w.projects) {
        int count = 0;
        Json leaders = Json::array();
        for (const Json &p : w.people) {
            if (isOff(p) || !p.contains("project") ||
                p["project"].value("ref", "") != project.value("ref", ""))
                continue;
            // Leaders are part of the count and are also listed by card.
            ++count;
            if (p["project"].value("leader", false))
                leaders.push_back(card(p));
        }
        projects.push_back(
            {{"name", project.value("name", "")}, {"count", count}, {"leaders", leaders}});
    }
    Json me = {{"positions", mine}};
    // A Json that was not assigned is null, so a user without a known head gets neither manager
    // member.
    if (!manager.is_null()) {
        me["manager"] = manager;
        me["managerTitle"] = managerTitle;
    }
    return {{"units", units},          {"positions", positions}, {"projects", projects}, {"me", me},
            {"canSeeHrSummary", true}, {"viewerRole", "hr"},     {"today", demoDay(0)}};
}

// Head counts of the directory as it stands: nothing by name.
Json hrSummary(const PeopleWorld &w)
{
    const QDate today = demoToday();
    const auto within30 = [&](const Json &p, const char *key) {
        // The first ten characters are the date even when a time follows. A missing or unreadable
        // value gives an invalid day and does not count, and neither does a day in the future. The
        // limit is inclusive: 30 days ago counts, 31 does not.
        const QDate day =
            QDate::fromString(QString::fromStdString(p.value(key, "")).left(10), Qt::ISODate);
        return day.isValid() && day <= today && day.daysTo(today) <= 30;
    };
    std::map<std::string, int> byType;
    std::vector<std::string> typeOrder;
    std::map<std::string, int> byDivision;
    std::map<std::string, int> byProject;
    int active = 0;
    int hires = 0;
    int exits = 0;
    for (const Json &p : w.people) {
        // Tested before those who have left are skipped, since they are the very people this
        // figure is about. New hires count only while still active.
        if (within30(p, "endedAt"))
            ++exits;
        if (isOff(p))
            continue;
        ++active;
        if (within30(p, "joinedAt"))
            ++hires;
        const std::string type = p.value("employmentType", "internal");
        if (!byType.contains(type))
            typeOrder.push_back(type);
        ++byType[type];
        // Internal staff are counted by division, with "Lainnya" for those without one; other
        // staff are counted by project, and only when they have one.
        if (type == "internal")
            ++byDivision[p.value("division", "Lainnya")];
        else if (p.contains("project"))
            ++byProject[p["project"].value("name", "")];
    }
    Json types = Json::array();
    for (const std::string &type : typeOrder)
        types.push_back({{"name", type}, {"count", byType[type]}});
    // Turns counts into rows sorted by name, as the map keeps them; employment types keep the
    // order of their first appearance instead.
    const auto rows = [](const std::map<std::string, int> &counts) {
        Json list = Json::array();
        for (const auto &[name, count] : counts)
            list.push_back({{"name", name}, {"count", count}});
        return list;
    };
    Json summary = {
        {"today", QLocale(u"id_ID"_s).toString(today, u"d MMM yyyy"_s).toStdString()},
        {"headcount", {{"active", active}, {"byType", types}}},
        {"newHires", {{"d30", hires}}},
        {"exits", {{"d30", exits}}},
        {"internalByDivision", rows(byDivision)},
        {"projectStaffByProject", rows(byProject)},
        {"projectEnding", {{{"days", 30}, {"projects", 1}, {"people", byProject.size()}}}}};
    // Today's attendance and this month's requests, counted where the attendance administration
    // and the requests keep them.
    if (w.shared && w.shared->teamAttendanceToday)
        summary["attendance"] = {{"total", w.shared->teamAttendanceToday()}};
    // Like the attendance above, this section is left out when no one has provided its counter.
    // Both are called at each request, so they follow changes made elsewhere.
    if (w.shared && w.shared->leaveThisMonth)
        summary["leave"] = w.shared->leaveThisMonth();
    return summary;
}

} // namespace

void installDemoPeople(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                       const QString &dataDir)
{
    // Every path of the area asks for the signed-in user's token, as the company's server does.
    SignedInRoutes routes(backend);
    // Owned jointly by the route handlers that capture it, which keeps it alive after this
    // function returns.
    auto world = std::make_shared<PeopleWorld>();
    world->shared = shared;
    const Json data = readJsonFile(QDir(dataDir).filePath(u"people.json"_s));
    world->people = data.value("people", Json::array());
    world->departments = data.value("departments", Json::array());
    world->projects = data.value("projects", Json::array());
    // Without a user in me.json the sub already set in PeopleWorld stays.
    world->me = readJsonFile(QDir(dataDir).filePath(u"me.json"_s))
                    .value("user", Json::object())
                    .value("sub", world->me);
    // Has to run before the first request: orgView needs the head ids, and updateEmployment needs
    // the versions.
    seed(*world);
    // Weakly held: the people's world holds the shared one.
    shared->cast = [weak = std::weak_ptr<PeopleWorld>(world)] {
        // The caller gets a copy of the people as they are at that moment, later edits included,
        // or an empty list once this world is gone.
        const auto w = weak.lock();
        return w ? w->people : Json::array();
    };
    linkCenterEmployees(*world, readJsonFile(QDir(dataDir).filePath(u"center_hris.json"_s)));
    const auto chatUsers = std::make_shared<const Json>(
        readJsonFile(QDir(dataDir).filePath(u"chat_users.json"_s)).value("users", Json::array()));

    // Photos are given as whole addresses, as the server gives them: on the host the list was
    // asked of. The super admin's world answers behind the company's server, and an address of
    // its own port is one the program sends no token to.
    routes.on("GET", u"/people"_s,
              [world, &backend](const test::RecordedRequest &request, test::Responder r) {
                  // A copy of the directory, so the addresses written below stay out of the world
                  // and the next request can get those for its own host.
                  Json body = directory(*world);
                  const QByteArray host = request.header("host");
                  // Without a Host header the backend's own address is used.
                  const std::string origin = host.isEmpty()
                                                 ? backend.baseUrl().toStdString()
                                                 : "http://" + host.toStdString() + "/v1";
                  for (Json &p : body["people"]) {
                      const std::string photo = p.value("avatarUrl", "");
                      // Only paths that start with a slash are completed; a photo that already has
                      // a whole address keeps it.
                      if (!photo.empty() && photo.front() == '/')
                          p["avatarUrl"] = origin + photo;
                  }
                  r.json(200, body);
              });
    routes.onPrefix("PATCH", u"/people/"_s,
                    [world, chatUsers](const test::RecordedRequest &request, test::Responder r) {
                        updateEmployment(*world, request, std::move(r));
                    });
    routes.on("GET", u"/org"_s,
              [world](const auto &, test::Responder r) { r.json(200, orgView(*world)); });
    // A person's photo: a landscape picture, so the viewer shows more than the avatar's circle.
    backend.onPrefix("GET", u"/people/photos/"_s, [](const auto &, test::Responder r) {
        // The rest of the path is not read, so each photo address gives the same picture.
        r.bytes(200, demoPersonPhoto(), "image/png");
    });
    routes.on("GET", u"/org/hr-summary"_s,
              [world](const auto &, test::Responder r) { r.json(200, hrSummary(*world)); });
    // The chat's user search answers from the same people: the query filters names, user names
    // and e-mail addresses, and each chat user carries the directory's e-mail, so a colleague's
    // profile finds the colleague's chat account.
    routes.on(
        "GET", u"/chat/api/users"_s,
        [world, chatUsers](const test::RecordedRequest &request, test::Responder r) {
            // The query and the searched text are both turned to lower case, so the search ignores
            // case.
            const std::string q =
                request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).toLower().toStdString();
            Json users = Json::array();
            // Taken by value, because the e-mail is added to this copy and the loaded list is
            // constant.
            for (Json user : *chatUsers) {
                // A chat user whose id is not in the directory keeps the e-mail from the chat
                // data, if there is one.
                if (const Json *p = findPerson(*world, user.value("id", "")))
                    user["email"] = p->value("email", "");
                std::string text = user.value("name", "") + " " + user.value("username", "") + " " +
                                   user.value("email", "");
                std::transform(text.begin(), text.end(), text.begin(), ::tolower);
                // An empty query lists every chat user.
                if (q.empty() || text.find(q) != std::string::npos)
                    users.push_back(user);
            }
            r.json(200, {{"users", users}});
        });
}

} // namespace velto::demo
