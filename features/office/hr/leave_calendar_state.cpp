/*
 * Shows one month of absences as a Monday-first grid, together with the requests of a selected
 * day. reload() fetches the items and holidays of m_month in m_scope into m_data; cells(),
 * dayRows() and holidayName() are computed from that answer on every read, so selecting a day
 * needs no request. Changing month or scope reloads, and m_epoch makes load() drop answers that
 * were overtaken. The two flags, set from outside or by useRequestMeta(), decide whether the scope
 * selector is offered and whether other people's rows open.
 */
#include "features/office/hr/leave_calendar_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_nav.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

// This is the one definition of the category; the leave balance and leave policy sources declare
// it and fail to link without it.
Q_LOGGING_CATEGORY(lcOfficeHr, "velto.office.hr")

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

QDate calendarToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

// The locale is fixed, so month names stay Indonesian whatever the system language is.
QLocale calendarLocale()
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

} // namespace

LeaveCalendarState::LeaveCalendarState(QObject *parent)
    : LeaveCalendarState(OfficeHrApi::instance(), parent)
{}

LeaveCalendarState::LeaveCalendarState(OfficeHrApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    const QDate today = calendarToday();
    // m_month always holds the first of a month. load() counts on it to find the last day, and
    // addMonths() never has to shorten the date, as it would from 31 January to February.
    m_month = QDate(today.year(), today.month(), 1);
    m_selected = today;
}

int LeaveCalendarState::leadingBlanks(const QDate &month)
{
    // Qt numbers Monday 1 to Sunday 7, so a month that starts on a Wednesday gets 2 blanks and one
    // that starts on a Sunday gets 6.
    return QDate(month.year(), month.month(), 1).dayOfWeek() - 1;
}

int LeaveCalendarState::cellCount(const QDate &month)
{
    const int used = leadingBlanks(month) + month.daysInMonth();
    // Adding 6 before the integer division rounds up to whole weeks: 6 blanks and 31 days are 37
    // places, 43 / 7 = 6 weeks, 42 cells. An exact 28 stays 28.
    return (used + 6) / 7 * 7;
}

void LeaveCalendarState::setShowScope(bool show)
{
    if (show == m_showScope)
        return;
    m_showScope = show;
    Q_EMIT changed();
}

void LeaveCalendarState::setOpenOthers(bool open)
{
    if (open == m_openOthers)
        return;
    m_openOthers = open;
    Q_EMIT changed();
}

void LeaveCalendarState::open()
{
    reload();
}

// The counter must rise before load() starts, because load() copies it as its own number and
// compares it after the await.
void LeaveCalendarState::reload()
{
    // Only the answer to the latest month and scope is shown.
    ++m_epoch;
    core::detach(load(), lcOfficeHr(), "leave calendar");
}

// The old answer stays in m_data until the new one arrives, and m_selected does not move with the
// month.
void LeaveCalendarState::shiftMonth(int months)
{
    m_month = m_month.addMonths(months);
    Q_EMIT changed();
    reload();
}

void LeaveCalendarState::chooseScope(const QString &scope)
{
    // Unknown scopes are ignored and never reach the API. Choosing the current scope again still
    // reloads.
    if (scope != u"team"_s && scope != u"all"_s && scope != u"mine"_s)
        return;
    m_scope = scope;
    Q_EMIT changed();
    reload();
}

void LeaveCalendarState::select(const QString &key)
{
    // A key that is not a day is ignored. The day need not lie in the shown month.
    const auto day = parseDay(key);
    if (!day || *day == m_selected)
        return;
    m_selected = *day;
    Q_EMIT changed();
}

QCoro::Task<> LeaveCalendarState::load()
{
    QPointer<LeaveCalendarState> self(this);
    const quint64 epoch = m_epoch;
    m_failure.clear();
    Q_EMIT changed();
    // The range and scope are copied before the await, since the user can change month or scope
    // while the request runs. The last day is the first plus the length minus one: 1 April plus 29
    // is 30 April.
    const QString from = dayKey(m_month);
    const QString to = dayKey(m_month.addDays(m_month.daysInMonth() - 1));
    const QString scope = m_scope;
    try {
        Json answer = co_await m_api.calendar(from, to, scope);
        if (!self || epoch != m_epoch)
            co_return;
        m_data = std::make_shared<const Json>(center::CenterApi::map(answer));
    } catch (...) {
        // The same test as after a success: a late failure of an abandoned month must not appear
        // over the current one.
        if (!self || epoch != m_epoch)
            co_return;
        // The previous month's data stays in use.
        m_failure = center::failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

QString LeaveCalendarState::monthTitle() const
{
    return calendarLocale().toString(m_month, u"MMMM yyyy"_s);
}

QHash<QString, QString> LeaveCalendarState::holidayMap() const
{
    QHash<QString, QString> out;
    if (!m_data)
        return out;
    // When two holidays share a date the later row replaces the earlier one.
    for (const Json &row : center::CenterApi::rows(core::memberOf(*m_data, "holidays")))
        out.insert(ts::text(row, "date"), ts::text(row, "name"));
    return out;
}

std::vector<Json> LeaveCalendarState::itemsOn(const QDate &day) const
{
    // Rows are returned as copies, so the result does not depend on m_data staying in place. Each
    // call scans the whole month's items, and cells() calls this once per day.
    std::vector<Json> out;
    if (!m_data)
        return out;
    const QString key = dayKey(day);
    for (const Json &row : center::CenterApi::rows(core::memberOf(*m_data, "items"))) {
        const QString start = ts::text(row, "start_date");
        const QString end = ts::text(row, "end_date");
        // Keys compare as text; a blank end never matches, a blank start runs up to the end.
        if (!end.isEmpty() && start <= key && key <= end)
            out.push_back(row);
    }
    return out;
}

QVariantList LeaveCalendarState::cells() const
{
    const int blanks = leadingBlanks(m_month);
    const int count = cellCount(m_month);
    const QString todayKey = dayKey(calendarToday());
    const QHash<QString, QString> holidays = holidayMap();
    const QLocale locale = calendarLocale();
    QVariantList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // With 2 blanks, index 2 is day 1. Numbers below 1 or beyond the month's length are
        // padding before and after the days, and those cells carry nothing but day 0.
        const int number = i + 1 - blanks;
        if (number < 1 || number > m_month.daysInMonth()) {
            out.append(QVariantMap{{u"day"_s, 0}});
            continue;
        }
        const QDate date(m_month.year(), m_month.month(), number);
        const QString key = dayKey(date);
        const std::vector<Json> items = itemsOn(date);
        // Sundays are marked as holidays without a holiday row; holidayName() stays empty for
        // them.
        const bool holiday = holidays.contains(key) || date.dayOfWeek() == 7;
        QVariantList dots;
        // At most three dots fit a cell and "more" holds the rest: five requests give three dots
        // and "+2", while the label still counts five.
        for (std::size_t d = 0; d < items.size() && d < 3; ++d)
            dots.append(QVariantMap{{u"tone"_s, hr::kindStyle(ts::text(items[d], "kind")).tone},
                                    {u"faded"_s, ts::text(items[d], "status") == u"pending"_s}});
        QString label = locale.toString(date, u"d MMMM"_s);
        if (holiday)
            label += u", libur"_s;
        if (!items.empty())
            label += u", "_s + QString::number(items.size()) + u" pengajuan"_s;
        out.append(QVariantMap{
            {u"day"_s, number},
            {u"key"_s, key},
            {u"selected"_s, date == m_selected},
            {u"today"_s, key == todayKey},
            {u"holiday"_s, holiday},
            {u"dots"_s, dots},
            {u"more"_s, items.size() > 3 ? u"+"_s + QString::number(items.size() - 3) : QString()},
            {u"label"_s, label},
        });
    }
    return out;
}

// The property is CONSTANT, so this list must not depend on state that changes.
QVariantList LeaveCalendarState::legend() const
{
    QVariantList out;
    for (const QString &kind :
         {u"cuti"_s, u"izin"_s, u"sakit"_s, u"wfh"_s, u"dinas_luar"_s, u"lembur"_s}) {
        const hr::KindStyle style = hr::kindStyle(kind);
        out.append(QVariantMap{{u"label"_s, style.label}, {u"tone"_s, style.tone}});
    }
    return out;
}

QString LeaveCalendarState::selectedTitle() const
{
    return longDay(dayKey(m_selected));
}

QString LeaveCalendarState::holidayName() const
{
    return holidayMap().value(dayKey(m_selected));
}

QVariantList LeaveCalendarState::dayRows() const
{
    QVariantList out;
    for (const Json &row : itemsOn(m_selected)) {
        const hr::KindStyle style = hr::kindStyle(ts::text(row, "kind"));
        // Needs a literal true; a missing field makes the row someone else's, which opens only
        // with m_openOthers.
        const bool mine = core::memberOf(row, "mine") == Json(true);
        out.append(QVariantMap{
            {u"id"_s, core::memberText(row, "request_id", QString())},
            {u"icon"_s, style.icon},
            {u"tone"_s, style.tone},
            {u"title"_s, ts::text(row, "employee_name")},
            {u"subtitle"_s, style.label + u" · "_s +
                                rangeLabel(ts::text(row, "start_date"), ts::text(row, "end_date"))},
            {u"meta"_s, ts::text(row, "department").trimmed()},
            {u"pending"_s, ts::text(row, "status") == u"pending"_s},
            {u"opens"_s, mine || m_openOthers},
        });
    }
    return out;
}

void LeaveCalendarState::openRow(int index)
{
    // The index refers to the order of dayRows(), which is rebuilt here, so an index from an older
    // list can be out of range and is then ignored. A row without an id does not open either.
    const QVariantList rows = dayRows();
    if (index < 0 || index >= rows.size())
        return;
    const QVariantMap row = rows.at(index).toMap();
    if (row.value(u"opens"_s).toBool() && !core::variantText(row, u"id"_s).isEmpty())
        Q_EMIT openRequested(core::variantText(row, u"id"_s));
}

void LeaveCalendarState::useRequestMeta()
{
    core::detach(loadFlags(), lcOfficeHr(), "leave calendar meta");
}

QCoro::Task<> LeaveCalendarState::loadFlags()
{
    QPointer<LeaveCalendarState> self(this);
    try {
        const Json meta = co_await m_api.requestMeta();
        if (!self)
            co_return;
        // Anything but a literal true counts as no, so incomplete meta grants nothing.
        const auto flag = [&](const char *key) { return core::memberOf(meta, key) == Json(true); };
        // HR and users who see all requests get both the scope selector and other people's rows; a
        // supervisor gets the rows without the selector.
        const bool all = flag("can_view_all") || flag("is_hr");
        setShowScope(all);
        setOpenOthers(all || flag("is_supervisor"));
    } catch (...) {
        // Without the meta the calendar stays on the user's team and own rows.
    }
}

QString LeaveCalendarState::requestLocation(const QString &id)
{
    return core::apiPath({u"office"_s, u"requests"_s, id});
}

// Static, like requestLocation(), so a request can be opened without a calendar object.
void LeaveCalendarState::showRequest(const QString &id)
{
    center::navigate(requestLocation(id));
}

} // namespace velto::office

#include "moc_leave_calendar_state.cpp"
