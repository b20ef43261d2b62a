/*
 * The model behind the user's own timesheet: it shows one week at a time, named by its Monday, and
 * derives the grid, entries, banner and labels from the last server answer for it. Changing the
 * week drops that answer and raises an epoch, by which a late reply for the former week is
 * recognised and discarded. Submitting, withdrawing and stopping the timer share one busy flag and
 * load the week again when they succeed. A running timer in the answer starts a one-second ticker,
 * which also notices midnight. Entry editing is not done here but requested through the entrySheet
 * signal.
 */
#include "features/office/timesheet/timesheet_screen_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

TimesheetScreenState::TimesheetScreenState(QObject *parent)
    : TimesheetScreenState(OfficeApi::instance(), parent)
{}

TimesheetScreenState::TimesheetScreenState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

TimesheetScreenState::~TimesheetScreenState() = default;

QDateTime TimesheetScreenState::now() const
{
    return core::Clock::instance().now().toLocalTime();
}

void TimesheetScreenState::open(const QString &weekText)
{
    // Any day of the week will do, and a text that is not a day opens the current week. The week
    // and the approvals count then load independently, so neither waits for the other or fails
    // with it.
    const auto day = parseDay(weekText);
    m_week = mondayOf(day ? *day : now().date());
    Q_EMIT changed();
    core::detach(load(), lcOffice(), "timesheet week");
    core::detach(loadApprovalsTask(), lcOffice(), "timesheet approvals");
}

void TimesheetScreenState::reload()
{
    core::detach(load(), lcOffice(), "timesheet week");
}

void TimesheetScreenState::refreshAll()
{
    core::detach(refreshAllTask(), lcOffice(), "timesheet refresh");
}

void TimesheetScreenState::loadApprovals()
{
    core::detach(loadApprovalsTask(), lcOffice(), "timesheet approvals");
}

void TimesheetScreenState::showWeek(const QDate &monday)
{
    m_week = monday;
    // Without this the old week's hours would stand under the new week's title until the reply
    // came.
    m_response.reset();
    // Must precede reload(), since load() copies the epoch as it starts.
    ++m_weekEpoch;
    Q_EMIT changed();
    reload();
}

void TimesheetScreenState::shiftWeek(int weeks)
{
    // By calendar days: a week that spans a clock change still starts on a Monday.
    showWeek(m_week.addDays(qint64(weeks) * 7));
}

void TimesheetScreenState::pickWeek(const QString &day)
{
    // "2025-06-04", a Wednesday, shows the week of Monday 2 June; a text that is not a day changes
    // nothing.
    if (const auto picked = parseDay(day))
        showWeek(mondayOf(*picked));
}

QCoro::Task<> TimesheetScreenState::load()
{
    QPointer<TimesheetScreenState> self(this);
    const quint64 epoch = m_weekEpoch;
    // Only a week with no answer yet counts as loading; a refresh keeps the present content on
    // screen.
    m_loading = !m_response;
    m_failure.clear();
    Q_EMIT changed();
    try {
        const QString weekStart = dayKey(m_week);
        Json week = co_await m_api.week(weekStart);
        if (!self)
            co_return;
        // The answer of a week no longer shown is not put on screen.
        if (epoch != m_weekEpoch)
            co_return;
        m_response = std::make_shared<const Json>(center::CenterApi::map(week));
        // Must follow the assignment above, because syncTicker() reads the timer from m_response.
        syncTicker();
    } catch (...) {
        if (!self)
            co_return;
        // A late failure of a former week is dropped too, and m_loading is left for the load of
        // the week now shown.
        if (epoch != m_weekEpoch)
            co_return;
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<> TimesheetScreenState::loadApprovalsTask()
{
    QPointer<TimesheetScreenState> self(this);
    try {
        const QString waiting = u"submitted"_s;
        const auto rows = co_await m_api.timesheetApprovals(waiting);
        if (!self)
            co_return;
        // Only the number of waiting weeks is kept; the rows themselves are not used here.
        m_approvals = static_cast<int>(rows.size());
        Q_EMIT changed();
    } catch (...) {
        // The badge keeps its count.
    }
}

QCoro::Task<> TimesheetScreenState::refreshAllTask()
{
    QPointer<TimesheetScreenState> self(this);
    // load() handles its own request failure, so the approvals are fetched even when the week
    // could not be. It also returns normally when the screen has gone, hence the test before going
    // on.
    co_await load();
    if (self)
        co_await loadApprovalsTask();
}

void TimesheetScreenState::syncTicker()
{
    // Dropped first, so each early return below leaves no ticker running and ticking() false.
    m_ticker.reset();
    const Json timer = center::CenterApi::map(member("timer"));
    if (timer.empty())
        return;
    const QDateTime start =
        QDateTime::fromString(ts::text(timer, "started_at"), Qt::ISODateWithMs).toLocalTime();
    if (!start.isValid())
        return;
    m_timerStart = start;
    // Called once directly so the clock is right immediately, not a second later. It needs
    // m_timerStart set beforehand.
    tick();
    m_ticker = core::Clock::instance().createTimer();
    connect(m_ticker.get(), &core::ClockTimer::timeout, this, &TimesheetScreenState::tick);
    m_ticker->start(std::chrono::seconds(1), true);
}

void TimesheetScreenState::tick()
{
    // Counted from the start every time, never summed, so it is right after any pause.
    const qint64 seconds = m_timerStart.secsTo(core::Clock::instance().now());
    // A start ahead of this device's clock would give negative seconds and shows as 0. The upper
    // bound of 999,999 seconds is 277 hours, 46 minutes and 39 seconds.
    m_elapsed = std::clamp<qint64>(seconds, 0, 999'999);
    Q_EMIT ticked();
    const QDate today = now().date();
    // The first tick has no earlier day to compare with, so it never counts as a turn of the day.
    const bool turned = m_tickDay.isValid() && today != m_tickDay;
    m_tickDay = today;
    // The grid's today and future marks, the week title and canNext depend on the date, so they
    // are announced again after midnight. On other ticks only ticked() is emitted.
    if (turned)
        Q_EMIT changed();
}

bool TimesheetScreenState::ticking() const
{
    return m_ticker && m_ticker->isActive();
}

const Json &TimesheetScreenState::member(const char *key) const
{
    // A shared null value lets the getter return a reference before any answer exists. A reference
    // into the answer is valid only until m_response is replaced, so it must not be kept across a
    // load.
    static const Json none;
    return m_response ? core::memberOf(*m_response, key) : none;
}

QString TimesheetScreenState::status() const
{
    const QString value = center::fmt::s(core::memberOf(member("week"), "status"));
    // A week without a status, or one not yet loaded, counts as a draft.
    return value.isEmpty() ? u"draft"_s : value;
}

bool TimesheetScreenState::editable() const
{
    const Json &value = member("editable");
    // Only a JSON true unlocks the week, so it stays locked until an answer says otherwise.
    return value.is_boolean() && value.get<bool>();
}

bool TimesheetScreenState::isCurrentWeek() const
{
    return m_week == mondayOf(now().date());
}

QVariantMap TimesheetScreenState::nav() const
{
    const QDate today = now().date();
    const QString first = u"2024-01-01"_s;
    // The picker reaches seven days ahead, which always falls in the next week.
    const QString last = dayKey(today.addDays(7));
    // Keys of the form yyyy-MM-dd sort as text in date order, so the std::clamp below compares
    // dates. With today at 2025-06-04 the last key is 2025-06-11, and a shown week of 2025-06-16
    // starts the picker there.
    const QString key = dayKey(m_week);
    const QString st = status();
    return {{u"title"_s, isCurrentWeek() ? u"Minggu ini"_s
                                         : u"Minggu ke-"_s + QString::number(isoWeek(m_week))},
            {u"range"_s, rangeLabel(key, dayKey(m_week.addDays(6)))},
            {u"statusLabel"_s, weekStatusLabel(st)},
            {u"statusTone"_s, weekStatusTone(st)},
            // The next week once this week's Sunday has begun.
            {u"canNext"_s, QDateTime(m_week.addDays(6), QTime(0, 0)) <= now()},
            {u"weekKey"_s, key},
            {u"pickerFirst"_s, first},
            {u"pickerLast"_s, last},
            {u"pickerStart"_s, std::clamp(key, first, last)}};
}

QString TimesheetScreenState::content() const
{
    // A held answer wins over a failed refresh; the failed state needs a week with no answer at
    // all.
    if (m_response)
        return u"shown"_s;
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

QVariantMap TimesheetScreenState::timer() const
{
    const Json timer = center::CenterApi::map(member("timer"));
    // The current week may start a timer even when its entries are locked; another week only while
    // it is editable.
    const bool canStart = editable() || isCurrentWeek();
    // The most specific name wins: the task, then the project, then the general label. Blank names
    // are passed over.
    QString work = ts::nn(timer, "kanban_task_title")
                       .value_or(ts::nn(timer, "project_name").value_or(u"Pekerjaan umum"_s));
    return {{u"running"_s, !timer.empty()},
            {u"canStart"_s, canStart},
            {u"subtitle"_s, canStart ? u"Catat jam otomatis saat Anda bekerja"_s
                                     : u"Timer hanya untuk minggu berjalan"_s},
            {u"work"_s, work},
            {u"description"_s, ts::nn(timer, "description").value_or(QString())}};
}

QString TimesheetScreenState::clock() const
{
    return clockText(m_elapsed);
}

QString TimesheetScreenState::clockSpoken() const
{
    // Whole minutes only, the seconds being cut off: 3661 seconds are spoken as 61 minutes.
    return u"Durasi "_s + minutesLabel(static_cast<double>(m_elapsed / 60));
}

QVariantMap TimesheetScreenState::banner() const
{
    const QString st = status();
    const Json &week = member("week");
    // This also covers the time before the first answer, since status() then reads as draft.
    if (st == u"draft"_s)
        return {{u"visible"_s, false}};
    QString icon, tone, text;
    if (st == u"submitted"_s) {
        icon = u"hourglass_empty"_s;
        tone = u"warn"_s;
        text = u"Diajukan "_s +
               core::relativeAgo(ts::nn(week, "submitted_at").value_or(QString())) +
               u" — menunggu persetujuan pimpinan projek/manajer."_s;
    } else if (st == u"approved"_s) {
        icon = u"verified"_s;
        tone = u"ok"_s;
        text = u"Disetujui "_s + ts::text(week, "reviewer_name") + u" "_s +
               core::formatDate(ts::nn(week, "reviewed_at").value_or(QString())) + u"."_s;
    } else {
        // Every status other than draft, submitted and approved lands here, not just "rejected".
        icon = u"edit_note"_s;
        tone = u"bad"_s;
        text = u"Perlu revisi: "_s + ts::text(week, "review_note", u"lihat catatan penyetuju"_s);
    }
    return {{u"visible"_s, true}, {u"icon"_s, icon}, {u"tone"_s, tone}, {u"text"_s, text}};
}

QVariantMap TimesheetScreenState::grid() const
{
    // With no answer the grid is still built from an empty object, and m_week supplies its day
    // keys.
    return weekGrid(m_response ? *m_response : Json::object(), m_week, now());
}

QVariantList TimesheetScreenState::entries() const
{
    return entryRows(m_response ? *m_response : Json::object());
}

QStringList TimesheetScreenState::days() const
{
    return weekDays(m_response ? *m_response : Json::object(), m_week);
}

QString TimesheetScreenState::submitLabel() const
{
    // Hours exist and the week has begun.
    if (!editable() ||
        ts::number(m_response ? *m_response : Json(), "total_minutes").value_or(0) <= 0 ||
        QDateTime(m_week, QTime(0, 0)) > now())
        return {};
    return status() == u"rejected"_s ? u"Ajukan ulang timesheet"_s
                                     : u"Ajukan timesheet minggu ini"_s;
}

QString TimesheetScreenState::submitHelper() const
{
    // The total is cut to whole minutes, and is 0 while no answer is held.
    const qint64 total = m_response ? ts::whole(*m_response, "total_minutes") : 0;
    return u"Total "_s + minutesLabel(static_cast<double>(total)) + u" minggu "_s +
           rangeLabel(dayKey(m_week), dayKey(m_week.addDays(6))) +
           u". Entri terkunci setelah diajukan."_s;
}

bool TimesheetScreenState::canWithdraw() const
{
    // Only a submitted week can be pulled back; a draft has nothing to withdraw, and an approved
    // or rejected one has been decided.
    return m_response && status() == u"submitted"_s;
}

void TimesheetScreenState::submit(const QString &note)
{
    if (m_busy)
        return;
    core::detach(submitTask(note), lcOffice(), "timesheet submit");
}

QCoro::Task<> TimesheetScreenState::submitTask(QString note)
{
    QPointer<TimesheetScreenState> self(this);
    m_busy = true;
    // Taken before the wait, so the week on screen at the time of the call is the one submitted,
    // even if the user moves to another meanwhile.
    const QString weekStart = dayKey(m_week);
    // Named locals: GCC 12 mishandles temporaries made inside a co_await expression.
    QPointer<QObject> screen(this);
    std::function<QCoro::Task<>()> action = [&api = m_api, weekStart, note]() -> QCoro::Task<> {
        co_await api.submitWeek(weekStart, note);
    };
    std::optional<QString> success = u"Timesheet diajukan"_s;
    // The message may come after the screen has closed, so the callback checks for it on its own.
    center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(std::move(screen), std::move(action),
                                               std::move(success), std::move(toast));
    if (!self)
        co_return;
    m_busy = false;
    // The reload brings the new status and the locked state; a failed submission leaves the week
    // as it is.
    if (ok)
        reload();
}

void TimesheetScreenState::withdraw()
{
    // The id comes from the loaded answer, so before one arrives this does nothing.
    const QString id = ts::text(member("week"), "id");
    if (id.isEmpty() || m_busy)
        return;
    core::detach(withdrawTask(id), lcOffice(), "timesheet withdraw");
}

QCoro::Task<> TimesheetScreenState::withdrawTask(QString id)
{
    QPointer<TimesheetScreenState> self(this);
    // Set before the first suspension, so it blocks a second withdrawal as well as a submission or
    // a timer stop.
    m_busy = true;
    // Named locals: GCC 12 mishandles temporaries made inside a co_await expression.
    QPointer<QObject> screen(this);
    std::function<QCoro::Task<>()> action = [&api = m_api, id]() -> QCoro::Task<> {
        co_await api.withdrawWeek(id);
    };
    std::optional<QString> success = u"Pengajuan ditarik; entri bisa diubah lagi"_s;
    center::Toast toast = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(std::move(screen), std::move(action),
                                               std::move(success), std::move(toast));
    if (!self)
        co_return;
    m_busy = false;
    if (ok)
        reload();
}

void TimesheetScreenState::stopTimer(bool discard)
{
    if (m_busy)
        return;
    core::detach(stopTimerTask(discard), lcOffice(), "timesheet timer stop");
}

QCoro::Task<> TimesheetScreenState::stopTimerTask(bool discard)
{
    QPointer<TimesheetScreenState> self(this);
    m_busy = true;
    try {
        const Json answer = co_await m_api.stopTimer(discard);
        if (!self)
            co_return;
        // Released before the toast and the reload, so a handler of the toast can already start
        // another action.
        m_busy = false;
        const Json entry = center::CenterApi::map(core::memberOf(answer, "entry"));
        QString message;
        // The server's own message comes first. Otherwise an answer without an entry reports a
        // plain stop, and one with an entry of 90 minutes reads "Tercatat 1 j 30 m".
        if (const auto text = ts::nn(answer, "message"))
            message = *text;
        else if (entry.empty())
            message = u"Timer dihentikan"_s;
        else
            message = u"Tercatat "_s + minutesLabel(ts::number(entry, "minutes"));
        Q_EMIT toast(message, false);
        reload();
    } catch (...) {
        if (!self)
            co_return;
        m_busy = false;
        // The week is not reloaded after a failure, so the timer on screen keeps running.
        Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

void TimesheetScreenState::addEntry()
{
    Q_EMIT entrySheet({{u"days"_s, days()}});
}

void TimesheetScreenState::addFromCell(int row, int day)
{
    // The indexes refer to the grid as grid() builds it, so it is built again here and both are
    // checked against its present size.
    const QVariantMap g = grid();
    const QVariantList rows = g.value(u"rows"_s).toList();
    const QVariantList dayList = g.value(u"days"_s).toList();
    if (!editable() || row < 0 || row >= rows.size() || day < 0 || day >= dayList.size())
        return;
    const QVariantMap cell = dayList.at(day).toMap();
    // A day that has not begun takes no hours.
    if (cell.value(u"future"_s).toBool())
        return;
    // The cell gives the date and the row gives the project and task, so the sheet opens with both
    // filled in.
    const QVariantMap r = rows.at(row).toMap();
    Q_EMIT entrySheet({{u"days"_s, days()},
                       {u"date"_s, cell.value(u"key"_s)},
                       {u"projectId"_s, r.value(u"project_id"_s)},
                       {u"projectName"_s, r.value(u"project_name"_s)},
                       {u"taskId"_s, r.value(u"task_id"_s)},
                       {u"taskTitle"_s, r.value(u"task_title"_s)}});
}

void TimesheetScreenState::editEntry(const QString &entryJson)
{
    if (!editable())
        return;
    // The entry travels as JSON text, the form in which entryRows() puts it in each entry row.
    Q_EMIT entrySheet({{u"days"_s, days()}, {u"entry"_s, entryJson}});
}

} // namespace velto::office
