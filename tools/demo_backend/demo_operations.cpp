/*
 * Answers the demo's project requests from an OpsWorld held in memory. installDemoOperations fills
 * that world and registers one wrapper per HTTP method; the wrapper sends document paths to
 * opsDocuments and the others to the handler of their method, which reads the path segment by
 * segment and works on the shared lists. Records refer to each other by id text, so a change to
 * one list has to keep the others in step, as deleting a project does. An exception thrown in a
 * handler becomes a 400. Callbacks given to the shared world read the same lists.
 */
#include "tools/demo_backend/demo_operations.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_operations_world.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Gives copies in stored order. Moving a card or reordering columns changes "position" and not the
// place in the list, so the order on the board is in that field.
Json opsRows(const Json &list, const std::string &projectId)
{
    Json rows = Json::array();
    for (const Json &record : list)
        if (recordText(record, "project_id") == projectId)
            rows.push_back(record);
    return rows;
}

// The project row as the list sends it: with its member count.
Json opsListRow(const OpsWorld &world, const Json &project)
{
    Json row = project;
    // Uses find() because [] would add an entry, which a const world does not allow. The count
    // goes into the copied row, so the stored project does not carry a figure that would age.
    const auto members = world.members.find(recordText(project, "id"));
    row["member_count"] = members == world.members.end() ? 0 : members->second.size();
    return row;
}

// An empty result can mean that there is no such user or that the user has no name, as the seeded
// user 108.
std::string opsUserName(const OpsWorld &world, const std::string &id)
{
    for (const Json &user : world.users)
        if (recordText(user, "id") == id)
            return recordText(user, "full_name");
    return {};
}

// The first project member with the fewest open tasks, for a task created without assignee.
void opsAutoAssign(const OpsWorld &world, const Json &project, Json &task)
{
    // Any mode but "off" or an empty one works the same way here: the choice goes by load.
    const std::string mode = recordText(project, "auto_assign_mode");
    const auto members = world.members.find(recordText(project, "id"));
    if (mode.empty() || mode == "off" || members == world.members.end() || members->second.empty())
        return;
    const Json *chosen = nullptr;
    std::size_t fewest = 0;
    // The load is the number of cards a member holds on all boards, whatever their column.
    for (const Json &member : members->second) {
        std::size_t open = 0;
        for (const Json &other : world.tasks)
            if (recordText(other, "assignee_id") == recordText(member, "user_id"))
                ++open;
        // Strictly fewer, so a tie stays with the earlier member: loads of 3, 1 and 1 choose the
        // second.
        if (!chosen || open < fewest) {
            chosen = &member;
            fewest = open;
        }
    }
    task["assignee_id"] = recordText(*chosen, "user_id");
    task["assignee_name"] = recordText(*chosen, "full_name");
    task["assigned_via"] = "auto";
}

// Sorts pointers to the cards and not the cards, so the stored order stays. The pointers hold as
// long as no card is added or removed meanwhile.
void opsRenumber(OpsWorld &world, const std::string &projectId, const std::string &columnId)
{
    std::vector<Json *> column;
    for (Json &task : world.tasks)
        if (recordText(task, "project_id") == projectId &&
            recordText(task, "column_id") == columnId)
            column.push_back(&task);
    // Read as a double because a move gives the card a half position for a moment: cards at 1, 2
    // and 3 with a moved one at 1.5 come out as 1 to 4, the moved one second.
    std::stable_sort(column.begin(), column.end(), [](const Json *a, const Json *b) {
        return a->value("position", 0.0) < b->value("position", 0.0);
    });
    int position = 0;
    for (Json *task : column)
        (*task)["position"] = ++position;
}

// The users come first, since the members and the assignee names further down are taken from them.
void opsSeed(OpsWorld &world)
{
    // The people of the cast who work on the projects, with their list titles.
    world.users = Json::parse(R"([
        {"id": "101", "full_name": "Dewi Contoh", "email": "dewi.contoh@demo.invalid",
         "position": "Staf Administrasi", "department": "SDM"},
        {"id": "102", "full_name": "Budi Santoso", "email": "budi@demo.invalid",
         "position": "Supervisor Gudang", "department": "Operasional"},
        {"id": "103", "full_name": "Ayu Lestari", "email": "ayu@demo.invalid",
         "position": "Staf Pemasaran", "department": "Pemasaran"},
        {"id": "104", "full_name": "Rudi Hartono", "email": "rudi.hartono@demo.invalid",
         "position": "Koordinator Lapangan", "department": "Operasional"},
        {"id": "105", "full_name": "Sari Puspita", "email": "sari.puspita@demo.invalid",
         "position": "Estimator", "department": "Operasional"},
        {"id": "106", "full_name": "Agus Pratama", "email": "agus.pratama@demo.invalid",
         "position": "Drafter", "department": "Operasional"},
        {"id": "107", "full_name": "Dimas Pratama", "email": "dimas@demo.invalid",
         "position": "Teknisi", "department": "TI"},
        {"id": "108", "full_name": "", "email": "tamu.proyek@demo.invalid"}])");
    // One row of the project table. `lead` and `members` have defaults, so a row may stop at the
    // mode. The lead must be below the member count, or the project would have no leader.
    struct Seed
    {
        const char *id, *name, *description, *status, *priority;
        int deadline; // days from today; 0: none
        const char *mode;
        int lead = 0;    // which of the members leads it
        int members = 0; // how many members it has (0: by its deadline)
    };
    const Seed seeds[] = {
        {"41", "Renovasi Kantor Pusat", "Renovasi lantai dua kantor pusat dan ruang rapat.",
         "active", "high", 21, "least_busy"},
        {"42", "Gudang Cikarang", "Penataan ulang rak dan jalur bongkar muat.", "active", "medium",
         -3, "off", 1},
        {"12", "Renovasi Gudang", "", "on_hold", "critical", 10, "round_robin", 2},
        {"7", "Sistem Antrian", "Aplikasi antrian layanan pelanggan cabang.", "active", "low", 45,
         "off", 2},
        {"55", "Pameran Produk 2027", "Persiapan stan dan materi pameran.", "draft", "medium", 0,
         "off"},
        {"56", "Audit Aset Tahunan", "Pencocokan aset dengan catatan keuangan.", "completed",
         "high", -20, "off"},
        {"57", "Arsip Dokumen Lama", "", "archived", "low", -60, "off"},
        {"58", "Pelatihan K3 Lapangan", "Pelatihan keselamatan kerja untuk tim lapangan.", "active",
         "critical", 0, "off", 3, 5}};
    for (const Seed &seed : seeds) {
        world.projects.push_back(
            {{"id", seed.id},
             {"name", seed.name},
             {"description", *seed.description ? Json(seed.description) : Json()},
             {"status", seed.status},
             {"priority", seed.priority},
             {"deadline", seed.deadline ? Json(demoDay(seed.deadline) + "T00:00:00Z") : Json()},
             {"auto_assign_mode", seed.mode},
             {"location_id", ""},
             {"location_name", ""},
             {"created_at", demoDay(-40) + "T02:00:00Z"},
             {"updated_at", demoNow()}});
        Json members = Json::array();
        const char *roles[] = {"lead", "developer", "designer", "qa", "member", "member", "member"};
        // Without a number in the row, project 41 gets all eight users and the others 3 to 5 from
        // their deadline. Adding 3 before the second remainder is needed because a negative number
        // has a negative or zero remainder: -20 % 3 is -2, which becomes 1 and gives 4 members.
        const int size = seed.members                   ? seed.members
                         : std::string(seed.id) == "41" ? 8
                                                        : 3 + (seed.deadline % 3 + 3) % 3;
        for (int i = 0; i < size && i < 8; ++i) {
            const Json &user = world.users[static_cast<std::size_t>(i)];
            // Each project has a leader of its own: the member named leads, the first takes
            // that member's part.
            const int part = i == seed.lead ? 0 : i == 0 ? seed.lead : i;
            // With a lead of 2, the third member gets role 0 and leads, and the first gets role 2,
            // designer. The table has seven roles, so the eighth member is made owner instead of
            // reading past its end.
            members.push_back({{"user_id", user["id"]},
                               {"full_name", user["full_name"]},
                               {"user_email", user["email"]},
                               {"role_in_project", i < 7 ? roles[part] : "owner"}});
        }
        world.members[seed.id] = members;
        const std::pair<const char *, const char *> columns[] = {{"Backlog", "#64748B"},
                                                                 {"Dikerjakan", "#2456A5"},
                                                                 {"Review", "#B7791F"},
                                                                 {"Selesai", "#1F8A5B"}};
        int c = 0;
        for (const auto &[name, colour] : columns) {
            // The ids run from "41-c1" to "41-c4". The cards below build the same ids, so the
            // number of columns and the pattern have to change in both places; the fourth column
            // is the done one.
            ++c;
            world.columns.push_back({{"id", std::string(seed.id) + "-c" + std::to_string(c)},
                                     {"project_id", seed.id},
                                     {"name", name},
                                     {"color", colour},
                                     {"column_type", c == 4 ? "done" : "normal"},
                                     {"position", c}});
        }
    }
    // The first project's board is the busy one; the others hold a few cards each.
    const char *titles[] = {
        "Survei kondisi lantai",  "Susun daftar material",     "Desain tata ruang",
        "Minta penawaran vendor", "Bongkar partisi lama",      "Pasang instalasi listrik",
        "Uji kelayakan listrik",  "Cat dinding ruang rapat",   "Pasang karpet",
        "Serah terima ruang",     "Rapat koordinasi mingguan", "Perbarui jadwal kerja",
        "Cek anggaran",           "Foto dokumentasi progres"};
    // Runs in step with the titles, as does the table of due days: one index picks the title,
    // label and due day of a card. All three need 14 entries, the number at which the index wraps.
    const char *labels[] = {"survei", "", "desain",  "", "", "listrik", "listrik",
                            "",       "", "dokumen", "", "", "",        "dokumen"};
    const char *priorities[] = {"low", "medium", "high", "critical"};
    const int dues[] = {-5, -1, 0, 2, 4, 6, 7, 9, 12, 20, 0, 3, -2, 1};
    // Runs on across the boards, so the card ids stay unique: the first board takes t100 to t113
    // and the next starts at t114.
    int n = 0;
    // The smaller boards start further down the list, so that each project has cards of its own.
    for (const auto &[project, shift] : {std::pair{"41", 0}, std::pair{"42", 3}, std::pair{"12", 1},
                                         std::pair{"7", 10}, std::pair{"56", 12}}) {
        const int count = std::string(project) == "41" ? 14 : 5;
        for (int i = 0; i < count; ++i, ++n) {
            // The cards are dealt round the four columns, except in project 56, which is
            // completed: there all of them go to the done column.
            const int column = std::string(project) == "56" ? 4 : 1 + (i % 4);
            const std::string assignee = i % 3 == 2 ? "" : std::to_string(101 + (i % 5));
            // The deal comes back to a column after four cards, so i / 4 + 1 counts up within it:
            // card 0 is first in column 1 and card 4 second. Every fifth card has no due date.
            world.tasks.push_back(
                {{"id", "t" + std::to_string(100 + n)},
                 {"project_id", project},
                 {"column_id", std::string(project) + "-c" + std::to_string(column)},
                 {"position", i / 4 + 1},
                 {"title", titles[(i + shift) % 14]},
                 {"description", i % 2 ? Json("Catatan kerja untuk kartu ini.") : Json()},
                 {"priority", priorities[(i + n) % 4]},
                 {"label", *labels[(i + shift) % 14] ? Json(labels[(i + shift) % 14]) : Json()},
                 {"due_date",
                  i % 5 == 4 ? Json() : Json(demoDay(dues[(i + shift) % 14]) + "T00:00:00Z")},
                 {"assignee_id", assignee.empty() ? Json() : Json(assignee)},
                 {"assignee_name", opsUserName(world, assignee)},
                 {"assigned_via", i == 3 ? "auto" : "manual"},
                 {"created_at", demoDay(-14 + i) + "T03:00:00Z"},
                 {"updated_at", demoDay(-1) + "T08:30:00Z"}});
        }
    }
}

void opsGet(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kProjects);
    if (seg.isEmpty()) {
        const QString search = queryText(request, u"search"_s);
        const QString status = queryText(request, u"status"_s);
        const QString priority = queryText(request, u"priority"_s);
        Json rows = Json::array();
        // The filters are joined: a project must pass each one that was given. The name search
        // ignores case, while status and priority need the exact word.
        for (const Json &project : world.projects) {
            if (!search.isEmpty() && !QString::fromStdString(recordText(project, "name"))
                                          .contains(search, Qt::CaseInsensitive))
                continue;
            if (!status.isEmpty() &&
                QString::fromStdString(recordText(project, "status")) != status)
                continue;
            if (!priority.isEmpty() &&
                QString::fromStdString(recordText(project, "priority")) != priority)
                continue;
            rows.push_back(opsListRow(world, project));
        }
        // A missing value reads as 0, so the page and the page size both fall back to 1.
        const int page = std::max(1, queryText(request, u"page"_s).toInt());
        const int perPage = std::clamp(queryText(request, u"per_page"_s).toInt(), 1, 100);
        Json slice = Json::array();
        // Page 2 with 20 a page takes rows 20 to 39. A page past the end gives an empty list,
        // while the total still counts the rows that passed the filters.
        for (int i = (page - 1) * perPage; i < page * perPage && i < static_cast<int>(rows.size());
             ++i)
            slice.push_back(rows[static_cast<std::size_t>(i)]);
        return r.json(200,
                      {{"success", true},
                       {"data", slice},
                       {"meta", {{"page", page}, {"per_page", perPage}, {"total", rows.size()}}}});
    }
    // The fixed words are tested before the segment is taken for an id; otherwise they would be
    // looked up as projects.
    if (seg.first() == u"available-users"_s)
        return r.json(200, opsOk(world.users));
    if (seg.first() == u"export"_s)
        return r.bytes(200, "%PDF-1.4\n% proyek\n", "application/pdf");
    const std::string id = seg.first().toStdString();
    Json *project = opsFind(world.projects, id);
    if (!project)
        return opsNotFound(r);
    if (seg.size() == 1)
        return r.json(200, opsOk({{"project", *project}, {"members", world.members[id]}}));
    if (seg.at(1) == u"columns"_s)
        return r.json(200, opsOk(opsRows(world.columns, id)));
    if (seg.at(1) == u"tasks"_s)
        return r.json(200, opsOk(opsRows(world.tasks, id)));
    if (seg.at(1) == u"export"_s)
        return r.bytes(
            200, "%PDF-1.4\n% " + QByteArray::fromStdString(recordText(*project, "name")) + "\n",
            "application/pdf");
    opsNotFound(r);
}

void opsWriteProject(OpsWorld &world, Json &project, const Json &body)
{
    // An absent key leaves the field alone, while one sent as null stores null and so clears it.
    // Creating and updating a project share this.
    for (const char *key :
         {"name", "description", "deadline", "status", "priority", "auto_assign_mode"})
        if (body.contains(key))
            project[key] = body[key];
    if (body.contains("location_id")) {
        // The project carries the name of the place it is linked to, as the server answers it.
        const std::string locationId = recordText(body, "location_id");
        // An empty or unknown id unlinks the project: id and name are emptied together, so the two
        // agree.
        const Json *location = locationId.empty() ? nullptr : opsFind(world.locations, locationId);
        project["location_id"] = location ? locationId : "";
        project["location_name"] = location ? recordText(*location, "name") : "";
    }
    project["updated_at"] = demoNow();
}

void opsPost(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kProjects);
    const Json body = request.json();
    if (seg.isEmpty()) {
        if (recordText(body, "name").size() < 3)
            return r.json(422, opsError("Nama proyek minimal 3 karakter."));
        // The defaults come first because opsWriteProject lays the body over them and may replace
        // the mode.
        Json project = {{"id", world.nextId()},
                        {"location_id", ""},
                        {"location_name", ""},
                        {"auto_assign_mode", "off"},
                        {"created_at", demoNow()}};
        opsWriteProject(world, project, body);
        // Put at the front, so the new project is the first row of the list. The insert moves the
        // other records, so pointers from opsFind do not outlive it.
        world.projects.insert(world.projects.begin(), project);
        const std::string id = recordText(project, "id");
        // User 101 starts as the leader, so the project figures have a leader to name and
        // auto-assign has someone to choose.
        world.members[id] = Json::array({{{"user_id", "101"},
                                          {"full_name", "Dewi Contoh"},
                                          {"user_email", "dewi.contoh@demo.invalid"},
                                          {"role_in_project", "lead"}}});
        // The last column needs the type "done": opsProjectFigures tells finished cards by it, not
        // by the column's name.
        int c = 0;
        for (const char *name : {"Backlog", "Dikerjakan", "Selesai"}) {
            ++c;
            world.columns.push_back({{"id", id + "-c" + std::to_string(c)},
                                     {"project_id", id},
                                     {"name", name},
                                     {"color", c == 3 ? "#1F8A5B" : "#2456A5"},
                                     {"column_type", c == 3 ? "done" : "normal"},
                                     {"position", c}});
        }
        return r.json(201, opsOk({{"project", project}}));
    }
    const std::string id = seg.first().toStdString();
    Json *project = opsFind(world.projects, id);
    if (!project || seg.size() < 2)
        return opsNotFound(r);
    if (seg.at(1) == u"members"_s) {
        Json &members = world.members[id];
        const std::string userId = recordText(body, "user_id");
        // One path serves three cases, told apart by the body and by whether the user is a member:
        // remove, change the role, add. Adding a member again changes the role, so nobody is
        // listed twice; removing someone who is not a member changes nothing and still gets 200.
        auto found = std::find_if(members.begin(), members.end(), [&](const Json &m) {
            return recordText(m, "user_id") == userId;
        });
        if (recordText(body, "operation") == "remove") {
            if (found != members.end())
                members.erase(found);
        } else if (found != members.end()) {
            (*found)["role_in_project"] = body.value("role_in_project", "member");
        } else {
            members.push_back({{"user_id", userId},
                               {"full_name", opsUserName(world, userId)},
                               {"user_email", body.value("user_email", "")},
                               {"role_in_project", body.value("role_in_project", "member")}});
        }
        return r.json(200, opsOk(members));
    }
    if (seg.at(1) == u"columns"_s) {
        const auto position = opsRows(world.columns, id).size() + 1;
        Json column = {{"id", world.nextId()},           {"project_id", id},
                       {"name", body.value("name", "")}, {"color", body.value("color", "#2456A5")},
                       {"column_type", "normal"},        {"position", position}};
        world.columns.push_back(column);
        return r.json(201, opsOk(column));
    }
    if (seg.at(1) == u"tasks"_s) {
        const std::string columnId = recordText(body, "column_id");
        if (!opsFind(world.columns, columnId, id.c_str()))
            return r.json(422, opsError("Kolom tidak ditemukan."));
        // The card goes after the highest position in its column, not after the number of cards,
        // since deleting a card leaves a gap: positions 1 and 3 give 4. An empty column gives 1.
        int last = 0;
        for (const Json &task : world.tasks)
            if (recordText(task, "column_id") == columnId)
                last = std::max(last, task.value("position", 0));
        Json task = {{"id", "t" + world.nextId()}, {"project_id", id},
                     {"column_id", columnId},      {"position", last + 1},
                     {"assigned_via", "manual"},   {"created_at", demoNow()},
                     {"updated_at", demoNow()}};
        // Fields that were not sent are stored as null, so new cards have the same keys.
        for (const char *key : {"title", "description", "priority", "label", "due_date"})
            task[key] = body.value(key, Json());
        task["assignee_id"] = body.value("assignee_id", Json());
        task["assignee_name"] = opsUserName(world, recordText(body, "assignee_id"));
        // Has to come before the card is stored, because push_back takes a copy and the answer is
        // sent from the local one.
        if (recordText(body, "assignee_id").empty())
            opsAutoAssign(world, *project, task);
        world.tasks.push_back(task);
        return r.json(201, opsOk(task));
    }
    opsNotFound(r);
}

void opsPut(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kProjects);
    const Json body = request.json();
    if (seg.isEmpty())
        return opsNotFound(r);
    const std::string id = seg.first().toStdString();
    Json *project = opsFind(world.projects, id);
    if (!project)
        return opsNotFound(r);
    if (seg.size() == 1) {
        opsWriteProject(world, *project, body);
        return r.json(200, opsOk({{"project", *project}}));
    }
    if (seg.size() == 3 && seg.at(1) == u"columns"_s) {
        Json *column = opsFind(world.columns, seg.at(2).toStdString(), id.c_str());
        if (!column)
            return opsNotFound(r);
        (*column)["name"] = body.value("name", recordText(*column, "name"));
        (*column)["color"] = body.value("color", recordText(*column, "color"));
        return r.json(200, opsOk(*column));
    }
    if (seg.size() == 3 && seg.at(1) == u"tasks"_s) {
        Json *task = opsFind(world.tasks, seg.at(2).toStdString(), id.c_str());
        if (!task)
            return opsNotFound(r);
        // As in opsWriteProject, null clears a field. The assignee's name is then looked up again
        // from the stored id, so clearing the id empties the name as well; an edit also marks the
        // assignment as manual.
        for (const char *key :
             {"title", "description", "priority", "label", "due_date", "assignee_id"})
            if (body.contains(key))
                (*task)[key] = body[key];
        (*task)["assignee_name"] = opsUserName(world, recordText(*task, "assignee_id"));
        (*task)["assigned_via"] = "manual";
        (*task)["updated_at"] = demoNow();
        return r.json(200, opsOk(*task));
    }
    opsNotFound(r);
}

void opsPatch(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kProjects);
    const Json body = request.json();
    if (seg.size() < 3)
        return opsNotFound(r);
    const std::string id = seg.first().toStdString();
    if (seg.at(1) == u"columns"_s && seg.at(2) == u"reorder"_s) {
        // Ids that are not found use up no number: c3, an unknown id and c1 give c3 position 1 and
        // c1 position 2. Columns left out of the list keep the position they had.
        int position = 0;
        for (const Json &columnId : body.value("column_ids", Json::array()))
            if (Json *column = opsFind(world.columns, columnId.get<std::string>(), id.c_str()))
                (*column)["position"] = ++position;
        return r.json(200, opsOk(opsRows(world.columns, id)));
    }
    if (seg.size() == 4 && seg.at(1) == u"tasks"_s && seg.at(3) == u"move"_s) {
        Json *task = opsFind(world.tasks, seg.at(2).toStdString(), id.c_str());
        const std::string columnId = recordText(body, "column_id");
        if (!task || !opsFind(world.columns, columnId, id.c_str()))
            return opsNotFound(r);
        // Read before the card changes column, as the old column has to be renumbered afterwards.
        const std::string from = recordText(*task, "column_id");
        // Places the task just before the one at that place; the others follow it.
        const double position = body.value("position", 1);
        (*task)["column_id"] = columnId;
        (*task)["position"] = position - 0.5;
        // Turns the half position into whole numbers again. Places are counted as before the move:
        // in A, B, C, D, sending A to 3 sets it to 2.5, between B and C, and the order becomes B,
        // A, C, D.
        opsRenumber(world, id, columnId);
        // Closes the gap in the column the card left; within one column the call above has already
        // done it.
        if (from != columnId)
            opsRenumber(world, id, from);
        (*task)["updated_at"] = demoNow();
        return r.json(200, opsOk(*task));
    }
    opsNotFound(r);
}

void opsDelete(OpsWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QStringList seg = segmentsAfter(request.path, kProjects);
    if (seg.isEmpty())
        return opsNotFound(r);
    const std::string id = seg.first().toStdString();
    // Builds the list anew, so pointers into the old one, such as those from opsFind, must not be
    // used after it.
    const auto erase = [](Json &list, const std::function<bool(const Json &)> &match) {
        Json kept = Json::array();
        for (const Json &record : list)
            if (!match(record))
                kept.push_back(record);
        list = kept;
    };
    if (seg.size() == 1) {
        if (!opsFind(world.projects, id))
            return opsNotFound(r);
        // Columns, cards and members go with the project. Cards left behind would still count as
        // load in opsAutoAssign, which looks at all boards.
        erase(world.projects, [&](const Json &p) { return recordText(p, "id") == id; });
        erase(world.columns, [&](const Json &c) { return recordText(c, "project_id") == id; });
        erase(world.tasks, [&](const Json &t) { return recordText(t, "project_id") == id; });
        world.members.erase(id);
        return r.json(200, opsOk(Json::object()));
    }
    const std::string item = seg.size() == 3 ? seg.at(2).toStdString() : std::string();
    if (seg.size() == 3 && seg.at(1) == u"columns"_s) {
        if (!opsFind(world.columns, item, id.c_str()))
            return opsNotFound(r);
        // Runs before the erase, so a column that still holds a card is refused and no card is
        // left pointing to a column that is gone.
        for (const Json &task : world.tasks)
            if (recordText(task, "column_id") == item)
                return r.json(422, opsError("Kolom masih berisi kartu. Pindahkan kartunya dulu."));
        erase(world.columns, [&](const Json &c) { return recordText(c, "id") == item; });
        return r.json(200, opsOk(Json::object()));
    }
    if (seg.size() == 3 && seg.at(1) == u"tasks"_s) {
        if (!opsFind(world.tasks, item, id.c_str()))
            return opsNotFound(r);
        // The other cards keep their positions; the gap closes when a move renumbers the column.
        erase(world.tasks, [&](const Json &t) { return recordText(t, "id") == item; });
        return r.json(200, opsOk(Json::object()));
    }
    opsNotFound(r);
}

// Each project as its board holds it now: its leaders, its members, its open cards (those
// outside the done column) and those of them past their due day.
Json opsProjectFigures(const OpsWorld &world)
{
    const std::string today = demoDay(0);
    Json out = Json::array();
    for (const Json &project : world.projects) {
        const std::string id = project.value("id", "");
        Json leaders = Json::array();
        Json members = Json::array();
        if (const auto it = world.members.find(id); it != world.members.end()) {
            for (const Json &m : it->second) {
                const std::string name = m.value("full_name", "");
                // Members without a name are left out, so this list can be shorter than the
                // project's members.
                if (name.empty())
                    continue;
                members.push_back(name);
                if (m.value("role_in_project", "") == "lead")
                    leaders.push_back(name);
            }
        }
        // A project may have several done columns, or none, in which case all its cards are open.
        std::set<std::string> done;
        for (const Json &c : world.columns)
            if (c.value("project_id", "") == id && c.value("column_type", "") == "done")
                done.insert(c.value("id", ""));
        Json open = Json::array();
        int overdue = 0;
        for (const Json &t : world.tasks) {
            if (t.value("project_id", "") != id || done.count(t.value("column_id", "")))
                continue;
            const Json due = t.value("due_date", Json());
            // Cuts off "T00:00:00Z", leaving ten characters in the same form as `today`, so the
            // two compare as text. A card due today is not overdue, and neither is one without a
            // date.
            const std::string day = due.is_string() ? due.get<std::string>().substr(0, 10) : "";
            overdue += !day.empty() && day < today ? 1 : 0;
            open.push_back({{"id", t.value("id", "")},
                            {"title", t.value("title", "")},
                            {"assignee_name", t.value("assignee_name", Json(""))},
                            {"due_date", day.empty() ? Json() : Json(day)}});
        }
        out.push_back({{"id", id},
                       {"name", project.value("name", "")},
                       {"leaders", leaders},
                       {"members", members},
                       {"open", open},
                       {"tasks_open", open.size()},
                       {"tasks_overdue", overdue}});
    }
    return out;
}

} // namespace

void installDemoOperations(test::FakeBackend &backend, const QString &dataDir,
                           const std::shared_ptr<DemoWorld> &shared)
{
    auto world = std::make_shared<OpsWorld>();
    const Json auth = readJsonFile(QDir(dataDir).filePath(u"center_auth_me.json"_s));
    // The id may be text or a number. dump() turns the number 101 into "101", but would put
    // quotation marks round a text, so that is taken directly. Without an id, `me` keeps its
    // default.
    if (const Json id =
            auth.value("data", Json::object()).value("user", Json::object()).value("id", Json());
        !id.is_null())
        world->me = id.is_string() ? id.get<std::string>() : id.dump();
    opsSeed(*world);
    opsSeedDocuments(*world, dataDir);
    opsSeedLocations(*world);
    installDemoLocations(backend, world);
    opsInstallOverview(backend, world, dataDir);
    if (shared) {
        // The callbacks work out their answer when called, so they show changes made on the boards
        // since; they also keep the world alive.
        shared->projectTasks = [world] { return opsMyTasks(*world, "open"); };
        shared->projects = [world] { return opsProjectFigures(*world); };
    }
    const QString base = QString::fromUtf16(kProjects);
    // Registers the same handler for the base path, which is the list, and for what lies below it.
    // The slash in the prefix keeps out paths that merely begin with the same letters. The handler
    // copies the world pointer and the function because it runs after this function has returned;
    // the backend can be a reference, as `route` is used only here.
    const auto route = [&backend, world, base](const QByteArray &method, auto answer) {
        const auto handler = [world, answer](const test::RecordedRequest &request,
                                             test::Responder r) {
            try {
                // The documents take uploads, which are no JSON: they are answered apart.
                const QStringList seg = segmentsAfter(request.path, kProjects);
                if (seg.size() >= 2 && seg.at(1) == u"documents"_s)
                    return opsDocuments(*world, request, r, seg);
                answer(*world, request, r);
            } catch (const std::exception &) {
                // Catches a body that is not JSON and a field of the wrong type, so the handlers
                // call request.json() and value() without guards of their own.
                r.json(400, opsError("Permintaan tidak valid."));
            }
        };
        backend.on(method, base, handler);
        backend.onPrefix(method, base + u'/', handler);
    };
    route("GET", opsGet);
    route("POST", opsPost);
    route("PUT", opsPut);
    route("PATCH", opsPatch);
    route("DELETE", opsDelete);
    // Stored files have a route of their own, apart from the wrapper above, but are answered from
    // the same world.
    backend.onPrefix("GET", u"/center/api/v1/files/projects/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         opsStoredFile(*world, request, r);
                     });
}

} // namespace velto::demo
