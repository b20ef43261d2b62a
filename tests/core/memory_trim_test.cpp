#include "core/memory_trim.h"
#include "tests/support/manual_clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using velto::core::MemoryTrim;

namespace {

struct TrimFixture : ::testing::Test
{
    velto::test::ScopedManualClock time;
    QQuickWindow window;
    // Rests counted by the release of caches that starts each trim; the heap follows.
    int trims = 0;
    int heapTrims = 0;
    MemoryTrim trim{&window, 8s, [this] { ++heapTrims; }, [this] { ++trims; }};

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

// The heap follows the caches a moment later, and once more, alone, when the rest has outlasted
// the pools' idle threads (what an ending thread frees comes after the first trim).
TEST_F(TrimFixture, TheHeapIsReturnedAfterTheCachesAndOnceMoreLate)
{
    time.clock.advance(8s);
    ASSERT_EQ(trims, 1);
    EXPECT_EQ(heapTrims, 0);
    time.clock.advance(MemoryTrim::kReleaseSettle - 1ms);
    EXPECT_EQ(heapTrims, 0);
    time.clock.advance(1ms);
    EXPECT_EQ(heapTrims, 1);
    time.clock.advance(MemoryTrim::kLateDelay - 8s - MemoryTrim::kReleaseSettle - 1ms);
    EXPECT_EQ(heapTrims, 1);
    time.clock.advance(1ms);
    EXPECT_EQ(heapTrims, 2);
    time.clock.advance(1h);
    EXPECT_EQ(heapTrims, 2);
    EXPECT_EQ(trims, 1);
    EXPECT_TRUE(time.clock.pendingTimers().empty());
}

// The late trim waits for a quiet moment like the first; input before it starts a new rest, whose
// late point counts from that input.
TEST_F(TrimFixture, TheLateTrimWaitsForQuietAndInputStartsItsCountAgain)
{
    time.clock.advance(MemoryTrim::kLateDelay - 100ms);
    ASSERT_EQ(heapTrims, 1);
    frame();
    time.clock.advance(MemoryTrim::kFrameQuiet - 1ms);
    EXPECT_EQ(heapTrims, 1);
    time.clock.advance(1ms);
    EXPECT_EQ(heapTrims, 2);

    press();
    time.clock.advance(20s);
    ASSERT_EQ(trims, 2);
    ASSERT_EQ(heapTrims, 3);
    // Pressed before the late point: the rest starts again from here.
    press();
    time.clock.advance(MemoryTrim::kLateDelay - 1ms);
    EXPECT_EQ(trims, 3);
    EXPECT_EQ(heapTrims, 4);
    time.clock.advance(1ms);
    EXPECT_EQ(heapTrims, 5);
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
    // The input has long rested: the trim waits only for a quiet moment after the last frame.
    time.clock.advance(MemoryTrim::kFrameQuiet - 16ms - 1ms);
    EXPECT_EQ(trims, 0);
    time.clock.advance(1ms);
    EXPECT_EQ(trims, 1);
}

TEST_F(TrimFixture, AFrameNearTheRestsEndPutsTheTrimAfterAQuietMoment)
{
    time.clock.advance(7900ms);
    frame();
    time.clock.advance(100ms);
    EXPECT_EQ(trims, 0);
    time.clock.advance(MemoryTrim::kFrameQuiet - 100ms - 1ms);
    EXPECT_EQ(trims, 0);
    time.clock.advance(1ms);
    EXPECT_EQ(trims, 1);
}

// Home's banners move every 6 s: a burst of frames that never leaves 8 s without one. The rest
// still comes, between two bursts, and the bursts after it start no further trims or wake-ups.
TEST_F(TrimFixture, ShortBurstsOfFramesNowAndThenStillLetTheWindowRest)
{
    const auto burst = [this] {
        for (int i = 0; i < 20; ++i) {
            frame();
            time.clock.advance(16ms);
        }
        time.clock.advance(6000ms - 20 * 16ms);
    };
    burst();
    EXPECT_EQ(trims, 0);
    burst();
    EXPECT_EQ(trims, 1);
    for (int i = 0; i < 100; ++i)
        burst();
    EXPECT_EQ(trims, 1);
    EXPECT_TRUE(time.clock.pendingTimers().empty());
    // A person's input ends that: the next rest trims again.
    press();
    burst();
    burst();
    EXPECT_EQ(trims, 2);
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

// The default release lets go of what a closed screen left behind: here an object the window's
// scripts made and dropped, which only the script engine's collection deletes.
TEST(MemoryTrimRelease, ARestCollectsWhatTheWindowsScriptsDropped)
{
    velto::test::ScopedManualClock time;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Window {\n"
                      "    property Component maker: Component { QtObject {} }\n"
                      "    function make() { return maker.createObject(null) }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    int heapTrims = 0;
    MemoryTrim trim(window, 8s, [&heapTrims] { ++heapTrims; });

    QPointer<QObject> dropped;
    {
        QVariant made;
        ASSERT_TRUE(QMetaObject::invokeMethod(window, "make", Q_RETURN_ARG(QVariant, made)));
        dropped = made.value<QObject *>();
    }
    ASSERT_FALSE(dropped.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dropped.isNull());

    time.clock.advance(8s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dropped.isNull());
    time.clock.advance(MemoryTrim::kReleaseSettle);
    EXPECT_EQ(heapTrims, 1);
}

// The rest also lets the scene graph's renderer go, with the buffers of everything it drew; the
// window draws the same picture from a new one, and what changes afterwards shows as before.
TEST(MemoryTrimRelease, TheWindowDrawsTheSameAfterItsRendererIsLetGo)
{
    velto::test::ScopedManualClock time;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\n"
        "Window {\n"
        "    width: 120; height: 80; color: \"white\"\n"
        "    property alias box: box\n"
        "    Rectangle { id: box; x: 10; y: 10; width: 40; height: 30; color: \"red\" }\n"
        "    Text { x: 60; y: 10; text: \"Beranda\" }\n"
        "}\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QImage before = window->grabWindow();
    ASSERT_FALSE(before.isNull());
    int heapTrims = 0;
    MemoryTrim trim(window, 8s, [&heapTrims] { ++heapTrims; });

    // The renderer goes after the frame the release asks for.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    time.clock.advance(8s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapped.count() > 0; }));
    QCoreApplication::processEvents();
    time.clock.advance(MemoryTrim::kReleaseSettle);
    EXPECT_EQ(heapTrims, 1);
    EXPECT_EQ(window->grabWindow(), before);

    auto *box = qvariant_cast<QObject *>(window->property("box"));
    ASSERT_NE(box, nullptr);
    box->setProperty("color", QColor(Qt::blue));
    const QImage after = window->grabWindow();
    EXPECT_EQ(after.pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_EQ(after.pixelColor(100, 70), before.pixelColor(100, 70));
}

} // namespace
