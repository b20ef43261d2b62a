#include "features/office/hr/hr_vocab.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office::hr {

const QStringList &kindKeys()
{
    static const QStringList keys{u"cuti"_s,     u"izin"_s,       u"sakit"_s, u"lembur"_s,
                                  u"wfh"_s,      u"dinas_luar"_s, u"surat"_s, u"perubahan_data"_s,
                                  u"slip_gaji"_s};
    return keys;
}

KindStyle kindStyle(const QString &kind)
{
    static const QHash<QString, KindStyle> styles{
        {u"cuti"_s, {u"Cuti"_s, u"beach_access"_s, u"ok"_s}},
        {u"izin"_s, {u"Izin"_s, u"event_busy"_s, u"info"_s}},
        {u"sakit"_s, {u"Sakit"_s, u"sick"_s, u"bad"_s}},
        {u"lembur"_s, {u"Lembur"_s, u"more_time"_s, u"accentCenter"_s}},
        {u"wfh"_s, {u"WFH"_s, u"home_work"_s, u"accentCareers"_s}},
        {u"dinas_luar"_s, {u"Dinas luar"_s, u"directions_car"_s, u"accentDrive"_s}},
        {u"surat"_s, {u"Permohonan surat"_s, u"description"_s, u"ink3"_s}},
        {u"perubahan_data"_s, {u"Perubahan data"_s, u"manage_accounts"_s, u"warn"_s}},
        {u"slip_gaji"_s, {u"Cetak slip gaji"_s, u"receipt_long"_s, u"accentCenter"_s}},
    };
    return styles.value(kind, {u"Pengajuan"_s, u"assignment"_s, u"info"_s});
}

QString dayNumber(double days)
{
    if (std::abs(days - std::round(days)) < 1e-9)
        return QString::number(static_cast<qint64>(std::llround(days)));
    return QString::number(days, 'f', 1).replace(u'.', u',');
}

QString daysLabel(std::optional<double> days)
{
    return dayNumber(days.value_or(0)) + u" hari"_s;
}

QString requestStatusLabel(const Json &request)
{
    const QString status = center::fmt::s(core::memberOf(request, "status"));
    if (status == u"pending"_s)
        return ts::whole(request, "current_level") == 2 ? u"Menunggu HR"_s : u"Menunggu atasan"_s;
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
    return u"warn"_s;
}

namespace {

QString hrVocabPeriodLabel(const std::optional<QString> &key)
{
    static const QRegularExpression pattern(u"^(\\d{4})-(0[1-9]|1[0-2])$"_s);
    if (!key)
        return {};
    const auto match = pattern.match(*key);
    if (!match.hasMatch())
        return *key;
    const QDate first(match.captured(1).toInt(), match.captured(2).toInt(), 1);
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(first, u"MMMM yyyy"_s);
}

} // namespace

QString requestSummary(const Json &request)
{
    QStringList parts;
    const QString kind = center::fmt::s(core::memberOf(request, "kind"));
    const Json &start = core::memberOf(request, "start_date");
    if (!start.is_null())
        parts.append(rangeLabel(center::fmt::s(start), ts::text(request, "end_date")));
    if (kind == u"slip_gaji"_s) {
        const Json details = center::CenterApi::map(core::memberOf(request, "details"));
        const QString from = hrVocabPeriodLabel(ts::nn(details, "period_from"));
        const QString to = hrVocabPeriodLabel(ts::nn(details, "period_to"));
        const QString period = from.isEmpty() || to.isEmpty() || from == to
                                   ? (from.isEmpty() ? to : from)
                                   : from + u" – "_s + to;
        if (!period.isEmpty())
            parts.append(period);
    }
    const QString startTime = ts::text(request, "start_time");
    if (kind == u"lembur"_s || (kind == u"izin"_s && !startTime.isEmpty())) {
        const QString endTime = ts::text(request, "end_time");
        if (!startTime.isEmpty())
            parts.append(endTime.isEmpty() ? startTime : startTime + u"–"_s + endTime);
        const double minutes = ts::number(request, "minutes").value_or(0);
        if (minutes > 0)
            parts.append(minutesLabel(minutes));
    } else {
        const double days = ts::number(request, "days").value_or(0);
        if (days > 0)
            parts.append(daysLabel(days));
    }
    return parts.join(u" · "_s);
}

QVariantMap requestTile(const Json &request)
{
    const QString kind = ts::text(request, "kind");
    const KindStyle style = kindStyle(kind);
    const auto subtype = ts::nn(request, "subtype");
    QString subtitle = style.label;
    if (subtype)
        subtitle += u" ("_s + QString(*subtype).replace(u'_', u' ') + u")"_s;
    const QString summary = requestSummary(request);
    if (!summary.isEmpty())
        subtitle += u" · "_s + summary;
    const QString status = ts::text(request, "status");
    return {{u"id"_s, core::memberText(request, "id", QString())},
            {u"icon"_s, style.icon},
            {u"tone"_s, style.tone},
            {u"title"_s, ts::text(request, "employee_name")},
            {u"subtitle"_s, subtitle},
            {u"meta"_s, ts::text(request, "reason")},
            {u"statusLabel"_s, requestStatusLabel(request)},
            {u"statusTone"_s, requestStatusTone(status)}};
}

std::optional<double> parseDays(const QString &text)
{
    QString clean = text.trimmed();
    if (clean.isEmpty())
        return std::nullopt;
    clean.replace(u',', u'.');
    // A plain decimal only: no exponent, no grouping, no words.
    static const QRegularExpression number(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    if (!number.match(clean).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = clean.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace velto::office::hr
