#pragma once

#include "core/clock.h"

#include <QDateTime>

#include <chrono>
#include <vector>

namespace velto::test {

// A clock that stands still until the test moves it. Timers fire when advance() passes their
// deadline, in deadline order. sleep() by default completes on the next turn of the event loop
// and moves the clock forward by its delay (so code that backs off runs at once), recording each
// requested delay.
class ManualClock final : public core::Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override;
    qint64 monotonicMs() const override { return m_monotonicMs; }
    std::unique_ptr<core::ClockTimer> createTimer() override;
    QCoro::Task<> sleep(std::chrono::milliseconds delay) override;

    // Moves time forward, firing every timer whose deadline is passed on the way.
    void advance(std::chrono::milliseconds by);
    // Moves the wall clock alone (a device clock that is wrong or was changed).
    void shiftWallClock(std::chrono::milliseconds by) { m_wallOffsetMs += by.count(); }

    // Deadlines of the active timers, as milliseconds from now, soonest first.
    [[nodiscard]] std::vector<qint64> pendingTimers() const;
    // Delays asked of sleep(), in order.
    [[nodiscard]] const std::vector<qint64> &sleeps() const { return m_sleeps; }
    // When false, sleep() waits for advance() like any timer.
    void setAutoAdvanceSleeps(bool on) { m_autoAdvance = on; }
    [[nodiscard]] bool autoAdvanceSleeps() const { return m_autoAdvance; }

    struct TimerState;

private:
    friend class ManualTimer;
    QDateTime m_start;
    qint64 m_monotonicMs = 0;
    qint64 m_wallOffsetMs = 0;
    bool m_autoAdvance = true;
    std::vector<qint64> m_sleeps;
    std::vector<TimerState *> m_timers;
};

// Installs a ManualClock as the process clock for the lifetime of this object.
class ScopedManualClock
{
public:
    ScopedManualClock() { core::Clock::setInstance(&clock); }
    ~ScopedManualClock() { core::Clock::setInstance(nullptr); }
    ManualClock clock;
};

} // namespace velto::test
