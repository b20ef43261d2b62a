/*
 * Prepares calendar events for display as plain QVariant maps and lists. eventsByDay() first
 * assigns events to dates as positions in the events vector; monthCells() and agendaDays() then
 * look the events up by those positions, while sortedForDay() and dayNote() do so for a single
 * day. The map is therefore valid only with the same, unchanged vector it was built from. The
 * functions keep no state between calls, and today's date is passed in rather than read from a
 * clock.
 */
#include "features/calendar/calendar_days.h"

#include "core/format/dates.h"
#include "core/theme/velto_palette.h"

#include <QColor>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoColors;

namespace velto::calendar {
namespace {

// Bounds the days a single event can fill, so a far-off end date cannot make the loop run on.
constexpr int kMaxDaysPerEvent = 400;
constexpr QRgb kAccentOrange = 0xFFFF451A;

// Scales the alpha the colour already has instead of replacing it: 0.5 faded by 0.4 becomes 0.2.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

bool hasCategory(const std::vector<CalendarEvent> &events, const std::vector<int> &day,
                 const QString &key)
{
    return std::ranges::any_of(day, [&](int i) { return events[i].category == key; });
}

} // namespace

// Returns the Monday on or before the first of the month and the day 41 days later, both included.
// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a month starting on Wednesday goes back 2
// days and one starting on Sunday goes back 6. Six weeks always suffice: 6 leading days plus 31
// are 37 of the 42.
std::pair<QDate, QDate> gridRange(const QDate &day)
{
    const QDate firstOfMonth(day.year(), day.month(), 1);
    const QDate first = firstOfMonth.addDays(-(firstOfMonth.dayOfWeek() - 1));
    return {first, first.addDays(41)};
}

// Both ends of the range are included. Positions are added in the order of the events vector, and
// a day without visible events gets no entry at all, so readers must handle a missing key.
DayMap eventsByDay(const std::vector<CalendarEvent> &events, const QDate &first, const QDate &last,
                   const QSet<QString> &hidden)
{
    DayMap days;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const CalendarEvent &event = events[static_cast<std::size_t>(i)];
        if (hidden.contains(event.category))
            continue;
        // Clipping to the range comes before counting, so days ahead of the range do not use up
        // the limit. An event wholly outside has day > end and adds nothing.
        QDate day = std::max(event.date, first);
        const QDate end = std::min(event.endDate, last);
        for (int n = 0; day <= end && n < kMaxDaysPerEvent; ++n, day = day.addDays(1))
            days[day].push_back(i);
    }
    return days;
}

// Sorts a copy of the positions: holidays first, then all-day events, then by start. The sort is
// stable, so events that tie keep their incoming order.
std::vector<int> sortedForDay(const std::vector<CalendarEvent> &events, std::vector<int> day)
{
    std::ranges::stable_sort(day, [&](int a, int b) {
        const CalendarEvent &x = events[static_cast<std::size_t>(a)];
        const CalendarEvent &y = events[static_cast<std::size_t>(b)];
        if (x.isHoliday() != y.isHoliday())
            return x.isHoliday();
        if (x.allDay != y.allDay)
            return x.allDay;
        // An event without a start time counts as starting at midnight of its date. The full date
        // is compared, so a timed event that began yesterday precedes one that begins today.
        const QDateTime xs = x.start.value_or(QDateTime(x.date, QTime(0, 0)));
        const QDateTime ys = y.start.value_or(QDateTime(y.date, QTime(0, 0)));
        return xs < ys;
    });
    return day;
}

// The index is the event's position in the events vector, which lets the receiver of a tile find
// the event again. "leads" is false for holidays even when they have a route.
QVariantMap eventTile(const CalendarEvent &event, int index)
{
    const CategoryStyle style = event.style();
    const QString time = event.timeLabel();
    QString line = time;
    if (event.subtitle)
        line += u" · "_s + *event.subtitle;
    QString label = style.label + u": "_s + event.title + u", "_s + time;
    if (event.subtitle)
        label += u", "_s + *event.subtitle;
    if (event.tentative)
        label += u", tanggal sementara"_s;
    return {{u"index"_s, index},
            {u"title"_s, event.title},
            {u"line"_s, line},
            {u"glyph"_s, style.glyph},
            {u"color"_s, style.color()},
            {u"tentative"_s, event.tentative},
            {u"leads"_s, event.route.has_value() && !event.isHoliday()},
            {u"label"_s, label}};
}

QVariantList monthCells(const QDate &month, const QDate &selected, const QDate &today,
                        const std::vector<CalendarEvent> &events, const DayMap &days)
{
    const QLocale &id = core::Dates::indonesian();
    const bool dark = VeltoColors::isDark();
    const QDate first = gridRange(month).first;
    // A lasting empty vector lets the lookup below bind a reference for days without events, with
    // no copy and no insertion into the map.
    static const std::vector<int> none;
    QVariantList cells;
    cells.reserve(42);
    for (int n = 0; n < 42; ++n) {
        const QDate date = first.addDays(n);
        const auto found = days.constFind(date);
        const std::vector<int> &day = found == days.cend() ? none : *found;
        const bool inMonth = date.month() == month.month() && date.year() == month.year();
        const bool isSelected = date == selected;
        const bool isToday = date == today;
        const bool holiday =
            hasCategory(events, day, u"libur"_s) || hasCategory(events, day, u"libur_perusahaan"_s);
        const bool collective = hasCategory(events, day, u"cuti_bersama"_s);

        // Later steps win over earlier ones. A holiday or Sunday beats collective leave, days of
        // neighbouring months are then faded, and selection replaces the result altogether, so a
        // selected holiday outside the month has the plain selected colour.
        QColor number = holiday || date.dayOfWeek() == 7 ? VeltoColors::bad()
                        : collective                     ? QColor::fromRgba(kAccentOrange)
                                                         : VeltoColors::text();
        if (!inMonth)
            number = faded(number, 0.38);
        if (isSelected)
            number = dark ? QColor::fromRgba(0xFF1A1A1A) : QColor(Qt::white);
        // The first match decides. Days of neighbouring months get a fill only when selected,
        // though their number keeps its faded holiday colour.
        QColor fill = Qt::transparent;
        if (isSelected)
            fill = dark ? QColor::fromRgba(0xFFF2F0EC) : VeltoColors::ink();
        else if (holiday && inMonth)
            fill = VeltoColors::badSoft();
        else if (collective && inMonth)
            fill = faded(QColor::fromRgba(kAccentOrange), 0.1);

        // One dot per category, at most three, in the day's event order: categories A, A, B, C, D
        // give dots for A, B and C.
        QVariantList dots;
        QStringList seen;
        for (const int i : day) {
            const QString &key = events[static_cast<std::size_t>(i)].category;
            if (seen.contains(key))
                continue;
            seen.append(key);
            dots.append(faded(CategoryStyle::of(key).color(), inMonth ? 1.0 : 0.4));
            if (dots.size() == 3)
                break;
        }

        QString label = id.toString(date, u"dddd d MMMM"_s);
        if (isToday)
            label += u", hari ini"_s;
        if (!day.empty()) {
            QStringList titles;
            for (std::size_t t = 0; t < day.size() && t < 3; ++t)
                titles.append(events[static_cast<std::size_t>(day[t])].title);
            // The count covers all events while only the first three titles are listed, so five
            // events read "5 agenda: " and three titles. arg() is applied before the titles are
            // added, so a "%1" inside a title stays as it is.
            label += u", %1 agenda: "_s.arg(day.size()) + titles.join(u"; "_s);
        }
        cells.append(QVariantMap{{u"key"_s, date.toString(u"yyyy-MM-dd"_s)},
                                 {u"day"_s, date.day()},
                                 {u"inMonth"_s, inMonth},
                                 {u"today"_s, isToday},
                                 {u"selected"_s, isSelected},
                                 {u"numberColor"_s, number},
                                 {u"fill"_s, fill},
                                 {u"dots"_s, dots},
                                 {u"label"_s, label}});
    }
    return cells;
}

// Lists only days that have an entry in the map, in the map's own order, and keeps the events of a
// day in the order found there. Days outside the month are skipped, since the map may cover the
// whole grid.
QVariantList agendaDays(const QDate &month, const QDate &today,
                        const std::vector<CalendarEvent> &events, const DayMap &days)
{
    const QLocale &id = core::Dates::indonesian();
    const bool current = month.year() == today.year() && month.month() == today.month();
    QVariantList out;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const QDate &day = it.key();
        if (day.year() != month.year() || day.month() != month.month())
            continue;
        // Past days are left out only when the month shown is the current one; an earlier month is
        // listed in full.
        if (current && day < today)
            continue;
        const QString heading = day == today
                                    ? u"HARI INI · "_s + id.toString(day, u"d MMMM"_s).toUpper()
                                    : id.toString(day, u"dddd, d MMMM"_s).toUpper();
        QVariantList tiles;
        for (const int i : *it)
            tiles.append(eventTile(events[static_cast<std::size_t>(i)], i));
        out.append(
            QVariantMap{{u"heading"_s, heading},
                        {u"red"_s, day.dayOfWeek() == 7 || hasCategory(events, *it, u"libur"_s)},
                        {u"tiles"_s, tiles}});
    }
    return out;
}

// A holiday takes precedence over the weekend, so a holiday on a Saturday gives its title and not
// "Akhir pekan". Both keys are present even on an ordinary day, with empty texts.
QVariantMap dayNote(const QDate &day, const std::vector<CalendarEvent> &events,
                    const std::vector<int> &dayEvents)
{
    QStringList holidays;
    for (const int i : dayEvents) {
        const CalendarEvent &event = events[static_cast<std::size_t>(i)];
        if (event.isHoliday())
            holidays.append(event.title);
    }
    if (!holidays.isEmpty())
        return {{u"kind"_s, u"holiday"_s}, {u"text"_s, u"Hari libur: "_s + holidays.join(u", "_s)}};
    if (day.dayOfWeek() >= 6)
        return {{u"kind"_s, u"weekend"_s}, {u"text"_s, u"Akhir pekan"_s}};
    return {{u"kind"_s, QString()}, {u"text"_s, QString()}};
}

// "tentative" is a sentence here, empty when the date is firm, whereas eventTile() gives a bool
// under the same key. "when" names only the event's first date, also for an event of several days.
QVariantMap eventDetail(const CalendarEvent &event)
{
    const CategoryStyle style = event.style();
    QString tentative;
    if (event.tentative)
        tentative = event.category == u"libur"_s || event.category == u"cuti_bersama"_s
                        ? u"Tanggal sementara — dapat bergeser mengikuti sidang isbat atau "
                          u"revisi SKB."_s
                        : u"Tanggal sementara."_s;
    return {{u"glyph"_s, style.glyph},
            {u"color"_s, style.color()},
            {u"category"_s, style.label},
            {u"title"_s, event.title},
            {u"when"_s, core::Dates::indonesian().toString(event.date, u"dddd, d MMMM yyyy"_s) +
                            u" · "_s + event.timeLabel()},
            {u"subtitle"_s, event.subtitle.value_or(QString())},
            {u"tentative"_s, tentative}};
}

} // namespace velto::calendar
