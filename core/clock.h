#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <memory>

namespace velto::core {

// A timer whose time runs on the injectable clock, so that tests can move time instead of waiting.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts (or restarts) the timer; it fires once after delay, or every delay when repeating.
    virtual void start(std::chrono::milliseconds delay, bool repeating = false) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// The one source of time of the program: wall time, a monotonic count and timers.
class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
    [[nodiscard]] virtual qint64 monotonicMs() const = 0;
    [[nodiscard]] virtual std::unique_ptr<ClockTimer> createTimer() = 0;

    // Completes after delay on this clock.
    virtual QCoro::Task<> sleep(std::chrono::milliseconds delay);

    // The longest step a system timer waits in one go (below QTimer's int of milliseconds).
    static constexpr std::chrono::milliseconds kMaxTimerStep{24LL * 24 * 60 * 60 * 1000};
    // A timer on real time; maxStep shorter than kMaxTimerStep lets tests see the steps.
    [[nodiscard]] static std::unique_ptr<ClockTimer>
    systemTimer(std::chrono::milliseconds maxStep = kMaxTimerStep);

    static Clock &instance();
    // Replaces the process clock (tests); nullptr restores the system clock.
    static void setInstance(Clock *clock);
};

} // namespace velto::core
