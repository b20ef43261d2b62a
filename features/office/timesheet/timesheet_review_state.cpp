/*
 * Two screen models for reviewing timesheets: one holds a single week's server answer, the other a
 * list of weeks filtered by status. Both load through detached coroutines, keep what came back,
 * and emit changed() when a load begins and when it settles, so the getters derive their texts and
 * rows afresh from that state. Approving or rejecting a week goes through the shared action runner
 * and, on success, loads the week again rather than editing the held answer. After a co_await the
 * object may be gone, so the coroutines test a QPointer before touching members.
 */
#include "features/office/timesheet/timesheet_review_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/router/route_table.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// The Sunday of a week named by its Monday; empty when the Monday is not a day.
QString weekEndOf(const QString &weekStart)
{
    // "2025-06-02" gives "2025-06-08": six days on from the Monday, by calendar days.
    const auto monday = parseDay(weekStart);
    return monday ? dayKey(monday->addDays(6)) : QString();
}

} // namespace

TimesheetWeekScreenState::TimesheetWeekScreenState(QObject *parent)
    : TimesheetWeekScreenState(OfficeApi::instance(), parent)
{}

TimesheetWeekScreenState::TimesheetWeekScreenState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

void TimesheetWeekScreenState::open(const QString &id)
{
    m_id = id;
    reload();
}

void TimesheetWeekScreenState::reload()
{
    // The task is detached, so nobody awaits it; load() turns a failed request into m_failure
    // itself.
    core::detach(load(), lcOffice(), "timesheet week review");
}

QCoro::Task<> TimesheetWeekScreenState::load()
{
    QPointer<TimesheetWeekScreenState> self(this);
    // A reload over a week already held is not shown as loading; the old content stays until the
    // new answer replaces it.
    m_loading = !m_response;
    m_failure.clear();
    Q_EMIT changed();
    try {
        Json answer = co_await m_api.weekById(m_id);
        if (!self)
            co_return;
        // The answer is stored as an immutable shared value, so a reload swaps the whole answer
        // and never alters it in place.
        m_response = std::make_shared<const Json>(center::CenterApi::map(answer));
    } catch (...) {
        if (!self)
            co_return;
        // m_response is left alone here, so a failed reload still counts as "shown" in content(),
        // with the failure available beside it.
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

Json TimesheetWeekScreenState::response() const
{
    // An empty object stands in before the first answer, so the getters find missing members
    // instead of dereferencing a null pointer.
    return m_response ? *m_response : Json::object();
}

Json TimesheetWeekScreenState::week() const
{
    // Returned by value because response() hands out a temporary copy; a reference into it would
    // dangle.
    return center::CenterApi::map(core::memberOf(response(), "week"));
}

QString TimesheetWeekScreenState::content() const
{
    // A held answer wins over any later failure; "failed" appears only when nothing was ever
    // loaded and no load is running.
    if (m_response)
        return u"shown"_s;
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

bool TimesheetWeekScreenState::own() const
{
    // False without a session or an answer, so title() falls through to the owner's name, or to
    // "Timesheet" when there is none.
    const auto session = m_api.center().session();
    return session && m_response && ts::text(week(), "user_id") == session->id();
}

QString TimesheetWeekScreenState::title() const
{
    return own() ? u"Timesheet saya"_s : ts::text(week(), "user_name", u"Timesheet"_s);
}

QVariantMap TimesheetWeekScreenState::header() const
{
    const Json w = week();
    const QString name = ts::text(w, "user_name");
    const QString start = ts::text(w, "week_start");
    const QString status = ts::text(w, "status");
    return {{u"initials"_s, center::fmt::initialsOf(name)},
            {u"name"_s, name},
            {u"range"_s, u"Minggu "_s + rangeLabel(start, weekEndOf(start))},
            {u"total"_s, minutesLabel(ts::number(response(), "total_minutes"))},
            {u"statusLabel"_s, weekStatusLabel(status)},
            {u"statusTone"_s, weekStatusTone(status)}};
}

QString TimesheetWeekScreenState::submitNote() const
{
    return ts::nn(week(), "submit_note").value_or(QString());
}

QString TimesheetWeekScreenState::reviewNote() const
{
    return ts::nn(week(), "review_note").value_or(QString());
}

QVariantMap TimesheetWeekScreenState::grid() const
{
    // The parsed Monday serves only as the fallback for an answer that does not list its days; an
    // unreadable start passes an invalid date.
    const auto monday = parseDay(ts::text(week(), "week_start"));
    return weekGrid(response(), monday.value_or(QDate()),
                    core::Clock::instance().now().toLocalTime());
}

QVariantList TimesheetWeekScreenState::entries() const
{
    return entryRows(response());
}

bool TimesheetWeekScreenState::canReview() const
{
    // The copy must stay in a named local, since value refers into it. Only a JSON true grants the
    // review; a missing member, a number or the text "true" does not.
    const Json answer = response();
    const Json &value = core::memberOf(answer, "can_review");
    return value.is_boolean() && value.get<bool>();
}

QString TimesheetWeekScreenState::approveQuestion() const
{
    const Json w = week();
    return ts::text(w, "user_name") + u" · "_s + minutesLabel(ts::number(w, "total_minutes"));
}

void TimesheetWeekScreenState::review(bool approve, const QString &note)
{
    // Busy is tested as well as the permission, so a second tap while a request is running sends
    // nothing.
    if (m_busy || !canReview())
        return;
    // An approval drops whatever note was typed; a rejection sends it with the outer blanks
    // removed.
    core::detach(reviewTask(approve, approve ? QString() : note.trimmed()), lcOffice(),
                 "timesheet review");
}

QCoro::Task<> TimesheetWeekScreenState::reviewTask(bool approve, QString note)
{
    QPointer<TimesheetWeekScreenState> self(this);
    // A QCoro task runs at once up to its first suspension, so this is set before review() returns
    // and blocks the next call.
    m_busy = true;
    // Copied before the wait, so the decision goes to the week on screen when it was made, even if
    // open() changes m_id meanwhile.
    const QString id = m_id;
    // Named locals: GCC 12 mishandles temporaries made inside a co_await expression.
    QPointer<QObject> screen(this);
    // The action captures the API and plain values, not this, so it does not touch the screen's
    // members while it runs.
    std::function<QCoro::Task<>()> action = [&api = m_api, id, approve, note]() -> QCoro::Task<> {
        co_await api.reviewWeek(id, approve, note);
    };
    std::optional<QString> success =
        approve ? u"Timesheet disetujui"_s : u"Timesheet dikembalikan untuk revisi"_s;
    center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(std::move(screen), std::move(action),
                                               std::move(success), std::move(toast));
    if (!self)
        co_return;
    m_busy = false;
    // The new status and the lost right to review come from the server's next answer; after a
    // failure the held week stays as it was.
    if (ok)
        reload();
}

void TimesheetWeekScreenState::openOwn()
{
    const QString start = ts::text(week(), "week_start");
    center::navigate(core::RouteTable::location(u"/office/timesheet"_s, {{u"week"_s, start}}));
}

TimesheetApprovalsState::TimesheetApprovalsState(QObject *parent)
    : TimesheetApprovalsState(OfficeApi::instance(), parent)
{}

TimesheetApprovalsState::TimesheetApprovalsState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

QVariantList TimesheetApprovalsState::filters() const
{
    return {QVariantMap{{u"value"_s, u"submitted"_s}, {u"label"_s, u"Menunggu"_s}},
            QVariantMap{{u"value"_s, u"approved"_s}, {u"label"_s, u"Disetujui"_s}},
            QVariantMap{{u"value"_s, u"rejected"_s}, {u"label"_s, u"Ditolak"_s}}};
}

void TimesheetApprovalsState::open()
{
    // Opening the list goes back to the waiting weeks, whichever filter was chosen last.
    m_filter = u"submitted"_s;
    reload();
}

void TimesheetApprovalsState::choose(const QString &filter)
{
    m_filter = filter;
    // The rows of another filter are not shown under this one.
    m_loaded = false;
    m_rows.clear();
    // Raised before reload(), because load() copies the epoch when it starts. A request begun
    // under epoch 0 finds 1 on its return and drops its rows.
    ++m_epoch;
    reload();
}

void TimesheetApprovalsState::reload()
{
    core::detach(load(), lcOffice(), "timesheet approvals list");
}

QCoro::Task<> TimesheetApprovalsState::load()
{
    QPointer<TimesheetApprovalsState> self(this);
    const quint64 epoch = m_epoch;
    m_loading = !m_loaded;
    m_failure.clear();
    Q_EMIT changed();
    try {
        const auto records = co_await m_api.timesheetApprovals(m_filter);
        // A stale load leaves without clearing m_loading, which by then belongs to the load of the
        // newer filter.
        if (!self || epoch != m_epoch)
            co_return;
        // Cleared only once the answer is in, so a plain reload keeps the old rows visible while
        // it waits, and a failed one keeps them for good.
        m_rows.clear();
        for (const Json &record : records) {
            const QString name = ts::text(record, "user_name");
            const QString start = ts::text(record, "week_start");
            QStringList projects;
            const Json &list = core::memberOf(record, "projects");
            // A record whose projects are missing or not a list gets an empty meta text; the row
            // is still added.
            if (list.is_array())
                for (const Json &project : list)
                    projects.append(center::fmt::s(project));
            const QString status = ts::text(record, "status");
            m_rows.append(
                QVariantMap{{u"id"_s, ts::text(record, "id")},
                            {u"initials"_s, center::fmt::initialsOf(name)},
                            {u"title"_s, name},
                            {u"subtitle"_s, u"Minggu "_s + rangeLabel(start, weekEndOf(start))},
                            {u"meta"_s, projects.join(u", "_s)},
                            {u"trailing"_s, minutesLabel(ts::number(record, "total_minutes"))},
                            {u"statusLabel"_s, weekStatusLabel(status)},
                            {u"statusTone"_s, weekStatusTone(status)}});
        }
        m_loaded = true;
    } catch (...) {
        if (!self || epoch != m_epoch)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

QString TimesheetApprovalsState::content() const
{
    // m_loaded, not the row count, tells an answered empty list from one still on its way.
    if (m_loaded)
        return m_rows.isEmpty() ? u"empty"_s : u"list"_s;
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

QString TimesheetApprovalsState::emptyTitle() const
{
    return m_filter == u"submitted"_s ? u"Tidak ada yang menunggu"_s : u"Belum ada data"_s;
}

} // namespace velto::office
