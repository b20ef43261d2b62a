// The editor's checklist and the project the task is linked to.

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/tasks/task_editor_screen_state.h"
#include "features/office/tasks/task_editor_support.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

using namespace editor;

// Only a JSON true counts as done; null, a number or the text "true" shows as open.
// checklistHeader() counts by the same test, so the header and the rows agree.
QVariantList TaskEditorScreenState::checklist() const
{
    QVariantList out;
    for (const Json &item : m_checklist)
        out.append(QVariantMap{{u"text"_s, editorText(item, "text")},
                               {u"done"_s, core::memberOf(item, "done") == Json(true)}});
    return out;
}

QString TaskEditorScreenState::checklistHeader() const
{
    if (m_checklist.empty())
        return u"Checklist"_s;
    const auto done = std::ranges::count_if(
        m_checklist, [](const Json &item) { return core::memberOf(item, "done") == Json(true); });
    return u"Checklist (%1/%2)"_s.arg(QString::number(done), QString::number(m_checklist.size()));
}

void TaskEditorScreenState::pickProject()
{
    core::detach(projectsTask(), lcOffice(), "task projects");
}

// Fetches the list on each call and emits projectsOffered() only on success. After an error the
// user gets a toast, no sheet is offered and the earlier m_projects stays.
QCoro::Task<> TaskEditorScreenState::projectsTask()
{
    QPointer<TaskEditorScreenState> self(this);
    try {
        std::vector<Json> projects = co_await m_api.projectOptions();
        // The screen may have been destroyed during the wait, so no member may be touched before
        // this test.
        if (!self)
            co_return;
        // Kept beyond this call because chooseProject() receives only an id and looks the name up
        // here.
        m_projects = std::move(projects);
    } catch (...) {
        if (self)
            Q_EMIT toast(center::errorText(std::current_exception()), true);
        co_return;
    }
    // The first row carries an empty id, which chooseProject() reads as removing the link.
    QVariantList rows{QVariantMap{{u"id"_s, QString()},
                                  {u"label"_s, u"Tanpa projek"_s},
                                  {u"icon"_s, u"link_off"_s},
                                  {u"selected"_s, false}}};
    for (const Json &project : m_projects) {
        const QString id = editorText(project, "id");
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"label"_s, editorText(project, "name")},
                                {u"icon"_s, u"folder"_s},
                                {u"selected"_s, m_projectId && id == *m_projectId}});
    }
    Q_EMIT projectsOffered(rows);
}

void TaskEditorScreenState::chooseProject(const QString &projectId)
{
    // Any choice, the same project included, drops the link to the board card.
    m_kanbanTaskId.reset();
    if (projectId.isEmpty()) {
        m_projectId.reset();
        m_projectName.reset();
    } else {
        m_projectId = projectId;
        // The old name is cleared before the search, so an id that is not in m_projects ends with
        // no name rather than with the previous project's.
        m_projectName.reset();
        for (const Json &project : m_projects) {
            if (editorText(project, "id") == projectId) {
                m_projectName = editorText(project, "name");
                break;
            }
        }
    }
    Q_EMIT changed();
}

bool TaskEditorScreenState::addItem(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // A new item has an empty id, and body() sends it that way. The text is stored trimmed, so "
    // Call  " becomes "Call".
    m_checklist.push_back({{"id", ""}, {"text", trimmed.toStdString()}, {"done", false}});
    Q_EMIT changed();
    return true;
}

void TaskEditorScreenState::setItemDone(int index, bool done)
{
    if (index < 0 || index >= static_cast<int>(m_checklist.size()))
        return;
    // Changes this one key in place; the item's id, text and other keys stay and go back to the
    // server with the next save.
    m_checklist[static_cast<size_t>(index)]["done"] = done;
    Q_EMIT changed();
}

// Later items move down by one, so an index taken before the call may name another item
// afterwards.
void TaskEditorScreenState::removeItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_checklist.size()))
        return;
    m_checklist.erase(m_checklist.begin() + index);
    Q_EMIT changed();
}

// With A, B, C, moving from 0 to 3 gives target 2 and the order B, C, A; moving from 2 to 0 gives
// C, A, B. A to equal to from or from + 1 leaves the order unchanged.
void TaskEditorScreenState::moveItem(int from, int to)
{
    const int count = static_cast<int>(m_checklist.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return;
    // to names the gap the item is dropped in, counted before the item is taken out.
    const int target = from < to ? to - 1 : to;
    // The item is moved out before the erase, which destroys its slot and shifts those behind it;
    // target already allows for that shift.
    Json item = std::move(m_checklist[static_cast<size_t>(from)]);
    m_checklist.erase(m_checklist.begin() + from);
    m_checklist.insert(m_checklist.begin() + target, std::move(item));
    Q_EMIT changed();
}

} // namespace velto::office
