/*
 * Answers the demo's office task requests from one list in memory. The tasks are read from a file
 * at install into a TaskWorld that the route handlers share, so what one request changes, the next
 * one sees. Creating and updating go through fillTask, which keeps the checklist totals; the
 * counts and overdue flags are worked out anew from the due dates when a list is asked for. With a
 * shared world, a callback hands out the same tasks with fresh flags.
 */
#include "tools/demo_backend/demo_office.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Used both to register the routes and to cut the id out of a path in taskOf, so the two cannot
// drift apart.
constexpr auto kTasksPath = u"/center/api/v1/office/tasks";

struct TaskWorld
{
    Json items = Json::array();
    // Raised before use, so the first task created is "t-901". A delete does not lower it, so the
    // counter does not give out a number twice.
    int counter = 900;
};

Json envelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The task id and the action after it in ".../office/tasks/<id>[/<action>]".
std::pair<std::string, QString> taskOf(const QString &path)
{
    // ".../office/tasks/t-901/complete" leaves "/t-901/complete", which splits into "t-901" and
    // "complete". Decoding the id after the split keeps an encoded slash inside it.
    const QStringList parts =
        path.mid(QString::fromUtf16(kTasksPath).size()).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    return {QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString(),
            parts.size() > 1 ? parts[1] : QString()};
}

// The pointer goes into the stored array and holds until a task is added or removed; null means
// that no task has the id.
Json *findTask(TaskWorld &world, const std::string &id)
{
    for (Json &task : world.items)
        if (task.value("id", "") == id)
            return &task;
    return nullptr;
}

// The stored form of a task the program sent: its fields and what the server adds.
void fillTask(Json &task, const Json &body)
{
    // Keys missing from the body keep their value, so the same function fills a new task and
    // applies a partial change.
    for (const auto &[key, value] : body.items())
        task[key] = value;
    // Counted after the merge, so totals sent by the client are overwritten. A checklist of three
    // items with one done gives 3 and 1; an item that is not an object counts in the total alone.
    const Json checklist = task.value("checklist", Json::array());
    int done = 0;
    for (const Json &item : checklist)
        done += item.is_object() && item.value("done", false) ? 1 : 0;
    task["checklist_total"] = checklist.is_array() ? checklist.size() : 0;
    task["checklist_done"] = done;
}

// The agenda's counts and overdue flags as of today, from the tasks themselves. Each count is the
// number of tasks its view lists (`inView`): "today" and "overdue" together are the day's view.
Json countsOf(Json &items, bool withProjects = true)
{
    const std::string today = demoDay(0);
    // dayOfWeek() is 1 on Monday and 7 on Sunday, so on a Wednesday the week ends four days on,
    // and on a Sunday it ends today.
    const std::string weekEnd = demoDay(7 - demoToday().dayOfWeek());
    int dueToday = 0, overdue = 0, week = 0, upcoming = 0, doneToday = 0;
    for (Json &task : items) {
        const Json due = task.value("due_date", Json());
        const bool open = task.value("status", "") == "open";
        const std::string day = due.is_string() ? due.get<std::string>() : std::string();
        // Set before the project tasks are passed over, so that their flag is fresh too; this
        // write is why the items are not const. Days are compared as text, which works for
        // year-month-day dates.
        task["overdue"] = open && !day.empty() && day < today;
        if (!withProjects && task.value("source", "") == "project")
            continue;
        if (!open) {
            doneToday += day == today ? 1 : 0;
            continue;
        }
        // One open task can be in several counts: due today, it is in today, week and upcoming;
        // due yesterday, in overdue and upcoming; without a date, in upcoming alone.
        overdue += !day.empty() && day < today ? 1 : 0;
        dueToday += day == today ? 1 : 0;
        week += !day.empty() && day >= today && day <= weekEnd ? 1 : 0;
        ++upcoming;
    }
    return {{"today", dueToday},
            {"overdue", overdue},
            {"week", week},
            {"upcoming", upcoming},
            {"done_today", doneToday}};
}

// Which tasks a view holds: the day's view what is due today or overdue, the week's what is due
// from today to Sunday, "overdue" what is late, "upcoming" (the list of all) every open task,
// "done" the finished ones. An unknown view is the day's, as the screen opens on it.
bool inView(const Json &task, const QString &view)
{
    const std::string today = demoDay(0);
    const Json due = task.value("due_date", Json());
    const std::string day = due.is_string() ? due.get<std::string>() : std::string();
    if (task.value("status", "") != "open")
        return view == u"done"_s;
    if (view == u"done"_s)
        return false;
    if (view == u"upcoming"_s)
        return true;
    if (view == u"overdue"_s)
        return !day.empty() && day < today;
    if (view == u"week"_s)
        return !day.empty() && day >= today && day <= demoDay(7 - demoToday().dayOfWeek());
    return !day.empty() && day <= today;
}

} // namespace

void installDemoTasks(test::FakeBackend &backend, const QString &dataDir,
                      const std::shared_ptr<DemoWorld> &shared)
{
    auto world = std::make_shared<TaskWorld>();
    const Json agenda = readJsonFile(QDir(dataDir).filePath(u"office_tasks.json"_s));
    world->items = agenda["data"].value("items", Json::array());
    // When the callback runs, countsOf is called for the overdue flags it writes into the tasks,
    // and its counts are dropped. The caller gets a copy of the list.
    if (shared)
        shared->tasks = [world] {
            (void)countsOf(world->items);
            return world->items;
        };
    const QString tasks = QString::fromUtf16(kTasksPath);

    backend.on("GET", tasks, [world](const test::RecordedRequest &request, test::Responder r) {
        const QString view = request.query.queryItemValue(u"view"_s);
        // Tasks of the project boards only when asked for, in the counts as in the list.
        const bool withProjects = request.query.queryItemValue(u"include_project"_s) != u"0"_s;
        // Only the value 0 leaves the project tasks out; without the parameter they are included.
        Json items = Json::array();
        // Has to run before the loop, which copies the tasks together with the overdue flags set
        // here.
        Json counts = countsOf(world->items, withProjects);
        for (const Json &task : world->items)
            if (inView(task, view) && (withProjects || task.value("source", "") != "project"))
                items.push_back(task);
        r.json(200, envelope({{"counts", std::move(counts)}, {"items", std::move(items)}}));
    });
    // The defaults come first and the body is laid over them, so a quick task sent with just a
    // title still gets a status, a priority and an empty checklist.
    const auto create = [world](const Json &body) {
        Json task = {{"id", "t-" + std::to_string(++world->counter)},
                     {"status", "open"},
                     {"source", "personal"},
                     {"overdue", false},
                     {"priority", "medium"},
                     {"due_date", nullptr},
                     {"due_time", nullptr},
                     {"recurrence", "none"},
                     {"remind_at", nullptr},
                     {"checklist", Json::array()}};
        fillTask(task, body);
        world->items.push_back(task);
        return task;
    };
    backend.on("POST", tasks, [create](const test::RecordedRequest &request, test::Responder r) {
        r.json(200, envelope(create(request.json())));
    });
    // The exact path has to win over the prefix route below, which would take "quick" for a task
    // id and answer 404.
    backend.on("POST", tasks + u"/quick"_s,
               [create](const test::RecordedRequest &request, test::Responder r) {
                   r.json(200, envelope(create({{"title", request.json().value("text", "")}})));
               });
    const auto missing = [](test::Responder r) {
        r.json(404, {{"success", false}, {"message", "Tugas tidak ditemukan"}});
    };
    backend.onPrefix("GET", tasks + u"/"_s,
                     [world, missing](const test::RecordedRequest &request, test::Responder r) {
                         Json *task = findTask(*world, taskOf(request.path).first);
                         task ? r.json(200, envelope(*task)) : missing(r);
                     });
    backend.onPrefix("PUT", tasks + u"/"_s,
                     [world, missing](const test::RecordedRequest &request, test::Responder r) {
                         Json *task = findTask(*world, taskOf(request.path).first);
                         if (!task)
                             return missing(r);
                         // The overdue flag follows a changed due date the next time countsOf
                         // runs, not here.
                         fillTask(*task, request.json());
                         r.json(200, envelope(*task));
                     });
    backend.onPrefix("POST", tasks + u"/"_s,
                     [world, missing](const test::RecordedRequest &request, test::Responder r) {
                         const auto [id, action] = taskOf(request.path);
                         Json *task = findTask(*world, id);
                         // Another action, or none, gets the same 404 as an unknown id.
                         if (!task || (action != u"complete"_s && action != u"reopen"_s))
                             return missing(r);
                         (*task)["status"] = action == u"complete"_s ? "done" : "open";
                         r.json(200, envelope({{"next", nullptr}}));
                     });
    backend.onPrefix("DELETE", tasks + u"/"_s,
                     [world, missing](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = taskOf(request.path).first;
                         auto &items = world->items;
                         const auto before = items.size();
                         items.erase(
                             std::remove_if(items.begin(), items.end(),
                                            [&](const Json &t) { return t.value("id", "") == id; }),
                             items.end());
                         items.size() < before ? r.json(200, envelope(Json::object())) : missing(r);
                     });
}

} // namespace velto::demo
