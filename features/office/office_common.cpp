/*
 * Turns raw office values (priority and status words, day and month texts, JSON numbers) into the
 * labels, colours and palette roles the screens show. Day texts pass through parseDay() and
 * payslip months through parsePeriod(), and a text that does not parse ends in a fallback label,
 * not in an error. Numbers go from numberOf() to wholeOf(), wholeText() or daysLabel(), which
 * bound or replace values a plain cast could not take. The request functions read the JSON through
 * requestText() and requestLevel() and keep no state between calls, so they can be called in any
 * order.
 */
#include "features/office/office_common.h"

#include "core/clock.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace velto::office {
namespace {

const QLocale &indonesian()
{
    // Built on first use and then shared; day and month names follow this locale whatever the
    // system's language is.
    static const QLocale locale(u"id_ID"_s);
    return locale;
}

} // namespace

QColor priorityColor(const QString &priority)
{
    using core::VeltoColors;
    if (priority == u"urgent"_s)
        return VeltoColors::bad();
    if (priority == u"high"_s)
        return QColor::fromRgba(0xFFFF451A);
    if (priority == u"low"_s)
        return VeltoColors::muted();
    // An unknown or empty priority lands here, matching the "Sedang" of priorityLabel().
    return VeltoColors::info();
}

QString recurrenceLabel(const QString &recurrence)
{
    if (recurrence == u"daily"_s)
        return u"Setiap hari"_s;
    if (recurrence == u"weekdays"_s)
        return u"Setiap hari kerja"_s;
    if (recurrence == u"weekly"_s)
        return u"Setiap minggu"_s;
    if (recurrence == u"monthly"_s)
        return u"Setiap bulan"_s;
    return u"Tidak berulang"_s;
}

QString priorityLabel(const QString &priority)
{
    if (priority == u"urgent"_s)
        return u"Mendesak"_s;
    if (priority == u"high"_s)
        return u"Tinggi"_s;
    if (priority == u"low"_s)
        return u"Rendah"_s;
    return u"Sedang"_s;
}

std::optional<QDate> parseDay(const QString &text)
{
    // Anchored at the start only, so a timestamp such as "2025-03-04T08:00" also gives its day.
    static const QRegularExpression shape(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Month 13 or day 32 roll over into the next month or year, as the calendar counts. The
    // calendar has no year 0: "0000" is the year before 1 (Qt's -1), not an invalid date that
    // would count as today.
    const int year = match.captured(1).toInt();
    const QDate first(year == 0 ? -1 : year, 1, 1);
    // Counting on from 1 January is what makes the parts roll over: "2025-13-01" adds 12 months
    // and gives 2026-01-01, "2025-02-30" adds 29 days to 1 February and gives 2 March.
    return first.addMonths(match.captured(2).toInt() - 1).addDays(match.captured(3).toInt() - 1);
}

QString dayKey(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QString longDay(const QString &text)
{
    const auto day = parseDay(text);
    return day ? indonesian().toString(*day, u"dddd, d MMMM yyyy"_s) : u"—"_s;
}

QString dueLabel(const std::optional<QString> &day, const std::optional<QString> &time,
                 const QDate &today)
{
    // A missing day and a day that does not parse are treated alike: no due date.
    const auto date = day ? parseDay(*day) : std::nullopt;
    if (!date)
        return u"Tanpa tenggat"_s;
    // Negative once the day has passed: with today 2025-03-10, a task due 2025-03-07 gives -3 and
    // reads "Terlambat 3 hari".
    const qint64 d = today.daysTo(*date);
    const QString suffix = time && !time->isEmpty() ? u" "_s + *time : QString();
    if (d == 0)
        return u"Hari ini"_s + suffix;
    if (d == 1)
        return u"Besok"_s + suffix;
    if (d == -1)
        return u"Kemarin"_s + suffix;
    // The time is left out here; from two days late on, only the number of days is told.
    if (d < -1)
        return u"Terlambat %1 hari"_s.arg(-d);
    // d is 2 to 6 here, so the weekday name is unambiguous. Day 7 falls on today's weekday again
    // and therefore gets the date form below.
    if (d < 7)
        return indonesian().toString(*date, u"dddd"_s) + suffix;
    return indonesian().toString(*date, u"ddd, d MMM"_s) + suffix;
}

QString dueLabel(const std::optional<QString> &day, const std::optional<QString> &time)
{
    // Converted to local time before the date is taken, because around midnight the calendar day
    // depends on the time zone.
    return dueLabel(day, time, core::Clock::instance().now().toLocalTime().date());
}

std::vector<std::pair<QString, KindStyle>> kindStyles()
{
    // A list of pairs and not a map, because the order carries meaning. The key is the request's
    // "kind" value; the style's last text names a palette role, not a colour.
    return {
        {u"cuti"_s, {u"Cuti"_s, u"beach_access"_s, u"ok"_s}},
        {u"izin"_s, {u"Izin"_s, u"event_busy"_s, u"info"_s}},
        {u"sakit"_s, {u"Sakit"_s, u"medical_services"_s, u"bad"_s}},
        {u"lembur"_s, {u"Lembur"_s, u"nights_stay"_s, u"accentCenter"_s}},
        {u"wfh"_s, {u"WFH"_s, u"home_work"_s, u"accentCareers"_s}},
        {u"dinas_luar"_s, {u"Dinas luar"_s, u"directions_car"_s, u"accentDrive"_s}},
        {u"surat"_s, {u"Permohonan surat"_s, u"description"_s, u"ink3"_s}},
        {u"perubahan_data"_s, {u"Perubahan data"_s, u"manage_accounts"_s, u"warn"_s}},
        {u"slip_gaji"_s, {u"Cetak slip gaji"_s, u"receipt_long"_s, u"accentCenter"_s}},
    };
}

KindStyle kindStyle(const QString &kind)
{
    // The list is built anew for each call and lives until the loop ends, so the style is returned
    // as a copy.
    for (auto &[key, style] : kindStyles())
        if (key == kind)
            return style;
    return {u"Pengajuan"_s, u"assignment"_s, u"info"_s};
}

std::optional<double> numberOf(const core::Json &value)
{
    return center::fmt::number(value);
}

namespace {

// 2^53: every whole number up to it is exact in a double, and two of them add up in an int64.
constexpr double kWholeBound = 9007199254740992.0;

} // namespace

qint64 wholeOf(double value)
{
    // Must come before the clamp, which would let NaN through to the cast. Infinity also counts as
    // 0 here and not as the bound.
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast: 1e20 becomes 9007199254740992, while -2.7 simply becomes -2.
    return static_cast<qint64>(std::trunc(std::clamp(value, -kWholeBound, kWholeBound)));
}

int countOf(double value)
{
    // The clamp works on 64 bits and narrows last: 3000000000 ends at 2147483647 and does not wrap
    // to a negative count.
    return static_cast<int>(std::clamp<qint64>(wholeOf(value), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

QString wholeText(double value)
{
    if (!std::isfinite(value))
        return u"0"_s;
    // Going through an integer drops the sign of a negative zero: -0.4 is written "0".
    if (std::abs(value) < kWholeBound)
        return QString::number(static_cast<qint64>(std::trunc(value)));
    // From 2^53 up the double is printed directly, with format 'f' and no decimals, so no exponent
    // appears and no cast can overflow.
    return QString::number(std::trunc(value), 'f', 0);
}

namespace {

QString requestText(const core::Json &request, const char *key)
{
    return center::fmt::s(core::memberOf(request, key));
}

// "current_level" as a whole number; fallback when it is missing or no number.
qint64 requestLevel(const core::Json &request, qint64 fallback)
{
    const auto level = numberOf(core::memberOf(request, "current_level"));
    // Cut towards zero, so 2.5 counts as level 2.
    return level ? wholeOf(*level) : fallback;
}

} // namespace

QString requestStatusLabel(const core::Json &request)
{
    const QString status = requestText(request, "status");
    // The level matters only while pending. Just level 2 waits for HR; any other level, and a
    // missing one through the fallback 1, reads as waiting for the supervisor.
    if (status == u"pending"_s)
        return requestLevel(request, 1) == 2 ? u"Menunggu HR"_s : u"Menunggu atasan"_s;
    if (status == u"approved"_s)
        return u"Disetujui"_s;
    if (status == u"rejected"_s)
        return u"Ditolak"_s;
    if (status == u"cancelled"_s)
        return u"Dibatalkan"_s;
    return status;
}

QString requestStatusTone(const QString &status)
{
    if (status == u"approved"_s)
        return u"ok"_s;
    if (status == u"rejected"_s)
        return u"bad"_s;
    if (status == u"cancelled"_s)
        return u"muted"_s;
    // "pending" ends here, and so does any status not listed above.
    return u"warn"_s;
}

QString requestSummary(const core::Json &request)
{
    QStringList parts;
    const QString kind = requestText(request, "kind");
    const core::Json &start = core::memberOf(request, "start_date");
    if (!start.is_null())
        parts.append(rangeLabel(center::fmt::s(start), requestText(request, "end_date")));
    // A payslip request carries its months inside "details", not at the top level like the dates.
    if (kind == u"slip_gaji"_s) {
        const core::Json details = center::CenterApi::map(core::memberOf(request, "details"));
        const QString periods =
            periodRangeLabel(center::fmt::nn(core::memberOf(details, "period_from")),
                             center::fmt::nn(core::memberOf(details, "period_to")));
        if (!periods.isEmpty())
            parts.append(periods);
    }
    // "lembur" is always told in hours. "izin" is told in hours only with a start time; without
    // one it is counted in days like the other kinds.
    const bool hourly = kind == u"lembur"_s ||
                        (kind == u"izin"_s && !core::memberOf(request, "start_time").is_null());
    if (hourly) {
        const QString from = requestText(request, "start_time");
        const QString to = requestText(request, "end_time");
        // An end time without a start time is not shown.
        if (!from.isEmpty())
            parts.append(to.isEmpty() ? from : from + u"–"_s + to);
        const double minutes = numberOf(core::memberOf(request, "minutes")).value_or(0);
        if (minutes > 0)
            parts.append(minutesLabel(minutes));
    } else {
        // Missing or zero days add no part, so the joined text has no empty piece between its
        // dots.
        const double days = numberOf(core::memberOf(request, "days")).value_or(0);
        if (days > 0)
            parts.append(daysLabel(days));
    }
    return parts.join(u" · "_s);
}

std::optional<QDate> parsePeriod(const QString &text)
{
    // Months outside 01 to 12 are refused here, unlike in parseDay(), where they roll over.
    static const QRegularExpression shape(u"^(\\d{4})-(0[1-9]|1[0-2])$"_s);
    const auto match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1);
}

QString periodKey(const QDate &date)
{
    // Padded to the fixed width parsePeriod() asks for: year 987, month 3 becomes "0987-03".
    return QString::number(date.year()).rightJustified(4, u'0') + u'-' +
           QString::number(date.month()).rightJustified(2, u'0');
}

QString periodLabel(const QString &text)
{
    const auto month = parsePeriod(text);
    return month ? indonesian().toString(*month, u"MMMM yyyy"_s) : text;
}

QString periodRangeLabel(const std::optional<QString> &from, const std::optional<QString> &to)
{
    const QString first = from.value_or(QString());
    if (!parsePeriod(first))
        return {};
    // An end that is missing, is no period or repeats the start is dropped, leaving one month and
    // not a range such as "Maret 2025 – Maret 2025".
    if (to && parsePeriod(*to) && *to != first)
        return periodLabel(first) + u" – "_s + periodLabel(*to);
    return periodLabel(first);
}

QString daysLabel(std::optional<double> days)
{
    // A missing, NaN or infinite value counts as 0 and reads "0 hari".
    const double value = days && std::isfinite(*days) ? *days : 0;
    if (value == std::trunc(value))
        return wholeText(value) + u" hari"_s;
    // Rounded to one decimal, so 2.04 reads "2,0 hari" although it is not whole.
    return QString::number(value, 'f', 1).replace(u'.', u',') + u" hari"_s;
}

std::vector<RequestStep> requestSteps(const core::Json &request)
{
    const QString status = requestText(request, "status");
    const qint64 level = requestLevel(request, 1);
    const bool pending = status == u"pending"_s;
    const bool approved = status == u"approved"_s;
    const bool rejected = status == u"rejected"_s;
    const bool cancelled = status == u"cancelled"_s;
    std::vector<RequestStep> steps{{u"Diajukan"_s, 2}};
    if (center::fmt::nn(core::memberOf(request, "supervisor_user_id"))) {
        // Starts as done, because a request past level 1 has already left the supervisor; only a
        // request still at level 1 changes this below.
        int state = 2;
        if (level == 1 && pending)
            state = 1;
        else if (level == 1 && rejected)
            state = -1;
        else if (level == 1 && cancelled)
            state = 0;
        steps.push_back({u"Atasan"_s, state});
    }
    // Stays 0 when the request ended at the supervisor: rejected at level 1 gives Atasan -1, HR 0,
    // Selesai -1.
    int hr = 0;
    if (approved)
        hr = 2;
    else if (pending && level == 2)
        hr = 1;
    else if (rejected && level == 2)
        hr = -1;
    steps.push_back({u"HR"_s, hr});
    // The last step never shows 1. Pending at level 2 with a supervisor gives 2, 2, 1, 0 over the
    // four steps.
    steps.push_back({u"Selesai"_s, approved ? 2 : (rejected || cancelled) ? -1 : 0});
    return steps;
}

QString requestStepsLabel(const std::vector<RequestStep> &steps)
{
    QStringList parts;
    for (const RequestStep &step : steps) {
        // A state outside 2, 1 and -1 reads "belum", the same as 0.
        const QString word = step.state == 2    ? u"selesai"_s
                             : step.state == 1  ? u"sedang diproses"_s
                             : step.state == -1 ? u"ditolak atau dibatalkan"_s
                                                : u"belum"_s;
        parts.append(step.label + u' ' + word);
    }
    return u"Tahap: "_s + parts.join(u", "_s);
}

} // namespace velto::office
