/*
 * Supplies the events screen with its list tabs and its calendar. A list tab fetches one range and
 * returns finished tiles. The calendar keeps the month, the selected day and the loaded events,
 * and works out title, grid, heading and tiles from them on each read, so every change to these
 * must be followed by changed(). Its constructor sets the month but starts no load; load() has to
 * be called for the first one.
 */
#include "features/engagement/events_states.h"

#include "core/async.h"
#include "core/clock.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/event_view.h"

#include <QLocale>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QColor EventTones::purple(bool dark)
{
    return dark ? QColor(0xFFB094DD) : QColor(0xFF6A4A9A);
}

QString EventListState::emptyTitle() const
{
    if (m_range == u"past")
        return u"Belum ada riwayat acara"_s;
    if (m_range == u"mine")
        return u"Belum ada acaramu"_s;
    return u"Belum ada acara mendatang"_s;
}

QCoro::Task<QVariant> EventListState::fetch()
{
    // The copy lives in the coroutine, so a range changed during the request does not affect this
    // fetch.
    const QString range = m_range;
    const QList<EngageEvent> events = co_await EngageApi::instance().events(range);
    QVariantList cards;
    for (const EngageEvent &e : events)
        cards.append(eventCardValue(e));
    co_return cards;
}

EventCalendarState::EventCalendarState(QObject *parent) : QObject(parent)
{
    const QDate today = core::Clock::instance().now().date();
    // The month is kept as its first day, which addMonths() in shift() can move without clipping
    // to a shorter month.
    m_month = QDate(today.year(), today.month(), 1);
}

EventCalendarState::~EventCalendarState() = default;

QString EventCalendarState::monthTitle() const
{
    return QLocale(u"id_ID"_s).toString(m_month, u"MMMM yyyy"_s);
}

QVariantList EventCalendarState::weeks() const
{
    // Until the events arrive the grid is still drawn, with a count of 0 on each day.
    static const QList<EngageEvent> none;
    return eventMonthGrid(m_month, m_events ? *m_events : none, m_selected,
                          core::Clock::instance().now().date());
}

QString EventCalendarState::heading() const
{
    if (!m_selected.isValid())
        return u"Semua acara bulan ini"_s;
    return QLocale(u"id_ID"_s).toString(m_selected, u"dddd, d MMMM"_s);
}

QVariantList EventCalendarState::cards() const
{
    QVariantList cards;
    if (!m_events)
        return cards;
    for (const EngageEvent &e : *m_events) {
        if (m_selected.isValid()) {
            const auto start = e.start();
            // An event without a start belongs to no day, so it appears only while no day is
            // selected.
            if (!start || start->date() != m_selected)
                continue;
        }
        cards.append(eventCardValue(e));
    }
    return cards;
}

void EventCalendarState::load()
{
    core::detach(runLoad(), lcEngage(), "calendar load");
}

QCoro::Task<> EventCalendarState::runLoad()
{
    QPointer<EventCalendarState> self(this);
    // Each load takes a new number. If load 5 starts while load 4 is waiting, the answer to 4
    // finds m_generation at 5 and is dropped, failure included.
    const quint64 generation = ++m_generation;
    const std::optional<QString> month = m_month.toString(u"yyyy-MM"_s);
    try {
        QList<EngageEvent> events = co_await EngageApi::instance().events(u"upcoming"_s, month);
        // self has to be tested first: m_generation is a member and cannot be read once the object
        // is gone.
        if (!self || generation != m_generation)
            co_return;
        m_events = std::make_unique<QList<EngageEvent>>(std::move(events));
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        // m_events is left alone, so events loaded earlier stay visible beside the error.
        m_error = errText(e);
    }
    Q_EMIT changed();
}

void EventCalendarState::shift(int step)
{
    m_month = m_month.addMonths(step);
    m_selected = QDate();
    // Dropping the events makes loaded() false, and the signal before load() shows the new month
    // without the old month's events.
    m_events.reset();
    Q_EMIT changed();
    load();
}

void EventCalendarState::tapDay(const QString &key)
{
    const QDate day = QDate::fromString(key, u"yyyy-MM-dd"_s);
    // A key that does not parse gives an invalid date, which also leaves no day selected.
    m_selected = day == m_selected ? QDate() : day;
    Q_EMIT changed();
}

} // namespace velto::engage

#include "moc_events_states.cpp"
