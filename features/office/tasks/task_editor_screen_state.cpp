#include "features/office/tasks/task_editor_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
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
#include "features/office/tasks/task_reminders.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

struct ReminderChoice
{
    const char16_t *value;
    const char16_t *label;
    int minutesBefore; // -1: no offset
};

constexpr std::array<ReminderChoice, 7> kReminderChoices{{
    {u"none", u"Tanpa pengingat", -1},
    {u"0", u"Tepat waktu", 0},
    {u"10", u"10 menit sebelum", 10},
    {u"30", u"30 menit sebelum", 30},
    {u"60", u"1 jam sebelum", 60},
    {u"1440", u"1 hari sebelum", 1440},
    {u"custom", u"Waktu lain…", -1},
}};

const QStringList &priorityKeys()
{
    static const QStringList keys{u"urgent"_s, u"high"_s, u"medium"_s, u"low"_s};
    return keys;
}

const QStringList &recurrenceKeys()
{
    static const QStringList keys{u"none"_s, u"daily"_s, u"weekdays"_s, u"weekly"_s, u"monthly"_s};
    return keys;
}

QString editorText(const Json &task, const char *key, const QString &fallback = {})
{
    return center::fmt::s(core::memberOf(task, key), fallback);
}

std::optional<QString> editorNn(const Json &task, const char *key)
{
    return center::fmt::nn(core::memberOf(task, key));
}

// "HH:mm" or "HH:mm:ss"; seconds are ignored, anything else is no time.
std::optional<QTime> timeOfDay(const std::optional<QString> &text)
{
    if (!text || text->size() < 5)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = text->mid(0, 2).toInt(&hourOk);
    const int minute = text->mid(3, 2).toInt(&minuteOk);
    const QTime time(hour, minute);
    if (!hourOk || !minuteOk || !time.isValid())
        return std::nullopt;
    return time;
}

// An ISO 8601 date-time in local time; a text without a zone is local already.
std::optional<QDateTime> localInstant(const Json &value)
{
    const QString text = center::fmt::s(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QDateTime now()
{
    return core::Clock::instance().now().toLocalTime();
}

} // namespace

TaskEditorScreenState::TaskEditorScreenState(QObject *parent)
    : TaskEditorScreenState(OfficeApi::instance(), parent)
{}

TaskEditorScreenState::TaskEditorScreenState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

TaskEditorScreenState::~TaskEditorScreenState() = default;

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
        apply(task);
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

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
    m_sourceInfo.clear();
    for (const char *key : {"assigned_by_name", "source_type", "source_label", "source_url"}) {
        const QString value = editorText(task, key);
        if (!value.trimmed().isEmpty())
            m_sourceInfo.emplace_back(QString::fromLatin1(key), value);
    }
    m_reminder = u"none"_s;
    m_customReminder.reset();
    if (const auto at = localInstant(core::memberOf(task, "remind_at"))) {
        const auto base = dueBase();
        m_reminder = u"custom"_s;
        m_customReminder = at;
        for (const ReminderChoice &choice : kReminderChoices) {
            if (base && choice.minutesBefore >= 0 &&
                base->addSecs(-60LL * choice.minutesBefore) == *at) {
                m_reminder = QString::fromUtf16(choice.value);
                m_customReminder.reset();
                break;
            }
        }
    }
    Q_EMIT changed();
}

std::optional<QDateTime> TaskEditorScreenState::dueBase() const
{
    if (!m_dueDate)
        return std::nullopt;
    return QDateTime(*m_dueDate, m_dueTime.value_or(QTime(9, 0)));
}

std::optional<QDateTime> TaskEditorScreenState::remindAt() const
{
    if (m_reminder == u"none"_s)
        return std::nullopt;
    if (m_reminder == u"custom"_s)
        return m_customReminder;
    const auto base = dueBase();
    if (!base)
        return std::nullopt;
    for (const ReminderChoice &choice : kReminderChoices)
        if (m_reminder == QStringView(choice.value))
            return base->addSecs(-60LL * choice.minutesBefore);
    return std::nullopt;
}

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
    out["due_time"] =
        m_dueDate && m_dueTime
            ? Json((twoDigits(m_dueTime->hour()) + u":"_s + twoDigits(m_dueTime->minute()))
                       .toStdString())
            : Json(nullptr);
    out["priority"] = m_priority.toStdString();
    out["recurrence"] = m_dueDate ? m_recurrence.toStdString() : std::string("none");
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

QVariantMap TaskEditorScreenState::menu() const
{
    static const QLocale indonesian(u"id_ID"_s);
    QVariantMap out;
    out[u"dueSet"_s] = m_dueDate.has_value();
    out[u"dueTitle"_s] = m_dueDate ? longDay(dayKey(*m_dueDate)) : u"Tanggal tenggat"_s;
    out[u"dueSubtitle"_s] =
        m_dueDate ? dueLabel(dayKey(*m_dueDate), std::nullopt) : u"Belum diatur"_s;
    out[u"timeSet"_s] = m_dueTime.has_value();
    // Hours and minutes as the office writes them; a system format may add seconds.
    out[u"timeTitle"_s] = m_dueTime ? m_dueTime->toString(u"HH:mm"_s) : u"Jam (opsional)"_s;
    const auto at = remindAt();
    out[u"reminder"_s] =
        at ? indonesian.toString(*at, u"ddd, d MMM · HH:mm"_s) : u"Tanpa pengingat"_s;
    out[u"recurrence"_s] = recurrenceLabel(m_recurrence);
    out[u"projectTitle"_s] = m_projectId ? m_projectName.value_or(QString()) : u"Tautkan projek"_s;
    out[u"projectSubtitle"_s] =
        m_projectId ? u"Projek"_s : u"Opsional — untuk timesheet & konteks"_s;
    return out;
}

QVariantList TaskEditorScreenState::priorities() const
{
    QVariantList out;
    for (const QString &key : priorityKeys())
        out.append(QVariantMap{{u"key"_s, key},
                               {u"label"_s, priorityLabel(key)},
                               {u"color"_s, priorityColor(key)},
                               {u"selected"_s, key == m_priority}});
    return out;
}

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
    if (core::isMeetLink(QUrl(url))) {
        center::navigate(core::RouteTable::location(u"/meet/join"_s, {{u"url"_s, url}}));
        return;
    }
    (void)core::openExternal(url);
}

QVariantMap TaskEditorScreenState::dateRange() const
{
    const QDate today = now().date();
    return {{u"initial"_s, dayKey(m_dueDate.value_or(today))},
            {u"first"_s, dayKey(QDate(today.year() - 1, 1, 1))},
            {u"last"_s, dayKey(QDate(today.year() + 3, 1, 1))}};
}

void TaskEditorScreenState::setDueDate(const QString &day)
{
    if (const auto date = parseDay(day)) {
        m_dueDate = date;
        Q_EMIT changed();
    }
}

void TaskEditorScreenState::clearDueDate()
{
    m_dueDate.reset();
    m_dueTime.reset();
    m_recurrence = u"none"_s;
    // A custom reminder does not hang on the due date; relative ones do.
    if (m_reminder != u"custom"_s)
        m_reminder = u"none"_s;
    Q_EMIT changed();
}

QString TaskEditorScreenState::timeStart() const
{
    const QTime time = m_dueTime.value_or(QTime(9, 0));
    return twoDigits(time.hour()) + u":"_s + twoDigits(time.minute());
}

void TaskEditorScreenState::setDueTime(int hour, int minute)
{
    const QTime time(hour, minute);
    if (!time.isValid())
        return;
    m_dueTime = time;
    Q_EMIT changed();
}

void TaskEditorScreenState::clearDueTime()
{
    m_dueTime.reset();
    Q_EMIT changed();
}

QVariantList TaskEditorScreenState::reminderRows() const
{
    QVariantList out;
    for (const ReminderChoice &choice : kReminderChoices) {
        const QString value = QString::fromUtf16(choice.value);
        out.append(QVariantMap{
            {u"id"_s, value},
            {u"label"_s, QString::fromUtf16(choice.label)},
            {u"icon"_s, value == u"none"_s ? u"notifications_off"_s : u"notifications_active"_s},
            {u"selected"_s, value == m_reminder}});
    }
    return out;
}

void TaskEditorScreenState::chooseReminder(const QString &value)
{
    if (value == u"custom"_s) {
        const QDateTime current = now();
        QDateTime start = m_customReminder.value_or(dueBase().value_or(current.addSecs(3600)));
        if (start < current)
            start = current.addSecs(3600);
        Q_EMIT customRequested({{u"initial"_s, dayKey(start.date())},
                                {u"first"_s, dayKey(current.date().addDays(-1))},
                                {u"last"_s, dayKey(current.date().addDays(800))}},
                               twoDigits(start.time().hour()) + u":"_s +
                                   twoDigits(start.time().minute()));
        return;
    }
    if (value == u"none"_s) {
        m_reminder = value;
        Q_EMIT changed();
        return;
    }
    if (!std::ranges::any_of(kReminderChoices, [&](const ReminderChoice &c) {
            return c.minutesBefore >= 0 && value == QStringView(c.value);
        }))
        return;
    if (!m_dueDate) {
        Q_EMIT toast(u"Isi tanggal tenggat dulu untuk pengingat relatif"_s, true);
        return;
    }
    m_reminder = value;
    Q_EMIT changed();
}

void TaskEditorScreenState::setCustomReminder(const QString &day, int hour, int minute)
{
    const auto date = parseDay(day);
    const QTime time(hour, minute);
    if (!date || !time.isValid())
        return;
    m_reminder = u"custom"_s;
    m_customReminder = QDateTime(*date, time);
    Q_EMIT changed();
}

QVariantList TaskEditorScreenState::recurrenceRows() const
{
    QVariantList out;
    for (const QString &key : recurrenceKeys())
        out.append(QVariantMap{{u"id"_s, key},
                               {u"label"_s, recurrenceLabel(key)},
                               {u"selected"_s, key == m_recurrence}});
    return out;
}

void TaskEditorScreenState::setRecurrence(const QString &key)
{
    if (!recurrenceKeys().contains(key))
        return;
    m_recurrence = key;
    Q_EMIT changed();
}

void TaskEditorScreenState::setPriority(const QString &key)
{
    if (!priorityKeys().contains(key))
        return;
    m_priority = key;
    Q_EMIT changed();
}

void TaskEditorScreenState::pickProject()
{
    core::detach(projectsTask(), lcOffice(), "task projects");
}

QCoro::Task<> TaskEditorScreenState::projectsTask()
{
    QPointer<TaskEditorScreenState> self(this);
    try {
        std::vector<Json> projects = co_await m_api.projectOptions();
        if (!self)
            co_return;
        m_projects = std::move(projects);
    } catch (...) {
        if (self)
            Q_EMIT toast(center::errorText(std::current_exception()), true);
        co_return;
    }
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
    m_checklist.push_back({{"id", ""}, {"text", trimmed.toStdString()}, {"done", false}});
    Q_EMIT changed();
    return true;
}

void TaskEditorScreenState::setItemDone(int index, bool done)
{
    if (index < 0 || index >= static_cast<int>(m_checklist.size()))
        return;
    m_checklist[static_cast<size_t>(index)]["done"] = done;
    Q_EMIT changed();
}

void TaskEditorScreenState::removeItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_checklist.size()))
        return;
    m_checklist.erase(m_checklist.begin() + index);
    Q_EMIT changed();
}

void TaskEditorScreenState::moveItem(int from, int to)
{
    const int count = static_cast<int>(m_checklist.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return;
    // to names the gap the item is dropped in, counted before the item is taken out.
    const int target = from < to ? to - 1 : to;
    Json item = std::move(m_checklist[static_cast<size_t>(from)]);
    m_checklist.erase(m_checklist.begin() + from);
    m_checklist.insert(m_checklist.begin() + target, std::move(item));
    Q_EMIT changed();
}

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
    const bool reopen = done();
    const QString id = m_id;
    OfficeApi &api = m_api;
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
    m_busy = false;
    if (ok)
        Q_EMIT finished(true);
}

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
