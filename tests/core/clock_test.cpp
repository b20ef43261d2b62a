/*
 * Runs the timer from Clock::systemTimer() against real time, with QTest waits turning the event
 * loop so that timeouts can arrive. One test gives it delays too large for an int, the other a
 * small step so that a short delay already needs several steps.
 */
#include "core/clock.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using velto::core::Clock;
using velto::core::ClockTimer;

namespace {

TEST(SystemTimer, ADelayBeyondTheRangeOfAnIntNeitherWrapsNorTurnsNegative)
{
    // 2^32 ms + 40 ms wraps to 40 ms in an int; 30 days turns negative.
    for (const std::chrono::milliseconds delay :
         {std::chrono::milliseconds((1LL << 32) + 40), std::chrono::milliseconds(30 * 24h)}) {
        const auto timer = Clock::systemTimer();
        int fired = 0;
        QObject::connect(timer.get(), &ClockTimer::timeout, [&] { ++fired; });
        timer->start(delay);
        // Long enough for a delay wrapped to 40 ms, or a negative one treated as due, to show up
        // as a firing.
        QTest::qWait(150);
        EXPECT_TRUE(timer->isActive()) << delay.count();
        EXPECT_EQ(fired, 0) << delay.count();
    }
}

TEST(SystemTimer, ALongDelayIsWaitedForInStepsAndFiresOnceAtItsEnd)
{
    // With steps of 20 ms, a 90 ms delay cannot be covered by one step.
    const auto timer = Clock::systemTimer(20ms);
    std::vector<qint64> firedAt;
    QElapsedTimer elapsed;
    QObject::connect(timer.get(), &ClockTimer::timeout,
                     [&] { firedAt.push_back(elapsed.elapsed()); });
    elapsed.start();
    timer->start(90ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !firedAt.empty(); }, 2000));
    // Waits past another whole delay, so a second firing would be caught.
    QTest::qWait(120);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_GE(firedAt[0], 90);
    EXPECT_FALSE(timer->isActive());

    // Repeating: every full delay, never every step.
    firedAt.clear();
    elapsed.restart();
    timer->start(60ms, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return firedAt.size() >= 3; }, 3000));
    timer->stop();
    ASSERT_GE(firedAt.size(), 3u);
    EXPECT_GE(firedAt[0], 60);
    // Two full periods lie between the first and third firing: 2 * 60 = 120 ms.
    EXPECT_GE(firedAt[2] - firedAt[0], 120);
}

} // namespace
