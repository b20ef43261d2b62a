/*
 * Carries a task between the server and the editor's fields: open() starts load(), whose answer
 * apply() unpacks into the members, and save() packs them again through body(). An empty m_id
 * stands for a new task; it decides whether anything is loaded and whether saving creates or
 * updates. The public calls check their conditions and then detach a coroutine, which holds a
 * QPointer to notice that the screen has gone while it waited. m_saving blocks a second save,
 * while m_busy is shared by toggling and deleting, so neither starts during the other. A
 * successful save, toggle or delete ends in finished(true), and a failed one leaves the form open.
 */
#include "features/office/tasks/task_editor_screen_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "core/ui/external_links.h"
#include "core/ui/meet_links.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/tasks/task_editor_support.h"
#include "features/office/tasks/task_reminders.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

using namespace editor;

TaskEditorScreenState::TaskEditorScreenState(QObject *parent)
    : TaskEditorScreenState(OfficeApi::instance(), parent)
{}

TaskEditorScreenState::TaskEditorScreenState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

TaskEditorScreenState::~TaskEditorScreenState() = default;

// A blank id sends no request and shows the form with the values the members already hold.
void TaskEditorScreenState::open(const QString &taskId)
{
    m_id = taskId.trimmed();
    Q_EMIT changed();
    if (!m_id.isEmpty())
        core::detach(load(), lcOffice(), "task");
}

void TaskEditorScreenState::retry()
{
    if (!m_id.isEmpty() && !m_loading)
        core::detach(load(), lcOffice(), "task");
}

// The old failure is cleared first, so phase() goes from "failed" to "loading" on a retry and ends
// in "form" or "failed" again.
QCoro::Task<> TaskEditorScreenState::load()
{
    QPointer<TaskEditorScreenState> self(this);
    m_loading = true;
    m_failure.clear();
    Q_EMIT changed();
    try {
        const Json task = co_await m_api.task(m_id);
        if (!self)
            co_return;
        // Stays inside the try so that an error while unpacking also ends in the failure panel.
        // The changed signal that apply() emits still finds m_loading set, so the form appears
        // only after the flag falls below.
        apply(task);
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

// Overwrites the fields with the task's values, unsaved edits included. Due day and time have to
// be read before the reminder, which is compared with dueBase().
void TaskEditorScreenState::apply(const Json &task)
{
    m_title = editorText(task, "title");
    m_notes = editorText(task, "notes");
    m_dueDate = parseDay(editorNn(task, "due_date").value_or(QString()));
    m_dueTime = timeOfDay(editorNn(task, "due_time"));
    m_priority = editorText(task, "priority", u"medium"_s);
    m_recurrence = editorText(task, "recurrence", u"none"_s);
    m_status = editorText(task, "status", u"open"_s);
    m_checklist = center::CenterApi::rows(core::memberOf(task, "checklist"));
    m_projectId = editorNn(task, "project_id");
    m_projectName = editorNn(task, "project_name");
    m_kanbanTaskId = editorNn(task, "kanban_task_id");
    // Emptied first because apply() can run again on the same object and would otherwise append
    // the entries twice. Blank values are left out, so source() can take a missing entry as
    // nothing to show.
    m_sourceInfo.clear();
    for (const char *key : {"assigned_by_name", "source_type", "source_label", "source_url"}) {
        const QString value = editorText(task, key);
        if (!value.trimmed().isEmpty())
            m_sourceInfo.emplace_back(QString::fromLatin1(key), value);
    }
    m_reminder = u"none"_s;
    m_customReminder.reset();
    // The task carries only the reminder's moment, so the choice is recovered by comparison. With
    // a due time of 14:00, a moment of 13:30 becomes "30", while 13:45 fits no offset and stays
    // "custom".
    if (const auto at = localInstant(core::memberOf(task, "remind_at"))) {
        const auto base = dueBase();
        m_reminder = u"custom"_s;
        m_customReminder = at;
        for (const ReminderChoice &choice : kReminderChoices) {
            // Without a due day no offset can match, and negative entries are not offsets, so in
            // both cases the reminder stays custom.
            if (base && choice.minutesBefore >= 0 &&
                base->addSecs(-60LL * choice.minutesBefore) == *at) {
                m_reminder = QString::fromUtf16(choice.value);
                // A matched offset drops the fixed moment, so the reminder follows the due day
                // from here on.
                m_customReminder.reset();
                break;
            }
        }
    }
    Q_EMIT changed();
}

// Builds the whole set of editable fields, whatever was changed. Cleared optional values are
// written as null rather than left out, so an update states that they are empty.
Json TaskEditorScreenState::body() const
{
    const auto orNull = [](const std::optional<QString> &value) {
        return value ? Json(value->toStdString()) : Json(nullptr);
    };
    const QString notes = m_notes.trimmed();
    Json checklist = Json::array();
    for (const Json &item : m_checklist)
        checklist.push_back(item);
    const auto at = remindAt();
    Json out = Json::object();
    out["title"] = m_title.trimmed().toStdString();
    out["notes"] = notes.isEmpty() ? Json(nullptr) : Json(notes.toStdString());
    out["due_date"] = m_dueDate ? Json(dayKey(*m_dueDate).toStdString()) : Json(nullptr);
    // A time without a day is dropped here although the member keeps it. The recurrence below
    // follows the same rule and goes out as "none".
    out["due_time"] =
        m_dueDate && m_dueTime
            ? Json((twoDigits(m_dueTime->hour()) + u":"_s + twoDigits(m_dueTime->minute()))
                       .toStdString())
            : Json(nullptr);
    out["priority"] = m_priority.toStdString();
    out["recurrence"] = m_dueDate ? m_recurrence.toStdString() : std::string("none");
    // Converted to UTC because remindAt() is local time: 09:00 in a zone seven hours ahead goes
    // out as 02:00 with a trailing Z.
    out["remind_at"] = at ? Json(at->toUTC().toString(Qt::ISODate).toStdString()) : Json(nullptr);
    out["checklist"] = std::move(checklist);
    out["project_id"] = orNull(m_projectId);
    out["kanban_task_id"] = orNull(m_kanbanTaskId);
    return out;
}

QString TaskEditorScreenState::phase() const
{
    if (m_loading)
        return u"loading"_s;
    return m_failure.isEmpty() ? u"form"_s : u"failed"_s;
}

void TaskEditorScreenState::setTitle(const QString &title)
{
    // Stops the loop a two-way bound field would cause: without it, writing back the value just
    // received would emit changed again.
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void TaskEditorScreenState::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    Q_EMIT changed();
}

// A task with none of the four entries gives an empty map. Otherwise the icon is present, while
// line, label and button appear only when their data does.
QVariantMap TaskEditorScreenState::source() const
{
    if (m_sourceInfo.empty())
        return {};
    const auto entry = [this](const QString &key) -> std::optional<QString> {
        for (const auto &[k, v] : m_sourceInfo)
            if (k == key)
                return v;
        return std::nullopt;
    };
    const bool meeting = entry(u"source_type"_s) == u"meeting"_s;
    const QString url = entry(u"source_url"_s).value_or(QString());
    QVariantMap out{{u"icon"_s, meeting ? u"videocam"_s : u"assignment_ind"_s}};
    if (const auto by = entry(u"assigned_by_name"_s))
        out[u"line"_s] = u"Ditugaskan oleh "_s + *by;
    if (const auto label = entry(u"source_label"_s))
        out[u"label"_s] = *label;
    // Only an https address gets a button; openSource() tests the same prefix again before it
    // opens anything.
    if (url.startsWith(u"https://"_s))
        out[u"button"_s] = meeting ? u"Buka meeting"_s : u"Buka"_s;
    return out;
}

void TaskEditorScreenState::openSource()
{
    QString url;
    for (const auto &[k, v] : m_sourceInfo)
        if (k == u"source_url"_s)
            url = v.trimmed();
    if (!url.startsWith(u"https://"_s))
        return;
    // A meeting link stays in the app: the address is handed to the join route as its url
    // argument.
    if (core::isMeetLink(QUrl(url))) {
        center::navigate(core::RouteTable::location(u"/meet/join"_s, {{u"url"_s, url}}));
        return;
    }
    (void)core::openExternal(url);
}

// A title of spaces counts as empty, since body() trims it. The check comes before any request, so
// the form stays as it is.
void TaskEditorScreenState::save()
{
    if (m_title.trimmed().isEmpty()) {
        Q_EMIT toast(u"Judul tugas wajib diisi"_s, true);
        return;
    }
    if (m_saving)
        return;
    core::detach(saveTask(), lcOffice(), "task save");
}

// On success the flag is cleared before finished(true), so listeners no longer see a save running.
// On failure the toast appears and the edits stay for another try.
QCoro::Task<> TaskEditorScreenState::saveTask()
{
    QPointer<TaskEditorScreenState> self(this);
    m_saving = true;
    Q_EMIT changed();
    try {
        Json body = this->body();
        // Two awaits in one conditional expression are miscompiled by g++ 12.
        Json saved;
        if (m_id.isEmpty())
            saved = co_await m_api.createTask(std::move(body));
        else
            saved = co_await m_api.updateTask(m_id, std::move(body));
        if (!localInstant(core::memberOf(saved, "remind_at")))
            TaskReminders::cancel(editorText(saved, "id", m_id));
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT finished(true);
        co_return;
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
    m_saving = false;
    Q_EMIT changed();
}

// A new task has nothing on the server to complete. The m_busy test also turns away a second tap
// while the first request runs.
void TaskEditorScreenState::toggleDone()
{
    if (m_id.isEmpty() || m_busy)
        return;
    core::detach(toggleTask(), lcOffice(), "task toggle");
}

QCoro::Task<> TaskEditorScreenState::toggleTask()
{
    QPointer<TaskEditorScreenState> self(this);
    m_busy = true;
    // Direction, id and api are copied before the wait, so the action needs nothing from the
    // screen, which may be destroyed meanwhile.
    const bool reopen = done();
    const QString id = m_id;
    OfficeApi &api = m_api;
    // Holds the guarded pointer instead of this, so a message arriving after the screen has gone
    // is dropped.
    const center::Toast show = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    // Named locals: g++ 12 mishandles temporaries built inside a co_await expression.
    std::function<QCoro::Task<>()> action = [&api, id, reopen]() -> QCoro::Task<> {
        if (reopen)
            co_await api.reopenTask(id);
        else
            co_await api.completeTask(id);
    };
    std::optional<QString> success = reopen ? u"Tugas dibuka kembali"_s : u"Tugas selesai"_s;
    const bool ok = co_await center::runAction(QPointer<QObject>(this), std::move(action),
                                               std::move(success), show);
    if (!self)
        co_return;
    // m_status is not changed here: on success the page is told to close, and on failure the task
    // is still in its former state.
    m_busy = false;
    if (ok)
        Q_EMIT finished(true);
}

// Uses the title as it stands in the form, including an edit not yet saved.
QString TaskEditorScreenState::deleteMessage() const
{
    return u"Tugas \""_s + m_title + u"\" akan dihapus permanen."_s;
}

void TaskEditorScreenState::remove()
{
    if (m_id.isEmpty() || m_busy)
        return;
    core::detach(removeTask(), lcOffice(), "task delete");
}

QCoro::Task<> TaskEditorScreenState::removeTask()
{
    QPointer<TaskEditorScreenState> self(this);
    m_busy = true;
    const QString id = m_id;
    OfficeApi &api = m_api;
    const center::Toast show = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    std::function<QCoro::Task<>()> action = [&api, id]() -> QCoro::Task<> {
        co_await api.deleteTask(id);
    };
    std::optional<QString> success = u"Tugas dihapus"_s;
    const bool ok = co_await center::runAction(QPointer<QObject>(this), std::move(action),
                                               std::move(success), show);
    // Cancelled before the test of self, because a deleted task must not remind even when the page
    // was closed during the request. The local id makes this possible without the screen.
    if (ok)
        TaskReminders::cancel(id);
    if (!self)
        co_return;
    m_busy = false;
    if (ok)
        Q_EMIT finished(true);
}

} // namespace velto::office

#include "moc_task_editor_screen_state.cpp"
