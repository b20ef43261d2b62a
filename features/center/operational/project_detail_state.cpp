/*
 * Holds one project's record, members, columns and tasks and turns them into the maps and lists
 * that QML reads. Setting the project id starts load(), which fetches everything again; the
 * readers then compute their answers from the stored records, and only the board's columns are
 * cached. Most changes send a request through runChange() or a form's onSubmit and load again once
 * it succeeds. Moving a task works the other way round: moveTask() changes m_tasks first, sends
 * the request, then loads. Whatever alters columns, tasks or filters must drop the cached board
 * before its signal goes out.
 */
#include "features/center/operational/project_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/people_match.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_records.h"
#include "features/center/operational/projects_state.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

// The contains() check has to come first: operator[] on a const Json must not be given a missing
// key. A missing key, or a record that is no object, such as the null m_project before the first
// load, is formatted as a null value.
QString text(const Json &record, const char *key)
{
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

// The conversion to local time comes before date(), or the day could be wrong around midnight: at
// UTC+7, 01:00 on the 5th is still 18:00 on the 4th in UTC. Late tasks and the board cache are
// both judged by this day.
QDate today()
{
    return core::Clock::instance().now().toLocalTime().date();
}

QString memberName(const Json &member)
{
    // A member without a full name is shown by email, which the initials in members() then come
    // from too.
    const QString name = text(member, "full_name");
    return name.isEmpty() ? text(member, "user_email") : name;
}

// Returns the label of the first option with this key. An empty string means the value is unknown,
// which overview() turns into a dash.
QString labelIn(const std::vector<std::pair<QString, QString>> &options, const QString &value)
{
    for (const auto &[key, label] : options)
        if (key == value)
            return label;
    return {};
}

QVariantMap tile(int value, const QString &label, const QString &tone, const QString &icon)
{
    // The tone is a name such as "ok" or "bad" that fmt::tone() resolves here, so QML gets the
    // finished colour and the number already as text.
    return {{u"value"_s, QString::number(value)},
            {u"label"_s, label},
            {u"color"_s, fmt::tone(tone)},
            {u"icon"_s, icon}};
}

// The assignee picker searches the project's members only.
std::shared_ptr<const PickerSpec> memberPicker(std::vector<Json> members)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Penanggung jawab"_s;
    spec->allowClear = true;
    // The list is moved into the closure, so an open picker keeps the members it was made with
    // even when a load replaces m_members meanwhile. The body awaits nothing, so the search ends
    // within the call and needs the closure no longer than that.
    spec->search = [members =
                        std::move(members)](QString query) -> QCoro::Task<std::vector<PickItem>> {
        const std::vector<Json> found = core::searchPeopleList(
            members, query, [](const Json &m) { return text(m, "full_name"); },
            [](const Json &m) {
                return QStringList{text(m, "user_email"), text(m, "role_in_project")};
            });
        std::vector<PickItem> items;
        for (const Json &member : found) {
            PickItem item;
            item.id = text(member, "user_id");
            item.name = memberName(member);
            item.subtitle = text(member, "role_in_project");
            // The whole member record travels along with the item, for callers that need more than
            // the id and the texts.
            item.raw = core::toVariant(member).toMap();
            items.push_back(std::move(item));
        }
        co_return items;
    };
    return spec;
}

} // namespace

ProjectDetailState::ProjectDetailState(QObject *parent)
    : ProjectDetailState(CenterApi::instance(), parent)
{}

// Only a reference to the api is kept, and the permission checks use it on every read, so the api
// has to outlive this object.
ProjectDetailState::ProjectDetailState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

ProjectDetailState::~ProjectDetailState() = default;

void ProjectDetailState::setProjectId(const QString &id)
{
    // Setting the same id again does nothing, so a binding that is evaluated twice costs no second
    // load. Use reload() to fetch the same project anew.
    if (id == m_id)
        return;
    // Stored before the signal and the reload, since path() builds every request from m_id.
    m_id = id;
    Q_EMIT projectIdChanged();
    reload();
}

bool ProjectDetailState::allowed(const char16_t *permission) const
{
    // No length is passed, so the text must end in a zero character, as the u"" literals used by
    // the callers do.
    return m_api.can(QString::fromUtf16(permission));
}

// The project id is passed through pathSegment() here, but the tail is appended as it is. Callers
// must therefore start it with a slash and pass any column or task id in it through pathSegment()
// themselves.
QString ProjectDetailState::path(const QString &tail) const
{
    return u"/operational/projects/"_s + core::pathSegment(m_id) + tail;
}

QString ProjectDetailState::name() const
{
    return text(m_project, "name");
}

QVariantList ProjectDetailState::statusOptions()
{
    return ProjectsState::statusOptions();
}

QVariantList ProjectDetailState::priorityOptions()
{
    return ProjectsState::priorityOptions();
}

// The board tab needs both the column and the task right, because it draws tasks inside columns.
// With all rights the order is overview 0, board 1, members 2, documents 3; a missing tab shifts
// those after it, so identify a tab by its key rather than by its index.
QVariantList ProjectDetailState::tabs() const
{
    QVariantList out{QVariantMap{{u"key"_s, u"overview"_s}, {u"label"_s, u"Ringkasan"_s}}};
    if (allowed(u"operational:column:view") && allowed(u"operational:task:view"))
        out.append(QVariantMap{{u"key"_s, u"board"_s},
                               {u"label"_s, u"Kanban · "_s + QString::number(m_tasks.size())}});
    out.append(QVariantMap{{u"key"_s, u"members"_s},
                           {u"label"_s, u"Anggota · "_s + QString::number(m_members.size())}});
    if (allowed(u"operational:project_document:view"))
        out.append(QVariantMap{{u"key"_s, u"documents"_s}, {u"label"_s, u"Dokumen"_s}});
    return out;
}

// The requested index counts as if the board tab were there. Without the board, 2 (members)
// becomes 1, and 1 (the board itself) becomes 0, the overview. With the board but without
// documents, 3 is clamped to 2. The upper bound cannot fall below 1, as overview and members are
// in every list. The board condition must stay the same as in tabs().
int ProjectDetailState::firstTab(int requested) const
{
    const bool board = allowed(u"operational:column:view") && allowed(u"operational:task:view");
    int index = requested;
    if (!board && index > 0)
        --index;
    return std::clamp(index, 0, static_cast<int>(tabs().size()) - 1);
}

QString ProjectDetailState::exportPath() const
{
    return path(u"/export"_s);
}

QString ProjectDetailState::exportName() const
{
    // Lower case with spaces turned into hyphens: "Rumah Baru" gives "proyek-rumah-baru". Other
    // characters stay as they are, and no file extension is added.
    return u"proyek-"_s + text(m_project, "name").toLower().replace(u' ', u'-');
}

QVariantMap ProjectDetailState::overview() const
{
    // Counted afresh on each read from the columns, the tasks, the project's status and today's
    // date. This is why a move has to emit changed() as well as the board's signal.
    const ops::TaskCounts counts =
        ops::countTasks(m_columns, m_tasks, text(m_project, "status"), today());
    const QString deadline = text(m_project, "deadline");
    const QString priority = text(m_project, "priority");
    QString mode = text(m_project, "auto_assign_mode");
    // A project without a mode counts as "off", so the label and the explanation below are looked
    // up for a real mode.
    if (mode.isEmpty())
        mode = u"off"_s;
    const QString modeLabel = labelIn(ops::autoAssignModes(), mode);
    // The id decides whether there is a location, the name only what is shown: without an id the
    // text is empty, and an id without a name gets a general text.
    const QString location = text(m_project, "location_id");
    // The running tile is total minus done: 10 tasks with 4 done show 6. Late tasks are not taken
    // off it.
    return {
        {u"name"_s, text(m_project, "name")},
        {u"status"_s, text(m_project, "status")},
        {u"priority"_s, priority},
        {u"priorityText"_s, u"Prioritas "_s + fmt::statusLabel(priority).toLower()},
        {u"percent"_s, counts.percent},
        {u"progressText"_s,
         u"progres · %1 dari %2 tugas selesai"_s.arg(counts.done).arg(counts.total)},
        {u"deadlineText"_s,
         deadline.isEmpty() ? u"Tanpa tenggat"_s : u"Tenggat "_s + fmt::fmtDay(deadline)},
        {u"description"_s, text(m_project, "description")},
        {u"autoAssign"_s, mode},
        {u"autoAssignLabel"_s, modeLabel.isEmpty() ? u"—"_s : modeLabel},
        {u"autoAssignText"_s, ops::autoAssignExplanation(mode)},
        {u"created"_s, fmt::fmtDateTime(text(m_project, "created_at"))},
        {u"updated"_s, fmt::fmtDateTime(text(m_project, "updated_at"))},
        {u"location"_s, location.isEmpty() ? QString()
                        : text(m_project, "location_name").isEmpty()
                            ? u"Lokasi projek"_s
                            : text(m_project, "location_name")},
        {u"tiles"_s,
         QVariantList{tile(counts.total, u"Total tugas"_s, u"info"_s, u"task_alt"_s),
                      tile(counts.done, u"Selesai"_s, u"ok"_s, u"check_circle"_s),
                      tile(counts.total - counts.done, u"Berjalan"_s, u"warn"_s, u"pending"_s),
                      tile(counts.overdue, u"Terlambat"_s, u"bad"_s, u"warning"_s)}},
    };
}

QVariantList ProjectDetailState::members() const
{
    const auto session = m_api.session();
    // Empty without a session. The check on it below keeps a member record that lacks a user_id
    // from being marked as the current user, since two empty ids would compare equal.
    const QString me = session ? session->id() : QString();
    QVariantList out;
    for (const Json &member : m_members) {
        const QString role = text(member, "role_in_project");
        const QString userId = text(member, "user_id");
        out.append(QVariantMap{
            {u"userId"_s, userId},
            {u"title"_s, memberName(member)},
            {u"name"_s, text(member, "full_name")},
            {u"subtitle"_s, text(member, "user_email")},
            {u"meta"_s, !me.isEmpty() && userId == me ? u"Anda"_s : QString()},
            {u"role"_s, role.isEmpty() ? u"member"_s : role},
            {u"roleLabel"_s, ops::roleLabel(role)},
            {u"lead"_s, role == u"lead"_s},
            {u"initials"_s, fmt::initialsOf(memberName(member))},
        });
    }
    return out;
}

QString ProjectDetailState::roleSummary() const
{
    if (m_members.empty())
        return u"Belum ada anggota di projek ini"_s;
    QStringList parts;
    // Goes through the roles in their fixed order, so the summary does not depend on the order of
    // the members. A role nobody has is left out, a member without a role counts as "member", and
    // a role not in memberRoles() is not counted.
    for (const auto &[value, label] : ops::memberRoles()) {
        const auto count = std::count_if(m_members.begin(), m_members.end(), [&](const Json &m) {
            const QString role = text(m, "role_in_project");
            return (role.isEmpty() ? u"member"_s : role) == value;
        });
        if (count > 0)
            parts.append(QString::number(count) + u' ' + label);
    }
    return parts.join(u" · "_s);
}

QStringList ProjectDetailState::labels() const
{
    QStringList out;
    for (const Json &task : m_tasks) {
        const QString label = text(task, "label");
        // Labels are compared exactly, so "Bug" and "bug" are two entries. The sort below goes by
        // character code, which puts capitals first: "Bug" comes before "api".
        if (!label.isEmpty() && !out.contains(label))
            out.append(label);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every change to m_columns, m_tasks or a filter has to reach this method or reset m_board itself.
// Otherwise boardColumns() goes on returning the old columns, because its own check looks only at
// the user and the day.
void ProjectDetailState::boardUpdated()
{
    // Dropped before the signal: the screen's bindings read the board while it is emitted.
    m_board.reset();
    Q_EMIT boardChanged();
}

QVariantList ProjectDetailState::boardColumns() const
{
    const auto session = m_api.session();
    const QString userId = session ? session->id() : QString();
    // Read once and used for both the check and the new cache entry, so the two agree even if
    // midnight passes in between. A board left open overnight is made again at its next read;
    // nothing signals the change of day.
    const QDate day = today();
    if (!m_board || m_board->userId != userId || m_board->day != day)
        m_board =
            BoardCache{userId, day,
                       ops::boardColumns(m_columns, m_tasks,
                                         {m_quick, m_priorityFilter, m_labelFilter}, userId, day)};
    return m_board->columns;
}

void ProjectDetailState::reload()
{
    // Without an id path() would name no project, so nothing is requested and the phase stays as
    // it is.
    if (m_id.isEmpty())
        return;
    core::detach(load(), lcCenter(), "project detail");
}

QCoro::Task<> ProjectDetailState::load()
{
    // The object can be destroyed while a request is awaited. The coroutine goes on regardless, so
    // after the first co_await no member may be touched until self has been checked.
    QPointer<ProjectDetailState> self(this);
    // The count of moves as this load begins. If it is 4 here and a move raises it to 5 before the
    // answers are in, the fetched columns and tasks are dropped further down.
    const quint64 epoch = m_moveEpoch;
    m_failure.clear();
    const bool columnsAllowed = allowed(u"operational:column:view");
    const bool tasksAllowed = allowed(u"operational:task:view");
    // The three requests run at once: each task starts when it is made.
    const QString projectPath = path();
    const QString columnsPath = path(u"/columns"_s);
    const QString tasksPath = path(u"/tasks"_s);
    auto projectCall = m_api.obj(projectPath);
    // Optional because a request the user has no right to is never made. Its list then stays empty
    // and counts as an answer, not as a failure.
    std::optional<QCoro::Task<std::vector<Json>>> columnsCall;
    std::optional<QCoro::Task<std::vector<Json>>> tasksCall;
    if (columnsAllowed)
        columnsCall.emplace(m_api.list(columnsPath));
    if (tasksAllowed)
        tasksCall.emplace(m_api.list(tasksPath));
    // The first failure is kept, yet each request that was started is still awaited. The load thus
    // ends only after all of them have, and the members are written in one go with no co_await in
    // between.
    std::exception_ptr failure;
    Json answer;
    std::vector<Json> columns;
    std::vector<Json> tasks;
    try {
        answer = co_await std::move(projectCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (columnsCall) {
        try {
            columns = co_await std::move(*columnsCall);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (tasksCall) {
        try {
            tasks = co_await std::move(*tasksCall);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (!self)
        co_return;
    // One failed request fails the whole load, and none of the answers is stored, so the records
    // shown still belong together.
    if (failure) {
        m_failure = failureMap(failure);
        // Only a first load ends in Failed. When a later reload fails, the phase stays Ready with
        // the old data on screen, and m_failure tells what went wrong.
        if (m_phase == Phase::Loading)
            m_phase = Phase::Failed;
        Q_EMIT changed();
        co_return;
    }
    m_project = CenterApi::map(core::memberOf(answer, "project"));
    m_members = CenterApi::rows(core::memberOf(answer, "members"));
    // A move made while this load ran is newer than its tasks: the move's own reload follows.
    if (epoch == m_moveEpoch) {
        // Columns without a usable position count as 0, and the stable sort keeps the server's
        // order among equals: positions 2, none, 1 come out as none, 1, 2. columnMenu() and
        // shiftColumn() take their indexes from this order.
        std::stable_sort(columns.begin(), columns.end(), [](const Json &a, const Json &b) {
            return fmt::number(a.value("position", Json())).value_or(0) <
                   fmt::number(b.value("position", Json())).value_or(0);
        });
        m_columns = std::move(columns);
        m_tasks = std::move(tasks);
        // Readers of changed, below, come before those of the board's signal.
        m_board.reset();
    }
    m_phase = Phase::Ready;
    Q_EMIT changed();
    boardUpdated();
}

void ProjectDetailState::runChange(std::function<QCoro::Task<>()> change,
                                   std::optional<QString> success, bool reloadAfter)
{
    QPointer<ProjectDetailState> self(this);
    // Everything is passed as a parameter because parameters are copied into the coroutine's
    // frame. Captures would stay in the closure, which is gone when runChange() returns, possibly
    // long before the request ends.
    auto run = [](QPointer<ProjectDetailState> self, std::function<QCoro::Task<>()> change,
                  std::optional<QString> success, bool reloadAfter) -> QCoro::Task<> {
        // Checks the pointer when it is called, so a message that arrives after the object is gone
        // is dropped.
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        QPointer<QObject> screen(self.data());
        const bool ok = co_await runAction(screen, std::move(change), success, toast);
        // A failed change loads nothing and the shown data stay as they were, since these changes
        // do not touch the stored records beforehand.
        if (ok && self && reloadAfter)
            co_await self->load();
    };
    core::detach(run(self, std::move(change), std::move(success), reloadAfter), lcCenter(),
                 "project change");
}

void ProjectDetailState::openForm(FormPageState *form)
{
    // One form at a time: the one left open before goes with its page.
    delete m_form;
    m_form = form;
    // The form's own onSubmit sends the request; the load follows from finished, so the submit
    // handlers need no pointer to this object. With this as context, the connection ends when the
    // object does.
    connect(form, &FormPageState::finished, this, [this] { reload(); });
    Q_EMIT formRequested(form);
}

void ProjectDetailState::updateField(const QString &key, const QString &value)
{
    // The PUT body is built from the whole editable record with one key replaced, not from that
    // key alone. The value is always stored as JSON text, so the method suits text fields such as
    // the status or priority.
    Json record = ops::editableProject(m_project);
    record[key.toStdString()] = value.toStdString();
    Json body = ops::projectBody(record);
    // The request captures this pointer, the path and the body, but never this object, so it can
    // run on after the page has closed. If the api itself is gone by then, the shared instance is
    // used. The other changes below follow the same pattern.
    QPointer<CenterApi> api(&m_api);
    const QString target = path();
    // The captures are read from the closure while the request runs, not from the coroutine's
    // frame, so whoever calls the function must keep it alive until its task has ended.
    runChange(
        [api, target, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.put(target, body);
        },
        u"Proyek diperbarui"_s);
}

void ProjectDetailState::edit()
{
    FormPageState::Spec spec;
    spec.title = u"Ubah proyek"_s;
    spec.fields = ops::projectFields(true);
    QPointer<CenterApi> api(&m_api);
    const QString target = path();
    // The form starts from the project as last loaded, while the body is built from the values it
    // hands back. The target is fixed when the form opens, so a later change of m_id cannot send
    // the values to another project.
    spec.onSubmit = [api, target](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        Json body = ops::projectBody(values);
        co_await client.put(target, std::move(body));
        co_return true;
    };
    openForm(new FormPageState(std::move(spec), m_project, this));
}

void ProjectDetailState::remove()
{
    QPointer<ProjectDetailState> self(this);
    QPointer<CenterApi> api(&m_api);
    const QString target = path();
    // Not done through runChange(), because a success here must not load: the project has just
    // been deleted, so the page is asked to close instead. After a failure the page stays open.
    auto run = [](QPointer<ProjectDetailState> self, QPointer<CenterApi> api,
                  QString target) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        auto action = [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        };
        QPointer<QObject> screen(self.data());
        std::function<QCoro::Task<>()> change = action;
        const std::optional<QString> success = u"Proyek dihapus"_s;
        const bool ok = co_await runAction(screen, change, success, toast);
        if (ok && self)
            Q_EMIT self->closeRequested();
    };
    core::detach(run(self, api, target), lcCenter(), "project delete");
}

SearchPickerState *ProjectDetailState::userPicker()
{
    // Each call destroys the picker made before, so a pointer from an earlier call must not be
    // kept. The new one has this object as its parent, which also keeps the QML engine from taking
    // ownership of it.
    delete m_picker;
    m_picker = new SearchPickerState(pickers::user(m_api, u"Tambah anggota"_s, false), this);
    return m_picker;
}

QVariantList ProjectDetailState::roleRows(const QString &current) const
{
    QVariantList out;
    // An empty or unknown current role leaves every row unselected.
    for (const auto &[value, label] : ops::memberRoles())
        out.append(
            QVariantMap{{u"id"_s, value}, {u"label"_s, label}, {u"selected"_s, value == current}});
    return out;
}

void ProjectDetailState::addMember(const QVariantMap &item, const QString &role)
{
    const QString userId = core::variantText(item, u"id"_s);
    // Without a picked user or a role nothing is sent and no message appears.
    if (userId.isEmpty() || role.isEmpty())
        return;
    // The email is read from the picked record under "raw", not from the item's display texts. If
    // the record has none, an empty user_email is sent.
    const Json raw = core::fromVariant(item.value(u"raw"_s));
    Json body = {{"operation", "assign"},
                 {"user_id", userId.toStdString()},
                 {"user_email", text(raw, "email").toStdString()},
                 {"role_in_project", role.toStdString()}};
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/members"_s);
    runChange(
        [api, target, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.post(target, body);
        },
        u"Anggota ditambahkan"_s);
}

QVariantList ProjectDetailState::memberMenu(const QString &userId) const
{
    // The role marked when the member is not found or has no role, in line with the default in
    // members().
    QString current = u"member"_s;
    for (const Json &member : m_members)
        if (text(member, "user_id") == userId && !text(member, "role_in_project").isEmpty())
            current = text(member, "role_in_project");
    QVariantList out;
    // The prefix tells role rows from the "remove" row: the role "lead" gets the id "role:lead".
    // What follows the prefix is the value setRole() expects.
    for (const auto &[value, label] : ops::memberRoles())
        out.append(QVariantMap{{u"id"_s, u"role:"_s + value},
                               {u"label"_s, u"Jadikan "_s + label},
                               {u"selected"_s, value == current}});
    out.append(QVariantMap{{u"id"_s, u"remove"_s},
                           {u"label"_s, u"Keluarkan dari proyek"_s},
                           {u"icon"_s, u"person_remove"_s},
                           {u"danger"_s, true}});
    return out;
}

void ProjectDetailState::setRole(const QString &userId, const QString &role)
{
    // Changing a role uses the same "assign" operation as adding a member, only without the email.
    Json body = {{"operation", "assign"},
                 {"user_id", userId.toStdString()},
                 {"role_in_project", role.toStdString()}};
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/members"_s);
    runChange(
        [api, target, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.post(target, body);
        },
        u"Peran diperbarui"_s);
}

void ProjectDetailState::removeMember(const QString &userId)
{
    // Removal too is a POST to the members path, told apart by its operation and not by the HTTP
    // method.
    Json body = {{"operation", "remove"}, {"user_id", userId.toStdString()}};
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/members"_s);
    runChange(
        [api, target, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.post(target, body);
        },
        u"Anggota dikeluarkan"_s);
}

// Filters work only on the tasks already loaded, so no request is made. The counts in overview()
// and the list in labels() ignore them.
void ProjectDetailState::setQuickFilter(const QString &value)
{
    m_quick = value;
    boardUpdated();
}

void ProjectDetailState::setPriorityFilter(const QString &value)
{
    m_priorityFilter = value;
    boardUpdated();
}

void ProjectDetailState::setLabelFilter(const QString &value)
{
    m_labelFilter = value;
    boardUpdated();
}

// The pointer leads into m_tasks and is valid only until that vector changes. Do not keep it
// across a co_await, since a load may replace the tasks meanwhile.
const Json *ProjectDetailState::taskById(const QString &id) const
{
    for (const Json &task : m_tasks)
        if (text(task, "id") == id)
            return &task;
    return nullptr;
}

void ProjectDetailState::move(const QString &taskId, const QString &columnId,
                              const QString &beforeId)
{
    core::detach(moveTask(taskId, columnId, beforeId), lcCenter(), "task move");
}

// The index counts without the moved task. In a column A, B, C, dropping A at 1 looks at B, C and
// moves it before C, giving B, A, C. An index of 2, past the last of the others, or a negative one
// yields "" and so the column's end.
void ProjectDetailState::moveAt(const QString &taskId, const QString &columnId, int index)
{
    QStringList rest;
    for (const Json *task : ops::columnTasks(m_tasks, columnId))
        if (text(*task, "id") != taskId)
            rest.append(text(*task, "id"));
    move(taskId, columnId, index >= 0 && index < rest.size() ? rest.at(index) : QString());
}

// The ids are taken by value: the coroutine outlives the call from move(), and references to the
// caller's strings would not.
QCoro::Task<> ProjectDetailState::moveTask(QString taskId, QString columnId, QString beforeId)
{
    const Json *task = taskById(taskId);
    if (!task)
        co_return;
    // Copied before applyMove() changes the record, because the old column is needed again if the
    // request fails.
    const Json previousColumn = task->value("column_id", Json());
    const auto position = ops::applyMove(m_tasks, taskId, columnId, beforeId);
    // No position means there is no move to send, so neither the signals nor the request follow.
    if (!position)
        co_return;
    // Raised before the first co_await, so that a load already on its way cannot lay its older
    // tasks over the move.
    ++m_moveEpoch;
    boardUpdated();
    // Progress and the late count in overview() depend on the column a task is in, so its readers
    // must be told too.
    Q_EMIT changed();
    QPointer<ProjectDetailState> self(this);
    const QString target = path(u"/tasks/"_s + core::pathSegment(taskId) + u"/move"_s);
    Json body = {{"column_id", columnId.toStdString()}, {"position", *position}};
    std::exception_ptr failure;
    try {
        co_await m_api.patch(target, std::move(body));
    } catch (...) {
        // The failure is only noted here, as C++ allows no co_await inside a catch block and the
        // load below has to be awaited.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The task is searched again by id, because the pointer from the start may be stale after
        // the wait. Only the column is put back; the order comes from the load that follows.
        for (Json &shown : m_tasks)
            if (text(shown, "id") == taskId)
                shown["column_id"] = previousColumn;
        boardUpdated();
        Q_EMIT toast(errorText(failure), true);
    }
    // Runs after success and failure alike. It reads the move count after the increase above, so
    // its tasks are taken over unless yet another move comes in between.
    co_await load();
}

void ProjectDetailState::columnForm(const QString &columnId)
{
    Json initial = {{"color", "#2456A5"}};
    // An existing column fills the form with its own record; a new one starts with just the colour
    // above. The check for an empty id keeps a record without an id from matching it.
    for (const Json &column : m_columns)
        if (!columnId.isEmpty() && text(column, "id") == columnId)
            initial = column;
    FF name = field(u"name"_s, u"Nama kolom"_s, FT::Text);
    name.required = true;
    name.minLength = 2;
    name.maxLength = 120;
    FF colour = field(u"color"_s, u"Warna"_s, FT::Select);
    colour.options = ops::columnColours();
    FormPageState::Spec spec;
    spec.title = columnId.isEmpty() ? u"Kolom baru"_s : u"Ubah kolom"_s;
    spec.fields = {name, colour};
    QPointer<CenterApi> api(&m_api);
    const QString target = columnId.isEmpty() ? path(u"/columns"_s)
                                              : path(u"/columns/"_s + core::pathSegment(columnId));
    const bool creating = columnId.isEmpty();
    // A new column is posted to the collection, an existing one put to its own path. Whether it is
    // new is settled when the form opens, along with the target.
    spec.onSubmit = [api, target, creating](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        // The form may start from a full column record, but only the name and the colour are sent,
        // never the position.
        Json body = {{"name", values.value("name", Json())},
                     {"color", values.value("color", Json())}};
        if (creating)
            co_await client.post(target, std::move(body));
        else
            co_await client.put(target, std::move(body));
        co_return true;
    };
    openForm(new FormPageState(std::move(spec), initial, this));
}

// The move rows depend on the place: of three columns, the first offers only right, the last only
// left and the middle one both. A single column offers neither.
QVariantList ProjectDetailState::columnMenu(int index) const
{
    QVariantList out{QVariantMap{
        {u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah nama & warna"_s}, {u"icon"_s, u"edit"_s}}};
    if (index > 0)
        out.append(QVariantMap{
            {u"id"_s, u"left"_s}, {u"label"_s, u"Geser ke kiri"_s}, {u"icon"_s, u"arrow_back"_s}});
    if (index < static_cast<int>(m_columns.size()) - 1)
        out.append(QVariantMap{{u"id"_s, u"right"_s},
                               {u"label"_s, u"Geser ke kanan"_s},
                               {u"icon"_s, u"arrow_forward"_s}});
    out.append(QVariantMap{{u"id"_s, u"delete"_s},
                           {u"label"_s, u"Hapus kolom"_s},
                           {u"icon"_s, u"delete"_s},
                           {u"danger"_s, true}});
    return out;
}

void ProjectDetailState::shiftColumn(int index, int delta)
{
    const int other = index + delta;
    const int count = static_cast<int>(m_columns.size());
    // A shift beyond either end is ignored. This check also protects the two vector accesses in
    // the swap below.
    if (index < 0 || index >= count || other < 0 || other >= count)
        return;
    std::vector<std::string> ids;
    for (const Json &column : m_columns)
        ids.push_back(text(column, "id").toStdString());
    // Only the list of ids is swapped, not m_columns, so the board changes with the load after
    // success. With columns a, b, c, index 0 and delta 1 send b, a, c: the server gets the full
    // order and not just the pair.
    std::swap(ids[static_cast<std::size_t>(index)], ids[static_cast<std::size_t>(other)]);
    Json body = {{"column_ids", ids}};
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/columns/reorder"_s);
    runChange(
        [api, target, body]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.patch(target, body);
        },
        std::nullopt);
}

// Nothing is taken out of the stored columns or tasks here; what remains after the deletion comes
// with the next load.
void ProjectDetailState::deleteColumn(const QString &columnId)
{
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/columns/"_s + core::pathSegment(columnId));
    runChange(
        [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        },
        u"Kolom dihapus"_s);
}

void ProjectDetailState::createTask(const QString &columnId)
{
    // The form requires a column, which nobody could choose if there were none. The check also
    // makes the front() call below valid.
    if (m_columns.empty()) {
        Q_EMIT toast(u"Buat kolom terlebih dahulu."_s, true);
        return;
    }
    std::vector<std::pair<QString, QString>> columnOptions;
    for (const Json &column : m_columns)
        columnOptions.emplace_back(text(column, "id"), text(column, "name"));
    FF title = field(u"title"_s, u"Judul kartu"_s, FT::Text);
    title.required = true;
    title.minLength = 2;
    title.maxLength = 160;
    FF column = field(u"column_id"_s, u"Kolom"_s, FT::Select);
    column.required = true;
    column.options = columnOptions;
    FormPageState::Spec spec;
    spec.title = u"Kartu baru"_s;
    spec.submitLabel = u"Tambah kartu"_s;
    spec.fields = {title, column};
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/tasks"_s);
    spec.onSubmit = [api, target](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        Json body = ops::taskBody(values);
        co_await client.post(target, std::move(body));
        co_return true;
    };
    // The remaining fields are shared with the edit form.
    FF description = field(u"description"_s, u"Deskripsi"_s, FT::Multiline);
    FF assignee = field(u"assignee_id"_s, u"Penanggung jawab"_s, FT::Pick);
    assignee.hint = u"Pilih anggota proyek"_s;
    assignee.labelKey = u"assignee_name"_s;
    // The picker gets its own copy of the members, so the choice is limited to those known when
    // the form opens.
    assignee.onPick = memberPicker(m_members);
    FF priority = field(u"priority"_s, u"Prioritas"_s, FT::Select);
    priority.required = true;
    priority.options = ops::priorities();
    FF label = field(u"label"_s, u"Label"_s, FT::Text);
    label.hint = u"mis. bug, desain, dokumen"_s;
    spec.fields.insert(
        spec.fields.end(),
        {description, assignee, field(u"due_date"_s, u"Jatuh tempo"_s, FT::Date), priority, label});
    // The card goes by default to the column it was started from, or to the first one when no
    // column was named. The user can still pick another in the form.
    const QString chosen = columnId.isEmpty() ? text(m_columns.front(), "id") : columnId;
    openForm(new FormPageState(
        std::move(spec), Json{{"column_id", chosen.toStdString()}, {"priority", "medium"}}, this));
}

QVariantMap ProjectDetailState::taskDetails(const QString &taskId) const
{
    const Json *task = taskById(taskId);
    // An unknown id, for instance of a task that a reload has since removed, gives an empty map.
    if (!task)
        return {};
    const QString columnId = text(*task, "column_id");
    // Stays an empty object if the task's column is not among those loaded. The column name is
    // then empty and no chip is selected.
    Json column = Json::object();
    QVariantList chips;
    for (const Json &c : m_columns) {
        if (text(c, "id") == columnId)
            column = c;
        chips.append(QVariantMap{
            {u"id"_s, text(c, "id")},
            {u"label"_s, text(c, "name")},
            {u"color"_s, fmt::hexColor(text(c, "color"), fmt::tone(u"muted"_s))},
            {u"selected"_s, text(c, "id") == columnId},
        });
    }
    // Empty fields get their placeholder texts here, so the sheet can show the values without
    // checks of its own.
    const QString priority = text(*task, "priority");
    const QString assignee = text(*task, "assignee_name");
    const QString due = text(*task, "due_date");
    const QString description = text(*task, "description");
    return {
        {u"id"_s, taskId},
        {u"columnName"_s, text(column, "name")},
        {u"columnColor"_s, fmt::hexColor(text(column, "color"), fmt::tone(u"muted"_s))},
        {u"priority"_s, priority},
        {u"priorityText"_s, u"Prioritas "_s + fmt::statusLabel(priority).toLower()},
        {u"title"_s, text(*task, "title")},
        {u"label"_s, text(*task, "label")},
        {u"initials"_s, assignee.isEmpty() ? u"?"_s : fmt::initialsOf(assignee)},
        {u"assignee"_s, assignee.isEmpty() ? u"Belum ditugaskan"_s : assignee},
        {u"auto"_s, text(*task, "assigned_via") == u"auto"_s},
        {u"due"_s, due.isEmpty() ? u"Tidak ada"_s : fmt::fmtDay(due)},
        {u"created"_s, fmt::fmtDateTime(text(*task, "created_at"))},
        {u"updated"_s, fmt::fmtDateTime(text(*task, "updated_at"))},
        {u"description"_s, description.isEmpty() ? u"Tidak ada deskripsi."_s : description},
        {u"columns"_s, chips},
    };
}

void ProjectDetailState::editTask(const QString &taskId)
{
    const Json *task = taskById(taskId);
    if (!task)
        return;
    FF title = field(u"title"_s, u"Judul kartu"_s, FT::Text);
    title.required = true;
    title.minLength = 2;
    title.maxLength = 160;
    FF assignee = field(u"assignee_id"_s, u"Penanggung jawab"_s, FT::Pick);
    assignee.hint = u"Pilih anggota proyek"_s;
    // Task records carry the person's name under this same key, so a form opened on a task already
    // has the name in its starting values.
    assignee.labelKey = u"assignee_name"_s;
    assignee.onPick = memberPicker(m_members);
    FF priority = field(u"priority"_s, u"Prioritas"_s, FT::Select);
    priority.required = true;
    priority.options = ops::priorities();
    FF label = field(u"label"_s, u"Label"_s, FT::Text);
    label.hint = u"mis. bug, desain, dokumen"_s;
    FormPageState::Spec spec;
    spec.title = u"Ubah kartu"_s;
    // There is no column field as in the form for a new card: an existing card changes its column
    // through move().
    spec.fields = {title, field(u"description"_s, u"Deskripsi"_s, FT::Multiline)};
    // Either right is enough to show the assignee field. It is added between the description and
    // the due date, which is why the field list is built in steps.
    if (allowed(u"operational:task:assign") || allowed(u"operational:task:edit"))
        spec.fields.push_back(assignee);
    spec.fields.insert(spec.fields.end(),
                       {field(u"due_date"_s, u"Jatuh tempo"_s, FT::Date), priority, label});
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/tasks/"_s + core::pathSegment(taskId));
    spec.onSubmit = [api, target](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        Json body = ops::taskBody(values);
        co_await client.put(target, std::move(body));
        co_return true;
    };
    // The pointer is still good here, as nothing since the lookup has changed m_tasks. The submit
    // handler does not capture it, since a load may replace the tasks while the form is open.
    openForm(new FormPageState(std::move(spec), *task, this));
}

// The card stays on the board until the request has succeeded and the load has run, unlike a move,
// which shows at once.
void ProjectDetailState::deleteTask(const QString &taskId)
{
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/tasks/"_s + core::pathSegment(taskId));
    runChange(
        [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        },
        u"Kartu dihapus"_s);
}

} // namespace velto::center

#include "moc_project_detail_state.cpp"
