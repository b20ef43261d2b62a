/*
 * Answers the timesheet requests of a fake backend from one in-memory world of weeks, projects and
 * a timer. The install function fills that world from the data folder, seeds it and registers the
 * routes, whose handlers share it and so see one another's changes. Entries live inside their week
 * and are all built by the same function, which resolves project and task names. Totals are not
 * stored: the week, approvals and summary answers add them up from the entries at each request. A
 * week of the signed-in user comes into being the first time it is asked for.
 */
#include "tools/demo_backend/demo_timesheet.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

constexpr char16_t kBase[] = u"/center/api/v1/office/timesheet";

// One person's week. The routes move status between draft, submitted, approved and rejected. An
// empty submittedAt or reviewedAt is answered as null.
struct Week
{
    std::string id;
    std::string userId;
    std::string userName;
    // Day columns are offsets 0 to 6 from this date, and ownWeek() finds a week by comparing it
    // exactly.
    QDate monday;
    std::string status = "draft";
    std::string submitNote;
    std::string reviewNote;
    std::string submittedAt;
    std::string reviewedAt;
    std::string reviewerName;
    // An array from the start, so that a week without entries answers [] and not null.
    Json entries = Json::array();
};

struct TimesheetWorld
{
    // The signed-in user: her Center id and name, whose weeks are hers and who reviews the others.
    std::string me = "101";
    // Like the id above, a starting value that installDemoTimesheet() replaces before anything is
    // seeded.
    std::string meName = "Dewi Contoh";
    Json projects = Json::array();
    // Inserting into a map leaves references to its other weeks valid, so a Week & from ownWeek()
    // survives later additions. Iteration in id order also sets the order of the approvals list.
    std::map<std::string, Week> weeks; // by id
    // An empty object means that no timer runs.
    Json timer = Json::object();
    // Feeds both week ids and entry ids, so numbers skip within a kind but none made here repeats:
    // after week w-101 the next entry is e-2.
    int counter = 0;
};

// Zero-padded year-month-day text sorts in date order, which the summary's range check relies on.
// An invalid date gives an empty text.
std::string dayText(const QDate &day)
{
    return day.toString(u"yyyy-MM-dd"_s).toStdString();
}

// UTC in whole seconds with a trailing Z, so that stopping the timer can parse started_at back as
// UTC.
std::string nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

QDate thisMonday()
{
    const QDate today = QDate::currentDate();
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday): a Thursday adds 1 - 4 = -3 days, a Monday
    // adds 0.
    return today.addDays(1 - today.dayOfWeek());
}

// An unknown id gives an empty name. The id comes as Json and its type is tested before get(), so
// a null matches nothing instead of throwing.
std::string projectName(const TimesheetWorld &world, const Json &id)
{
    for (const Json &project : world.projects)
        if (id.is_string() && project.value("id", "") == id.get<std::string>())
            return project.value("name", "");
    return {};
}

// Searches the tasks of every project without regard to the entry's own project, so the first task
// with this id wins and ids should be unique across projects.
std::string taskTitle(const TimesheetWorld &world, const Json &id)
{
    for (const Json &project : world.projects)
        for (const Json &task : project.value("tasks", Json::array()))
            if (id.is_string() && task.value("id", "") == id.get<std::string>())
                return task.value("title", "");
    return {};
}

// Builds a complete entry from a request body, or from a body of the same shape made by seed() or
// the timer. Missing fields take defaults: 0 minutes, billable, source "manual". Names are
// resolved now and stored with the entry, so later answers need no lookup. An id that is null
// keeps a null name, while a text id that is not found gets an empty one.
Json entryOf(TimesheetWorld &world, const Json &body, std::string id)
{
    // Read as Json and not as text, because null is a valid value here: no project, or no task.
    const Json project = body.value("project_id", Json());
    const Json task = body.value("kanban_task_id", Json());
    return {{"id", std::move(id)},
            {"work_date", body.value("work_date", "")},
            {"project_id", project},
            {"project_name", project.is_string() ? Json(projectName(world, project)) : Json()},
            {"kanban_task_id", task},
            {"kanban_task_title", task.is_string() ? Json(taskTitle(world, task)) : Json()},
            {"minutes", body.value("minutes", 0)},
            {"billable", body.value("billable", true)},
            {"description", body.value("description", "")},
            {"source", body.value("source", "manual")}};
}

// The week answer: status, entries, the grid by project and task, the day totals.
Json weekAnswer(const TimesheetWorld &world, const Week &week, bool mine)
{
    // Seven dates, Monday first. The position in this list is also the column in minutes_by_day
    // and totals_by_day.
    Json days = Json::array();
    for (int i = 0; i < 7; ++i)
        days.push_back(dayText(week.monday.addDays(i)));
    Json rows = Json::array();
    Json totals = Json::array({0, 0, 0, 0, 0, 0, 0});
    int total = 0;
    for (const Json &entry : week.entries) {
        const int minutes = entry.value("minutes", 0);
        const QDate day = QDate::fromString(QString::fromStdString(entry.value("work_date", "")),
                                            u"yyyy-MM-dd"_s);
        // For the week of Monday 2025-03-03, an entry of 2025-03-06 gets index 3. One outside 0 to
        // 6 stays in the entries list but counts in no row or total.
        const auto index = week.monday.daysTo(day);
        if (index < 0 || index > 6)
            continue;
        // A row stands for one pair of project and task. Two nulls compare equal, so entries with
        // neither share a single row.
        Json *row = nullptr;
        for (Json &r : rows)
            if (r["project_id"] == entry["project_id"] &&
                r["kanban_task_id"] == entry["kanban_task_id"])
                row = &r;
        if (!row) {
            rows.push_back({{"project_id", entry["project_id"]},
                            {"project_name", entry["project_name"]},
                            {"kanban_task_id", entry["kanban_task_id"]},
                            {"task_title", entry["kanban_task_title"]},
                            {"minutes_by_day", Json::array({0, 0, 0, 0, 0, 0, 0})},
                            {"total", 0}});
            // Taken after the push_back, since growing the array may move its elements. For the
            // same reason the row is searched again for each entry and no pointer is kept across
            // rounds.
            row = &rows.back();
        }
        (*row)["minutes_by_day"][index] = (*row)["minutes_by_day"][index].get<int>() + minutes;
        (*row)["total"] = (*row)["total"].get<int>() + minutes;
        totals[index] = totals[index].get<int>() + minutes;
        total += minutes;
    }
    Json weekObject = {{"id", week.id},
                       {"user_id", week.userId},
                       {"user_name", week.userName},
                       {"status", week.status},
                       {"week_start", dayText(week.monday)},
                       {"submitted_at", week.submittedAt.empty() ? Json() : Json(week.submittedAt)},
                       {"reviewer_name", week.reviewerName},
                       {"reviewed_at", week.reviewedAt.empty() ? Json() : Json(week.reviewedAt)},
                       {"review_note", week.reviewNote},
                       {"submit_note", week.submitNote},
                       {"total_minutes", total}};
    // Draft and rejected weeks count as open. editable further needs the user's own week and a
    // Monday that is not after today, so next week's sheet answers false even as a draft.
    const bool open = week.status == "draft" || week.status == "rejected";
    Json answer = {{"week", weekObject},
                   {"editable", mine && open && week.monday <= QDate::currentDate()},
                   {"timer", mine ? world.timer : Json::object()},
                   {"entries", week.entries},
                   {"days", days},
                   {"rows", rows},
                   {"totals_by_day", totals},
                   {"total_minutes", total}};
    // Present only in the reviewer's view, and true only until the week is decided or withdrawn.
    if (!mine)
        answer["can_review"] = week.status == "submitted";
    return answer;
}

// Finds the signed-in user's week or adds an empty draft, so even a GET for a new week grows the
// map. The user is compared too, because a colleague's week can begin on the same Monday. The
// reference leads into the map, so what a caller changes is kept.
Week &ownWeek(TimesheetWorld &world, const QDate &monday)
{
    for (auto &[id, week] : world.weeks)
        if (week.userId == world.me && week.monday == monday)
            return week;
    Week week;
    // The counter is raised before 100 is added, so the first week is w-101.
    week.id = "w-" + std::to_string(++world.counter + 100);
    week.userId = world.me;
    week.userName = world.meName;
    week.monday = monday;
    // The assignment yields the element inside the map, not the local week, so the returned
    // reference outlives this function.
    return world.weeks[week.id] = week;
}

// Looks through all weeks, as an entry id does not tell its week. A hit sets *entry to the element
// inside the week's array, a pointer that holds only until that array grows or shrinks. A miss
// returns null and leaves *entry untouched.
Week *entryWeek(TimesheetWorld &world, const std::string &entryId, Json **entry)
{
    for (auto &[id, week] : world.weeks)
        for (Json &e : week.entries)
            if (e.value("id", "") == entryId) {
                *entry = &e;
                return &week;
            }
    return nullptr;
}

// Takes the data by value and moves it on, so a temporary answer is not copied in depth.
Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The user's own week so far ("entries": day of the week from Monday, project, task, minutes,
// description, source; a day after today falls on today) and the last weeks her team handed in
// for her review ("reviews": id, name, minutes, and "status" once she has decided it), as her data
// folder's file holds them.
void seed(TimesheetWorld &world, const Json &own)
{
    const QDate monday = thisMonday();
    // Stamps world.me and world.meName into the new week, so both have to be set before seeding.
    Week &mine = ownWeek(world, monday);
    // Goes through entryOf() with a request-like body, so seeded entries have the same fields as
    // posted ones. An entry counts as billable exactly when it has a project.
    const auto add = [&](Week &week, int day, const Json &project, const Json &task, int minutes,
                         const std::string &text, const std::string &source) {
        Json body = {{"work_date", dayText(week.monday.addDays(day))},
                     {"project_id", project.is_string() ? project : Json()},
                     {"kanban_task_id", task.is_string() ? task : Json()},
                     {"minutes", minutes},
                     {"billable", project.is_string()},
                     {"description", text},
                     {"source", source}};
        week.entries.push_back(entryOf(world, body, "e-" + std::to_string(++world.counter)));
    };
    // 0 for Monday to 6 for Sunday. On a Wednesday this is 2, so a seeded day 4 becomes min(4, 2)
    // = 2 and no entry lies in the future.
    const int today = QDate::currentDate().dayOfWeek() - 1;
    for (const Json &e : own.value("entries", Json::array()))
        add(mine, std::min(e.value("day", 0), today), e.value("project", Json()),
            e.value("task", Json()), e.value("minutes", 0), e.value("description", ""),
            e.value("source", "manual"));
    for (const Json &r : own.value("reviews", Json::array())) {
        Week week;
        week.id = r.value("id", "");
        // The approvals list skips weeks whose userId equals world.me, so each review gets a user
        // id of its own.
        week.userId = "u-" + week.id;
        week.userName = r.value("name", "");
        week.monday = monday.addDays(-7);
        week.status = r.value("status", "submitted");
        week.submittedAt = nowText();
        week.submitNote = "Lembur Kamis untuk serah terima.";
        // A week the file already marks as decided needs a reviewer and a time as well, or its
        // answer would show a decision made by nobody.
        if (week.status != "submitted") {
            week.reviewedAt = nowText();
            week.reviewerName = world.meName;
        }
        const int minutes = r.value("minutes", 0);
        // Monday to Friday get an equal share in whole minutes: 2400 gives 480 a day. Days 0, 2
        // and 4 go to p-77, days 1 and 3 to p-81.
        for (int day = 0; day < 5; ++day)
            add(week, day, day % 2 ? "p-81" : "p-77", Json(), minutes / 5, "Pekerjaan lapangan",
                "manual");
        // Stores a copy, so this has to come after the entries are added. A repeated id in the
        // file replaces the earlier week.
        world.weeks[week.id] = week;
    }
}

// Each handler that needs the world captures the shared_ptr by value, which keeps it alive after
// the installer returns.
void installRoutes(test::FakeBackend &backend, const std::shared_ptr<TimesheetWorld> &world)
{
    const QString base = QString::fromUtf16(kBase);
    backend.on("GET", base + u"/week"_s, [world](const auto &request, test::Responder r) {
        // Any day of the wanted week will do, as it is moved back to its Monday. A missing or
        // unreadable date means the current week.
        const QDate asked =
            QDate::fromString(request.query.queryItemValue(u"week_start"_s), u"yyyy-MM-dd"_s);
        const QDate monday = asked.isValid() ? asked.addDays(1 - asked.dayOfWeek()) : thisMonday();
        r.json(200, ok(weekAnswer(*world, ownWeek(*world, monday), true)));
    });
    backend.on("GET", base + u"/options"_s, [world](const auto &, test::Responder r) {
        r.json(200, ok({{"projects", world->projects}}));
    });
    backend.on("POST", base + u"/entries"_s, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        const QDate day =
            QDate::fromString(QString::fromStdString(body.value("work_date", "")), u"yyyy-MM-dd"_s);
        // The entry goes to the week its date falls in, which need not be the current one and is
        // created if new.
        Week &week = ownWeek(*world, day.addDays(1 - day.dayOfWeek()));
        week.entries.push_back(entryOf(*world, body, "e-" + std::to_string(++world->counter)));
        r.json(200, ok(week.entries.back()));
    });
    backend.onPrefix("PUT", base + u"/entries/"_s, [world](const auto &request, test::Responder r) {
        // The last segment is cut off before decoding, so an encoded slash stays part of the id.
        const std::string id =
            QUrl::fromPercentEncoding(request.path.section(u'/', -1).toUtf8()).toStdString();
        Json *entry = nullptr;
        if (!entryWeek(*world, id, &entry))
            return r.json(404, {{"success", false}, {"message", "Entri tidak ditemukan"}});
        Json body = request.json();
        // The source comes from the stored entry, whatever the body says, so an edited timer entry
        // remains one. Other fields the body lacks take entryOf()'s defaults and not their old
        // values: a PUT replaces the entry.
        body["source"] = entry->value("source", "manual");
        *entry = entryOf(*world, body, id);
        r.json(200, ok(*entry));
    });
    backend.onPrefix(
        "DELETE", base + u"/entries/"_s, [world](const auto &request, test::Responder r) {
            const std::string id =
                QUrl::fromPercentEncoding(request.path.section(u'/', -1).toUtf8()).toStdString();
            Json *entry = nullptr;
            // An unknown id is answered with success too, so a repeated DELETE gets the same
            // answer as the first.
            if (Week *week = entryWeek(*world, id, &entry)) {
                // A copy is needed because std::remove() shifts elements over the one that entry
                // points to while still comparing against the value.
                const Json gone = *entry;
                auto &list = week->entries;
                list.erase(std::remove(list.begin(), list.end(), gone), list.end());
            }
            r.json(200, {{"success", true}});
        });
    backend.on("POST", base + u"/timer/start"_s, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        Json project = body.value("project_id", Json());
        Json task = body.value("kanban_task_id", Json());
        // Overwrites a timer that is still running, without making an entry of its time.
        world->timer = {
            {"started_at", nowText()},
            {"project_id", project},
            {"project_name", project.is_string() ? Json(projectName(*world, project)) : Json()},
            {"kanban_task_id", task},
            {"kanban_task_title", task.is_string() ? Json(taskTitle(*world, task)) : Json()},
            {"description", body.value("description", "")}};
        r.json(200, ok({{"entry", Json::object()}}));
    });
    backend.on("POST", base + u"/timer/stop"_s, [world](const auto &request, test::Responder r) {
        const bool discard = request.json().value("discard", false);
        // Copied and then cleared before the discard check, so every way of stopping leaves no
        // timer running.
        Json timer = world->timer;
        world->timer = Json::object();
        if (discard || timer.empty())
            return r.json(200, ok({{"entry", Json::object()}}));
        const QDateTime start = QDateTime::fromString(
            QString::fromStdString(timer.value("started_at", "")), Qt::ISODate);
        // Whole minutes rounded down, but at least 1: 150 seconds give 2 and 20 seconds give 1.
        const int minutes = std::max<qint64>(1, start.secsTo(QDateTime::currentDateTimeUtc()) / 60);
        // Dated by the local day on which the timer stops, so one that runs past midnight counts
        // wholly on the later day.
        Json body = {{"work_date", dayText(QDate::currentDate())},
                     {"project_id", timer["project_id"]},
                     {"kanban_task_id", timer["kanban_task_id"]},
                     {"minutes", minutes},
                     {"billable", true},
                     {"description", timer.value("description", "")},
                     {"source", "timer"}};
        Week &week = ownWeek(*world, thisMonday());
        week.entries.push_back(entryOf(*world, body, "e-" + std::to_string(++world->counter)));
        r.json(200, ok({{"entry", week.entries.back()}}));
    });
    backend.on("POST", base + u"/weeks/submit"_s, [world](const auto &request, test::Responder r) {
        const Json body = request.json();
        const QDate monday = QDate::fromString(QString::fromStdString(body.value("week_start", "")),
                                               u"yyyy-MM-dd"_s);
        // Since ownWeek() creates what is missing, a week without entries can be submitted as
        // well. Submitting again renews time and note but leaves the last review note.
        Week &week = ownWeek(*world, monday.isValid() ? monday : thisMonday());
        week.status = "submitted";
        week.submittedAt = nowText();
        week.submitNote = body.value("note", "");
        r.json(200, ok({{"id", week.id}}));
    });
    backend.on("GET", base + u"/approvals"_s, [world](const auto &request, test::Responder r) {
        const std::string status = request.query.queryItemValue(u"status"_s).toStdString();
        Json list = Json::array();
        for (const auto &[id, week] : world->weeks) {
            // Without a status in the query the list shows weeks waiting for review. The user's
            // own weeks stay out whatever their status.
            if (week.userId == world->me || week.status != (status.empty() ? "submitted" : status))
                continue;
            int total = 0;
            for (const Json &entry : week.entries)
                total += entry.value("minutes", 0);
            // The project names are the same for every row and do not come from its entries.
            list.push_back(
                {{"id", week.id},
                 {"user_name", week.userName},
                 {"week_start", dayText(week.monday)},
                 {"projects", Json::array({"Gedung Kantor Cikarang", "Renovasi Gudang Bekasi"})},
                 {"total_minutes", total},
                 {"status", week.status}});
        }
        r.json(200, ok(list));
    });
    backend.onPrefix("GET", base + u"/weeks/"_s, [world](const auto &request, test::Responder r) {
        const std::string id =
            QUrl::fromPercentEncoding(request.path.section(u'/', -1).toUtf8()).toStdString();
        // Looked up by id, so unlike the /week route this creates nothing.
        const auto it = world->weeks.find(id);
        if (it == world->weeks.end())
            return r.json(404, {{"success", false}, {"message", "Timesheet tidak ditemukan"}});
        r.json(200, ok(weekAnswer(*world, it->second, false)));
    });
    backend.onPrefix("POST", base + u"/weeks/"_s, [world](const auto &request, test::Responder r) {
        // The path ends in <id>/<action>, so the id is the last segment but one. value() gives an
        // empty text for an index out of range, which then ends in the 404.
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        const std::string id =
            QUrl::fromPercentEncoding(parts.value(parts.size() - 2).toUtf8()).toStdString();
        const auto it = world->weeks.find(id);
        if (it == world->weeks.end())
            return r.json(404, {{"success", false}, {"message", "Timesheet tidak ditemukan"}});
        Week &week = it->second;
        // An empty body counts as an empty object, so a withdrawal needs none.
        const Json body = request.body.isEmpty() ? Json::object() : request.json();
        if (parts.last() == u"withdraw"_s) {
            week.status = "draft";
        } else if (parts.last() == u"review"_s) {
            // Only the exact text "approve" approves; a missing decision rejects.
            week.status = body.value("decision", "") == "approve" ? "approved" : "rejected";
            week.reviewNote = body.value("note", "");
            week.reviewerName = world->meName;
            week.reviewedAt = nowText();
        }
        r.json(200, ok({{"id", week.id}}));
    });
    backend.on("GET", base + u"/summary"_s, [world](const auto &request, test::Responder r) {
        const QString groupBy = request.query.queryItemValue(u"group_by"_s);
        const std::string from = request.query.queryItemValue(u"from"_s).toStdString();
        const std::string to = request.query.queryItemValue(u"to"_s).toStdString();
        // Groups by key, so the rows come out in key order: by date for "day", by id otherwise.
        std::map<std::string, Json> groups;
        Json order = Json::array();
        int total = 0, billable = 0, approved = 0;
        for (const auto &[id, week] : world->weeks)
            for (const Json &entry : week.entries) {
                const std::string day = entry.value("work_date", "");
                // Compares texts, which works because the dates are zero-padded. Both ends belong
                // to the range.
                if (day < from || day > to)
                    continue;
                const int minutes = entry.value("minutes", 0);
                const bool bill = entry.value("billable", true);
                std::string key, label;
                if (groupBy == u"user"_s) {
                    key = week.userId;
                    label = week.userName;
                } else if (groupBy == u"day"_s) {
                    key = label = day;
                } else {
                    // Entries without a project gather under the empty key, which sorts before the
                    // others.
                    key = entry["project_id"].is_string() ? entry["project_id"].get<std::string>()
                                                          : "";
                    label = entry["project_name"].is_string()
                                ? entry["project_name"].get<std::string>()
                                : "Tanpa projek";
                }
                Json &g = groups[key];
                // operator[] inserts a null for a new key, which marks the first entry of a group.
                // That entry also sets the label.
                if (g.is_null())
                    g = {{"key", key},   {"label", label}, {"minutes", 0}, {"billable_minutes", 0},
                         {"entries", 0}, {"people", 1},    {"projects", 1}};
                g["minutes"] = g["minutes"].get<int>() + minutes;
                g["billable_minutes"] = g["billable_minutes"].get<int>() + (bill ? minutes : 0);
                g["entries"] = g["entries"].get<int>() + 1;
                total += minutes;
                billable += bill ? minutes : 0;
                // Depends on the status of the whole week, so approving a week adds all its
                // minutes in the range at once.
                approved += week.status == "approved" ? minutes : 0;
            }
        Json rows = Json::array();
        for (auto &[key, g] : groups)
            rows.push_back(g);
        r.json(200, ok({{"rows", rows},
                        {"total_minutes", total},
                        {"billable_minutes", billable},
                        {"approved_minutes", approved},
                        {"scope", "team"},
                        {"from", from},
                        {"to", to}}));
    });
    backend.on("GET", base + u"/export"_s, [](const auto &, test::Responder r) {
        // Both lengths are given so that the zero bytes are kept: 4 + 18 = 22 bytes, whatever the
        // query asks for.
        r.bytes(200, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
}

} // namespace

void installDemoTimesheet(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<TimesheetWorld>();
    QFile file(QDir(dataDir).filePath(u"office_timesheet_options.json"_s));
    // Without this file the project list stays empty, and names looked up in it come out empty.
    // Content that is not JSON makes parse() throw out of the installer.
    if (file.open(QIODevice::ReadOnly))
        world->projects =
            Json::parse(file.readAll().toStdString()).value("projects", Json::array());
    const DemoMe me = loadDemoMe(dataDir);
    world->me = me.centerId;
    world->meName = me.name;
    const QString own = QDir(dataDir).filePath(u"office_timesheet_me.json"_s);
    // Has to follow the loading of projects and user, which seed() reads. An empty object still
    // creates the current week, only without entries or reviews.
    seed(*world, QFileInfo::exists(own) ? readJsonFile(own) : Json::object());
    installRoutes(backend, world);
}

} // namespace velto::demo
