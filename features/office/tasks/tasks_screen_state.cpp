/*
 * Holds the state behind the task list and turns one fetched agenda into what QML shows. Actions
 * such as toggle(), remove() and quickAdd() start a detached coroutine that calls OfficeApi,
 * reports by signal and then loads the agenda again instead of editing the held one. load()
 * replaces m_agenda as a whole; chips(), summary(), rows() and sheet() are computed from it on
 * each read, and changed() tells QML to read again. The object can be destroyed while a request
 * runs, so a QPointer is checked after a wait before members are touched. Reminders are synced
 * from a fetch of their own.
 */
#include "features/office/tasks/tasks_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "core/theme/velto_palette.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/tasks/task_reminders.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::office {
namespace {

QString s(const Json &task, const char *key)
{
    return center::fmt::s(core::memberOf(task, key));
}

std::optional<QString> nn(const Json &task, const char *key)
{
    return center::fmt::nn(core::memberOf(task, key));
}

// Matched to viewKeys() by index: chips() reads both lists with the same i, so a new view needs an
// entry at the same place in each. The key "upcoming" is shown as "Semua".
const QStringList &viewLabels()
{
    static const QStringList labels{u"Hari ini"_s, u"Minggu ini"_s, u"Terlambat"_s, u"Semua"_s,
                                    u"Selesai"_s};
    return labels;
}

QVariantMap meta(const QString &icon, const QString &text, const QColor &color)
{
    return {{u"icon"_s, icon}, {u"text"_s, text}, {u"color"_s, color}};
}

} // namespace

TasksScreenState::TasksScreenState(QObject *parent)
    : TasksScreenState(OfficeApi::instance(), parent)
{}

// The reference is kept for the life of the screen, and undo() hands it to a coroutine as well, so
// the api has to outlive both.
TasksScreenState::TasksScreenState(OfficeApi &api, QObject *parent) : QObject(parent), m_api(api) {}

TasksScreenState::~TasksScreenState() = default;

const QStringList &TasksScreenState::viewKeys()
{
    static const QStringList keys{u"today"_s, u"week"_s, u"overdue"_s, u"upcoming"_s, u"done"_s};
    return keys;
}

// An unknown or empty view falls back to "today", so the route's argument needs no check
// beforehand. The editor request does not wait for the load; only the id is passed on.
void TasksScreenState::open(const QString &view, const QString &taskId)
{
    m_view = viewKeys().contains(view) ? view : u"today"_s;
    Q_EMIT changed();
    core::detach(load(), lcOffice(), "tasks");
    core::detach(syncReminders(), lcOffice(), "task reminders");
    if (!taskId.isEmpty())
        Q_EMIT editorRequested(taskId);
}

// Choosing the shown view again starts no request. m_view changes before the answer arrives, so
// the selected chip moves at once while the held agenda stays.
void TasksScreenState::choose(const QString &view)
{
    if (!viewKeys().contains(view) || view == m_view)
        return;
    m_view = view;
    Q_EMIT changed();
    core::detach(load(), lcOffice(), "tasks");
}

// The flag is an argument of the fetch, not a filter in rows(), so a flip needs a new load.
void TasksScreenState::flipProject()
{
    m_showProject = !m_showProject;
    Q_EMIT changed();
    core::detach(load(), lcOffice(), "tasks");
}

// Fetches the shown view only; the reminders are left alone, unlike in refreshAll().
void TasksScreenState::reload()
{
    core::detach(load(), lcOffice(), "tasks");
}

void TasksScreenState::refreshAll()
{
    core::detach(refreshAllTask(), lcOffice(), "tasks");
}

void TasksScreenState::editorClosed(bool changed)
{
    if (changed)
        refreshAll();
}

// Failures end here: they go into m_failure and are not rethrown, so a caller that awaits load()
// goes on either way. A failed reload keeps the previous agenda, and content() then still says
// "list" or "empty", not "failed".
QCoro::Task<> TasksScreenState::load()
{
    QPointer<TasksScreenState> self(this);
    // A held agenda stays on screen while the next one loads.
    m_loading = !m_agenda;
    m_failure.clear();
    Q_EMIT changed();
    try {
        Json agenda = co_await m_api.agenda(m_view, m_showProject);
        if (!self)
            co_return;
        m_agenda = std::make_shared<const Json>(center::CenterApi::map(agenda));
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

// The reminder sync starts after the load but is not awaited, so toggleTask() can clear its busy
// mark without waiting for it.
QCoro::Task<> TasksScreenState::refreshAllTask()
{
    QPointer<TasksScreenState> self(this);
    co_await load();
    if (self)
        core::detach(syncReminders(), lcOffice(), "task reminders");
}

// Needs no QPointer: m_api is read before the wait and nothing of the screen is used after it. A
// fetch that throws does not reach TaskReminders::sync(), so the pending reminders stay as they
// were.
QCoro::Task<> TasksScreenState::syncReminders()
{
    try {
        // Always the upcoming view without project tasks, whatever is shown.
        const Json agenda = co_await m_api.agenda(u"upcoming"_s, false);
        co_await TaskReminders::sync(center::CenterApi::rows(core::memberOf(agenda, "items")));
    } catch (const std::exception &e) {
        qCDebug(lcOffice) << "reminder sync:" << e.what();
    }
}

// A missing agenda, a missing count and a count that is not a number all read as 0. chips() has
// its own reader because it must tell an absent count from 0.
double TasksScreenState::count(const char *key) const
{
    if (!m_agenda)
        return 0;
    const Json &value = core::memberOf(core::memberOf(*m_agenda, "counts"), key);
    return value.is_number() ? value.get<double>() : 0;
}

QVariantList TasksScreenState::chips() const
{
    QVariantList out;
    const Json &counts = m_agenda ? core::memberOf(*m_agenda, "counts") : Json();
    const auto present = [&](const char *key) -> std::optional<double> {
        const Json &v = core::memberOf(counts, key);
        return v.is_number() ? std::optional(v.get<double>()) : std::nullopt;
    };
    for (qsizetype i = 0; i < viewKeys().size(); ++i) {
        const QString &key = viewKeys()[i];
        std::optional<double> n;
        // The today chip includes overdue tasks: today 3 and overdue 2 show 5. The done chip gets
        // no number, and a count of 0 is not shown on the others.
        if (key == u"today"_s) {
            // Both counts absent: no count; one absent reads as 0.
            if (present("today") || present("overdue"))
                n = present("today").value_or(0) + present("overdue").value_or(0);
        } else if (key != u"done"_s) {
            n = present(key.toUtf8().constData());
        }
        const QString label = viewLabels()[i];
        out.append(QVariantMap{
            {u"key"_s, key},
            {u"label"_s, label},
            {u"text"_s, n && *n != 0 ? label + u"  "_s + QString::number(std::trunc(*n)) : label},
            {u"selected"_s, key == m_view},
            {u"overdue"_s, key == u"overdue"_s},
            {u"alert"_s, key == u"overdue"_s && count("overdue") > 0}});
    }
    return out;
}

QVariantMap TasksScreenState::summary() const
{
    const double today = count("today");
    const double overdue = count("overdue");
    const double done = count("done_today");
    const double total = today + overdue + done;
    const double progress = total > 0 ? done / total : 0;
    const int percent = static_cast<int>(std::floor(progress * 100 + 0.5));
    const auto whole = [](double v) { return QString::number(std::trunc(v)); };
    QVariantList pills;
    pills.append(QVariantMap{{u"text"_s, whole(today) + u" hari ini"_s}, {u"tone"_s, u"today"_s}});
    if (overdue > 0)
        pills.append(
            QVariantMap{{u"text"_s, whole(overdue) + u" terlambat"_s}, {u"tone"_s, u"overdue"_s}});
    pills.append(
        QVariantMap{{u"text"_s, whole(count("week")) + u" minggu ini"_s}, {u"tone"_s, u"week"_s}});
    return {{u"percent"_s, percent},
            {u"progress"_s, progress},
            {u"line"_s, total > 0
                            ? u"%1 dari %2 tugas hari ini selesai"_s.arg(whole(done), whole(total))
                            : u"Belum ada tugas hari ini"_s},
            {u"pills"_s, pills}};
}

// Once an agenda is held, it alone decides; loading and failure matter only before the first one
// arrives. With neither an agenda nor a failure the skeleton shows.
QString TasksScreenState::content() const
{
    if (!m_agenda)
        return m_loading || m_failure.isEmpty() ? u"loading"_s : u"failed"_s;
    return center::CenterApi::rows(core::memberOf(*m_agenda, "items")).empty() ? u"empty"_s
                                                                               : u"list"_s;
}

// The views "week" and "upcoming" share the last note.
QVariantMap TasksScreenState::empty() const
{
    if (m_view == u"overdue"_s)
        return {{u"icon"_s, u"verified"_s},
                {u"title"_s, u"Tidak ada yang terlambat"_s},
                {u"text"_s, u"Semua tugas tepat waktu. Pertahankan!"_s}};
    if (m_view == u"done"_s)
        return {{u"icon"_s, u"history"_s},
                {u"title"_s, u"Belum ada yang selesai"_s},
                {u"text"_s, u"Tugas yang selesai 7 hari terakhir muncul di sini."_s}};
    if (m_view == u"today"_s)
        return {{u"icon"_s, u"wb_sunny"_s},
                {u"title"_s, u"Hari ini kosong"_s},
                {u"text"_s, u"Tambahkan tugas atau nikmati hari yang lapang."_s}};
    return {{u"icon"_s, u"checklist"_s},
            {u"title"_s, u"Belum ada tugas"_s},
            {u"text"_s, u"Gunakan tambah cepat atau tombol Tugas baru."_s}};
}

QVariantList TasksScreenState::rows() const
{
    if (!m_agenda)
        return {};
    const auto items = center::CenterApi::rows(core::memberOf(*m_agenda, "items"));
    QVariantList out;
    // The done view stays flat: grouping would put each done task under "Selesai hari ini",
    // whatever day it was finished.
    if (m_view == u"done"_s) {
        for (const Json &task : items)
            out.append(tile(task));
        return out;
    }
    const QString today = dayKey(core::Clock::instance().now().toLocalTime().date());
    // Groups in the order of their first items; items keep their order inside.
    std::vector<std::pair<QString, std::vector<const Json *>>> groups;
    for (const Json &task : items) {
        QString header;
        const QString due = s(task, "due_date");
        // The order of these tests decides the group. A done task goes under "Selesai hari ini"
        // even if it is marked overdue, and an overdue one goes under "Terlambat" whatever its due
        // date. The overdue member counts only when it is a JSON true.
        if (s(task, "status") == u"done"_s)
            header = u"Selesai hari ini"_s;
        else if (core::memberOf(task, "overdue") == Json(true))
            header = u"Terlambat"_s;
        else if (!due.isEmpty())
            header = due == today ? u"Hari ini"_s : longDay(due);
        else
            header = u"Tanpa tenggat"_s;
        // Groups are found by title, so tasks of one day share a header even when they stand apart
        // in the list. Tasks due on day A, day B and day A give two groups: A with two tasks, then
        // B with one.
        auto it = std::ranges::find(groups, header, &decltype(groups)::value_type::first);
        if (it == groups.end())
            it = groups.insert(groups.end(), {header, {}});
        // The pointers refer to items, which is not changed below, so they stay valid until the
        // rows are built.
        it->second.push_back(&task);
    }
    for (const auto &[header, tasks] : groups) {
        out.append(QVariantMap{{u"type"_s, u"header"_s},
                               {u"title"_s, header},
                               {u"count"_s, static_cast<int>(tasks.size())},
                               {u"overdue"_s, header == u"Terlambat"_s}});
        for (const Json *task : tasks)
            out.append(tile(*task));
    }
    return out;
}

QVariantMap TasksScreenState::tile(const Json &task) const
{
    const bool done = s(task, "status") == u"done"_s;
    const bool project = s(task, "source") == u"project"_s;
    const bool overdue = core::memberOf(task, "overdue") == Json(true);
    const QString id = s(task, "id");
    QVariantList metas;
    // Only a done task without a due date lacks this entry; an open one without a date still gets
    // the text of dueLabel().
    if (!core::memberOf(task, "due_date").is_null() || !done)
        metas.append(meta(u"event"_s, dueLabel(nn(task, "due_date"), nn(task, "due_time")),
                          overdue ? VeltoColors::bad() : VeltoColors::muted()));
    if (const QString r = s(task, "recurrence"); !r.isEmpty() && r != u"none"_s)
        metas.append(meta(u"repeat"_s, recurrenceLabel(r), VeltoColors::ok()));
    const Json &total = core::memberOf(task, "checklist_total");
    // A total of 0 shows nothing. 2/5 is muted, 5/5 gets the ok colour.
    if (total.is_number() && total.get<double>() > 0) {
        const Json &doneCount = core::memberOf(task, "checklist_done");
        metas.append(meta(u"checklist"_s,
                          s(task, "checklist_done") + u"/"_s + s(task, "checklist_total"),
                          doneCount == total ? VeltoColors::ok() : VeltoColors::muted()));
    }
    // The bell has no text of its own: it is announced instead, and stands before the assigner.
    if (!core::memberOf(task, "remind_at").is_null() && !done) {
        QVariantMap bell = meta(u"notifications_active"_s, QString(), QColor::fromRgba(0xFFFF451A));
        bell.insert(u"announce"_s, u"Ada pengingat"_s);
        metas.append(bell);
    }
    // Only the first word of the assigner's name is shown.
    if (const auto by = nn(task, "assigned_by_name"))
        metas.append(meta(s(task, "source_type") == u"meeting"_s ? u"videocam"_s : u"assignment"_s,
                          u"dari "_s + by->section(u' ', 0, 0), VeltoColors::info()));
    const auto projectName = nn(task, "project_name");
    // The key contains the status, so a completed or reopened task gets a new key although its id
    // stays. swipeStart is false in just the case toggleTask() refuses, a done project task;
    // swipeEnd is false for project tasks in general. projectChip is null for a task that neither
    // comes from a project nor names one, and an empty text for a project task without a name.
    return {
        {u"type"_s, u"task"_s},
        {u"key"_s, u"task-%1-%2"_s.arg(id, s(task, "status"))},
        {u"id"_s, id},
        {u"title"_s, s(task, "title")},
        {u"done"_s, done},
        {u"project"_s, project},
        {u"busy"_s, m_busy.contains(id)},
        {u"color"_s, done ? VeltoColors::line() : priorityColor(s(task, "priority"))},
        {u"priorityColor"_s, priorityColor(s(task, "priority"))},
        {u"metas"_s, metas},
        {u"projectChip"_s, project || projectName ? projectName.value_or(QString()) : QVariant()},
        {u"swipeStart"_s, !(project && done)},
        {u"swipeEnd"_s, !project}};
}

// Returns a copy, which toggleTask() and removeTask() can keep across their waits while load()
// replaces the agenda. Only tasks of the agenda held now are found.
Json TasksScreenState::task(const QString &id) const
{
    if (!m_agenda)
        return nullptr;
    for (const Json &task : center::CenterApi::rows(core::memberOf(*m_agenda, "items")))
        if (s(task, "id") == id)
            return task;
    return nullptr;
}

// A QCoro task runs up to its first wait as soon as it is called, so m_adding is already set when
// this returns, and further input is ignored until the request is answered.
void TasksScreenState::quickAdd(const QString &text)
{
    const QString line = text.trimmed();
    if (line.isEmpty() || m_adding)
        return;
    core::detach(quickAddTask(line), lcOffice(), "quick add");
}

// The text is taken by value because the coroutine outlives the call in quickAdd(), whose local
// line is gone by then.
QCoro::Task<> TasksScreenState::quickAddTask(QString text)
{
    QPointer<TasksScreenState> self(this);
    m_adding = true;
    Q_EMIT changed();
    std::exception_ptr failure;
    Json created;
    try {
        created = co_await m_api.quickTask(text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_adding = false;
    Q_EMIT changed();
    // After a failure added() is not sent, so the field is not told to empty, and nothing is
    // reloaded.
    if (failure) {
        Q_EMIT toast(center::errorText(failure), true);
        co_return;
    }
    Q_EMIT added();
    QString message = u"Ditambahkan: "_s + s(created, "title");
    if (!core::memberOf(created, "due_date").is_null())
        message += u" · "_s + dueLabel(s(created, "due_date"), nn(created, "due_time"));
    Q_EMIT toast(message, false);
    co_await refreshAllTask();
}

// The busy mark keeps a second tap from sending another request for the same task while the first
// is under way.
void TasksScreenState::toggle(const QString &id)
{
    Json found = task(id);
    if (found.is_null() || m_busy.contains(id))
        return;
    core::detach(toggleTask(std::move(found)), lcOffice(), "toggle task");
}

QCoro::Task<> TasksScreenState::toggleTask(Json task)
{
    const QString id = s(task, "id");
    const bool done = s(task, "status") == u"done"_s;
    const bool project = s(task, "source") == u"project"_s;
    // Refused before the row is marked busy and before any request is sent.
    if (project && done) {
        Q_EMIT toast(u"Tugas projek yang selesai dibuka kembali dari papan kanban projek."_s, true);
        co_return;
    }
    QPointer<TasksScreenState> self(this);
    m_busy.insert(id);
    Q_EMIT changed();
    std::exception_ptr failure;
    std::optional<QString> message;
    try {
        if (project) {
            co_await m_api.completeProjectTask(id);
            message = u"Tugas projek dipindah ke Selesai"_s;
        } else if (done) {
            co_await m_api.reopenTask(id);
        } else {
            const Json result = co_await m_api.completeTask(id);
            // Done before self is tested, so the reminder goes even when the screen was closed
            // during the request.
            TaskReminders::cancel(id);
            // An empty next gives the plain message; otherwise the toast names when the following
            // task is due. Reopening leaves message unset and so shows no toast on success.
            const Json next = center::CenterApi::map(core::memberOf(result, "next"));
            message = next.empty() ? u"Selesai — mantap!"_s
                                   : u"Selesai. Berikutnya: "_s +
                                         dueLabel(s(next, "due_date"), nn(next, "due_time"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        Q_EMIT toast(center::errorText(failure), true);
    else if (message)
        Q_EMIT toast(*message, false);
    // The row stays busy until the reload has ended, so a tap in between cannot act on the old
    // status. After a failure there is no reload and the mark is cleared at once.
    if (!failure)
        co_await refreshAllTask();
    // The screen may also have gone during this second wait.
    if (!self)
        co_return;
    m_busy.remove(id);
    Q_EMIT changed();
}

void TasksScreenState::remove(const QString &id)
{
    if (Json found = task(id); !found.is_null())
        core::detach(removeTask(std::move(found)), lcOffice(), "delete task");
}

QCoro::Task<> TasksScreenState::removeTask(Json task)
{
    QPointer<TasksScreenState> self(this);
    const QString id = s(task, "id");
    try {
        co_await m_api.deleteTask(id);
        // Cancelled by id here, since the load() at the end does not sync the reminders.
        TaskReminders::cancel(id);
        if (!self)
            co_return;
        // The index of the entry is the undo token: the first deletion gets 0, the second 1.
        // Entries are only appended, so the tokens of earlier toasts stay valid.
        m_deleted.append(QString::fromStdString(task.dump()));
        Q_EMIT deleted(u"“%1” dihapus"_s.arg(s(task, "title")),
                       static_cast<int>(m_deleted.size() - 1));
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
    // Stands after the handler because co_await is not allowed inside a catch block. It runs after
    // a failed deletion too, so the list is fetched again in both cases.
    co_await load();
}

void TasksScreenState::undo(int token)
{
    if (token < 0 || token >= static_cast<int>(m_deleted.size()))
        return;
    const Json old = core::parseJsonText(m_deleted[token]);
    Json body = Json::object();
    // The task comes back through createTask() as a new one: these members are sent, the old id is
    // not. A member the old task lacks is sent as null.
    for (const char *key : {"title", "notes", "due_date", "due_time", "priority", "recurrence",
                            "checklist", "project_id"})
        body[key] = core::memberOf(old, key);
    QPointer<TasksScreenState> self(this);
    // The lambda captures nothing and takes what it needs as parameters: those are kept in the
    // coroutine's frame, while captures would die with the lambda at the end of undo().
    auto run = [](QPointer<TasksScreenState> self, OfficeApi &api, Json body) -> QCoro::Task<> {
        // Named first: GCC 12 destroys capturing lambdas built inside a co_await operand twice.
        std::function<QCoro::Task<>()> create = [&api, body]() -> QCoro::Task<> {
            co_await api.createTask(body);
        };
        // The screen may be closed while the action runs; its message is then dropped.
        center::Toast report = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        const bool ok = co_await center::runAction(
            QPointer<QObject>(self.data()), std::move(create), std::nullopt, std::move(report));
        if (ok && self)
            co_await self->refreshAllTask();
    };
    core::detach(run(self, m_api, body), lcOffice(), "undo delete");
}

// Looks the task up again by id, so a task that a reload has removed from the list gives an empty
// map.
QVariantMap TasksScreenState::sheet(const QString &id) const
{
    const Json t = task(id);
    if (t.is_null())
        return {};
    QVariantList badges;
    // The project and priority badges are there for each task found; the column badge in between
    // needs a column_name.
    badges.append(
        QVariantMap{{u"text"_s, s(t, "project_name")}, {u"color"_s, VeltoColors::kraftDark()}});
    if (const auto column = nn(t, "column_name"))
        badges.append(QVariantMap{{u"text"_s, *column}, {u"color"_s, VeltoColors::info()}});
    badges.append(QVariantMap{{u"text"_s, priorityLabel(s(t, "priority"))},
                              {u"color"_s, priorityColor(s(t, "priority"))}});
    return {{u"id"_s, id},
            {u"title"_s, s(t, "title")},
            {u"notes"_s, nn(t, "notes").value_or(QString())},
            {u"due"_s, dueLabel(nn(t, "due_date"), nn(t, "due_time"))},
            {u"badges"_s, badges},
            {u"done"_s, s(t, "status") == u"done"_s},
            {u"projectId"_s, s(t, "project_id")}};
}

void TasksScreenState::openBoard(const QString &projectId)
{
    center::navigate(core::RouteTable::location(
        u"/center/projects/"_s + core::pathSegment(projectId), {{u"tab"_s, u"1"_s}}));
}

} // namespace velto::office

#include "moc_tasks_screen_state.cpp"
