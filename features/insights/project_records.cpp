/*
 * Turns the server's JSON into the labels, tiles and chart columns the project pages draw, worded
 * in Indonesian and formatted for id_ID. The functions keep no state: the result depends on the
 * arguments alone. The tile and column builders read a row field by field, let a missing count
 * stand as zero, and lean on the small helpers for hours and days. Both column builders go over
 * the rows twice, first to find the scale and then to size the columns against it.
 */
#include "features/insights/project_records.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/insights/insights_api.h"

#include <QLocale>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

namespace {

// Each pair is the server's code and the label shown for it. riskTile also compares severities and
// statuses with these codes in plain text, so a changed code has to change there too.
const std::vector<std::pair<QString, QString>> kKinds = {{u"risk"_s, u"Risiko"_s},
                                                         {u"issue"_s, u"Isu"_s}};
const std::vector<std::pair<QString, QString>> kSeverities = {{u"low"_s, u"Rendah"_s},
                                                              {u"medium"_s, u"Sedang"_s},
                                                              {u"high"_s, u"Tinggi"_s},
                                                              {u"critical"_s, u"Kritis"_s}};
const std::vector<std::pair<QString, QString>> kStatuses = {
    {u"open"_s, u"Terbuka"_s}, {u"mitigating"_s, u"Mitigasi"_s}, {u"closed"_s, u"Ditutup"_s}};

// Keeps a null apart from a text: null gives nothing, while an empty string still comes back as a
// set value.
std::optional<QString> optionalAt(const Json &map, const char *key)
{
    const Json &v = core::memberOf(map, key);
    if (v.is_null())
        return std::nullopt;
    return core::textOf(v);
}

} // namespace

QString hoursLabel(std::optional<double> minutes)
{
    // 90 minutes give 1.5 and "1,5 j"; 120 give "2,0", whose ",0" is cut below to leave "2 j".
    const double hours = minutes.value_or(0) / 60.0;
    const QLocale id(u"id_ID"_s);
    QString text = id.toString(hours, 'f', 1);
    if (text.endsWith(u",0"_s))
        text.chop(2);
    return text + u" j"_s;
}

std::optional<QDate> parseDay(const QString &text)
{
    // Anchored at the start only, so a timestamp such as "2025-03-03T17:00:00Z" gives 3 March as
    // written, with no time zone applied. Being static, the pattern is compiled once.
    static const QRegularExpression day(uR"(^(\d{4})-(\d{2})-(\d{2}))"_s);
    const QRegularExpressionMatch m = day.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks digits, not the calendar: "2025-02-30" matches, makes an invalid QDate
    // and ends as nothing.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString weekRangeLabel(const QString &fromText, const QString &toText)
{
    const QLocale id(u"id_ID"_s);
    const std::optional<QDate> from = parseDay(fromText);
    const std::optional<QDate> to = parseDay(toText);
    // Without a start there is no range to show, even when the end is known; without an end the
    // start stands alone.
    if (!from)
        return u"—"_s;
    const QString full = u"d MMM yyyy"_s;
    if (!to)
        return id.toString(*from, full);
    // The parts both days share are written once, at the end. The tests run from the narrowest
    // case out, so the last return is left with ranges that cross a year: "29 Des 2025 – 4 Jan
    // 2026".
    if (from->year() == to->year() && from->month() == to->month())
        return QString::number(from->day()) + u"–"_s + id.toString(*to, full);
    if (from->year() == to->year())
        return id.toString(*from, u"d MMM"_s) + u" – "_s + id.toString(*to, full);
    return id.toString(*from, full) + u" – "_s + id.toString(*to, full);
}

// Tries the sources in order: the two amounts, then the server's percentage, then zero for a plan
// with nothing known against it. Nothing at all means that no share can be told, which callers
// must keep apart from 0.
std::optional<double> budgetShare(const Json &budget)
{
    const std::optional<double> planned = numOf(core::memberOf(budget, "budget"));
    const std::optional<double> actual = numOf(core::memberOf(budget, "actual"));
    // A plan of zero is skipped to avoid dividing by it. The result is not capped: 250 spent of
    // 200 gives 1.25.
    if (planned && *planned > 0 && actual)
        return *actual / *planned;
    // The server sends the share used as a percentage: 1 means one per cent, never "all of it".
    if (const std::optional<double> pct = numOf(core::memberOf(budget, "pct_used")))
        return *pct / 100.0;
    if (planned && *planned > 0)
        return 0.0;
    return std::nullopt;
}

QVariantMap projectTile(const Json &row)
{
    QStringList leaders;
    const Json &names = core::memberOf(row, "leaders");
    // nlohmann iterates a plain string as a single element, so without this check a text in place
    // of the list would pass as a leader.
    if (names.is_array())
        for (const Json &name : names)
            if (!name.is_null() && !core::textOf(name).isEmpty())
                leaders.append(core::textOf(name));
    QStringList subtitle;
    if (!leaders.isEmpty())
        subtitle.append(u"Ketua: "_s + leaders.join(u", "_s));
    if (!trimmedAt(row, "deadline").isEmpty())
        subtitle.append(u"Tenggat "_s + center::fmt::fmtDay(trimmedAt(row, "deadline")));
    // Read as numbers because they decide whether their parts appear in the line at all; open
    // tasks, in contrast, are shown even at zero.
    const qint64 overdue = intOf(core::memberOf(row, "tasks_overdue")).value_or(0);
    const qint64 risks = intOf(core::memberOf(row, "open_risks")).value_or(0);
    QStringList meta{
        u"%1 tugas terbuka"_s.arg(intOf(core::memberOf(row, "tasks_open")).value_or(0))};
    if (overdue > 0)
        meta.append(u"%1 terlambat"_s.arg(overdue));
    // The row holds hours while hoursLabel takes minutes: 7.5 becomes 450 and then "7,5 j".
    meta.append(hoursLabel(numOf(core::memberOf(row, "hours_week")).value_or(0) * 60) +
                u" minggu ini"_s);
    if (risks > 0)
        meta.append(u"%1 risiko"_s.arg(risks));
    const Json report = center::CenterApi::map(core::memberOf(row, "last_report"));
    if (!report.empty())
        meta.append(u"laporan "_s + center::fmt::fmtDay(trimmedAt(report, "week_start")));
    // Trimmed only to decide on the fallback, so a name of mere spaces becomes "Projek".
    const QString name = trimmedAt(row, "name");
    return {{u"id"_s, idText(core::memberOf(row, "id"))},
            {u"title"_s, name.isEmpty() ? u"Projek"_s : core::memberText(row, "name", QString())},
            {u"subtitle"_s, subtitle.join(u" · "_s)},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"status"_s, core::memberText(row, "status", QString())},
            {u"overdue"_s, overdue >= 1 ? QString::number(overdue) : QString()}};
}

QString riskStatusLabel(const QString &status)
{
    return optLabel(kStatuses, status);
}

// Builds the line from kind and severity, then adds the owner and the target day only where they
// are filled.
QVariantMap riskTile(const Json &risk)
{
    const QString status = core::memberText(risk, "status", QString());
    const QString severity = core::memberText(risk, "severity", QString());
    const QString kind = trimmedAt(risk, "kind");
    QStringList line{optLabel(kKinds, kind.isEmpty() ? std::nullopt : std::optional(kind)),
                     optLabel(kSeverities, severity)};
    if (!trimmedAt(risk, "owner_name").isEmpty())
        line.append(trimmedAt(risk, "owner_name"));
    if (!trimmedAt(risk, "due_date").isEmpty())
        line.append(u"target "_s + center::fmt::fmtDay(trimmedAt(risk, "due_date")));
    const QString title = trimmedAt(risk, "title");
    // The tones end in a catch-all: a status other than open or mitigating is muted, and a
    // severity other than critical, high or medium is ok, a missing one included. The closed flag
    // needs the exact code, so an unknown status is muted but not closed.
    return {{u"id"_s, idText(core::memberOf(risk, "id"))},
            {u"title"_s, title.isEmpty() ? u"—"_s : core::memberText(risk, "title", QString())},
            {u"line"_s, line.join(u" · "_s)},
            {u"statusLabel"_s, optLabel(kStatuses, optionalAt(risk, "status"))},
            {u"statusTone"_s, status == u"open"_s         ? u"bad"_s
                              : status == u"mitigating"_s ? u"warn"_s
                                                          : u"muted"_s},
            {u"severityTone"_s, severity == u"critical"_s ? u"critical"_s
                                : severity == u"high"_s   ? u"bad"_s
                                : severity == u"medium"_s ? u"warn"_s
                                                          : u"ok"_s},
            {u"closed"_s, status == u"closed"_s}};
}

QVariantList attendanceColumns(const Json &days, qint64 teamSize, double height)
{
    const auto count = [](const Json &row, const char *key) {
        return intOf(core::memberOf(row, key)).value_or(0);
    };
    const std::vector<Json> rows = center::CenterApi::rows(days);
    // The sum of all six states on the busiest day, needed before a column can be sized.
    qint64 fullest = 0;
    for (const Json &row : rows)
        fullest =
            std::max(fullest, count(row, "hadir") + count(row, "terlambat") + count(row, "izin") +
                                  count(row, "sakit") + count(row, "cuti") + count(row, "alpha"));
    // With a team of 10 and 6 present, a height of 100 gives 60. If 12 people are recorded, 12
    // becomes the scale and that column fills the height instead of growing past it.
    const double scale = static_cast<double>(std::max(teamSize, fullest));
    const QLocale locale(u"id_ID"_s);
    QVariantList out;
    for (const Json &row : rows) {
        const qint64 hadir = count(row, "hadir");
        const qint64 late = count(row, "terlambat");
        const qint64 izin = count(row, "izin");
        const qint64 sakit = count(row, "sakit");
        const qint64 cuti = count(row, "cuti");
        const qint64 alpha = count(row, "alpha");
        const qint64 total = hadir + late + izin + sakit + cuti + alpha;
        QVariantList segments;
        // States with nobody add no segment. The floor of 2 pixels keeps a small one visible: 1 of
        // 100 over 60 pixels would be 0.6. Because of it a stack can come out slightly taller than
        // its exact share.
        const auto segment = [&](qint64 n, const char *tone) {
            if (n > 0 && scale > 0)
                segments.append(QVariantMap{
                    {u"tone"_s, QString::fromLatin1(tone)},
                    {u"height"_s, std::max(2.0, static_cast<double>(n) / scale * height)}});
        };
        // The order of these calls is the stacking order, from the top down. The three kinds of
        // leave share one segment and stay apart only in the tooltip.
        segment(alpha, "bad");
        segment(izin + sakit + cuti, "info");
        segment(late, "warn");
        segment(hadir, "ok");
        const QString dayText = trimmedAt(row, "date");
        const std::optional<QDate> day = dayText.isEmpty() ? std::nullopt : parseDay(dayText);
        // The number counts those who came, late or not. It is blank when the day has no records,
        // but "0" when there are only absences.
        out.append(QVariantMap{{u"count"_s, total != 0 ? QString::number(hadir + late) : QString()},
                               {u"weekday"_s, day ? locale.toString(*day, u"ddd"_s) : QString()},
                               {u"tooltip"_s, center::fmt::fmtDay(dayText) +
                                                  u"\nHadir %1 · Terlambat %2\nIzin %3 · "
                                                  u"Sakit %4 · Cuti %5 · Alpha %6"_s.arg(hadir)
                                                      .arg(late)
                                                      .arg(izin)
                                                      .arg(sakit)
                                                      .arg(cuti)
                                                      .arg(alpha)},
                               {u"empty"_s, total == 0},
                               {u"segments"_s, segments}});
    }
    return out;
}

QVariantList minutesColumns(const Json &days, double height)
{
    const std::vector<Json> rows = center::CenterApi::rows(days);
    std::vector<double> minutes;
    double scale = 0;
    // Keeps the minutes by row index for the second loop while finding the fullest day.
    for (const Json &row : rows) {
        minutes.push_back(numOf(core::memberOf(row, "minutes")).value_or(0));
        scale = std::max(scale, minutes.back());
    }
    const QLocale locale(u"id_ID"_s);
    QVariantList out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double m = minutes[i];
        // Hours with at most one decimal, grouped as the locale groups ("1.250,5"): never money.
        QString hours;
        if (m > 0) {
            // Rounded to a tenth of an hour first: 455 minutes are 7.58 hours and show as "7,6 j".
            // A single minute rounds to "0 j", which still differs from the blank of a day without
            // hours.
            hours = locale.toString(std::round(m / 60.0 * 10.0) / 10.0, 'f', 1);
            if (hours.endsWith(locale.decimalPoint() + u"0"_s))
                hours.chop(1 + locale.decimalPoint().size());
            hours += u" j"_s;
        }
        const QString dayText = trimmedAt(rows[i], "date");
        const std::optional<QDate> day = dayText.isEmpty() ? std::nullopt : parseDay(dayText);
        // Against a fullest day of 480 minutes, 240 take half the height. A day without hours
        // keeps a stub of 2 pixels, so its place in the week stays visible, and the scale test
        // avoids dividing by zero when the whole week is empty.
        out.append(QVariantMap{
            {u"hours"_s, hours},
            {u"weekday"_s, day ? locale.toString(*day, u"ddd"_s) : QString()},
            {u"spoken"_s,
             center::fmt::fmtDay(dayText) + u": "_s + (m > 0 ? hours : u"tidak ada jam"_s)},
            {u"empty"_s, m <= 0},
            {u"height"_s, scale > 0 && m > 0 ? std::max(2.0, m / scale * height) : 2.0}});
    }
    return out;
}

} // namespace velto::insights
