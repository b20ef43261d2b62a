#include "features/absensi/absensi_common.h"

#include "core/format/clock_format.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/absensi/attendance_exception.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

// The weekday letters of the patterns callers use, in Qt's spelling.
QString qtPattern(QString pattern)
{
    pattern.replace(u"EEEE"_s, u"dddd"_s);
    pattern.replace(u"EEE"_s, u"ddd"_s);
    return pattern;
}

} // namespace

QString textOf(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    return QString::fromStdString(value.dump());
}

QString absLabel(const Json &status)
{
    const QString code = status.is_string() ? textOf(status) : QString();
    if (code == u"hadir"_s)
        return u"Hadir"_s;
    if (code == u"terlambat"_s)
        return u"Terlambat"_s;
    if (code == u"izin"_s)
        return u"Izin"_s;
    if (code == u"sakit"_s)
        return u"Sakit"_s;
    if (code == u"cuti"_s)
        return u"Cuti"_s;
    if (code == u"alpha"_s)
        return u"Alpha"_s;
    return u"Belum absen"_s;
}

QString absTone(const Json &status)
{
    const QString code = status.is_string() ? textOf(status) : QString();
    if (code == u"hadir"_s)
        return u"ok"_s;
    if (code == u"terlambat"_s)
        return u"warn"_s;
    if (code == u"izin"_s || code == u"sakit"_s || code == u"cuti"_s)
        return u"info"_s;
    if (code == u"alpha"_s)
        return u"bad"_s;
    return u"faint"_s;
}

QString initials(const Json &name)
{
    if (name.is_null())
        return u"?"_s;
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList pieces = textOf(name).trimmed().split(blanks);
    QString result;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, pieces.size()); ++i) {
        if (!pieces[i].isEmpty())
            result += pieces[i].at(0).toUpper();
    }
    return result;
}

std::optional<QDate> dayOf(const Json &value)
{
    static const QRegularExpression iso(
        u"^(\\d{4})-(\\d{2})-(\\d{2})([T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}(:?\\d{2})?)?)?$"_s);
    const QString text = textOf(value).trimmed();
    const auto match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.capturedLength(4) == 0) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                         match.captured(3).toInt());
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    const auto instant = core::Dates::parseIso(text);
    if (!instant)
        return std::nullopt;
    // A time in UTC is shown in UTC, not moved to the device's zone.
    if (text.endsWith(u'Z'))
        return instant->toUTC().date();
    return instant->toLocalTime().date();
}

QString formatDay(const QDate &date, const QString &pattern)
{
    return core::Dates::indonesian().toString(date, qtPattern(pattern));
}

QString niceDate(const Json &value, const QString &pattern)
{
    const QString text = textOf(value).trimmed();
    const auto date = dayOf(value);
    if (!date)
        return u"—"_s;
    if (!pattern.contains(u'H') && !pattern.contains(u'm'))
        return formatDay(*date, pattern);
    auto instant = core::Dates::parseIso(text);
    if (!instant)
        return u"—"_s;
    const QDateTime shown = text.endsWith(u'Z') ? instant->toUTC() : instant->toLocalTime();
    return core::Dates::indonesian().toString(shown, qtPattern(pattern));
}

QString ymd(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QVariantMap tileOf(const Json &record, const std::optional<QString> &title, const QDate &today)
{
    Json status = core::memberOf(record, "label");
    if (status.is_null()) {
        const QString late = textOf(core::memberOf(record, "status"));
        status = (late.isEmpty() || late == u"0"_s) ? Json("hadir") : Json("terlambat");
    }
    const QDate day = dayOf(core::memberOf(record, "tgl_absen")).value_or(today);
    const QString in = core::clockHm(core::memberOf(record, "jam_masuk"));
    const QString out = core::clockHm(core::memberOf(record, "jam_pulang"));
    QVariantMap tile;
    tile[u"day"_s] = formatDay(day, u"d"_s);
    tile[u"month"_s] = formatDay(day, u"MMM"_s);
    tile[u"title"_s] = title.value_or(formatDay(day, u"EEEE"_s));
    tile[u"inTime"_s] = in;
    tile[u"outTime"_s] = out;
    tile[u"timesLabel"_s] = u"Masuk "_s + in + u", pulang "_s + out;
    tile[u"remark"_s] = textOf(core::memberOf(record, "keterangan"));
    tile[u"label"_s] = absLabel(status);
    tile[u"tone"_s] = absTone(status);
    const Json &exception = core::memberOf(record, "pengecualian");
    tile[u"badges"_s] = exception.is_object() ? exceptionBadges(exception) : QVariantList();
    return tile;
}

std::vector<std::pair<QString, DateRange>> rangePresets(const QDate &today)
{
    const QDate firstOfMonth(today.year(), today.month(), 1);
    return {
        {u"Bulan ini"_s, {firstOfMonth, today}},
        {u"Bulan lalu"_s, {firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)}},
        {u"7 hari terakhir"_s, {today.addDays(-6), today}},
        {u"30 hari terakhir"_s, {today.addDays(-29), today}},
        {u"Tahun ini"_s, {QDate(today.year(), 1, 1), today}},
    };
}

QString rangeLabel(const DateRange &range)
{
    const QString start = formatDay(range.start, u"d MMM yyyy"_s);
    if (range.start == range.end)
        return start;
    return start + u" – "_s + formatDay(range.end, u"d MMM yyyy"_s);
}

QString profileValue(const Json &map, const char *key)
{
    const QString text = textOf(core::memberOf(map, key)).trimmed();
    if (text.isEmpty() || text == u"-"_s || text == u"0000-00-00"_s)
        return u"—"_s;
    return text;
}

} // namespace velto::absensi
