/*
 * A timer drives the changed signal, and text and past are worked out from the clock whenever they
 * are read, so no stored remaining time can go stale. The timer first runs to the next minute
 * boundary and then repeats; hiding the line stops it, and showing it aligns it anew.
 */
#include "features/home/clock_out_countdown.h"

#include "core/clock.h"
#include "features/home/home_rules.h"

#include <QDateTime>

#include <chrono>

using namespace std::chrono_literals;

namespace velto::home {

ClockOutCountdown::ClockOutCountdown(QObject *parent)
    : QObject(parent), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, &ClockOutCountdown::tick);
    scheduleNextMinute();
}

ClockOutCountdown::~ClockOutCountdown() = default;

void ClockOutCountdown::scheduleNextMinute()
{
    // The first redraw falls on the next change of minute, then one every minute.
    m_everyMinute = false;
    // At second 42 the wait is 18 s, at second 0 a full 60 s, never zero. Dropping the
    // milliseconds makes the tick fall just after the boundary, so the new minute is read.
    const int second = core::Clock::instance().now().toLocalTime().time().second();
    m_timer->start(std::chrono::seconds(60 - second));
}

void ClockOutCountdown::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown) {
        scheduleNextMinute();
        // The minutes that passed while hidden.
        Q_EMIT changed();
    } else {
        m_timer->stop();
    }
    Q_EMIT shownChanged();
}

void ClockOutCountdown::setTarget(int target)
{
    if (target == m_target)
        return;
    m_target = target;
    Q_EMIT changed();
}

int ClockOutCountdown::nowMinutes() const
{
    const QTime now = core::Clock::instance().now().toLocalTime().time();
    return now.hour() * 60 + now.minute();
}

QString ClockOutCountdown::text() const
{
    return clockOutCountdownText(m_target, nowMinutes());
}

// True from the target minute itself: with 1020 it turns at 17:00. Since only the time of day
// counts, it is false again after midnight.
bool ClockOutCountdown::past() const
{
    return nowMinutes() >= m_target;
}

void ClockOutCountdown::tick()
{
    // Only the first tick after aligning starts the repeating timer; later ticks just announce the
    // change.
    if (!m_everyMinute) {
        m_everyMinute = true;
        m_timer->start(60s, true);
    }
    Q_EMIT changed();
}

} // namespace velto::home

#include "moc_clock_out_countdown.cpp"
