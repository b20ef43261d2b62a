/*
 * Holds one month of due items and turns them into the calendar's cells, the day groups and a flat
 * row list. reload() fetches the month into m_items; every change of items, category or selection
 * then goes through update(), which rebuilds all three lists and emits changed() once. Category
 * and selection work on the items already loaded, while shift() asks the server for another month.
 * A counter ties each reply to its request, so only the latest one is applied.
 */
#include "features/insights/compliance_calendar_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_gate_state.h"
#include "features/insights/compliance_vocab.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_records.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

namespace {

// The day an item falls on: the first ten characters of its due date, as written.
QString dayKeyOf(const Json &item)
{
    // Cuts off a time after the day. A shorter text gives an empty key, and filtered() drops such
    // items.
    const QString due = textAt(item, "due_date");
    return due.size() >= 10 ? due.left(10) : QString();
}

} // namespace

ComplianceCalendarState::ComplianceCalendarState(QObject *parent)
    : ComplianceCalendarState(InsightsApi::instance(), QDate::currentDate(), parent)
{}

// m_month is the first day of the month shown, which makeCells() and loadTask() rely on when they
// count days from it.
ComplianceCalendarState::ComplianceCalendarState(InsightsApi &api, QDate today, QObject *parent)
    : QObject(parent), m_api(api), m_today(today), m_month(today.year(), today.month(), 1)
{
    // Builds the empty grid before the request, so the month's days exist while it runs.
    update();
    reload();
}

ComplianceCalendarState::~ComplianceCalendarState() = default;

void ComplianceCalendarState::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    update();
}

QString ComplianceCalendarState::monthTitle() const
{
    return QLocale(u"id_ID"_s).toString(m_month, u"MMMM yyyy"_s);
}

std::vector<Json> ComplianceCalendarState::filtered() const
{
    std::vector<Json> out;
    // No items loaded yet is treated like an empty month, so the grid is still built.
    if (!m_items)
        return out;
    for (const Json &item : *m_items)
        if (!dayKeyOf(item).isEmpty() &&
            (m_category.isEmpty() || textAt(item, "category") == m_category))
            out.push_back(item);
    return out;
}

// A day with three items gives three rows, each with the day's caption and only the first marked
// "first". changed() comes last, so listeners find all three lists in agreement.
void ComplianceCalendarState::update()
{
    const std::vector<Json> items = filtered();
    m_cells = makeCells(items);
    m_days = makeDays(items);
    m_rows.clear();
    for (const QVariant &day : std::as_const(m_days)) {
        const QVariantMap group = day.toMap();
        bool first = true;
        for (const QVariant &item : group.value(u"items"_s).toList()) {
            m_rows.append(QVariantMap{
                {u"caption"_s, group.value(u"caption"_s)}, {u"first"_s, first}, {u"item"_s, item}});
            first = false;
        }
    }
    Q_EMIT changed();
}

QVariantList ComplianceCalendarState::makeCells(const std::vector<Json> &filtered) const
{
    QMap<QString, std::pair<int, qint64>> byDay; // count, smallest days left
    for (const Json &item : filtered) {
        auto &[count, least] = byDay[dayKeyOf(item)];
        // A new map entry starts as {0, 0}; left at 0, least would win over any positive number of
        // days.
        if (count == 0)
            least = 999;
        ++count;
        // An item without days_left counts as 999 and cannot make the day look urgent.
        least = std::min(least, intOf(core::memberOf(item, "days_left")).value_or(999));
    }
    const QLocale id(u"id_ID"_s);
    // Qt counts Monday as 1, so the offset is the number of blank cells before the first day in a
    // week that starts on Monday.
    const int offset = m_month.dayOfWeek() - 1;
    const int daysInMonth = m_month.daysInMonth();
    // Adding 6 rounds up to whole weeks: 30 days starting on a Wednesday have offset 2 and (2 + 30
    // + 6) / 7 = 5 rows, so 35 cells with 2 blanks before and 3 after.
    const int rows = (offset + daysInMonth + 6) / 7;
    QVariantList out;
    for (int n = -offset; n < rows * 7 - offset; ++n) {
        // Blank cells carry day 0 and no other key.
        if (n < 0 || n >= daysInMonth) {
            out.append(QVariantMap{{u"day"_s, 0}});
            continue;
        }
        const QDate date = m_month.addDays(n);
        // Must be written like the start of due_date, since the lookup compares text.
        const QString key = date.toString(Qt::ISODate);
        const auto it = byDay.constFind(key);
        const int count = it == byDay.constEnd() ? 0 : it->first;
        const qint64 least = it == byDay.constEnd() ? 999 : it->second;
        // The most urgent item sets the tone: days left of 12 and 5 give least 5 and "bad", as
        // does an overdue item's negative number. From 8 to 30 it is "warn"; a day without items
        // stays at 999 and "info".
        out.append(
            QVariantMap{{u"day"_s, n + 1},
                        {u"key"_s, key},
                        {u"count"_s, count},
                        {u"tone"_s, least <= 7    ? u"bad"_s
                                    : least <= 30 ? u"warn"_s
                                                  : u"info"_s},
                        {u"selected"_s, key == m_selected},
                        {u"today"_s, date == m_today},
                        {u"label"_s, id.toString(date, u"d MMMM"_s) +
                                         (count > 0 ? u", %1 tenggat"_s.arg(count) : QString())}});
    }
    return out;
}

QString ComplianceCalendarState::selectedLabel() const
{
    const std::optional<QDate> day = parseDay(m_selected);
    return day ? QLocale(u"id_ID"_s).toString(*day, u"dddd, d MMMM"_s) : QString();
}

QVariantMap ComplianceCalendarState::failure() const
{
    // A failed reload is reported only when there are no items to show.
    return !m_items && m_error ? center::failureMap(m_error) : QVariantMap();
}

QVariantList ComplianceCalendarState::makeDays(const std::vector<Json> &filtered) const
{
    // QMap sorts by key, and ISO days sort as text in calendar order; within a day the items keep
    // the order they came in.
    QMap<QString, QVariantList> byDay;
    for (const Json &item : filtered)
        byDay[dayKeyOf(item)].append(core::toVariant(item));
    QVariantList out;
    const QLocale id(u"id_ID"_s);
    for (auto it = byDay.constBegin(); it != byDay.constEnd(); ++it) {
        // A selection narrows this list only; the cells go on counting every day.
        if (!m_selected.isEmpty() && it.key() != m_selected)
            continue;
        // A key that is no valid date is shown as written instead of losing its items.
        const std::optional<QDate> day = parseDay(it.key());
        out.append(QVariantMap{
            {u"caption"_s, day ? id.toString(*day, u"dddd, d MMMM yyyy"_s).toUpper() : it.key()},
            {u"items"_s, *it}});
    }
    return out;
}

QString ComplianceCalendarState::emptyMessage() const
{
    return m_selected.isEmpty() ? u"Tidak ada jatuh tempo pada bulan ini."_s
                                : u"Tidak ada jatuh tempo pada tanggal ini."_s;
}

void ComplianceCalendarState::reload()
{
    core::detach(loadTask(), lcInsights(), "compliance calendar");
}

QCoro::Task<> ComplianceCalendarState::loadTask()
{
    QPointer<ComplianceCalendarState> self(this);
    // Each request takes a new number. If the user moves on a month before the reply, the number
    // no longer matches and the late items or error are discarded.
    const quint64 token = ++m_counter;
    // An error on screen gives way to the skeleton while the new request runs; items on screen
    // stay, so nothing else needs redrawing.
    const bool errorShown = m_error && !m_items;
    m_error = nullptr;
    if (errorShown)
        update();
    const QString from = m_month.toString(Qt::ISODate);
    // One month on and one day back gives the month's last day, whatever its length.
    const QString to = m_month.addMonths(1).addDays(-1).toString(Qt::ISODate);
    InsightsApi &api = m_api;
    try {
        std::vector<Json> items = co_await api.complianceCalendar(from, to);
        if (!self || token != self->m_counter)
            co_return;
        self->m_items = std::move(items);
    } catch (...) {
        if (!self || token != self->m_counter)
            co_return;
        self->m_error = std::current_exception();
    }
    // Reached only when the object still exists and the request is the latest; the other cases
    // have returned above.
    self->update();
}

void ComplianceCalendarState::shift(int delta)
{
    m_month = m_month.addMonths(delta);
    // The old month's items go at once, so the new grid does not keep them and a failed request
    // can be shown. The selected day belongs to the old month too.
    m_items.reset();
    m_selected.clear();
    update();
    reload();
}

void ComplianceCalendarState::select(const QString &key)
{
    // Selecting the same day again clears the selection and brings back the whole month.
    m_selected = m_selected == key ? QString() : key;
    update();
}

} // namespace velto::insights

#include "moc_compliance_calendar_state.cpp"
