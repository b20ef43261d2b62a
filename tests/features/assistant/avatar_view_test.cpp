#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/avatar/avatar_look.h"
#include "features/assistant/avatar/avatar_painter.h"
#include "features/assistant/desk/reception_painters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace velto::assistant;

namespace {

bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

TEST(AvatarPicture, WhatMovesVisiblyAndHowFast)
{
    struct Case
    {
        const char *what;
        std::function<void(AvatarPose &)> move;
        AvatarChange change;
    };
    // A figure drawn at its design size: one pixel per unit.
    const Case cases[] = {
        {"nothing", [](AvatarPose &) {}, AvatarChange::none},
        {"a blink", [](AvatarPose &p) { p.eyeOpen = 0.4; }, AvatarChange::quick},
        {"the mouth", [](AvatarPose &p) { p.mouthOpen = 0.3; }, AvatarChange::quick},
        {"a smile", [](AvatarPose &p) { p.smile = 0.7; }, AvatarChange::quick},
        {"a gesture", [](AvatarPose &p) { p.gesture = QStringLiteral("melambai"); },
         AvatarChange::quick},
        {"a blink while breathing",
         [](AvatarPose &p) {
             p.breath = 0.2;
             p.eyeOpen = 0.2;
         },
         AvatarChange::quick},
        {"a breath", [](AvatarPose &p) { p.breath = 0.2; }, AvatarChange::slow},
        {"a sway of a pixel", [](AvatarPose &p) { p.headX = 1; }, AvatarChange::slow},
        {"a glance", [](AvatarPose &p) { p.gazeX = 0.3; }, AvatarChange::slow},
        {"a tenth of a pixel", [](AvatarPose &p) { p.headX = 0.1; }, AvatarChange::none},
        {"a frame of breathing", [](AvatarPose &p) { p.breath = 0.012; }, AvatarChange::none},
    };
    for (const Case &c : cases) {
        const AvatarPose before;
        AvatarPose after;
        c.move(after);
        EXPECT_EQ(avatarPictureChange(before, after, 1), c.change) << c.what;
    }
    // What moves a third of a pixel on a large figure moves less on a small one.
    AvatarPose swayed;
    swayed.headX = 0.5;
    EXPECT_EQ(avatarPictureChange(AvatarPose{}, swayed, 1), AvatarChange::slow);
    EXPECT_EQ(avatarPictureChange(AvatarPose{}, swayed, 0.4), AvatarChange::none);
}

class AvatarViewTest : public ::testing::Test
{
protected:
    AvatarViewTest()
    {
        window.resize(400, 500);
        window.show();
    }

    AvatarView *addView(AvatarController &controller)
    {
        auto *view = new AvatarView(window.contentItem());
        view->setSize(QSizeF(200, 250));
        view->setController(&controller);
        return view;
    }

    // One second of 60 Hz frames of the page's clock.
    void runSecond()
    {
        for (int i = 1; i <= 60; ++i)
            frames.advance(start + i / 60.0);
        start += 1;
    }

    QQuickWindow window;
    AvatarFrameSource frames;
    double start = 1;
};

TEST_F(AvatarViewTest,
       ASpeakingFigurePaintsEveryFrameTheBackOfficeAtMost15TimesAnIdleOneWhenItMoved)
{
    AvatarController front(lookFor(u"tirsa"), &frames, false, 7);
    AvatarController back(lookFor(u"lenai"), &frames, true, 7);
    AvatarController idle(lookFor(u"bramu"), &frames, false, 7);
    AvatarView *frontView = addView(front);
    AvatarView *backView = addView(back);
    AvatarView *idleView = addView(idle);
    runSecond();
    const QString sentence = QStringLiteral("Selamat pagi, ada yang bisa saya bantu hari ini?");
    front.speak(sentence);
    back.speak(sentence);
    const int frontAsked = frontView->framesAsked();
    const int backAsked = backView->framesAsked();
    const int idleAsked = idleView->framesAsked();
    runSecond();
    EXPECT_GE(frontView->framesAsked() - frontAsked, 50);
    EXPECT_LE(backView->framesAsked() - backAsked, 16);
    EXPECT_GE(backView->framesAsked() - backAsked, 10);
    // An idle figure's breathing and sway move it by a fraction of a pixel a frame: it is
    // painted when it has visibly moved, a few times a second.
    EXPECT_GE(idleView->framesAsked() - idleAsked, 2);
    EXPECT_LE(idleView->framesAsked() - idleAsked, 45);
    // What was asked for last is painted, however many frames were skipped, and shown with the
    // clock's next tick.
    EXPECT_TRUE(waitFor([&] { return !frontView->painting(); }));
    const int shown = frontView->framesShown();
    frames.advance(start + 0.5);
    EXPECT_EQ(frontView->framesShown(), shown + 1);
    EXPECT_LT(frontView->framesShown(), frontView->framesAsked());
}

TEST_F(AvatarViewTest, ReducedMotionPaintsOnlyWhatBlinksAndSpeaksAndAHiddenFigureNothing)
{
    AvatarController figure(lookFor(u"tirsa"), &frames, false, 7);
    figure.setReduceMotion(true);
    AvatarView *view = addView(figure);
    runSecond();
    const int before = view->framesAsked();
    for (int i = 0; i < 10; ++i)
        runSecond();
    // Idle with reduced motion: a handful of blinks in ten seconds, each on a few of the shared
    // 15 Hz ticks, not 600 frames (nor the 16 of every blink's frames at 60 Hz).
    EXPECT_LE(view->framesAsked() - before, 10);
    EXPECT_GE(view->framesAsked() - before, 2);
    figure.speak(QStringLiteral("Selamat pagi, ada yang bisa saya bantu?"));
    const int speaking = view->framesAsked();
    runSecond();
    EXPECT_GE(view->framesAsked() - speaking, 30);

    view->setVisible(false);
    const int hidden = view->framesAsked();
    runSecond();
    EXPECT_EQ(view->framesAsked(), hidden);
}

// Figures that tick together reach the window in one frame; a frame finished once the window
// has started its frame waits until the window has shown that one, instead of holding the
// window's thread in the next sync while the render thread still renders.
TEST_F(AvatarViewTest, FramesOfOneTickGoTogetherAndALaterOneWaitsForTheWindowsFrame)
{
    AvatarFrameSource other;
    AvatarController a(lookFor(u"tirsa"), &frames, false, 7);
    AvatarController b(lookFor(u"lenai"), &frames, false, 7);
    AvatarController c(lookFor(u"bramu"), &other, false, 7);
    AvatarView *viewA = addView(a);
    AvatarView *viewB = addView(b);
    AvatarView *viewC = addView(c);
    ASSERT_TRUE(waitFor([&] { return window.isExposed(); }));
    const QString sentence = QStringLiteral("Selamat pagi, ada yang bisa saya bantu hari ini?");
    for (AvatarController *speaker : {&a, &b, &c})
        speaker->speak(sentence);
    for (int i = 1; i <= 6; ++i) {
        frames.advance(start + i / 60.0);
        other.advance(start + i / 60.0);
    }
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::processEvents();
        return !viewA->painting() && !viewB->painting() && !viewC->painting();
    }));
    // Past the window's frames of what was shown so far: one more frame, once shown, frees it.
    int swapped = 0;
    const QMetaObject::Connection swaps = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { ++swapped; }, Qt::QueuedConnection);
    window.update();
    ASSERT_TRUE(waitFor([&] { return swapped > 0; }));
    QObject::disconnect(swaps);

    const int shownA = viewA->framesShown();
    const int shownB = viewB->framesShown();
    frames.advance(start + 0.5);
    EXPECT_EQ(viewA->framesShown(), shownA + 1);
    EXPECT_EQ(viewB->framesShown(), shownB + 1);

    const int shownC = viewC->framesShown();
    int shownCInFrame = -1;
    const QMetaObject::Connection starting =
        QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] {
            if (shownCInFrame >= 0)
                return;
            other.advance(start + 0.5);
            shownCInFrame = viewC->framesShown();
        });
    ASSERT_TRUE(waitFor([&] { return shownCInFrame >= 0; }));
    QObject::disconnect(starting);
    EXPECT_EQ(shownCInFrame, shownC);
    EXPECT_TRUE(waitFor([&] { return viewC->framesShown() == shownC + 1; }));
}

TEST_F(AvatarViewTest, TheLobbyPaintsItsLayersForASizeAndThemeAndTheSwayOnlyMovesThem)
{
    auto *lobby = new LobbyView(window.contentItem());
    lobby->setSize(QSizeF(400, 500));
    ASSERT_TRUE(waitFor([&] { return lobby->builds() == 1; }));
    for (int i = 0; i < 30; ++i) {
        lobby->setParallax(6 * std::sin(i / 5.0));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(lobby->builds(), 1);
    lobby->setDark(true);
    EXPECT_TRUE(waitFor([&] { return lobby->builds() == 2; }));
    lobby->setSize(QSizeF(420, 500));
    EXPECT_TRUE(waitFor([&] { return lobby->builds() == 3; }));
}

} // namespace

namespace {

TEST(AvatarFrames, TheClockGivesOutAtMostSixtyFramesASecond)
{
    struct Case
    {
        double rate;
        int atMost;
        int atLeast;
    };
    for (const Case c :
         {Case{60, 60, 59}, Case{120, 60, 59}, Case{144, 61, 59}, Case{30, 30, 30}}) {
        AvatarFrameSource frames;
        int given = 0;
        QObject::connect(&frames, &AvatarFrameSource::frame, [&] { ++given; });
        for (int i = 1; i <= static_cast<int>(c.rate); ++i)
            frames.advance(10 + i / c.rate);
        EXPECT_LE(given, c.atMost) << c.rate;
        EXPECT_GE(given, c.atLeast) << c.rate;
    }
}

// The clock runs on a timer of its own (the window's animation clock would make the window render
// every frame): it ticks while running, is silent when stopped, and the time of a pause is not
// counted, so that the figures do not jump when the page comes back.
TEST(AvatarFrames, TheClockTicksOnlyWhileRunningAndLeavesPausesOut)
{
    AvatarFrameSource frames;
    int given = 0;
    QObject::connect(&frames, &AvatarFrameSource::frame, [&] { ++given; });
    frames.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return given >= 5 && frames.elapsed() > 0.05; }));
    frames.setRunning(false);
    const int stopped = given;
    const double stoppedAt = frames.elapsed();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(given, stopped);
    frames.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return given > stopped; }));
    EXPECT_GE(frames.elapsed(), stoppedAt);
    EXPECT_LT(frames.elapsed() - stoppedAt, 0.25);
}

// While the page's window renders a frame the clock skips its ticks, so that nothing a tick moves
// asks the window's thread to wait for the render thread; once the frame is shown it ticks again.
TEST(AvatarFrames, TheClockSkipsItsTicksWhileTheWindowRenders)
{
    QQuickWindow window;
    AvatarFrameSource frames;
    frames.setWindow(&window);
    int given = 0;
    QObject::connect(&frames, &AvatarFrameSource::frame, [&] { ++given; });
    frames.setRunning(true);
    ASSERT_TRUE(waitFor([&] { return given >= 3; }));
    Q_EMIT window.afterAnimating();
    QElapsedTimer held;
    held.start();
    const int rendering = given;
    waitFor([] { return false; }, 40);
    // Held at most a tenth of a second, for a window that never shows its frame.
    if (held.elapsed() < 90) {
        EXPECT_EQ(given, rendering);
    }
    Q_EMIT window.frameSwapped();
    EXPECT_TRUE(waitFor([&] { return given > rendering + 2; }));
}

} // namespace
