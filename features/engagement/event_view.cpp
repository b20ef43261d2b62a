/*
 * Turns events into the strings and maps the event screens draw. The functions keep no state: what
 * they show comes from their arguments, so the month grid is handed the selected day and today
 * instead of looking them up. An event may lack a start, and each function that takes events
 * provides for it: the tile and the time text show a dash, the grid leaves the event out. Names of
 * months and weekdays come from one fixed locale shared by the functions.
 */
#include "features/engagement/event_view.h"

#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_json.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {

// The locale is fixed, so month and weekday names match the Indonesian literals here whatever
// language the system uses.
QLocale eventLocale()
{
    return QLocale(u"id_ID"_s);
}

QVariantMap eventPill(const QString &text, const QString &tone)
{
    return {{u"text"_s, text}, {u"tone"_s, tone}};
}

} // namespace

QVariantMap eventCardValue(const EngageEvent &event)
{
    const auto start = event.start();
    const QLocale locale = eventLocale();
    QVariantList pills;
    // Cancelled and team building are tested separately, so an event that is both gets both pills,
    // ahead of the answer and the count.
    if (event.cancelled)
        pills.append(eventPill(u"Dibatalkan"_s, u"bad"_s));
    if (event.teambuilding())
        pills.append(eventPill(u"Team building"_s, u"purple"_s));
    // A missing answer becomes an empty string, which matches no branch below and so adds no pill.
    const QString rsvp = event.myRsvp.value_or(QString());
    if (rsvp == u"going")
        pills.append(eventPill(event.myCheckedIn ? u"Sudah check-in"_s : u"Hadir"_s, u"ok"_s));
    else if (rsvp == u"maybe")
        pills.append(eventPill(u"Mungkin"_s, u"warn"_s));
    else if (rsvp == u"waitlist")
        pills.append(eventPill(u"Daftar tunggu"_s, u"info"_s));
    QString count = QString::number(event.counts.going);
    // A capacity that is missing or below 1 counts as no limit: 12 going gives "12 hadir", with a
    // capacity of 30 "12/30 hadir". The test also ensures there is a value to dereference.
    if (event.capacity.value_or(0) >= 1)
        count += u'/' + QString::number(*event.capacity);
    pills.append(eventPill(count + u" hadir"_s, u"neutral"_s));
    QStringList info;
    if (start)
        info.append(start->toString(u"HH:mm"_s));
    if (!event.location.isEmpty())
        info.append(event.location);
    // Cancelled wins over team building for the block, but monthTone looks at team building alone:
    // a cancelled team building has block "cancelled" and monthTone "purple".
    return {{u"id"_s, event.id},
            {u"month"_s, start ? locale.toString(start->date(), u"MMM"_s).toUpper() : u"—"_s},
            {u"day"_s, start ? QString::number(start->date().day()) : QString()},
            {u"weekday"_s, start ? locale.toString(start->date(), u"ddd"_s) : QString()},
            {u"block"_s, event.cancelled        ? u"cancelled"_s
                         : event.teambuilding() ? u"team"_s
                                                : u"accent"_s},
            {u"monthTone"_s, event.teambuilding() ? u"purple"_s : u"tabDark"_s},
            {u"title"_s, event.title},
            {u"struck"_s, event.cancelled},
            {u"info"_s, info.join(u" · "_s)},
            {u"pills"_s, pills}};
}

QVariantList eventMonthGrid(const QDate &month, const QList<EngageEvent> &events,
                            const QDate &selected, const QDate &today)
{
    const QDate first(month.year(), month.month(), 1);
    // Holds pointers into the caller's list, which stays alive for the whole call. An event over
    // several days is filed under its start day only.
    QHash<QString, QList<const EngageEvent *>> byDay;
    for (const EngageEvent &e : events)
        if (const auto start = e.start())
            byDay[dayKey(start->date())].append(&e);
    const int days = first.daysInMonth();
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so this is the number of empty cells
    // before day 1: a month starting on Wednesday gives 2.
    const int offset = first.dayOfWeek() - 1;
    // Adding 6 rounds the division up: offset 2 with 31 days gives 39 / 7 = 5 rows, offset 6 with
    // 31 days gives 43 / 7 = 6.
    const int rows = (offset + days + 6) / 7;
    const QLocale locale = eventLocale();
    QVariantList weeks;
    for (int r = 0; r < rows; ++r) {
        QVariantList cells;
        for (int c = 0; c < 7; ++c) {
            // With offset 2 the first row runs from -1 to 5, and its third cell is day 1. Numbers
            // outside the month become empty cells, which keeps each week at seven.
            const int d = r * 7 + c - offset + 1;
            if (d < 1 || d > days) {
                cells.append(QVariantMap{{u"day"_s, 0}});
                continue;
            }
            const QDate date(first.year(), first.month(), d);
            const QString key = dayKey(date);
            const QList<const EngageEvent *> onDay = byDay.value(key);
            const bool isSelected = date == selected;
            QStringList dots;
            // At most three dots are drawn, while count and the accessible text give the full
            // number.
            for (const EngageEvent *e : onDay.mid(0, 3))
                dots.append(e->cancelled        ? u"faint"_s
                            : e->teambuilding() ? u"purple"_s
                            : isSelected        ? u"kraft"_s
                                                : u"accent"_s);
            QString accessible = locale.toString(date, u"d MMMM"_s);
            if (date == today)
                accessible += u", hari ini"_s;
            if (!onDay.isEmpty())
                accessible += u", "_s + QString::number(onDay.size()) + u" acara"_s;
            cells.append(QVariantMap{{u"day"_s, d},
                                     {u"key"_s, key},
                                     {u"today"_s, date == today},
                                     {u"selected"_s, isSelected},
                                     {u"count"_s, onDay.size()},
                                     {u"dots"_s, dots},
                                     {u"accessible"_s, accessible}});
        }
        // The QVariant wrapper keeps the week as one element; appending the bare list would splice
        // its seven cells into weeks.
        weeks.append(QVariant(cells));
    }
    return weeks;
}

// Picks the largest unit that divides the minutes exactly, so nothing is rounded: 10080 is "7
// hari", 1500 is "25 jam" and 90 stays "90 menit".
QString reminderLabel(qint64 minutes)
{
    if (minutes >= 1440 && minutes % 1440 == 0)
        return QString::number(minutes / 1440) + u" hari"_s;
    if (minutes >= 60 && minutes % 60 == 0)
        return QString::number(minutes / 60) + u" jam"_s;
    return QString::number(minutes) + u" menit"_s;
}

QString eventTimeText(const EngageEvent &event)
{
    const auto start = event.start();
    if (!start)
        return u"—"_s;
    const QLocale locale = eventLocale();
    const QString full = locale.toString(*start, u"dddd, d MMMM yyyy · HH:mm"_s);
    const auto end = event.end();
    if (!end)
        return full;
    if (end->date() == start->date())
        return full + u'–' + end->toString(u"HH:mm"_s);
    // Across days both dates are needed, so the weekday is dropped and the year is written once,
    // after the end date.
    return locale.toString(*start, u"d MMM HH:mm"_s) + u" – "_s +
           locale.toString(*end, u"d MMM yyyy HH:mm"_s);
}

} // namespace velto::engage
