/*
 * Turns a date range and a grouping into one request for logged hours, and its answer into the
 * maps and lists that QML draws. open(), choosePreset(), chooseRange() and chooseGroup() change
 * the settings and end in reload(), which raises m_epoch and starts load(). load() keeps the
 * answer in m_summary and emits changed(); the getters then compute their result from that answer
 * at each read. m_start and m_end are null dates until open(), choosePreset() or chooseRange() has
 * set them, so one of these has to come before a plain reload().
 */
#include "features/office/timesheet/timesheet_summary_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/office/office_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

TimesheetSummaryState::TimesheetSummaryState(QObject *parent)
    : TimesheetSummaryState(OfficeApi::instance(), parent)
{}

// Keeps a reference, so api must outlive this object. No request starts here; that waits for
// open().
TimesheetSummaryState::TimesheetSummaryState(OfficeApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

// Both ends belong to the range. With today at 15 March, "quarter" ends on 15 March and starts 89
// days earlier, which makes 90 days.
std::pair<QDate, QDate> TimesheetSummaryState::presetRange(const QString &preset,
                                                           const QDate &today)
{
    if (preset == u"week"_s)
        return {mondayOf(today), today};
    if (preset == u"last_month"_s) {
        // Both ends are counted from the first of this month, so month lengths and the turn of the
        // year need no special case: 10 January gives 1 to 31 December of the year before.
        const QDate first(today.year(), today.month(), 1);
        return {first.addMonths(-1), first.addDays(-1)};
    }
    // 90 calendar days with today, whatever clock changes lie between.
    if (preset == u"quarter"_s)
        return {today.addDays(-89), today};
    // "month" lands here, and so does any name not matched above.
    return {QDate(today.year(), today.month(), 1), today};
}

QVariantList TimesheetSummaryState::presets() const
{
    QVariantList out;
    // Keys and labels are paired by index, so both lists must keep the same length and order. A
    // key that presetRange() doesn't know would get the range of "month".
    const QStringList keys{u"week"_s, u"month"_s, u"last_month"_s, u"quarter"_s, u"custom"_s};
    const QStringList labels{u"Minggu ini"_s, u"Bulan ini"_s, u"Bulan lalu"_s, u"90 hari"_s,
                             u"Pilih tanggal"_s};
    for (qsizetype i = 0; i < keys.size(); ++i)
        out.append(QVariantMap{{u"value"_s, keys.at(i)}, {u"label"_s, labels.at(i)}});
    return out;
}

// The values are what m_group is compared with in tiles(), chart() and rows(), and what load()
// sends as the grouping.
QVariantList TimesheetSummaryState::groups() const
{
    return {
        QVariantMap{
            {u"value"_s, u"project"_s}, {u"label"_s, u"Projek"_s}, {u"icon"_s, u"folder_open"_s}},
        QVariantMap{{u"value"_s, u"user"_s}, {u"label"_s, u"Orang"_s}, {u"icon"_s, u"people"_s}},
        QVariantMap{
            {u"value"_s, u"day"_s}, {u"label"_s, u"Hari"_s}, {u"icon"_s, u"calendar_today"_s}}};
}

// Goes back to the month so far but keeps the chosen group and the last answer, which stays
// visible until the new one arrives.
void TimesheetSummaryState::open()
{
    m_preset = u"month"_s;
    std::tie(m_start, m_end) =
        presetRange(m_preset, core::Clock::instance().now().toLocalTime().date());
    reload();
}

// The range is fixed at the moment of choosing. reload() doesn't count it again, so after midnight
// the old end day stays until a preset is chosen anew; choosing the current preset again is
// therefore not skipped.
void TimesheetSummaryState::choosePreset(const QString &preset)
{
    if (preset == u"custom"_s)
        return;
    m_preset = preset;
    std::tie(m_start, m_end) =
        presetRange(preset, core::Clock::instance().now().toLocalTime().date());
    reload();
}

void TimesheetSummaryState::chooseRange(const QString &from, const QString &to)
{
    const auto start = parseDay(from);
    const auto end = parseDay(to);
    // One unreadable day leaves the preset, the range and the shown answer as they were.
    if (!start || !end)
        return;
    m_preset = u"custom"_s;
    // The two days may come in either order: 20 March and 5 March give 5 to 20 March.
    m_start = std::min(*start, *end);
    m_end = std::max(*start, *end);
    reload();
}

void TimesheetSummaryState::chooseGroup(const QString &group)
{
    if (group == m_group)
        return;
    m_group = group;
    reload();
}

void TimesheetSummaryState::reload()
{
    // Raised before load() starts, because load() copies it as its own number. A load still
    // waiting then finds a different number and drops its result.
    ++m_epoch;
    core::detach(load(), lcOffice(), "timesheet summary");
}

// The object may be destroyed while the request is under way, so after the wait self is tested
// before any member is touched, m_epoch included.
QCoro::Task<> TimesheetSummaryState::load()
{
    QPointer<TimesheetSummaryState> self(this);
    const quint64 epoch = m_epoch;
    // Only a load without an earlier answer counts as loading; later ones leave the old figures on
    // screen.
    m_loading = !m_summary;
    m_failure.clear();
    Q_EMIT changed();
    try {
        // Locals live in the coroutine's frame across the wait, so the arguments stay fixed even
        // if chooseGroup() replaces m_group meanwhile.
        const QString start = from(), end = to(), group = m_group;
        Json answer = co_await m_api.timesheetSummary(start, end, group);
        // Only the answer to the latest settings is shown.
        if (!self || epoch != m_epoch)
            co_return;
        m_summary = std::make_shared<const Json>(center::CenterApi::map(answer));
    } catch (...) {
        // An outdated request that fails must not put its error over the newer one's state.
        if (!self || epoch != m_epoch)
            co_return;
        // m_summary is kept, so after a failed reload content() still says "shown" and the error
        // is found in failure() alone.
        m_failure = center::failureMap(std::current_exception());
    }
    m_loading = false;
    Q_EMIT changed();
}

QString TimesheetSummaryState::from() const
{
    return dayKey(m_start);
}

QString TimesheetSummaryState::to() const
{
    return dayKey(m_end);
}

QString TimesheetSummaryState::today() const
{
    return dayKey(core::Clock::instance().now().toLocalTime().date());
}

// Uses the chosen range, not the one named in the answer, and sends no grouping.
QVariantMap TimesheetSummaryState::exportRequest() const
{
    return {{u"path"_s, u"/office/timesheet/export"_s},
            {u"fileName"_s, u"timesheet-%1-%2.xlsx"_s.arg(from(), to())},
            {u"mime"_s, u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s},
            {u"query"_s, QVariantMap{{u"from"_s, from()}, {u"to"_s, to()}}}};
}

// Before the first answer this is an empty object, so the getters need no null check. It returns
// by value: each call makes a copy.
Json TimesheetSummaryState::summary() const
{
    return m_summary ? *m_summary : Json::object();
}

std::vector<Json> TimesheetSummaryState::groupRows() const
{
    return center::CenterApi::rows(core::memberOf(summary(), "rows"));
}

QString TimesheetSummaryState::content() const
{
    // An answer outranks both loading and failure; "failed" appears only when there has been no
    // answer at all.
    if (m_summary)
        return u"shown"_s;
    return !m_loading && !m_failure.isEmpty() ? u"failed"_s : u"loading"_s;
}

QString TimesheetSummaryState::caption() const
{
    // The range comes from the answer rather than from m_start and m_end, so the caption fits the
    // figures shown while another range loads. An unknown or missing scope reads as the user's own
    // hours.
    const Json s = summary();
    const QString scope = ts::text(s, "scope");
    return rangeLabel(ts::text(s, "from"), ts::text(s, "to")) + u" · "_s +
           (scope == u"all"_s    ? u"Seluruh karyawan"_s
            : scope == u"team"_s ? u"Tim & projek yang Anda pimpin"_s
                                 : u"Milik Anda"_s);
}

QVariantList TimesheetSummaryState::tiles() const
{
    const Json s = summary();
    const auto hours = [&](const char *key) {
        return hoursDecimal(static_cast<double>(ts::whole(s, key))) + u" j"_s;
    };
    const QString countLabel = m_group == u"user"_s  ? u"Orang"_s
                               : m_group == u"day"_s ? u"Hari aktif"_s
                                                     : u"Projek"_s;
    const auto tile = [](const QString &value, const QString &label, const QString &icon,
                         const QString &tone) {
        return QVariantMap{
            {u"value"_s, value}, {u"label"_s, label}, {u"icon"_s, icon}, {u"tone"_s, tone}};
    };
    // The first three tiles are totals taken from the answer; the last counts its group rows,
    // which is why its label follows m_group.
    return {tile(hours("total_minutes"), u"Total jam"_s, u"schedule"_s, u"text"_s),
            tile(hours("billable_minutes"), u"Billable"_s, u"paid"_s, u"ok"_s),
            tile(hours("approved_minutes"), u"Disetujui"_s, u"verified"_s, u"info"_s),
            tile(QString::number(groupRows().size()), countLabel, u"layers"_s, u"accentCenter"_s)};
}

QVariantMap TimesheetSummaryState::chart() const
{
    const auto rows = groupRows();
    if (rows.empty())
        return {{u"kind"_s, u"none"_s}};
    if (m_group == u"day"_s) {
        // Parallel lists: index i is the same day in all three, so each row must append to each
        // list exactly once.
        QVariantList labels, values, texts;
        for (const Json &row : rows) {
            const auto day = parseDay(ts::text(row, "key"));
            // A key that is not a day keeps its bar under its own text.
            labels.append(day ? day->toString(u"d/M"_s) : ts::text(row, "key"));
            // A row without a usable number gets a zero bar instead of being skipped. Bars are in
            // hours here: 90 minutes give 1.5.
            const double minutes = ts::number(row, "minutes").value_or(0);
            values.append(minutes / 60.0);
            // The bar's hover names its hours as the rows do, not as a long fraction.
            texts.append(minutesLabel(minutes));
        }
        return {{u"kind"_s, u"day"_s},
                {u"labels"_s, labels},
                {u"values"_s, values},
                {u"texts"_s, texts}};
    }
    // Unlike the day chart, values stay in minutes, so 90 minutes give 90; the readable form is in
    // the text.
    QVariantList items;
    for (const Json &row : rows) {
        const double minutes = ts::number(row, "minutes").value_or(0);
        items.append(QVariantMap{{u"label"_s, ts::text(row, "label")},
                                 {u"value"_s, minutes},
                                 {u"text"_s, minutesLabel(minutes)}});
    }
    return {{u"kind"_s, u"bars"_s}, {u"items"_s, items}};
}

QVariantList TimesheetSummaryState::rows() const
{
    QVariantList out;
    for (const Json &row : groupRows()) {
        // Builds a subtitle such as "12 entri · 3 orang · billable …". Grouping by day has no
        // middle part, and a missing count reads as 0.
        QStringList parts{ts::text(row, "entries", u"0"_s) + u" entri"_s};
        if (m_group == u"project"_s)
            parts.append(ts::text(row, "people", u"0"_s) + u" orang"_s);
        else if (m_group == u"user"_s)
            parts.append(ts::text(row, "projects", u"0"_s) + u" projek"_s);
        parts.append(u"billable "_s + minutesLabel(ts::number(row, "billable_minutes")));
        // A day row is titled from its key, written out as a date; the other groupings use the
        // label that came with the row.
        out.append(QVariantMap{{u"icon"_s, m_group == u"user"_s  ? u"person"_s
                                           : m_group == u"day"_s ? u"calendar_today"_s
                                                                 : u"folder_open"_s},
                               {u"title"_s, m_group == u"day"_s ? longDay(ts::text(row, "key"))
                                                                : ts::text(row, "label")},
                               {u"subtitle"_s, parts.join(u" · "_s)},
                               {u"trailing"_s, minutesLabel(ts::number(row, "minutes"))}});
    }
    return out;
}

} // namespace velto::office
