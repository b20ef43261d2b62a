/*
 * Keeps a time line that moves only through advance(), which walks the due deadlines and fires
 * each timer. Timers register a pointer to their own state with the clock, and each side cuts that
 * link when it is destroyed, so either may go first. Wall time is derived from the same count plus
 * a separate offset, so shifting it leaves deadlines alone.
 */
#include "tests/support/manual_clock.h"

#include <QTimer>

#include <QCoroSignal>
#include <QCoroTimer>

#include <algorithm>

namespace velto::test {

struct ManualClock::TimerState
{
    class ManualTimer *timer = nullptr;
    // Cleared when the clock goes first: a process-wide object may keep its timer until exit.
    ManualClock *clock = nullptr;
    qint64 deadline = 0;
    qint64 interval = 0;
    bool repeating = false;
    bool active = false;
};

class ManualTimer final : public core::ClockTimer
{
public:
    explicit ManualTimer(ManualClock &clock)
    {
        m_state.timer = this;
        m_state.clock = &clock;
        clock.m_timers.push_back(&m_state);
    }
    ~ManualTimer() override
    {
        if (!m_state.clock)
            return;
        auto &timers = m_state.clock->m_timers;
        timers.erase(std::remove(timers.begin(), timers.end(), &m_state), timers.end());
    }
    void start(std::chrono::milliseconds delay, bool repeating) override
    {
        // A negative delay counts as zero, so the timer is due at the next advance(), even
        // advance(0).
        m_state.interval = std::max<qint64>(delay.count(), 0);
        m_state.deadline = (m_state.clock ? m_state.clock->m_monotonicMs : 0) + m_state.interval;
        m_state.repeating = repeating;
        m_state.active = true;
    }
    void stop() override { m_state.active = false; }
    bool isActive() const override { return m_state.active; }
    void fire() { Q_EMIT timeout(); }

private:
    ManualClock::TimerState m_state;
};

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start)) {}

ManualClock::~ManualClock()
{
    for (TimerState *t : m_timers)
        t->clock = nullptr;
}

QDateTime ManualClock::now() const
{
    return m_start.addMSecs(m_monotonicMs + m_wallOffsetMs);
}

std::unique_ptr<core::ClockTimer> ManualClock::createTimer()
{
    return std::make_unique<ManualTimer>(*this);
}

QCoro::Task<> ManualClock::sleep(std::chrono::milliseconds delay)
{
    m_sleeps.push_back(delay.count());
    if (!m_autoAdvance) {
        co_await core::Clock::sleep(delay);
        co_return;
    }
    // Timers due within the delay fire here, before the sleeper goes on; the real zero-length
    // QTimer then resumes it from the event loop.
    advance(delay);
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(0);
    co_await qCoro(&tick, &QTimer::timeout);
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_monotonicMs + std::max<qint64>(by.count(), 0);
    // The search restarts after each firing, since a handler may change the list. With a 100 ms
    // repeating timer started at 0, advance(250) fires at 100 and 200, then leaves the clock at
    // 250 and the deadline at 300.
    for (;;) {
        TimerState *next = nullptr;
        for (auto *t : m_timers) {
            // The strict comparison lets timers with equal deadlines fire in the order they were
            // created.
            if (t->active && t->deadline <= target && (!next || t->deadline < next->deadline))
                next = t;
        }
        if (!next)
            break;
        m_monotonicMs = std::max(m_monotonicMs, next->deadline);
        // The state is settled before firing, so a start() or stop() in the handler has the last
        // word. A repeating timer of interval 0 fires once, as its deadline would never pass the
        // target.
        if (next->repeating && next->interval > 0)
            next->deadline += next->interval;
        else
            next->active = false;
        next->timer->fire(); // may delete or restart timers
    }
    m_monotonicMs = target;
}

std::vector<qint64> ManualClock::pendingTimers() const
{
    std::vector<qint64> out;
    for (const auto *t : m_timers) {
        if (t->active)
            out.push_back(t->deadline - m_monotonicMs);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace velto::test
