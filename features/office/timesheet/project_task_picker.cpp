/*
 * Runs a two-step choice of project and task on top of a project list cached for the whole
 * process. start() gets the list and emits its rows, chooseProject() either finishes or emits the
 * task rows, and chooseTask() emits the final pick. Between the steps the picker keeps its own
 * copy of the list and the index of the chosen project. The cache is emptied through
 * core::SessionScope, and an epoch number keeps an answer that arrives late from filling it again.
 */
#include "features/office/timesheet/project_task_picker.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

struct ProjectOptionsCache
{
    // No value means not fetched yet; an empty vector is a valid cached answer and is not fetched
    // again.
    std::optional<std::vector<Json>> projects;
    // Raised by every reset: a fetch that began for the previous user fills nothing.
    quint64 epoch = 0;
};

ProjectOptionsCache &projectOptionsCache()
{
    static ProjectOptionsCache cache;
    // The static initialiser registers the reset exactly once, on first use. Before that nothing
    // is cached, so there is nothing to forget. The inner lambda needs no capture because cache is
    // static.
    static const bool registered = [] {
        core::SessionScope::instance().add(u"office_project_options"_s, [] {
            cache.projects.reset();
            ++cache.epoch;
        });
        return true;
    }();
    Q_UNUSED(registered);
    return cache;
}

} // namespace

QCoro::Task<std::vector<Json>> projectOptionsCached(OfficeApi &api)
{
    ProjectOptionsCache &cache = projectOptionsCache();
    if (cache.projects)
        // A copy: the task library moves from a non-const value handed to co_return, which would
        // empty the cache.
        co_return std::vector<Json>(*cache.projects);
    // Remembered before the wait. If a fetch starts at epoch 3 and a reset makes it 4, the answer
    // still goes to its caller but is not stored. Calls made before the first answer arrives each
    // fetch for themselves.
    const quint64 epoch = cache.epoch;
    std::vector<Json> projects = co_await api.projectOptions();
    if (epoch == cache.epoch)
        cache.projects = projects;
    co_return projects;
}

void resetProjectOptions()
{
    ProjectOptionsCache &cache = projectOptionsCache();
    cache.projects.reset();
    // Clearing alone is not enough: without a new epoch, a fetch already under way would put the
    // old list back.
    ++cache.epoch;
}

ProjectTaskPicker::ProjectTaskPicker(QObject *parent)
    : ProjectTaskPicker(OfficeApi::instance(), parent)
{}

ProjectTaskPicker::ProjectTaskPicker(OfficeApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

void ProjectTaskPicker::start(const QString &currentProjectId)
{
    core::detach(startTask(currentProjectId), lcOffice(), "project options");
}

// current is taken by value because the coroutine goes on after start() has returned, when a
// reference to the caller's string could dangle.
QCoro::Task<> ProjectTaskPicker::startTask(QString current)
{
    QPointer<ProjectTaskPicker> self(this);
    try {
        auto projects = co_await projectOptionsCached(m_api);
        if (!self)
            co_return;
        // The picker holds its own list, so a cache reset between the two steps cannot shift what
        // m_project points at. The index is cleared because it belonged to the previous list.
        m_projects = std::make_shared<const std::vector<Json>>(std::move(projects));
        m_project = -1;
    } catch (...) {
        if (self)
            Q_EMIT failed(center::errorText(std::current_exception()));
        co_return;
    }
    // The first row has an empty id, which chooseProject reads as a deliberate choice of no
    // project.
    QVariantList rows{QVariantMap{{u"id"_s, QString()},
                                  {u"label"_s, u"Tanpa projek (administrasi/umum)"_s},
                                  {u"icon"_s, u"work"_s}}};
    for (const Json &project : *m_projects) {
        const QString id = ts::text(project, "id");
        const Json &tasks = core::memberOf(project, "tasks");
        const auto count = tasks.is_array() ? tasks.size() : 0;
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"label"_s, ts::text(project, "name")},
                                {u"subtitle"_s, QString::number(count) + u" tugas terbuka"_s},
                                {u"icon"_s, u"folder"_s},
                                {u"selected"_s, !current.isEmpty() && id == current}});
    }
    Q_EMIT projectList(rows);
}

void ProjectTaskPicker::chooseProject(const QVariant &id)
{
    // Dismissing the list ends the pick without a signal, so the sheet keeps its project; an empty
    // id is a real answer and clears it.
    if (!id.isValid() || id.isNull())
        return;
    const QString chosen = id.toString();
    const QVariantMap none{{u"projectId"_s, QString()},
                           {u"projectName"_s, QString()},
                           {u"taskId"_s, QString()},
                           {u"taskTitle"_s, QString()}};
    if (chosen.isEmpty()) {
        Q_EMIT picked(none);
        return;
    }
    // Cleared before the search, so that an unknown id does not leave the earlier project in place
    // for chooseTask.
    m_project = -1;
    if (!m_projects)
        return;
    for (size_t i = 0; i < m_projects->size(); ++i)
        if (ts::text(m_projects->at(i), "id") == chosen) {
            m_project = static_cast<int>(i);
            break;
        }
    if (m_project < 0)
        return;
    const Json &project = m_projects->at(static_cast<size_t>(m_project));
    const auto tasks = center::CenterApi::rows(core::memberOf(project, "tasks"));
    // Without tasks there is nothing to ask: the second list is skipped and chooseTask, given an
    // empty id, emits the project alone.
    if (tasks.empty()) {
        chooseTask(QString());
        return;
    }
    QVariantList rows{QVariantMap{
        {u"id"_s, QString()}, {u"label"_s, u"Seluruh projek"_s}, {u"icon"_s, u"select_all"_s}}};
    for (const Json &task : tasks) {
        const Json &assigned = core::memberOf(task, "assigned");
        const bool mine = assigned.is_boolean() && assigned.get<bool>();
        rows.append(QVariantMap{{u"id"_s, ts::text(task, "id")},
                                {u"label"_s, ts::text(task, "title")},
                                {u"subtitle"_s, mine ? u"Ditugaskan ke Anda"_s : QString()},
                                {u"icon"_s, mine ? u"person_pin"_s : u"task_alt"_s}});
    }
    Q_EMIT taskList(rows);
}

void ProjectTaskPicker::chooseTask(const QVariant &id)
{
    // Valid only after chooseProject has found a project in the current list; otherwise nothing is
    // emitted.
    if (!m_projects || m_project < 0)
        return;
    const Json &project = m_projects->at(static_cast<size_t>(m_project));
    QVariantMap result{{u"projectId"_s, ts::text(project, "id")},
                       {u"projectName"_s, ts::text(project, "name")},
                       {u"taskId"_s, QString()},
                       {u"taskTitle"_s, QString()}};
    // Dismissing the task list or "Seluruh projek" keeps the project alone.
    const QString chosen = id.isValid() && !id.isNull() ? id.toString() : QString();
    // The title is looked up in the list instead of being taken from the view. An id that matches
    // no task leaves both task fields empty, so the project alone is picked.
    if (!chosen.isEmpty())
        for (const Json &task : center::CenterApi::rows(core::memberOf(project, "tasks")))
            if (ts::text(task, "id") == chosen) {
                result[u"taskId"_s] = chosen;
                result[u"taskTitle"_s] = ts::text(task, "title");
                break;
            }
    Q_EMIT picked(result);
}

} // namespace velto::office
