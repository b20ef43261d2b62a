/*
 * Turns reminder records and a given moment into the maps and lists a view shows. groupedSections
 * sorts records into four urgency groups and hands each to section, which builds one tile per
 * record through reminderTile. billsSummary walks the open records once for its total and counts.
 * The caller passes the time in, so one clock reading decides both the group a record falls in and
 * the overdue mark on its tile.
 */
#include "features/reminders/reminder_list.h"

#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/reminders/reminder.h"

#include <nlohmann/json.hpp>

#include <QColor>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::reminders {
namespace {

QDateTime startOfDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

QVariantMap reminderTile(const Json &record, const QDateTime &now)
{
    const Reminder r = Reminder::fromJson(record);
    const ReminderCategory category = categoryOf(record);
    // A done record is not overdue however old its due time is, and its status tells when it was
    // completed instead of when it is due.
    const bool overdue = !r.done && r.due() < now;
    const QString status =
        r.done ? u"Selesai "_s + core::relativeAgo(r.doneAt.value_or(QString())) : dueLabel(record);
    // The colour is fixed when the tile is built, so after a palette switch the tiles have to be
    // built again.
    const QColor tone = VeltoColors::isDark() ? category.dark : category.light;
    return {{u"id"_s, r.id},
            {u"title"_s, r.title},
            {u"status"_s, status},
            {u"overdue"_s, overdue},
            {u"done"_s, r.done},
            {u"repeat"_s, r.repeat == u"none"_s ? QString() : repeatName(r.repeat)},
            {u"amount"_s, r.isBill() && r.amount ? rupiah(r.amount) : QString()},
            {u"glyph"_s, category.glyph},
            {u"tone"_s, tone},
            {u"doneLabel"_s, r.isBill() ? u"Lunas"_s : u"Selesai"_s},
            {u"doneTooltip"_s, r.isBill() ? u"Tandai lunas"_s : u"Tandai selesai"_s}};
}

QVariantList section(const QString &title, const std::vector<Json> &reminders, bool danger,
                     const QDateTime &now)
{
    // An empty list instead of an empty section lets groupedSections append each result and still
    // leave out groups without records.
    if (reminders.empty())
        return {};
    QVariantList tiles;
    for (const Json &record : reminders)
        tiles.append(reminderTile(record, now));
    return {QVariantMap{{u"title"_s, title},
                        {u"danger"_s, danger},
                        {u"count"_s, static_cast<int>(reminders.size())},
                        {u"tiles"_s, tiles}}};
}

QVariantList groupedSections(const std::vector<Json> &reminders, const QDateTime &now)
{
    const QDateTime localNow = now.toLocalTime();
    const QDateTime tomorrow = startOfDay(localNow.date().addDays(1));
    const QDateTime week = startOfDay(localNow.date().addDays(7));
    std::vector<Json> groups[4];
    for (const Json &record : reminders) {
        const QDateTime due = dueOf(record);
        // The limits are tested from earliest to latest, and a time equal to a limit goes to the
        // later group. With now at 2 March 10.00, a due time of 09.59 gives 0, 10.00 gives 1, 8
        // March 23.00 gives 2 and 9 March 00.00 gives 3.
        const int at = due < localNow ? 0 : due < tomorrow ? 1 : due < week ? 2 : 3;
        groups[at].push_back(record);
    }
    // The order must match the group numbers chosen above.
    static const QString titles[4] = {u"Terlambat"_s, u"Hari ini"_s, u"7 hari ke depan"_s,
                                      u"Nanti"_s};
    QVariantList out;
    for (int i = 0; i < 4; ++i)
        out += section(titles[i], groups[i], i == 0, localNow);
    return out;
}

QVariantMap billsSummary(const std::vector<Json> &open, const QDateTime &now)
{
    const QDateTime localNow = now.toLocalTime();
    const QDate today = localNow.date();
    // Counting from day 1 keeps addMonths from clamping a day such as the 31st, and December rolls
    // over into January.
    const QDateTime monthEnd = startOfDay(QDate(today.year(), today.month(), 1).addMonths(1));
    const QDateTime tomorrow = startOfDay(today.addDays(1));
    const QDateTime week = startOfDay(today.addDays(7));
    double total = 0;
    int bills = 0;
    int overdue = 0;
    int dueToday = 0;
    int dueWeek = 0;
    for (const Json &record : open) {
        const QDateTime due = dueOf(record);
        // There is no lower limit, so unpaid bills from earlier months count too. A bill without
        // an amount raises the count but adds 0 to the total.
        if (isBill(record) && due < monthEnd) {
            total += amountOf(record).value_or(0);
            ++bills;
        }
        if (due < localNow)
            ++overdue;
        else if (due < tomorrow)
            ++dueToday;
        // This stands outside the chain above, so the figure is cumulative: one overdue, one due
        // later today and one due in three days give 3.
        if (due < week)
            ++dueWeek;
    }
    const QString month = core::Dates::indonesian().toString(today, u"MMMM"_s).toUpper();
    return {{u"heading"_s, u"TAGIHAN "_s + month},
            {u"total"_s, rupiah(total)},
            {u"countText"_s, bills > 0 ? u"%1 tagihan belum dibayar"_s.arg(bills)
                                       : u"Tidak ada tagihan tersisa bulan ini"_s},
            {u"overdue"_s, overdue},
            {u"overdueTone"_s, QColor::fromRgba(overdue > 0 ? 0xFFFF9C85 : 0xFFF5F3EF)},
            {u"today"_s, dueToday},
            {u"week"_s, dueWeek}};
}

QString doneToast(const Json &reminder)
{
    return core::stringMember(reminder, "title") +
           (isBill(reminder) ? u" ditandai lunas"_s : u" selesai"_s);
}

} // namespace velto::reminders
