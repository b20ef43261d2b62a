/*
 * Supplies real time and timers behind the Clock interface, and lets another clock take the place
 * of the system one. Callers reach the current clock through Clock::instance(), and sleep() builds
 * on its createTimer(), so a replaced clock governs sleeping too.
 */
#include "core/clock.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace velto::core {
namespace {

class SystemTimer final : public ClockTimer
{
public:
    explicit SystemTimer(std::chrono::milliseconds maxStep) : m_maxStep(maxStep)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { stepDone(); });
    }
    void start(std::chrono::milliseconds delay, bool repeating) override
    {
        m_delay = std::max(delay, std::chrono::milliseconds(0));
        m_repeating = repeating;
        arm();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    // QTimer counts in an int of milliseconds (about 24.8 days): a longer delay is waited for
    // in steps, re-armed here, so that it neither turns negative nor wraps to a short one.
    void arm()
    {
        if (m_delay <= m_maxStep) {
            // Clears what a stopped long wait may have left, since stepDone() would otherwise take
            // this timeout for a step.
            m_remaining = std::chrono::milliseconds(0);
            m_timer.setSingleShot(!m_repeating);
            m_timer.start(m_delay);
            return;
        }
        m_remaining = m_delay;
        armStep();
    }
    void armStep()
    {
        // With steps of 24 days, a delay of 60 days is waited for as 24, 24 and 12; only the last
        // one emits timeout().
        const auto step = std::min(m_remaining, m_maxStep);
        m_remaining -= step;
        m_timer.setSingleShot(true);
        m_timer.start(step);
    }
    void stepDone()
    {
        if (m_remaining > std::chrono::milliseconds(0)) {
            armStep();
            return;
        }
        // Re-arming comes before the signal, so that a handler calling stop() or start() has the
        // last word. Shorter repeating delays need none, as QTimer repeats them itself.
        if (m_repeating && m_delay > m_maxStep)
            arm();
        Q_EMIT timeout();
    }

    QTimer m_timer;
    std::chrono::milliseconds m_maxStep;
    std::chrono::milliseconds m_delay{0};
    std::chrono::milliseconds m_remaining{0};
    bool m_repeating = false;
};

class SystemClock final : public Clock
{
public:
    // monotonicMs() counts from here, so only differences between its values mean anything.
    SystemClock() { m_elapsed.start(); }
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 monotonicMs() const override { return m_elapsed.elapsed(); }
    std::unique_ptr<ClockTimer> createTimer() override { return Clock::systemTimer(); }

private:
    QElapsedTimer m_elapsed;
};

Clock *g_clockOverride = nullptr;

} // namespace

QCoro::Task<> Clock::sleep(std::chrono::milliseconds delay)
{
    auto timer = createTimer();
    timer->start(delay);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

std::unique_ptr<ClockTimer> Clock::systemTimer(std::chrono::milliseconds maxStep)
{
    // A step of at least 1 ms makes the remaining time shrink; with zero, a long delay would never
    // end.
    return std::make_unique<SystemTimer>(
        std::clamp(maxStep, std::chrono::milliseconds(1), kMaxTimerStep));
}

Clock &Clock::instance()
{
    static SystemClock system;
    return g_clockOverride ? *g_clockOverride : system;
}

void Clock::setInstance(Clock *clock)
{
    // The pointer is not owned: the clock must outlive its use here.
    g_clockOverride = clock;
}

} // namespace velto::core

#include "moc_clock.cpp"
