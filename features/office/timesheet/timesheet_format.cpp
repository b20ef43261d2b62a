/*
 * Turns timesheet JSON, dates and minute counts into the texts and row maps that the views show.
 * The ts helpers read one member at a time and let callers settle absent values, the label
 * functions format single figures, and entryRows and weekGrid combine both into whole lists. Apart
 * from constant locales no state is kept, so the results depend only on the arguments. Absent or
 * malformed input becomes a dash, a zero or a placeholder row instead of an error.
 */
#include "features/office/timesheet/timesheet_format.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/office/office_common.h"

#include <QDateTime>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

namespace ts {

QString text(const Json &map, const char *key, const QString &fallback)
{
    return center::fmt::s(core::memberOf(map, key), fallback);
}

std::optional<QString> nn(const Json &map, const char *key)
{
    return center::fmt::nn(core::memberOf(map, key));
}

std::optional<double> number(const Json &map, const char *key)
{
    return center::fmt::number(core::memberOf(map, key));
}

qint64 whole(const Json &map, const char *key)
{
    const auto value = number(map, key);
    return value ? wholeOf(*value) : 0;
}

const QLocale &idLocale()
{
    static const QLocale locale(u"id_ID"_s);
    return locale;
}

} // namespace ts

QDate mondayOf(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday 9 March 2025 moves by 1 - 7 = -6 days to
    // Monday 3 March.
    return date.addDays(1 - date.dayOfWeek());
}

int isoWeek(const QDate &date)
{
    // An ISO week belongs to the year that holds its Thursday. For Monday 30 December 2024 that is
    // 2 January 2025, one day after 1 January, so 1 / 7 + 1 gives week 1.
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    const QDate first(thursday.year(), 1, 1);
    return static_cast<int>(first.daysTo(thursday) / 7) + 1;
}

QString rangeLabel(const QString &from, const QString &to)
{
    // Parts that both ends share are written once: "3–9 Mar 2025", "31 Mar – 6 Apr 2025", "29 Des
    // 2025 – 4 Jan 2026". An unreadable start gives a dash; an unreadable or equal end gives the
    // start day alone.
    const auto start = parseDay(from);
    if (!start)
        return u"—"_s;
    const QLocale &id = ts::idLocale();
    const auto end = parseDay(to);
    if (!end || *end == *start)
        return id.toString(*start, u"d MMM yyyy"_s);
    if (start->year() == end->year() && start->month() == end->month())
        return QString::number(start->day()) + u"–"_s + id.toString(*end, u"d MMM yyyy"_s);
    if (start->year() == end->year())
        return id.toString(*start, u"d MMM"_s) + u" – "_s + id.toString(*end, u"d MMM yyyy"_s);
    return id.toString(*start, u"d MMM yyyy"_s) + u" – "_s + id.toString(*end, u"d MMM yyyy"_s);
}

QString shortDay(const QString &text)
{
    const auto day = parseDay(text);
    return day ? ts::idLocale().toString(*day, u"ddd, d MMM"_s) : u"—"_s;
}

QString minutesLabel(std::optional<double> minutes, bool compact)
{
    // Rounded before it is split, so 59.6 becomes 60 and reads "1 j", not "60 m". Absent,
    // infinite, NaN and negative values all end up as zero below.
    const double value = minutes && std::isfinite(*minutes) ? std::round(*minutes) : 0;
    if (value < 1)
        return compact ? u"–"_s : u"0 j"_s;
    // In doubles, so that no count of minutes from the server is too large to write out.
    const double rest = std::fmod(value, 60.0);
    const double h = (value - rest) / 60;
    const auto m = static_cast<int>(rest);
    const QString hours = wholeText(h);
    // The compact form pads minutes to two digits: 125 gives "2:05" and 120 just "2". The long
    // form drops a part that is zero: 125 gives "2 j 5 m", 120 "2 j" and 45 "45 m".
    if (compact)
        return m == 0 ? hours : hours + u':' + QString::number(m).rightJustified(2, u'0');
    if (h == 0)
        return QString::number(m) + u" m"_s;
    if (m == 0)
        return hours + u" j"_s;
    return u"%1 j %2 m"_s.arg(hours).arg(m);
}

QString hoursDecimal(std::optional<double> minutes)
{
    const double hours = (minutes && std::isfinite(*minutes) ? *minutes : 0) / 60.0;
    // One decimal at most, ties to even as the number pattern rounds.
    const double tenths = std::nearbyint(hours * 10);
    // A whole figure loses its decimal: 120 minutes give 20 tenths and "2", 90 give 15 and "1,5".
    // 75 give 12.5 tenths, a tie that goes to the even 12 and reads "1,2".
    const bool whole = std::fmod(tenths, 10.0) == 0;
    return ts::idLocale().toString(tenths / 10, 'f', whole ? 0 : 1);
}

QString clockText(qint64 seconds)
{
    // Negative spans show as zero. Hours do not wrap at a day: 90061 seconds give "25:01:01".
    const qint64 s = std::max<qint64>(seconds, 0);
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(s / 3600) + u':' + two(s % 3600 / 60) + u':' + two(s % 60);
}

QString weekStatusLabel(const QString &status)
{
    if (status == u"submitted"_s)
        return u"Diajukan"_s;
    if (status == u"approved"_s)
        return u"Disetujui"_s;
    if (status == u"rejected"_s)
        return u"Perlu revisi"_s;
    // Drafts and any status not listed above share this label; weekStatusTone falls back in the
    // same way, so the two must list the same statuses.
    return u"Draf"_s;
}

QString weekStatusTone(const QString &status)
{
    if (status == u"submitted"_s)
        return u"warn"_s;
    if (status == u"approved"_s)
        return u"ok"_s;
    if (status == u"rejected"_s)
        return u"bad"_s;
    return u"muted"_s;
}

QVariantList entryRows(const Json &week)
{
    const auto entries = center::CenterApi::rows(core::memberOf(week, "entries"));
    // An empty week still yields one row, of type "empty", so the view has something to show.
    if (entries.empty())
        return {QVariantMap{{u"type"_s, u"empty"_s}}};
    // Latest day first; entries without a day sort under the empty key, last.
    std::map<QString, std::vector<const Json *>, std::greater<>> groups;
    // The groups hold pointers into entries, which is const and outlives them, so no JSON is
    // copied and the order within a day is kept.
    for (const Json &entry : entries)
        groups[ts::text(entry, "work_date")].push_back(&entry);
    QVariantList rows;
    for (const auto &[key, group] : groups) {
        qint64 sum = 0;
        for (const Json *entry : group)
            sum += ts::whole(*entry, "minutes");
        rows.append(QVariantMap{{u"type"_s, u"header"_s},
                                {u"title"_s, longDay(key)},
                                {u"total"_s, minutesLabel(static_cast<double>(sum))}});
        for (const Json *entry : group) {
            const bool timer = ts::text(*entry, "source") == u"timer"_s;
            QStringList parts;
            // Absent parts are skipped, so the join leaves no stray separator.
            for (const char *member : {"kanban_task_title", "description"})
                if (const auto part = ts::nn(*entry, member))
                    parts.append(*part);
            const Json &billable = core::memberOf(*entry, "billable");
            // The whole entry travels along as JSON text, the form in which EntrySheetState::start
            // takes its "entry" value.
            rows.append(QVariantMap{
                {u"type"_s, u"entry"_s},
                {u"icon"_s, timer ? u"timer"_s : u"edit_calendar"_s},
                {u"tone"_s, timer ? u"ok"_s : u"accentCenter"_s},
                {u"title"_s, ts::nn(*entry, "project_name").value_or(u"Tanpa projek"_s)},
                {u"subtitle"_s, parts.join(u" · "_s)},
                {u"meta"_s, billable.is_boolean() && !billable.get<bool>()
                                ? u"Internal (tidak ditagihkan)"_s
                                : QString()},
                {u"trailing"_s, minutesLabel(ts::number(*entry, "minutes"))},
                {u"entry"_s, QString::fromStdString(entry->dump())}});
        }
    }
    return rows;
}

QStringList weekDays(const Json &week, const QDate &monday)
{
    const Json &days = core::memberOf(week, "days");
    QStringList keys;
    // The server's days are used only when there are exactly seven; otherwise the week is counted
    // from monday. Either way the result has seven keys, which the seven totals in weekGrid line
    // up with.
    if (days.is_array() && days.size() == 7) {
        for (const Json &day : days)
            keys.append(center::fmt::s(day));
        return keys;
    }
    for (int i = 0; i < 7; ++i)
        keys.append(dayKey(monday.addDays(i)));
    return keys;
}

QVariantMap weekGrid(const Json &week, const QDate &fallbackMonday, const QDateTime &now)
{
    // The date is read in the time zone that now carries, so the caller decides which day counts
    // as today.
    const QDate today = now.date();
    const QStringList keys = weekDays(week, fallbackMonday);
    QVariantList days;
    for (const QString &key : keys) {
        // A key that does not parse keeps its column, with a dash and neither today nor future
        // set.
        const auto day = parseDay(key);
        days.append(
            QVariantMap{{u"key"_s, key},
                        {u"weekday"_s, day ? ts::idLocale().toString(*day, u"ddd"_s) : QString()},
                        {u"day"_s, day ? QString::number(day->day()) : u"—"_s},
                        {u"today"_s, day && *day == today},
                        {u"future"_s, day && *day > today}});
    }
    // One cell per day: the compact figure, what a screen reader says ("Gudang, Senin, 3 Maret
    // 2025: 1 j 30 m") and how strongly the cell is shaded (busier days darker, none when empty).
    const auto cells = [&keys](const Json &row) {
        const Json &list = core::memberOf(row, "minutes_by_day");
        const QString project = ts::text(row, "project_name");
        QVariantList out;
        for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
            // A missing or short list is filled up with zeros, so every row has one cell per day
            // column.
            const Json value =
                list.is_array() && i < static_cast<int>(list.size()) ? list[i] : Json();
            const auto minutes = static_cast<double>(wholeOf(numberOf(value).value_or(0)));
            // Shading grows with the minutes and then levels off: 60 give 60 / 600 + 0.05 = 0.15,
            // while 150 reach the cap of 0.3 and longer days stay there.
            out.append(QVariantMap{
                {u"text"_s, minutesLabel(minutes, true)},
                {u"label"_s,
                 project + u", "_s + longDay(keys[i]) + u": "_s + minutesLabel(minutes)},
                {u"shade"_s, minutes < 1 ? 0.0 : std::clamp(minutes / 600 + 0.05, 0.05, 0.3)}});
        }
        return out;
    };
    QVariantList rows;
    for (const Json &row : center::CenterApi::rows(core::memberOf(week, "rows"))) {
        // The title carries the placeholder for display, while project_name and the ids are passed
        // on without it, so "Tanpa projek" is not taken for a project's name.
        rows.append(
            QVariantMap{{u"title"_s, ts::nn(row, "project_name").value_or(u"Tanpa projek"_s)},
                        {u"subtitle"_s, ts::nn(row, "task_title").value_or(QString())},
                        {u"cells"_s, cells(row)},
                        {u"total"_s, minutesLabel(ts::number(row, "total"), true)},
                        {u"project_id"_s, ts::nn(row, "project_id").value_or(QString())},
                        {u"project_name"_s, ts::text(row, "project_name")},
                        {u"task_id"_s, ts::nn(row, "kanban_task_id").value_or(QString())},
                        {u"task_title"_s, ts::nn(row, "task_title").value_or(QString())}});
    }
    QVariantList totals;
    const Json &byDay = core::memberOf(week, "totals_by_day");
    for (int i = 0; i < 7; ++i) {
        const Json value =
            byDay.is_array() && i < static_cast<int>(byDay.size()) ? byDay[i] : Json();
        // A missing or non-numeric total counts as zero. Exactly 600 minutes is not yet over; 601
        // is.
        const qint64 minutes = wholeOf(numberOf(value).value_or(0));
        totals.append(QVariantMap{{u"text"_s, minutesLabel(static_cast<double>(minutes), true)},
                                  {u"over"_s, minutes > 600}});
    }
    // "empty" looks at the project rows alone, whatever the totals say.
    return {{u"days"_s, days},
            {u"rows"_s, rows},
            {u"totals"_s, totals},
            {u"total"_s, minutesLabel(ts::number(week, "total_minutes"), true)},
            {u"empty"_s, rows.isEmpty()}};
}

} // namespace velto::office
