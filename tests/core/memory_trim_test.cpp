#include "core/memory_trim.h"
#include "tests/support/manual_clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using velto::core::MemoryTrim;

namespace {

struct TrimFixture : ::testing::Test
{
    velto::test::ScopedManualClock time;
    QQuickWindow window;
    int trims = 0;
    MemoryTrim trim{&window, 8s, [this] { ++trims; }};

    void press()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &key);
    }
    void frame() { Q_EMIT window.frameSwapped(); }
};

TEST_F(TrimFixture, AWindowAtRestIsTrimmedOnceAndThenLeftWithoutWakeUps)
{
    time.clock.advance(7999ms);
    EXPECT_EQ(trims, 0);
    time.clock.advance(1ms);
    EXPECT_EQ(trims, 1);
    time.clock.advance(10min);
    EXPECT_EQ(trims, 1);
    EXPECT_TRUE(time.clock.pendingTimers().empty());
}

TEST_F(TrimFixture, InputOrFramesThatGoOnKeepItFromTrimmingUntilTheyStop)
{
    // Typing every second for a minute, then a minute of frames (an animation) at 60 a second.
    for (int i = 0; i < 60; ++i) {
        press();
        time.clock.advance(1s);
    }
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        time.clock.advance(16ms);
    }
    EXPECT_EQ(trims, 0);
    // The rest is counted from the last frame.
    time.clock.advance(8000ms - 16ms - 1ms);
    EXPECT_EQ(trims, 0);
    time.clock.advance(1ms);
    EXPECT_EQ(trims, 1);
}

TEST_F(TrimFixture, EachNewRestAfterUseTrimsAgain)
{
    time.clock.advance(8s);
    ASSERT_EQ(trims, 1);
    press();
    time.clock.advance(4s);
    frame();
    time.clock.advance(8s);
    EXPECT_EQ(trims, 2);
    time.clock.advance(1h);
    EXPECT_EQ(trims, 2);
}

} // namespace
