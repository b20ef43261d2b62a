#include "core/clock.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QTimer>

namespace velto::core {
namespace {

class SystemTimer final : public ClockTimer
{
public:
    SystemTimer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(std::chrono::milliseconds delay, bool repeating) override
    {
        m_timer.setSingleShot(!repeating);
        m_timer.start(delay);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 monotonicMs() const override { return m_elapsed.elapsed(); }
    std::unique_ptr<ClockTimer> createTimer() override { return std::make_unique<SystemTimer>(); }

private:
    QElapsedTimer m_elapsed;
};

Clock *g_override = nullptr;

} // namespace

QCoro::Task<> Clock::sleep(std::chrono::milliseconds delay)
{
    auto timer = createTimer();
    timer->start(delay);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

Clock &Clock::instance()
{
    static SystemClock system;
    return g_override ? *g_override : system;
}

void Clock::setInstance(Clock *clock)
{
    g_override = clock;
}

} // namespace velto::core

#include "moc_clock.cpp"
