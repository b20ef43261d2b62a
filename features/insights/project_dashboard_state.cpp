/*
 * Holds the state of one project's weekly dashboard: it loads the answer for a project and week,
 * keeps it as raw JSON in m_data, and builds the maps shown by the view from it on demand. Setters
 * and week moves lead to load(), whose answers pass through latestAnswer so that a late reply
 * can't replace a newer one. Changes to risks, settings and reports go to the API first and then
 * reload, so m_data is never edited in place. Rows are addressed by their index in the last
 * answer, and rights are read from that same answer. Forms, downloads and messages leave as
 * signals.
 */
#include "features/insights/project_dashboard_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/router/route_table.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"
#include "features/insights/latest_load.h"
#include "features/insights/project_records.h"
#include "features/insights/project_settings.h"

#include <QLocale>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <functional>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// A missing or non-integer member counts as 0, so the cards and totals can't tell "none" from "not
// given".
qint64 countAt(const Json &map, const char *key)
{
    return intOf(core::memberOf(map, key)).value_or(0);
}

Json section(const Json &data, const char *key)
{
    return center::CenterApi::map(core::memberOf(data, key));
}

// Always formats in Indonesian, whatever the system locale, and gives a dash when the text doesn't
// parse as a day.
QString shortDay(const QString &text)
{
    const std::optional<QDate> day = parseDay(text);
    return day ? QLocale(u"id_ID"_s).toString(*day, u"ddd, d MMM"_s) : u"—"_s;
}

// Works by exclusion: a status outside this list, an empty one included, counts as ready. Both
// view() and openReport() ask here, so the row's label and the download check agree; a new
// unfinished status has to be added to the list.
bool reportReady(const QString &status)
{
    static const QStringList pending = {u"pending"_s, u"queued"_s, u"generating"_s, u"processing"_s,
                                        u"failed"_s};
    return !pending.contains(status);
}

QVariantMap kpi(const QString &label, const QString &value, const QString &hint,
                const QString &icon, const QString &tone)
{
    return {{u"label"_s, label},
            {u"value"_s, value},
            {u"hint"_s, hint},
            {u"icon"_s, icon},
            {u"tone"_s, tone}};
}

} // namespace

ProjectDashboardState::ProjectDashboardState(QObject *parent)
    : ProjectDashboardState(InsightsApi::instance(), parent)
{}

// The API is held by reference, so it must outlive this object.
ProjectDashboardState::ProjectDashboardState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

ProjectDashboardState::~ProjectDashboardState() = default;

// Setting the same id again does nothing, not even a reload. For a new id the old data is dropped
// and announced before loading, so the former project's figures don't stand under the new id while
// the request runs. The chosen week is kept and goes with the new request.
void ProjectDashboardState::setProjectId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_data.reset();
    Q_EMIT changed();
    load();
}

// Only stores the week; it starts no load. Set it before setProjectId(), or call load()
// afterwards, for it to reach the API. An empty text clears the choice, and loadTask() then sends
// an empty week.
void ProjectDashboardState::setWeek(const QString &week)
{
    m_week = week.isEmpty() ? std::nullopt : std::optional<QString>(week);
    Q_EMIT changed();
}

// The error stays in the slot until the next load begins, as latestAnswer clears it there. A
// failed reload doesn't touch m_data, so a failure and the earlier dashboard can exist together.
QVariantMap ProjectDashboardState::failure() const
{
    return m_load.error ? center::failureMap(m_load.error) : QVariantMap();
}

// Before the first answer this is an empty object, so no right is listed and the actions that
// check one have nothing to go by.
Json ProjectDashboardState::can() const
{
    return m_data ? section(*m_data, "can") : Json::object();
}

// The week named by the answer comes before the one asked for in m_week, and this week's Monday is
// the last resort. While a reload runs, the result therefore still describes the data on show, not
// the requested week. An answer whose week_start is present but unreadable falls to this Monday,
// without trying m_week.
QDate ProjectDashboardState::weekStart() const
{
    const QDate thisMonday = mondayOfDate(m_today);
    QString text = m_week.value_or(QString());
    if (m_data) {
        const QString fromAnswer = trimmedAt(section(*m_data, "period"), "week_start");
        if (!fromAnswer.isEmpty())
            text = fromAnswer;
    }
    const std::optional<QDate> day = parseDay(text);
    return day ? *day : thisMonday;
}

void ProjectDashboardState::load()
{
    if (m_id.isEmpty())
        return;
    core::detach(loadTask(), lcInsights(), "project dashboard");
}

// Id and week are copied up front, so the request is made for the values of this moment even if a
// setter runs while it is under way.
QCoro::Task<> ProjectDashboardState::loadTask()
{
    QPointer<ProjectDashboardState> self(this);
    const QString id = m_id;
    const QString week = m_week.value_or(QString());
    QCoro::Task<Json> request = m_api.dashboard(id, week);
    std::optional<Json> answer =
        co_await latestAnswer(self, &ProjectDashboardState::m_load, std::move(request));
    // No answer means that the load failed, was overtaken by a newer one, or that the object is
    // gone. Nothing may be touched through self here; latestAnswer has already recorded and
    // announced a failure that counts.
    if (!answer)
        co_return;
    // An answer is only handed back when the owner still exists, so self is used without a check.
    // latestAnswer emits nothing on success; the signal below tells the view both of the new data
    // and of the end of loading.
    self->m_data = std::move(*answer);
    Q_EMIT self->changed();
}

// Moves by whole weeks from the week on show: n = -1 goes back seven days, Monday to Monday.
void ProjectDashboardState::shift(int n)
{
    // During a load weekStart() still gives the old answer's week, so a second tap would compute
    // the same target again instead of moving one further.
    if (m_load.isLoading())
        return;
    const QDate next = weekStart().addDays(7LL * n);
    // Forward steps are refused once the week on show is the current one or later; backward steps
    // have no limit here.
    if (n > 0 && weekStart() >= mondayOfDate(m_today))
        return;
    m_week = next.toString(Qt::ISODate);
    load();
}

// Any day of a week selects that week: a Thursday is stored as the Monday three days before. Text
// that doesn't parse is ignored. Unlike shift(), this runs during a load too, since the target
// doesn't depend on the week on show and latestAnswer discards the older reply.
void ProjectDashboardState::pickWeek(const QString &day)
{
    const std::optional<QDate> picked = parseDay(day);
    if (!picked)
        return;
    m_week = mondayOfDate(*picked).toString(Qt::ISODate);
    load();
}

// Needs m_data to be set, as it is dereferenced unchecked; view() calls this only after its own
// test.
QVariantMap ProjectDashboardState::kpis() const
{
    const Json attendance = section(*m_data, "attendance");
    const Json timesheet = section(*m_data, "timesheet");
    const Json tasks = section(*m_data, "tasks");
    const Json risks = section(*m_data, "risks");
    const bool available = flag(attendance, "available");
    // The rate is a fraction, not a percentage: 0.92 prints as 92% in ok, 0.8 is warn, 0.5 is bad,
    // and a missing rate gets the neutral tone. The tone compares the raw value, so 0.896 prints
    // as 90% yet stays warn.
    const std::optional<double> rate = numOf(core::memberOf(attendance, "rate"));
    const QString rateTone = !rate           ? u"ink2"_s
                             : *rate >= 0.9  ? u"ok"_s
                             : *rate >= 0.75 ? u"warn"_s
                                             : u"bad"_s;
    QVariantList cards{
        kpi(u"Kehadiran"_s,
            available && rate ? QString::number(std::llround(*rate * 100)) + u"%"_s : u"—"_s,
            available ? u"Tim %1 orang"_s.arg(countAt(attendance, "team_size"))
                      : u"Belum terhubung Hadiro"_s,
            u"how_to_reg"_s, rateTone),
        kpi(u"Jam timesheet"_s, hoursLabel(numOf(core::memberOf(timesheet, "minutes"))),
            u"%1 orang · %2 entri"_s.arg(countAt(timesheet, "people"))
                .arg(countAt(timesheet, "entries")),
            u"timelapse"_s, u"teal"_s),
        kpi(u"Tugas selesai"_s, QString::number(countAt(tasks, "done_week")),
            u"%1 masih terbuka"_s.arg(countAt(tasks, "open")), u"task_alt"_s, u"ok"_s),
        kpi(u"Tugas terlambat"_s, QString::number(countAt(tasks, "overdue")),
            u"%1 jatuh tempo 14 hari"_s.arg(countAt(tasks, "due_next_14")),
            u"running_with_errors"_s, countAt(tasks, "overdue") > 0 ? u"bad"_s : u"ink2"_s),
        kpi(u"Risiko terbuka"_s, QString::number(countAt(risks, "open")),
            countAt(risks, "high") == 0 ? u"Tidak ada yang tinggi"_s
                                        : u"%1 tinggi/kritis"_s.arg(countAt(risks, "high")),
            u"report"_s, countAt(risks, "open") > 0 ? u"warn"_s : u"ink2"_s)};
    // This card appears only when the answer carries a number for billable minutes. A zero is
    // still a number and shows the card.
    if (const std::optional<double> billable = numOf(core::memberOf(timesheet, "billable_minutes")))
        cards.append(kpi(u"Jam billable"_s, hoursLabel(billable),
                         u"dari "_s + hoursLabel(numOf(core::memberOf(timesheet, "minutes"))),
                         u"format_quote"_s, u"info"_s));
    // The list is wrapped in a map under "cards"; view() takes it out again by that key.
    return {{u"cards"_s, cards}};
}

// Rebuilds the whole page map from m_data on each call and caches nothing. The map is empty until
// the first answer arrives, which callers can use to tell "no data yet" from a dashboard with
// blank values.
QVariantMap ProjectDashboardState::view() const
{
    if (!m_data)
        return {};
    const Json &data = *m_data;
    const Json project = section(data, "project");
    const Json period = section(data, "period");
    const Json rights = can();
    const Json attendance = section(data, "attendance");
    const Json timesheet = section(data, "timesheet");
    const Json tasks = section(data, "tasks");
    const Json budget = section(data, "budget");
    const Json risks = section(data, "risks");

    QStringList place;
    for (const char *key : {"client_name", "location_name"})
        if (!trimmedAt(project, key).isEmpty())
            place.append(trimmedAt(project, key));
    const Json totals = section(attendance, "totals");
    QVariantList totalsLine;
    for (const auto &[key, label] :
         std::vector<std::pair<const char *, QString>>{{"hadir", u"Hadir"_s},
                                                       {"terlambat", u"Terlambat"_s},
                                                       {"izin", u"Izin"_s},
                                                       {"sakit", u"Sakit"_s},
                                                       {"cuti", u"Cuti"_s},
                                                       {"alpha", u"Alpha"_s}}) {
        // All six totals are listed, zeros included, in this fixed order. Only alpha can turn bad,
        // from a count of 1.
        const qint64 n = countAt(totals, key);
        totalsLine.append(
            QVariantMap{{u"text"_s, label + u" "_s + QString::number(n)},
                        {u"bad"_s, QString::fromLatin1(key) == u"alpha"_s && n >= 1}});
    }
    QVariantList byUser;
    int shown = 0;
    // Shows the first eight rows in the order of the answer; the ninth ends the loop. The title's
    // total comes from the timesheet's own minutes, so it isn't limited to these eight people.
    for (const Json &row : center::CenterApi::rows(core::memberOf(timesheet, "by_user"))) {
        if (shown++ >= 8)
            break;
        const double minutes = numOf(core::memberOf(row, "minutes")).value_or(0);
        const QString name = textAt(row, "name");
        byUser.append(QVariantMap{{u"label"_s, name.isEmpty() ? u"Anggota"_s : name},
                                  {u"value"_s, minutes},
                                  {u"text"_s, hoursLabel(minutes)}});
    }
    const QVariantList byDay = minutesColumns(core::memberOf(timesheet, "by_day"), 90);
    const qint64 teamSize = countAt(attendance, "team_size");
    // Used for both the overdue and the due-soon list, with the flag telling them apart. Each row
    // carries its full task record so that the view can hand it back to taskLocation(). Any source
    // other than "office" is labelled Kanban.
    const auto taskRows = [](const Json &list, bool overdue) {
        QVariantList out;
        for (const Json &task : center::CenterApi::rows(list)) {
            const QString title = trimmedAt(task, "title");
            const QString who = trimmedAt(task, "assignee_name");
            out.append(QVariantMap{
                {u"title"_s, title.isEmpty() ? u"—"_s : textAt(task, "title")},
                {u"line"_s, (who.isEmpty() ? u"Belum ada PIC"_s : who) + u" · "_s +
                                center::fmt::fmtDay(trimmedAt(task, "due_date"))},
                {u"source"_s, textAt(task, "source") == u"office"_s ? u"Office"_s : u"Kanban"_s},
                {u"overdue"_s, overdue},
                {u"task"_s, core::toVariant(task)}});
        }
        return out;
    };
    // Also a fraction, and it may exceed 1: 0.9 gives "Terpakai 90%" in warn, 1.2 gives 120% in
    // bad, and exactly 0.85 is still ok. Without a share the caption and tone fall back to 0, so
    // hasShare is what tells the view whether to believe them.
    const std::optional<double> share = budgetShare(budget);
    // Kept as a number only to choose the tone: below zero is bad, while zero or a missing amount
    // is ok.
    const std::optional<double> remaining = numOf(core::memberOf(budget, "remaining"));
    QVariantList breakdown;
    for (const Json &row : center::CenterApi::rows(core::memberOf(budget, "breakdown"))) {
        const double amount = numOf(core::memberOf(row, "amount")).value_or(0);
        const QString label = textAt(row, "label");
        breakdown.append(QVariantMap{{u"label"_s, label.isEmpty() ? u"—"_s : label},
                                     {u"value"_s, amount},
                                     {u"text"_s, center::fmt::compactIdr(amount)}});
    }
    QVariantList riskTiles;
    // One tile for each risk, in the answer's order. riskAt() looks up the same list by position,
    // so filtering or sorting the tiles here would make a tap act on another risk.
    for (const Json &risk : center::CenterApi::rows(core::memberOf(risks, "items")))
        riskTiles.append(riskTile(risk));
    QVariantList deadlines;
    for (const Json &row : center::CenterApi::rows(core::memberOf(data, "deadlines"))) {
        const QString kind = textAt(row, "kind");
        const QString ref = trimmedAt(row, "ref_id");
        const QString title = trimmedAt(row, "title");
        // Only a compliance deadline with a ref_id gets a location; the id goes through
        // pathSegment before joining the path. Other rows carry an empty location. A kind that is
        // neither project nor compliance is drawn as a task.
        deadlines.append(
            QVariantMap{{u"title"_s, title.isEmpty() ? u"—"_s : textAt(row, "title")},
                        {u"date"_s, shortDay(trimmedAt(row, "date"))},
                        {u"icon"_s, kind == u"project"_s      ? u"flag"_s
                                    : kind == u"compliance"_s ? u"verified"_s
                                                              : u"task_alt"_s},
                        {u"tone"_s, kind == u"project"_s      ? u"accent"_s
                                    : kind == u"compliance"_s ? u"brown"_s
                                                              : u"info"_s},
                        {u"location"_s, kind == u"compliance"_s && !ref.isEmpty()
                                            ? u"/insights/compliance/"_s + core::pathSegment(ref)
                                            : QString()}});
    }
    QVariantList reports;
    // No row is skipped, even one with neither date nor status, because openReport() uses the
    // row's position as an index into the same list.
    for (const Json &row : center::CenterApi::rows(core::memberOf(data, "reports"))) {
        QStringList line;
        if (!trimmedAt(row, "generated_at").isEmpty())
            line.append(u"Dibuat "_s + center::fmt::fmtDateTime(trimmedAt(row, "generated_at")));
        if (!trimmedAt(row, "status").isEmpty())
            line.append(center::fmt::statusLabel(trimmedAt(row, "status")));
        const bool ready = reportReady(textAt(row, "status"));
        reports.append(
            QVariantMap{{u"title"_s, u"Minggu "_s + shortDay(trimmedAt(row, "week_start"))},
                        {u"line"_s, line.join(u" · "_s)},
                        {u"ready"_s, ready},
                        {u"label"_s, ready ? u"Unduh PDF"_s : u"Sedang diproses"_s}});
    }
    // A week later than this one counts as current too, matching the test in shift() that refuses
    // to go further forward.
    const bool current = weekStart() >= mondayOfDate(m_today);
    const QString name = trimmedAt(project, "name");
    // The attendance scale is the team size, so columns are measured against the whole team and
    // not against the busiest day. The rights come from the last answer and only tell the view
    // what to offer; riskForm(), riskAction() and openSettings() check them again.
    return {{u"title"_s, name.isEmpty() ? u"Dashboard projek"_s : textAt(project, "name")},
            {u"canSettings"_s, flag(rights, "edit_settings") || flag(rights, "manage_budget")},
            {u"canBudget"_s, flag(rights, "manage_budget")},
            {u"canRisks"_s, flag(rights, "edit_risks")},
            {u"canReport"_s, flag(rights, "generate_report")},
            {u"weekCaption"_s, current ? u"MINGGU INI"_s : u"MINGGU"_s},
            {u"weekRange"_s, weekRangeLabel(trimmedAt(period, "from"), trimmedAt(period, "to"))},
            {u"isCurrentWeek"_s, current},
            {u"pickStart"_s, weekStart().toString(Qt::ISODate)},
            {u"pickLast"_s, m_today.addDays(7).toString(Qt::ISODate)},
            {u"place"_s, place.isEmpty() ? u"Projek"_s : place.join(u" · "_s)},
            {u"deadline"_s,
             trimmedAt(project, "deadline").isEmpty()
                 ? QString()
                 : u"Tenggat projek "_s + center::fmt::fmtDay(trimmedAt(project, "deadline"))},
            {u"status"_s, textAt(project, "status")},
            {u"kpis"_s, kpis().value(u"cards"_s)},
            {u"attendanceAvailable"_s, flag(attendance, "available")},
            {u"attendanceReason"_s,
             trimmedAt(attendance, "reason").isEmpty()
                 ? u"Projek belum dipetakan ke Hadiro. Atur di Pengaturan projek."_s
                 : textAt(attendance, "reason")},
            {u"attendanceColumns"_s,
             attendanceColumns(core::memberOf(attendance, "days"), teamSize, 120)},
            {u"attendanceScale"_s, static_cast<double>(teamSize)},
            {u"attendanceTotals"_s, totalsLine},
            {u"timesheetTitle"_s,
             byDay.isEmpty() && byUser.isEmpty()
                 ? u"Timesheet"_s
                 : u"Timesheet · "_s + hoursLabel(numOf(core::memberOf(timesheet, "minutes")))},
            {u"timesheetDays"_s, byDay},
            {u"timesheetUsers"_s, byUser},
            {u"overdueTasks"_s, taskRows(core::memberOf(tasks, "overdue_list"), true)},
            {u"dueTasks"_s, taskRows(core::memberOf(tasks, "due_soon"), false)},
            {u"budgetVisible"_s, flag(budget, "visible")},
            {u"budgetRows"_s,
             QVariantList{
                 QVariantMap{{u"label"_s, u"Nilai kontrak"_s},
                             {u"value"_s, idrOrDash(core::memberOf(budget, "contract_value"))}},
                 QVariantMap{{u"label"_s, u"Anggaran"_s},
                             {u"value"_s, idrOrDash(core::memberOf(budget, "budget"))}},
                 QVariantMap{{u"label"_s, u"Realisasi"_s},
                             {u"value"_s, idrOrDash(core::memberOf(budget, "actual"))}}}},
            {u"remaining"_s, idrOrDash(core::memberOf(budget, "remaining"))},
            {u"remainingTone"_s, remaining.value_or(0) < 0 ? u"bad"_s : u"ok"_s},
            {u"hasShare"_s, share.has_value()},
            {u"share"_s, share.value_or(0)},
            {u"shareCaption"_s, u"Terpakai %1%"_s.arg(std::llround(share.value_or(0) * 100))},
            {u"shareTone"_s, share.value_or(0) > 1      ? u"bad"_s
                             : share.value_or(0) > 0.85 ? u"warn"_s
                                                        : u"ok"_s},
            {u"breakdown"_s, breakdown},
            {u"risksTitle"_s, u"Risiko & isu (%1 terbuka)"_s.arg(countAt(risks, "open"))},
            {u"risks"_s, riskTiles},
            {u"deadlines"_s, deadlines},
            {u"reports"_s, reports}};
}

// Only tasks whose source is "office" have a page to open; for others the empty text means there
// is nowhere to go. Takes the "task" value that view() put in the row.
QString ProjectDashboardState::taskLocation(const QVariant &value) const
{
    const Json task = core::fromVariant(value);
    if (textAt(task, "source") != u"office"_s)
        return {};
    return core::RouteTable::location(u"/office/tasks"_s,
                                      {{u"id"_s, idText(core::memberOf(task, "id"))}});
}

// Refused while a report is being requested and before the first answer. A QCoro task starts
// running at once, so m_generating is already up when this returns and a second tap is turned
// away.
void ProjectDashboardState::generate()
{
    if (m_generating || !m_data)
        return;
    core::detach(generateTask(), lcInsights(), "weekly report");
}

// Not a coroutine itself: it gathers the arguments and hands back the task of changeThenReload,
// which raises and lowers m_generating.
QCoro::Task<> ProjectDashboardState::generateTask()
{
    InsightsApi *api = &m_api;
    const QString id = m_id;
    // Asks for the week on show rather than m_week, which is unset until a week has been chosen.
    const QString week = weekStart().toString(Qt::ISODate);
    // The request captures copies of the id and week, so a later change of project doesn't
    // redirect it. A reload that fails afterwards ends up in failure() and raises no error toast,
    // because latestAnswer catches it.
    return changeThenReload(
        QPointer<ProjectDashboardState>(this), &ProjectDashboardState::m_generating,
        &ProjectDashboardState::loadTask, [api, id, week] { return api->generateReport(id, week); },
        u"Laporan sedang dibuat. Muncul di daftar laporan sebentar lagi."_s);
}

// The index is a row of the "reports" list from view(). It is checked against the current data, as
// a reload may have shortened the list since the row was drawn.
void ProjectDashboardState::openReport(int index)
{
    if (!m_data)
        return;
    const std::vector<Json> rows = center::CenterApi::rows(core::memberOf(*m_data, "reports"));
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    const Json &report = rows[static_cast<size_t>(index)];
    if (!reportReady(textAt(report, "status"))) {
        Q_EMIT toast(u"Laporan masih diproses. Coba lagi sebentar."_s, false);
        return;
    }
    // Only announces the download: path, suggested file name and content type. The name is built
    // from the report's own week_start, so it stays right when another week is on show.
    Q_EMIT downloadRequested(
        InsightsApi::reportPdfPath(m_id, center::fmt::s(core::memberOf(report, "id"))),
        u"laporan-mingguan-"_s + center::fmt::s(core::memberOf(report, "week_start")) + u".pdf"_s,
        u"application/pdf"_s);
}

// Gives a null Json for a negative or too large index and before the first answer. Callers test
// is_object() to tell a real risk from none; riskForm() relies on this for adding.
Json ProjectDashboardState::riskAt(int index) const
{
    if (!m_data || index < 0)
        return Json();
    const std::vector<Json> rows =
        center::CenterApi::rows(core::memberOf(section(*m_data, "risks"), "items"));
    return index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : Json();
}

// Apart from "edit" and "delete", an entry's id is the very status that riskTask() sends, so
// renaming one changes the request. The menu leaves out the state the risk is already in: an open
// risk offers edit, mitigating, closed and delete, a closed one edit, mitigating, open and delete.
QVariantList ProjectDashboardState::riskMenu(int index) const
{
    const Json risk = riskAt(index);
    const QString status = textAt(risk, "status");
    const auto entry = [](const QString &id, const QString &label, const QString &icon,
                          const QString &tone, bool danger) {
        QVariantMap row{{u"id"_s, id},
                        {u"label"_s, label},
                        {u"icon"_s, icon},
                        {u"tone"_s, tone},
                        {u"danger"_s, danger}};
        // The action sheet draws an icon in the row's colour (the palette of the moment).
        if (!tone.isEmpty())
            row.insert(u"color"_s, paletteColor(tone));
        return row;
    };
    QVariantList out{entry(u"edit"_s, u"Ubah"_s, u"edit"_s, QString(), false)};
    if (status != u"mitigating"_s)
        out.append(
            entry(u"mitigating"_s, u"Tandai sedang dimitigasi"_s, u"shield"_s, u"warn"_s, false));
    if (status != u"closed"_s)
        out.append(entry(u"closed"_s, u"Tutup risiko"_s, u"check_circle"_s, u"ok"_s, false));
    else
        out.append(entry(u"open"_s, u"Buka kembali"_s, u"restore"_s, QString(), false));
    out.append(entry(u"delete"_s, u"Hapus"_s, u"delete"_s, u"bad"_s, true));
    return out;
}

// One form serves both cases: an index that finds a risk edits it, and any other, such as -1,
// opens a form for a new one. Does nothing without the edit_risks right.
void ProjectDashboardState::riskForm(int index)
{
    if (!flag(can(), "edit_risks"))
        return;
    const Json risk = riskAt(index);
    const bool editing = risk.is_object();
    using center::FF;
    using center::field;
    using center::FT;
    center::FormPageState::Spec spec;
    spec.title = editing ? u"Ubah risiko"_s : u"Tambah risiko"_s;
    FF kind = field(u"kind"_s, u"Jenis"_s, FT::Select);
    kind.required = true;
    // The first text of each pair is the stored value and the second its label. The defaults for a
    // new risk below must match stored values from these lists.
    kind.options = {{u"risk"_s, u"Risiko"_s}, {u"issue"_s, u"Isu"_s}};
    FF title = field(u"title"_s, u"Judul"_s, FT::Text);
    title.required = true;
    FF severity = field(u"severity"_s, u"Tingkat keparahan"_s, FT::Select);
    severity.required = true;
    severity.options = {{u"low"_s, u"Rendah"_s},
                        {u"medium"_s, u"Sedang"_s},
                        {u"high"_s, u"Tinggi"_s},
                        {u"critical"_s, u"Kritis"_s}};
    FF status = field(u"status"_s, u"Status"_s, FT::Select);
    status.required = true;
    status.options = {
        {u"open"_s, u"Terbuka"_s}, {u"mitigating"_s, u"Mitigasi"_s}, {u"closed"_s, u"Ditutup"_s}};
    // The owner is picked among the Center's users; the name only shows in the form and on the
    // tile, and never travels.
    FF owner = field(u"owner_id"_s, u"Pemilik"_s, FT::Pick);
    owner.labelKey = u"owner_name"_s;
    owner.onPick = center::pickers::user(m_api.center(), u"Pemilik risiko"_s, true);
    spec.fields = {kind,
                   title,
                   severity,
                   status,
                   owner,
                   field(u"due_date"_s, u"Target penanganan"_s, FT::Date),
                   field(u"description"_s, u"Deskripsi & mitigasi"_s, FT::Multiline)};
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const QString riskId = editing ? center::fmt::s(core::memberOf(risk, "id")) : QString();
    // Captures the ids by value, so a submission goes to the project and risk the form was opened
    // for, even if setProjectId() has run since.
    spec.onSubmit = [api, id, riskId, editing](Json values) -> QCoro::Task<Json> {
        // Removes the display name from the values before they are sent; erasing a key that isn't
        // there does nothing.
        values.erase("owner_name");
        if (editing)
            co_return co_await api->updateRisk(id, riskId, values);
        co_return co_await api->createRisk(id, values);
    };
    // Editing starts from the complete record; a new risk starts with only kind, severity and
    // status filled in.
    const Json initial =
        editing ? risk : Json{{"kind", "risk"}, {"severity", "medium"}, {"status", "open"}};
    // One form is kept at a time, shared with the settings form. Deleting the old one also drops
    // its connections, and deleting a null pointer does nothing. The new form has this object as
    // its QObject parent and so is destroyed with it at the latest.
    delete m_form;
    m_form = new center::FormPageState(std::move(spec), initial, this);
    QPointer<ProjectDashboardState> self(this);
    connect(m_form, &center::FormPageState::finished, this,
            [self, editing](const QVariant &result) {
                // A form that finishes without a valid result changes nothing here. Otherwise the
                // dashboard is reloaded, so new counts and tiles come from the API rather than
                // from the form's values.
                if (!self || !result.isValid())
                    return;
                if (!editing)
                    Q_EMIT self->toast(u"Risiko ditambahkan"_s, false);
                self->load();
            });
    Q_EMIT formRequested(m_form);
}

// Either right is enough to open the form. Both are passed on with the rights object that
// settingsTask() hands to projectSettingsForm.
void ProjectDashboardState::openSettings()
{
    if (flag(can(), "edit_settings") || flag(can(), "manage_budget"))
        core::detach(settingsTask(), lcInsights(), "project settings");
}

// Building the form is awaited, and this object may be destroyed meanwhile. After the co_await,
// members are reached only through self, once it has been checked.
QCoro::Task<> ProjectDashboardState::settingsTask()
{
    QPointer<ProjectDashboardState> self(this);
    InsightsApi &api = m_api;
    const QString id = m_id;
    const Json rights = can();
    center::FormPageState *form = nullptr;
    try {
        form = co_await projectSettingsForm(api, id, rights, this);
    } catch (...) {
        if (self)
            Q_EMIT self->toast(center::errorText(std::current_exception()), true);
        co_return;
    }
    if (!self || !form)
        co_return;
    // The former form is replaced only now that the new one is ready, so a failed attempt leaves
    // m_form as it was.
    delete self->m_form;
    self->m_form = form;
    // The isNull() test also rejects a result that is valid but holds null, which isValid() alone
    // would let through.
    connect(form, &center::FormPageState::finished, self, [self](const QVariant &result) {
        if (!self || !result.isValid() || result.isNull())
            return;
        Q_EMIT self->toast(u"Pengaturan disimpan"_s, false);
        self->load();
    });
    Q_EMIT self->formRequested(form);
}

// Turns the row index into the risk's id at once, because a reload during the request could put
// another risk at that index. Rights and the existence of the risk are checked before any action,
// "edit" included.
void ProjectDashboardState::riskAction(int index, const QString &action)
{
    const Json risk = riskAt(index);
    if (!risk.is_object() || !flag(can(), "edit_risks"))
        return;
    if (action == u"edit"_s)
        return riskForm(index);
    core::detach(
        riskTask(center::fmt::s(core::memberOf(risk, "id")), action, riskStatusLabel(action)),
        lcInsights(), "risk action");
}

// The texts are taken by value: the task is detached, and references to the caller's temporaries
// would dangle after its first suspension.
QCoro::Task<> ProjectDashboardState::riskTask(QString riskId, QString action, QString label)
{
    QPointer<ProjectDashboardState> self(this);
    InsightsApi *api = &m_api;
    const QString id = m_id;
    const bool remove = action == u"delete"_s;
    // Named before the co_await: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<QObject> owner(this);
    std::function<QCoro::Task<>()> work = [api, id, riskId, action, remove]() -> QCoro::Task<> {
        if (remove) {
            co_await api->deleteRisk(id, riskId);
        } else {
            // Sends only the status, so the body carries none of the other values from the risk
            // record on show.
            Json body = Json::object();
            body["status"] = core::utf8(action);
            co_await api->updateRisk(id, riskId, std::move(body));
        }
    };
    // The label matters only for a status change; for a delete, the label that riskAction() worked
    // out is ignored.
    const std::optional<QString> done = remove ? u"Risiko dihapus"_s : u"Status risiko: "_s + label;
    std::function<void(const QString &, bool)> report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const bool ok = co_await center::runAction(owner, work, done, report);
    // Reloads only after success, and checks self again because the object may have gone while the
    // request ran. After a failure the tiles stay as they were.
    if (ok && self)
        self->load();
}

} // namespace velto::insights

#include "moc_project_dashboard_state.cpp"
