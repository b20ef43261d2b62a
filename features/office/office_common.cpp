#include "features/office/office_common.h"

#include "core/clock.h"
#include "core/theme/velto_palette.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::office {
namespace {

const QLocale &indonesian()
{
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
    static const QRegularExpression shape(u"^(\\d{4})-(\\d{2})-(\\d{2})"_s);
    const auto match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Month 13 or day 32 roll over into the next month or year, as the calendar counts.
    const QDate first(match.captured(1).toInt(), 1, 1);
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
    const auto date = day ? parseDay(*day) : std::nullopt;
    if (!date)
        return u"Tanpa tenggat"_s;
    const qint64 d = today.daysTo(*date);
    const QString suffix = time && !time->isEmpty() ? u" "_s + *time : QString();
    if (d == 0)
        return u"Hari ini"_s + suffix;
    if (d == 1)
        return u"Besok"_s + suffix;
    if (d == -1)
        return u"Kemarin"_s + suffix;
    if (d < -1)
        return u"Terlambat %1 hari"_s.arg(-d);
    if (d < 7)
        return indonesian().toString(*date, u"dddd"_s) + suffix;
    return indonesian().toString(*date, u"ddd, d MMM"_s) + suffix;
}

QString dueLabel(const std::optional<QString> &day, const std::optional<QString> &time)
{
    return dueLabel(day, time, core::Clock::instance().now().toLocalTime().date());
}

} // namespace velto::office
