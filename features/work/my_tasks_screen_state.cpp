/*
 * Loads the user's tasks for one filter and turns the answer into project groups of ready-made
 * rows. Filter changes, retries and pull to refresh all go through run(), a coroutine that takes a
 * number from m_generation. An answer is used only while its number is still the latest, so the
 * last request wins whatever order the answers arrive in. The outcome ends up in m_view, and
 * changed() tells the page to read the properties again.
 */
#include "features/work/my_tasks_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/format/dates.h"
#include "core/format/friendly_error.h"
#include "core/router/safe_go_router.h"
#include "features/work/work_source.h"
#include "widgets/velto_one_app_state.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QUrlQuery>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

// A borrowed pointer shared by the screens of the process; run() falls back to VovOda::instance()
// while it is null.
core::VovOda *g_myTasksApi = nullptr;

QVariantMap myTaskRow(const core::Json &task)
{
    const bool done = workStr(task, {u"column_type"_s}) == u"done"_s;
    std::optional<QDateTime> due;
    // A missing or unreadable date leaves due empty, so the row gets no "tenggat" part.
    if (const auto text = workStr(task, {u"due_date"_s, u"deadline"_s})) {
        if (const auto at = core::Dates::parseIso(*text))
            due = at->toLocalTime();
    }
    const QString priority = workStr(task, {u"priority"_s}).value_or(QString());
    return QVariantMap{
        {u"title"_s, workStr(task, {u"title"_s}).value_or(u"Tugas"_s)},
        {u"done"_s, done},
        {u"priority"_s,
         priority == u"critical"_s || priority == u"high"_s || priority == u"medium"_s
             ? priority
             : u"other"_s},
        {u"meta"_s, workJoin({workStr(task, {u"column_name"_s}).value_or(QString()),
                              due ? u"tenggat "_s + workShortDate(*due) : QString()})},
        {u"metaOverdue"_s, !done && urgencyFor(due) == Urgency::Overdue},
        {u"projectId"_s, workStr(task, {u"project_id"_s}).value_or(QString())},
    };
}

// Groups by project name, in the order in which each project first occurs.
QVariantList myTaskGroups(const std::vector<core::Json> &tasks)
{
    // The hash has no order of its own, so the names are kept in a list as well. Tasks of A, B, A
    // give A with count 2 and index 0, then B with count 1 and index 1. Two projects with the same
    // name share a group.
    QStringList names;
    QHash<QString, QVariantList> rows;
    for (const core::Json &task : tasks) {
        const QString name = workStr(task, {u"project_name"_s}).value_or(u"Tanpa projek"_s);
        if (!rows.contains(name))
            names.append(name);
        rows[name].append(myTaskRow(task));
    }
    QVariantList groups;
    for (const QString &name : names) {
        groups.append(QVariantMap{{u"name"_s, name},
                                  {u"count"_s, rows[name].size()},
                                  {u"index"_s, groups.size()},
                                  {u"tasks"_s, rows[name]}});
    }
    return groups;
}

} // namespace

MyTasksScreenState::MyTasksScreenState(QObject *parent) : QObject(parent) {}

void MyTasksScreenState::useApi(core::VovOda *api)
{
    g_myTasksApi = api;
}

QString MyTasksScreenState::emptyTitle() const
{
    return m_status == u"open"_s ? u"Tidak ada tugas terbuka"_s : u"Belum ada tugas"_s;
}

void MyTasksScreenState::setView(const QString &view)
{
    m_view = view;
    Q_EMIT changed();
}

void MyTasksScreenState::load()
{
    // Raising the number makes a run still waiting for its answer drop it.
    run(++m_generation);
}

void MyTasksScreenState::setStatus(const QString &status)
{
    // An unknown filter is ignored; choosing the current one again still loads.
    if (status != u"open"_s && status != u"done"_s && status != u"all"_s)
        return;
    m_status = status;
    load();
}

void MyTasksScreenState::refresh()
{
    if (!m_refreshing)
        pullToRefresh();
}

QCoro::Task<> MyTasksScreenState::pullToRefresh()
{
    QPointer<MyTasksScreenState> self(this);
    m_refreshing = true;
    co_await run(++m_generation);
    // The screen may have been closed during the wait, so no member is touched before this check.
    if (!self)
        co_return;
    m_refreshing = false;
    Q_EMIT changed();
}

QCoro::Task<> MyTasksScreenState::run(quint64 generation)
{
    QPointer<MyTasksScreenState> self(this);
    setView(u"loading"_s);
    QUrlQuery query;
    query.addQueryItem(u"status"_s, m_status);
    query.addQueryItem(u"per_page"_s, u"100"_s);
    core::VovOda &api = g_myTasksApi ? *g_myTasksApi : core::VovOda::instance();
    std::optional<core::Json> answer;
    QString failure;
    try {
        answer = co_await centerGet(api, u"operational/my-tasks"_s, query);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // A newer load (another filter, a retry) owns the page now.
    if (!self || generation != m_generation)
        co_return;
    if (!failure.isEmpty()) {
        m_errorText = failure;
        setView(u"error"_s);
        co_return;
    }
    // No exception and no answer either: the page shows as locked, not as an error.
    if (!answer) {
        setView(u"locked"_s);
        co_return;
    }
    m_groups = myTaskGroups(pickList(*answer));
    setView(m_groups.isEmpty() ? u"empty"_s : u"list"_s);
}

void MyTasksScreenState::openProject(const QString &projectId)
{
    if (projectId.isEmpty())
        return;
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(core::apiPath({u"center"_s, u"projects"_s, projectId}) + u"?tab=1"_s);
}

} // namespace velto::work

#include "moc_my_tasks_screen_state.cpp"
