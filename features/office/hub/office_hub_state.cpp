/*
 * Gathers the agenda, the week, the request meta and the timesheet approvals, and derives the
 * hub's display data from them. load() starts the sources the user may see, waits for them all,
 * stores the results together and emits changed once. The getters compute from those stored values
 * on each read, so they need no cache of their own and must cope with a null pointer for a source
 * that failed or was skipped. Navigation through go() arms a flag that makes the next returned()
 * load everything again.
 */
#include "features/office/hub/office_hub_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/requests/requests_screen_state.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcOfficeHub, "velto.office.hub")

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// The first failure among the sources of one load.
struct HubFirstError
{
    // Null until a source fails. Later failures do not overwrite it, so the one reported is the
    // first to happen, whatever order load() awaits the sources in.
    std::exception_ptr error;
};

// A source's value, or nothing when it failed (the first failure is kept).
QCoro::Task<std::optional<Json>> hubSafe(QCoro::Task<Json> task,
                                         std::shared_ptr<HubFirstError> slot)
{
    // The exception ends here, so awaiting this wrapper in load() does not throw for a failed
    // source and the other results are still collected.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        if (!slot->error)
            slot->error = std::current_exception();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> hubSafeRows(QCoro::Task<std::vector<Json>> task,
                                             std::shared_ptr<HubFirstError> slot)
{
    try {
        const std::vector<Json> rows = co_await std::move(task);
        // Starting from an explicit array keeps an empty list distinct from a failure: no rows
        // give [], while a default Json would be null.
        Json out = Json::array();
        for (const Json &row : rows)
            out.push_back(row);
        co_return out;
    } catch (...) {
        if (!slot->error)
            slot->error = std::current_exception();
    }
    co_return std::nullopt;
}

// Stands in for a source the user has no permission for. It leaves the error slot alone, so a
// missing permission does not show up as a failure.
QCoro::Task<std::optional<Json>> hubSkipped()
{
    co_return std::nullopt;
}

QVariantMap hubTile(const QString &label, const QString &icon, const QString &tone, int badge,
                    const QString &target)
{
    return {{u"label"_s, label},
            {u"icon"_s, icon},
            {u"tone"_s, tone},
            {u"badge"_s, badge},
            {u"target"_s, target}};
}

} // namespace

OfficeHubState::OfficeHubState(QObject *parent)
    : OfficeHubState(OfficeApi::instance(), OfficeHrApi::instance(), parent)
{}

OfficeHubState::OfficeHubState(OfficeApi &office, OfficeHrApi &hr, QObject *parent)
    : QObject(parent), m_office(office), m_hr(hr)
{
    // Loading starts during construction, so both facades must already be usable, and they must
    // outlive this object because only references are kept.
    reload();
}

void OfficeHubState::reload()
{
    core::detach(load(), lcOfficeHub(), "office hub");
}

void OfficeHubState::go(const QString &location)
{
    // The flag is set only when navigate() accepts the location; a refused one leaves no page to
    // come back from.
    if (center::navigate(location))
        m_awaitingReturn = true;
}

void OfficeHubState::returned()
{
    // A call without a preceding go() does nothing. Clearing the flag before reloading gives one
    // reload per trip, however often the hub is shown afterwards.
    if (!m_awaitingReturn)
        return;
    m_awaitingReturn = false;
    reload();
}

QCoro::Task<> OfficeHubState::load()
{
    // The hub can be destroyed while the sources are awaited; the QPointer then turns null and
    // tells the coroutine so.
    QPointer<OfficeHubState> self(this);
    auto slot = std::make_shared<HubFirstError>();
    // Permissions are read once, before the first wait, so one load works with one set of them.
    // The timesheet permission governs two sources, the week and the approvals.
    const bool todo = m_hr.can(u"operational:todo:manage"_s);
    const bool timesheet = m_hr.can(u"operational:timesheet:view"_s);
    const bool leave = m_hr.can(u"hris:leave:view"_s);
    // All four start at once and run side by side; a failing one only leaves its part empty.
    auto agenda = todo ? hubSafe(m_office.agenda(u"today"_s), slot) : hubSkipped();
    auto week = timesheet ? hubSafe(m_office.week(), slot) : hubSkipped();
    auto meta = leave ? hubSafe(m_hr.requestMeta(), slot) : hubSkipped();
    auto approvals = timesheet ? hubSafeRows(m_office.timesheetApprovals(), slot) : hubSkipped();
    // The tasks are already running, so awaiting them in turn costs about as long as the slowest,
    // not the sum.
    const std::optional<Json> agendaValue = co_await std::move(agenda);
    const std::optional<Json> weekValue = co_await std::move(week);
    const std::optional<Json> metaValue = co_await std::move(meta);
    const std::optional<Json> approvalsValue = co_await std::move(approvals);
    // Members may be touched only below this check. The awaits above use locals alone for that
    // reason.
    if (!self)
        co_return;
    // A null pointer marks a source without a value. It also replaces what an earlier load stored,
    // so a failed reload empties that part instead of showing old data.
    const auto keep = [](const std::optional<Json> &value) {
        return value ? std::make_shared<const Json>(center::CenterApi::map(*value))
                     : std::shared_ptr<const Json>();
    };
    m_agenda = keep(agendaValue);
    m_week = keep(weekValue);
    m_meta = keep(metaValue);
    // Only the number of rows is kept. A failed or skipped source, or a value that is not an
    // array, counts as 0.
    m_approvals =
        approvalsValue && approvalsValue->is_array() ? static_cast<int>(approvalsValue->size()) : 0;
    // Set even when every source failed: it means a load has ended, not that it succeeded.
    m_loaded = true;
    m_failure = slot->error ? center::failureMap(slot->error) : QVariantMap();
    Q_EMIT changed();
}

bool OfficeHubState::tasksFailed() const
{
    return m_loaded && !m_agenda && !m_failure.isEmpty();
}

QString OfficeHubState::todayTitle() const
{
    return longDay(dayKey(core::Clock::instance().now().toLocalTime().date()));
}

int OfficeHubState::pendingInbox() const
{
    return m_meta ? countOf(ts::number(*m_meta, "pending_inbox").value_or(0)) : 0;
}

// The comparison is strict: a JSON true passes, while 1, "true" or a missing member does not.
// Without meta there is no HR access.
bool OfficeHubState::hrAccess() const
{
    return m_meta && (core::memberOf(*m_meta, "can_view_all") == Json(true) ||
                      core::memberOf(*m_meta, "is_hr") == Json(true));
}

QVariantList OfficeHubState::heroStats() const
{
    const Json counts =
        m_agenda ? center::CenterApi::map(core::memberOf(*m_agenda, "counts")) : Json::object();
    // Overdue tasks are added to today's, so 3 due today and 2 overdue show as 5.
    const qint64 tasks = ts::whole(counts, "today") + ts::whole(counts, "overdue");
    // A missing week gives 0 here and a week without a usable total gives nothing; both end as 0
    // minutes below.
    const std::optional<double> minutes = m_week ? ts::number(*m_week, "total_minutes") : 0.0;
    const Json balance =
        m_meta ? center::CenterApi::map(core::memberOf(*m_meta, "balance")) : Json::object();
    // A dash stands for an unknown balance, so that it is not mistaken for zero days left.
    const QString leave =
        balance.empty() ? u"–"_s : hr::daysLabel(ts::number(balance, "available"));
    const auto stat = [](const QString &value, const QString &label, const QString &target) {
        return QVariantMap{{u"value"_s, value}, {u"label"_s, label}, {u"target"_s, target}};
    };
    return {stat(QString::number(tasks), u"tugas"_s, u"/office/tasks"_s),
            stat(minutesLabel(minutes.value_or(0)), u"minggu ini"_s, u"/office/timesheet"_s),
            stat(leave, u"saldo cuti"_s, u"/office/requests"_s)};
}

QString OfficeHubState::timerText() const
{
    if (!m_week)
        return {};
    const Json timer = center::CenterApi::map(core::memberOf(*m_week, "timer"));
    if (timer.empty())
        return {};
    // The project name comes first, then the description, then a general wording, so a running
    // timer without details still gets a line.
    QString what = ts::text(timer, "project_name").trimmed();
    if (what.isEmpty())
        what = ts::text(timer, "description");
    if (what.isEmpty())
        what = u"pekerjaan umum"_s;
    return u"Timer berjalan · "_s + what;
}

QString OfficeHubState::approvalsTarget() const
{
    // Leave and administrative approvals come first; the timesheet queue only when it alone has
    // work.
    if (m_approvals < 1 || pendingInbox() > 0)
        return u"/office/requests?tab=approvals"_s;
    return u"/office/timesheet/approvals"_s;
}

QVariantList OfficeHubState::actions() const
{
    const Json counts =
        m_agenda ? center::CenterApi::map(core::memberOf(*m_agenda, "counts")) : Json::object();
    QVariantList out{
        hubTile(u"Tugas"_s, u"checklist"_s, u"accentCenter"_s,
                countOf(ts::number(counts, "overdue").value_or(0)), u"/office/tasks"_s),
        hubTile(u"Timesheet"_s, u"timer"_s, u"ok"_s, 0, u"/office/timesheet"_s),
        hubTile(u"Ajukan cuti"_s, u"beach_access"_s, u"accent"_s, 0,
                u"/office/requests/new?kind=cuti"_s),
        hubTile(u"Pengajuan lain"_s, u"post_add"_s, u"info"_s, 0, u"new-request"_s),
        hubTile(u"Persetujuan"_s, u"fact_check"_s, u"warn"_s,
                countOf(static_cast<double>(pendingInbox()) + m_approvals), approvalsTarget()),
        hubTile(u"Kalender tim"_s, u"calendar_month"_s, u"accentCareers"_s, 0,
                u"/office/requests?tab=calendar"_s),
        hubTile(u"Ringkasan jam"_s, u"insights"_s, u"kraftDark"_s, 0,
                u"/office/timesheet/summary"_s),
    };
    // The other tiles are shown to everyone; this one is added last and only once meta has
    // confirmed access.
    if (hrAccess())
        out.append(hubTile(u"Dashboard HR"_s, u"dashboard"_s, u"ink3"_s, 0, u"/office/hr"_s));
    return out;
}

QVariantList OfficeHubState::tasks() const
{
    QVariantList out;
    if (!m_agenda)
        return out;
    for (const Json &task : center::CenterApi::rows(core::memberOf(*m_agenda, "items"))) {
        // The limit counts rows already added, not rows looked at, so closed tasks use up no
        // place: two closed and five open ones still give four.
        if (out.size() >= 4)
            break;
        if (ts::text(task, "status") != u"open"_s)
            continue;
        const bool project = ts::text(task, "source") == u"project"_s;
        QString subtitle = dueLabel(ts::nn(task, "due_date"), ts::nn(task, "due_time"));
        if (const auto projectName = ts::nn(task, "project_name"))
            subtitle += u" · "_s + *projectName;
        const QString id = core::memberText(task, "id", QString());
        const QString priority = ts::text(task, "priority");
        // An unknown or missing priority falls through to the info tone.
        const QString tone = priority == u"urgent"_s ? u"bad"_s
                             : priority == u"high"_s ? u"accent"_s
                             : priority == u"low"_s  ? u"muted"_s
                                                     : u"info"_s;
        out.append(QVariantMap{
            {u"icon"_s, project ? u"view_kanban"_s : u"radio_button_unchecked"_s},
            {u"tone"_s, tone},
            {u"title"_s, ts::text(task, "title")},
            {u"subtitle"_s, subtitle},
            {u"overdue"_s, core::memberOf(task, "overdue") == Json(true)},
            {u"target"_s, project
                              ? u"/office/tasks"_s
                              : core::RouteTable::location(u"/office/tasks"_s, {{u"id"_s, id}})},
        });
    }
    return out;
}

// A count of zero adds no row, so an empty list means nothing waits for the user.
QVariantList OfficeHubState::waiting() const
{
    QVariantList out;
    if (pendingInbox() > 0)
        out.append(
            QVariantMap{{u"title"_s, u"%1 pengajuan cuti/administrasi"_s.arg(pendingInbox())},
                        {u"subtitle"_s, u"Perlu persetujuan Anda"_s},
                        {u"icon"_s, u"sticky_note_2"_s},
                        {u"tone"_s, u"warn"_s},
                        {u"target"_s, u"/office/requests?tab=approvals"_s}});
    if (m_approvals > 0)
        out.append(QVariantMap{{u"title"_s, u"%1 timesheet mingguan"_s.arg(m_approvals)},
                               {u"subtitle"_s, u"Perlu ditinjau"_s},
                               {u"icon"_s, u"timer"_s},
                               {u"tone"_s, u"ok"_s},
                               {u"target"_s, u"/office/timesheet/approvals"_s}});
    return out;
}

QVariantList OfficeHubState::requestKinds() const
{
    // The pointer is null until meta has arrived, and is only lent for this call.
    return kindChoices(m_meta ? &*m_meta : nullptr);
}

void OfficeHubState::newRequest(const QString &kind)
{
    // Going through go() makes the hub reload after the form closes.
    go(core::RouteTable::location(u"/office/requests/new"_s, {{u"kind"_s, kind}}));
}

} // namespace velto::office

#include "moc_office_hub_state.cpp"
