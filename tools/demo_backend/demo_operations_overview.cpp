// The operations dashboard and the user's own project cards, counted from the boards the
// projects show, so that a card named on one screen is the card on its project's board.
#include "tools/demo_backend/demo_operations_world.h"

#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Finds the card's column by id alone, without checking the project, so column ids must differ
// between boards. The pointer leads into world.columns and must not be kept across a change to
// that list. Null means no column matched, and callers have to handle it.
const Json *opsColumnOf(const OpsWorld &world, const Json &task)
{
    for (const Json &column : world.columns)
        if (recordText(column, "id") == recordText(task, "column_id"))
            return &column;
    return nullptr;
}

// A card whose column can't be found is not done, so it still counts as open.
bool opsDone(const OpsWorld &world, const Json &task)
{
    const Json *column = opsColumnOf(world, task);
    return column && recordText(*column, "column_type") == "done";
}

std::string opsProjectName(const OpsWorld &world, const Json &task)
{
    for (const Json &project : world.projects)
        if (recordText(project, "id") == recordText(task, "project_id"))
            return recordText(project, "name");
    return {};
}

// The task's status as the dashboard names it: by the place of its column on the board.
std::string opsStatusOf(const OpsWorld &world, const Json &task)
{
    const Json *column = opsColumnOf(world, task);
    if (!column)
        return "todo";
    // The type is tested before the place, so a done column at position 2 gives "done", not
    // "in_progress".
    if (recordText(*column, "column_type") == "done")
        return "done";
    const int place = column->value("position", 1);
    return place <= 1 ? "todo" : place == 2 ? "in_progress" : "review";
}

bool opsOverdue(const OpsWorld &world, const Json &task)
{
    // Keeps the YYYY-MM-DD part, so that comparing as text is also comparing by date. A card due
    // on demoDay(0) itself is not yet overdue, and one without a due date never is.
    const std::string due = recordText(task, "due_date").substr(0, 10);
    return !due.empty() && due < demoDay(0) && !opsDone(world, task);
}

} // namespace

void opsInstallOverview(test::FakeBackend &backend, std::shared_ptr<OpsWorld> world,
                        const QString &dataDir)
{
    // Read once at installation. Fields the handler doesn't set go out as they are in this file,
    // and without "data" the answer starts from an empty object.
    const Json base = readJsonFile(QDir(dataDir).filePath(u"center_ops_overview.json"_s))
                          .value("data", Json::object());
    // The handler shares ownership of the world and counts again on each request, so a moved card
    // shows in the next answer.
    backend.on("GET", u"/center/api/v1/operational/overview"_s,
               [world, base](const auto &, test::Responder r) {
                   Json data = base;
                   int active = 0, overdue = 0;
                   // Points at the cards inside world->tasks instead of copying them, which holds
                   // only while the handler leaves that list unchanged.
                   std::vector<const Json *> open;
                   for (const Json &task : world->tasks) {
                       if (opsDone(*world, task))
                           continue;
                       ++active;
                       overdue += opsOverdue(*world, task) ? 1 : 0;
                       open.push_back(&task);
                   }
                   // A set of user ids, so someone who is a member of three projects counts once.
                   std::set<std::string> team;
                   for (const auto &[project, members] : world->members)
                       for (const Json &member : members)
                           team.insert(recordText(member, "user_id"));
                   data["total_projects"] = world->projects.size();
                   data["active_tasks"] = active;
                   data["overdue_tasks"] = overdue;
                   data["team_members"] = team.size();
                   // The open cards changed last, newest first.
                   std::stable_sort(open.begin(), open.end(), [](const Json *a, const Json *b) {
                       return recordText(*a, "updated_at") > recordText(*b, "updated_at");
                   });
                   // Takes the first five after sorting. With seven open cards, active_tasks says
                   // 7 and this list has 5.
                   Json recent = Json::array();
                   for (const Json *task : open) {
                       if (recent.size() >= 5)
                           break;
                       // The cards are const here, so title, project_id and priority must exist in
                       // each one: reading a missing key with [] is undefined. Only assignee_name
                       // has a fallback.
                       recent.push_back(
                           {{"title", (*task)["title"]},
                            {"project_name", opsProjectName(*world, *task)},
                            {"project_id", (*task)["project_id"]},
                            // The board's own name of the card's column, as the team reads it.
                            {"status", opsColumnOf(*world, *task)
                                           ? recordText(*opsColumnOf(*world, *task), "name")
                                           : std::string("Backlog")},
                            {"priority", (*task)["priority"]},
                            {"assignee_name", task->value("assignee_name", Json(""))},
                            {"due_date", recordText(*task, "due_date").substr(0, 10)}});
                   }
                   data["recent_tasks"] = recent;
                   r.json(200, opsOk(data));
               });
    // The user's cards on every board, filtered by open or done.
    backend.on("GET", u"/center/api/v1/operational/my-tasks"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   r.json(200,
                          opsOk(opsMyTasks(
                              *world, request.query.queryItemValue(u"status"_s).toStdString())));
               });
}

// Returns the user's cards in the order of world.tasks. Any status other than "open" or "done",
// including an empty one, filters nothing.
Json opsMyTasks(const OpsWorld &world, const std::string &status)
{
    Json mine = Json::array();
    for (const Json &task : world.tasks) {
        if (recordText(task, "assignee_id") != world.me)
            continue;
        const bool done = opsDone(world, task);
        if ((status == "open" && done) || (status == "done" && !done))
            continue;
        const Json *column = opsColumnOf(world, task);
        // Here "in_progress" and "review" both become "progress". A due date that is not a string
        // is sent as null, but the due_date key itself must be present.
        mine.push_back({{"id", task["id"]},
                        {"title", task["title"]},
                        {"project_id", task["project_id"]},
                        {"project_name", opsProjectName(world, task)},
                        {"column_name", column ? (*column)["name"] : Json("")},
                        {"column_type", done                                 ? "done"
                                        : opsStatusOf(world, task) == "todo" ? "todo"
                                                                             : "progress"},
                        {"priority", task["priority"]},
                        {"due_date", task["due_date"].is_string()
                                         ? Json(recordText(task, "due_date").substr(0, 10))
                                         : Json()}});
    }
    return mine;
}

} // namespace velto::demo
