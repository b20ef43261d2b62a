/*
 * Holds the next holiday in memory and turns it into a text line, a collective-leave flag and a
 * calendar route. watch() starts a fetch unless one began within the keep time, and the answer
 * goes into the member the getters read, followed by changed(). reset() raises the generation, so
 * that an answer requested before it is thrown away.
 */
#include "features/calendar/calendar_summary.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/qml_singleton.h"
#include "features/calendar/calendar_api.h"

#include <QLoggingCategory>
#include <QUrlQuery>

Q_DECLARE_LOGGING_CATEGORY(lcCalendar)

using namespace Qt::Literals::StringLiterals;

namespace velto::calendar {

CalendarSummary &CalendarSummary::instance()
{
    static CalendarSummary summary;
    return summary;
}

CalendarSummary *CalendarSummary::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<CalendarSummary>();
}

QString CalendarSummary::line() const
{
    return m_holiday ? m_holiday->line() : QString();
}

bool CalendarSummary::isCollective() const
{
    return m_holiday && m_holiday->type == u"cuti_bersama"_s;
}

QString CalendarSummary::route() const
{
    if (!m_holiday)
        return {};
    QUrlQuery query;
    query.addQueryItem(u"date"_s, m_holiday->date.toString(u"yyyy-MM-dd"_s));
    return u"/calendar?"_s + query.toString(QUrl::FullyEncoded);
}

void CalendarSummary::watch()
{
    const qint64 now = core::Clock::instance().monotonicMs();
    if (m_fetchedAt && now - *m_fetchedAt < kKeepMs)
        return;
    // Stamped before the request leaves, so further calls during a running or failed fetch start
    // no second one.
    m_fetchedAt = now;
    core::detach(fetch(), lcCalendar(), "calendar summary");
}

void CalendarSummary::reset()
{
    // A fetch still waiting holds the old number and drops its answer, so the cleared holiday
    // cannot come back.
    ++m_generation;
    m_holiday.reset();
    m_fetchedAt.reset();
    Q_EMIT changed();
}

QCoro::Task<> CalendarSummary::fetch()
{
    const quint64 generation = m_generation;
    std::optional<HolidayLite> holiday;
    try {
        holiday = co_await CalendarApi::summary();
    } catch (const std::exception &e) {
        // The line stays empty; no message.
        qCDebug(lcCalendar) << "summary:" << e.what();
        if (generation == m_generation) {
            m_holiday.reset();
            Q_EMIT changed();
        }
        co_return;
    }
    if (generation != m_generation)
        co_return;
    m_holiday = holiday;
    Q_EMIT changed();
}

} // namespace velto::calendar

#include "moc_calendar_summary.cpp"
