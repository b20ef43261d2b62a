/*
 * Holds the form state behind two sheets: one creates, changes or deletes a time entry, the other
 * starts the timer. A request map or a project pick fills the fields, setters emit changed, and
 * the views read labels that are worked out from the fields on demand. Saving, deleting and
 * starting each run as a coroutine given to core::detach, with a QPointer to the sheet because it
 * may be destroyed while the server is still answering. Success ends in done(); a failed save or
 * start lowers its busy flag and shows a toast, with the fields left as they were.
 */
#include "features/office/timesheet/entry_sheet_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// A chosen id or none, as the server takes it.
Json idOrNull(const QString &id)
{
    return id.isEmpty() ? Json(nullptr) : Json(core::utf8(id));
}

QString sheetToday()
{
    // The date is taken after converting to local time, because the calendar day depends on the
    // zone: 18:00 UTC is already 01:00 of the next day at UTC+7.
    return dayKey(core::Clock::instance().now().toLocalTime().date());
}

} // namespace

EntrySheetState::EntrySheetState(QObject *parent) : EntrySheetState(OfficeApi::instance(), parent)
{}

EntrySheetState::EntrySheetState(OfficeApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void EntrySheetState::start(const QVariantMap &request)
{
    m_days = request.value(u"days"_s).toStringList();
    const QString entryText = request.value(u"entry"_s).toString();
    // Empty text, or text that parses to something other than an object, leaves e null. The sheet
    // then opens for a new entry and the lookups below fall through to the request or to defaults.
    Json e = entryText.isEmpty() ? Json() : core::parseJsonText(entryText);
    if (!e.is_object())
        e = Json();
    m_existing = e.is_object();
    // The entry's own value wins; one it lacks is taken from the request, for an existing entry
    // too.
    const auto preset = [&](const char *entryKey, const QString &presetKey) {
        if (const auto value = ts::nn(e, entryKey))
            return *value;
        return request.value(presetKey).toString();
    };
    m_id = ts::text(e, "id");
    const QString workDate = ts::text(e, "work_date");
    const QString today = sheetToday();
    // Order of choice: the entry's day, the day asked for, today if it is among the offered days,
    // then the first offered day. With no days at all, value(0) yields an empty string instead of
    // failing.
    if (!workDate.isEmpty())
        m_date = workDate;
    else if (!request.value(u"date"_s).toString().isEmpty())
        m_date = request.value(u"date"_s).toString();
    else if (m_days.contains(today))
        m_date = today;
    else
        m_date = m_days.value(0);
    m_projectId = preset("project_id", u"projectId"_s);
    m_projectName = preset("project_name", u"projectName"_s);
    m_taskId = preset("kanban_task_id", u"taskId"_s);
    m_taskTitle = preset("kanban_task_title", u"taskTitle"_s);
    const auto minutes = ts::number(e, "minutes");
    m_minutes = minutes ? countOf(*minutes) : 60;
    const Json &billable = core::memberOf(e, "billable");
    // Only an explicit false turns billing off; a missing, null or non-boolean value counts as
    // billable.
    m_billable = !(billable.is_boolean() && !billable.get<bool>());
    m_description = ts::text(e, "description");
    m_saving = false;
    // Emitted once, after the last field is set, so that no binding reads a half-filled sheet.
    Q_EMIT changed();
}

QString EntrySheetState::title() const
{
    return existing() ? u"Ubah entri"_s : u"Catat jam kerja"_s;
}

QVariantList EntrySheetState::dayChips() const
{
    static const QLocale id(u"id_ID"_s);
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    QVariantList chips;
    // One chip per key, in the order given. A key that does not parse keeps its place with a dash
    // for the day and its raw text as the label; days after today are shown but disabled.
    for (const QString &key : m_days) {
        const auto day = parseDay(key);
        chips.append(QVariantMap{{u"key"_s, key},
                                 {u"weekday"_s, day ? id.toString(*day, u"ddd"_s) : QString()},
                                 {u"day"_s, day ? QString::number(day->day()) : u"—"_s},
                                 {u"label"_s, day ? id.toString(*day, u"dddd, d MMMM"_s) : key},
                                 {u"selected"_s, key == m_date},
                                 {u"enabled"_s, !day || *day <= today}});
    }
    return chips;
}

void EntrySheetState::chooseDay(const QString &key)
{
    // The view's chips are not relied on: the day must be offered, must parse and must not lie in
    // the future. Otherwise the choice is dropped and nothing is emitted.
    const auto day = parseDay(key);
    if (!m_days.contains(key) || !day || *day > core::Clock::instance().now().toLocalTime().date())
        return;
    m_date = key;
    Q_EMIT changed();
}

QString EntrySheetState::projectTitle() const
{
    return m_projectName.isEmpty() ? u"Tanpa projek"_s : m_projectName;
}

QString EntrySheetState::projectSubtitle() const
{
    // A task title comes first. Without one, the project id, not its name, separates a whole
    // project from general work.
    if (!m_taskTitle.isEmpty())
        return m_taskTitle;
    return m_projectId.isEmpty() ? u"Administrasi / pekerjaan umum"_s : u"Seluruh projek"_s;
}

void EntrySheetState::step(int delta)
{
    // From 20 minutes, a step of -15 gives 5 and is raised to 15; from 1430, +15 gives 1445 and is
    // cut to 1440. At a limit the value stays equal, so setMinutes emits nothing.
    setMinutes(std::clamp(m_minutes + delta, 15, 1440));
}

void EntrySheetState::setMinutes(int minutes)
{
    // Returning on an equal value stops a two-way binding from going round: write, changed, write
    // again. The other property setters do the same.
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    Q_EMIT changed();
}

QString EntrySheetState::durationLabel() const
{
    return minutesLabel(m_minutes);
}

QString EntrySheetState::hoursLabel() const
{
    // 90 minutes read "1,5 jam", with the Indonesian decimal comma.
    return hoursDecimal(m_minutes) + u" jam"_s;
}

QVariantList EntrySheetState::presets() const
{
    QVariantList out;
    for (const int value : {30, 60, 120, 240, 480})
        out.append(QVariantMap{{u"minutes"_s, value},
                               {u"label"_s, minutesLabel(value)},
                               {u"selected"_s, value == m_minutes}});
    return out;
}

void EntrySheetState::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    Q_EMIT changed();
}

void EntrySheetState::setBillable(bool on)
{
    if (on == m_billable)
        return;
    m_billable = on;
    Q_EMIT changed();
}

void EntrySheetState::setProject(const QVariantMap &pick)
{
    // All four fields are replaced together, so a pick without a task also drops the task chosen
    // before and no task stays attached to another project.
    m_projectId = core::variantText(pick, u"projectId"_s);
    m_projectName = pick.value(u"projectName"_s).toString();
    m_taskId = core::variantText(pick, u"taskId"_s);
    m_taskTitle = pick.value(u"taskTitle"_s).toString();
    Q_EMIT changed();
}

QString EntrySheetState::deleteQuestion() const
{
    return u"Entri "_s + minutesLabel(m_minutes) + u" pada "_s + shortDay(m_date) +
           u" akan dihapus."_s;
}

Json EntrySheetState::body() const
{
    Json body = Json::object();
    body["work_date"] = core::utf8(m_date);
    body["project_id"] = idOrNull(m_projectId);
    body["kanban_task_id"] = idOrNull(m_taskId);
    body["minutes"] = m_minutes;
    // Trimmed only in the body sent, so the text the user is typing in the sheet is not changed
    // under the cursor.
    body["description"] = core::utf8(m_description.trimmed());
    body["billable"] = m_billable;
    return body;
}

void EntrySheetState::save()
{
    // A QCoro task runs at once up to its first suspension, so saveTask has raised m_saving before
    // save() returns, and a second click stops here.
    if (m_saving)
        return;
    // Something must say what the time was spent on: a project or a description. A description of
    // spaces alone counts as empty.
    if (m_projectId.isEmpty() && m_description.trimmed().isEmpty()) {
        Q_EMIT toast(u"Pilih projek atau isi deskripsi pekerjaan"_s, true);
        return;
    }
    core::detach(saveTask(), lcOffice(), "timesheet entry save");
}

QCoro::Task<> EntrySheetState::saveTask()
{
    QPointer<EntrySheetState> self(this);
    m_saving = true;
    Q_EMIT changed();
    try {
        // Body and id are copied before the wait, so edits made while the request runs do not
        // reach it.
        Json sent = body();
        const QString id = m_id;
        if (existing())
            co_await m_api.updateEntry(id, std::move(sent));
        else
            co_await m_api.createEntry(std::move(sent));
        // The sheet may be gone after the wait. Until self is checked no member may be read and no
        // signal emitted, and the same holds in the catch block.
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT done();
    } catch (...) {
        if (!self)
            co_return;
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

void EntrySheetState::remove()
{
    // A new entry has nothing to delete yet, and a delete must not overtake a save that is still
    // running.
    if (!existing() || m_saving)
        return;
    core::detach(removeTask(), lcOffice(), "timesheet entry delete");
}

QCoro::Task<> EntrySheetState::removeTask()
{
    QPointer<EntrySheetState> self(this);
    const QString id = m_id;
    // Named locals: GCC 12 mishandles temporaries made inside a co_await expression.
    QPointer<QObject> screen(this);
    // The reference binds to the OfficeApi itself and not to the member, and the id is a copy, so
    // the deletion does not read the sheet.
    std::function<QCoro::Task<>()> action = [&api = m_api, id]() -> QCoro::Task<> {
        co_await api.deleteEntry(id);
    };
    std::optional<QString> success = u"Entri dihapus"_s;
    center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(std::move(screen), std::move(action),
                                               std::move(success), std::move(toast));
    if (self && ok)
        Q_EMIT done();
}

TimerSheetState::TimerSheetState(QObject *parent) : TimerSheetState(OfficeApi::instance(), parent)
{}

TimerSheetState::TimerSheetState(OfficeApi &api, QObject *parent) : QObject(parent), m_api(api) {}

void TimerSheetState::reset()
{
    m_projectId.clear();
    m_projectName.clear();
    m_taskId.clear();
    m_taskTitle.clear();
    m_description.clear();
    m_starting = false;
    Q_EMIT changed();
}

void TimerSheetState::setProject(const QVariantMap &pick)
{
    m_projectId = core::variantText(pick, u"projectId"_s);
    m_projectName = pick.value(u"projectName"_s).toString();
    m_taskId = core::variantText(pick, u"taskId"_s);
    m_taskTitle = pick.value(u"taskTitle"_s).toString();
    Q_EMIT changed();
}

QString TimerSheetState::projectTitle() const
{
    return m_projectName.isEmpty() ? u"Pilih projek (opsional)"_s : m_projectName;
}

QString TimerSheetState::projectSubtitle() const
{
    return m_taskTitle.isEmpty() ? u"Tanpa tugas spesifik"_s : m_taskTitle;
}

void TimerSheetState::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    Q_EMIT changed();
}

void TimerSheetState::start()
{
    if (m_starting)
        return;
    core::detach(startTask(), lcOffice(), "timesheet timer start");
}

QCoro::Task<> TimerSheetState::startTask()
{
    QPointer<TimerSheetState> self(this);
    m_starting = true;
    Q_EMIT changed();
    // Built before the wait from the fields as they stand now. Unlike an entry, a timer needs
    // neither project nor description.
    Json body = Json::object();
    body["project_id"] = idOrNull(m_projectId);
    body["kanban_task_id"] = idOrNull(m_taskId);
    body["description"] = core::utf8(m_description.trimmed());
    try {
        const Json answer = co_await m_api.startTimer(std::move(body));
        if (!self)
            co_return;
        // The answer may carry the entry recorded for a timer that was already running; an empty
        // map means there was none. With 90 minutes in it the toast says "Timer sebelumnya dicatat
        // 1 j 30 m; timer baru berjalan".
        const Json entry = center::CenterApi::map(core::memberOf(answer, "entry"));
        m_starting = false;
        Q_EMIT changed();
        Q_EMIT toast(entry.empty() ? u"Timer berjalan"_s
                                   : u"Timer sebelumnya dicatat "_s +
                                         minutesLabel(ts::number(entry, "minutes")) +
                                         u"; timer baru berjalan"_s,
                     false);
        Q_EMIT done();
    } catch (...) {
        if (!self)
            co_return;
        m_starting = false;
        Q_EMIT changed();
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

} // namespace velto::office
