/*
 * Runs the desktop object against a fake window, a fake sign-in entry and a test endpoint that
 * plays the runner, so start, tray, quit and full screen can be checked without a real program
 * around them. Runner calls take the full byte path: encoded, handed to handleNative and decoded
 * again. What the desktop gives out (files, links, exit codes) lands in vectors of the fixture.
 * The gathering of files and the limit on quit hooks follow the test clock, so the tests move time
 * forward themselves. The last test puts the Qt window service on a real QWindow instead.
 */
#include "core/desktop/desktop.h"

#include "channel/method_codec.h"
#include "channel/velto_app.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/desktop/desktop_intake.h"
#include "core/platform/autostart.h"
#include "runner/desktop_host.h"
#include "tests/core/desktop/desktop_fixture.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

Q_LOGGING_CATEGORY(lcDesktopTest, "velto.test", QtInfoMsg)

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Desktop;
using velto::core::DesktopFiles;
using velto::core::DesktopIntake;
namespace runner = velto::runner;
using velto::test::TestEndpoint;

namespace {

class DesktopTest : public velto::test::DesktopFixture
{
protected:
    // The receivers are connected before any test calls init, because init itself passes the
    // launch arguments on to the intake. The exit handler only records the code, so a test can go
    // on after a quit.
    DesktopTest()
    {
        desktop.setExitHandler([this](int code) { exits.push_back(code); });
        QObject::connect(&intake, &DesktopIntake::filesReceived,
                         [this](const DesktopFiles &batch) { batches.push_back(batch); });
        QObject::connect(&intake, &DesktopIntake::linkReceived,
                         [this](const QUrl &link) { links.push_back(link.toString()); });
    }

    void initWithRunner(const QStringList &args = {})
    {
        // Set before init: the tests expect the channel to be open as soon as init returns.
        desktop.setChannel(&channel);
        desktop.init(args);
    }

    // Sends a call as the runner encodes it and decodes the application's reply.
    runner::Reply call(const std::string &method, const runner::Value &argument)
    {
        const runner::Bytes bytes = runner::encodeMethodCall({method, argument});
        const Desktop::Bytes reply = desktop.handleNative(bytes.data(), bytes.size());
        return runner::decodeReply(reply.data(), reply.size()).value();
    }

    // The shape of one launch on the channel: a map with the working directory and the list of
    // arguments.
    static runner::Value launchMap(const std::string &cwd, runner::ValueList args)
    {
        return runner::ValueMap{{"cwd", cwd}, {"args", std::move(args)}};
    }

    velto::core::FakeDesktopWindow window;
    velto::core::FakeAutostart autostart;
    DesktopIntake intake;
    // Built from the three members above, which must stay declared before it: members are
    // constructed in this order and destroyed in reverse.
    Desktop desktop{window, &autostart, &intake};
    TestEndpoint endpoint;
    VeltoDesktopChannel channel = runner::makeDesktopChannel(endpoint);
    std::vector<DesktopFiles> batches;
    std::vector<QString> links;
    std::vector<int> exits;
};

TEST_F(DesktopTest, InitSetsUpWindowPreferenceIntakeAndSignInEntry)
{
    const QString a = makeFile(u"a.pdf"_s);
    EXPECT_TRUE(desktop.isVisible());
    EXPECT_TRUE(desktop.isFocused());
    initWithRunner({u"--action=pdf"_s, a});
    EXPECT_TRUE(desktop.isInitialised());
    EXPECT_FALSE(desktop.startedInTray());
    EXPECT_TRUE(desktop.isVisible());
    EXPECT_TRUE(desktop.closeToTray());
    EXPECT_EQ(window.listener, &desktop);
    EXPECT_TRUE(window.preventClose);
    EXPECT_TRUE(endpoint.host.channelOpen());
    EXPECT_EQ(autostart.name, u"Velto Duz"_s);
    EXPECT_EQ(autostart.executable, QCoreApplication::applicationFilePath());
    EXPECT_EQ(autostart.arguments, QStringList{u"--tray"_s});
    // Set up only: the entry is switched by the user alone.
    EXPECT_FALSE(autostart.enabled);
    // Files are not passed on at once. The intake gathers them for kCoalesce, so the clock has to
    // move that far before the batch is checked.
    env.clock.advance(DesktopIntake::kCoalesce);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (DesktopFiles{u"pdf"_s, {a}}));
    // A second init does nothing.
    desktop.init({u"--tray"_s});
    // Had the second call been processed, its --tray would have turned this true.
    EXPECT_FALSE(desktop.startedInTray());
}

TEST_F(DesktopTest, StartedInTrayStaysInvisibleUntilTheWindowShows)
{
    // Stored before init, so that the desktop starts with the user's choice instead of the
    // default, which is on.
    env.prefs->setBool(u"desktop.closeToTray"_s, false);
    initWithRunner({u"--tray"_s});
    EXPECT_TRUE(desktop.startedInTray());
    EXPECT_FALSE(desktop.isVisible());
    EXPECT_FALSE(desktop.closeToTray());
    EXPECT_TRUE(call("shown", nullptr).result == runner::Value(true));
    EXPECT_TRUE(desktop.isVisible());
    // Visibility follows the window's events here; the test asks for no show or hide.
    desktop.onWindowMinimize();
    EXPECT_FALSE(desktop.isVisible());
    desktop.onWindowFocus();
    EXPECT_TRUE(desktop.isVisible());
}

TEST_F(DesktopTest, LaunchesQueuedByTheRunnerAreDrainedInOrderThenSentAsArgs)
{
    const QString a = makeFile(u"a.pdf"_s);
    const QString b = makeFile(u"b.pdf"_s);
    initWithRunner();
    endpoint.host.deliverLaunch({files.path().toStdString(), {"--action=chat", "a.pdf"}});
    endpoint.host.deliverLaunch(
        {"", std::vector<std::string>{"veltoone://auth?code=1", "--background"}});
    EXPECT_EQ(endpoint.broughtToFront, 1);
    // While launches wait in the runner's queue the intake sees nothing of them.
    EXPECT_TRUE(links.empty());

    desktop.drainPending();
    EXPECT_TRUE(endpoint.host.applicationReady());
    // Links are not gathered as files are: this one is there although the clock has not moved.
    EXPECT_EQ(links, std::vector<QString>{u"veltoone://auth?code=1"_s});
    // From now on each launch reaches the application at once, through "args".
    endpoint.host.deliverLaunch(
        {files.path().toStdString(), {"--action=chat", "b.pdf", a.toStdString()}});
    env.clock.advance(DesktopIntake::kCoalesce);
    ASSERT_EQ(batches.size(), 1u);
    // Both launches fall into one gathering period, since the clock stood still between them. The
    // first gives a.pdf, resolved against its working directory; the second gives b.pdf and then
    // a.pdf again by its full path. The repeat is dropped, which leaves {a, b}.
    EXPECT_EQ(batches[0], (DesktopFiles{u"chat"_s, {a, b}}));
    // A second drain finds nothing.
    desktop.drainPending();
    env.clock.advance(DesktopIntake::kCoalesce);
    EXPECT_EQ(batches.size(), 1u);
    // One line for each launch: two from the queue and one through "args".
    EXPECT_EQ(logLines(u"intake"_s).filter(u"forwarded"_s).size(), 3);
}

TEST_F(DesktopTest, DrainWithoutRunnerOrWithBadElementsStopsQuietly)
{
    // No channel is set at this point, so the drain has no runner to ask.
    desktop.init({});
    desktop.drainPending();
    EXPECT_TRUE(links.empty());

    // A runner whose reply holds a launch that is not a map: the launches before it still count.
    struct BadEndpoint final : runner::ChannelEndpoint
    {
        void connect(VeltoMessageFn, VeltoPostFn, void *) override {}
        void disconnect() override {}
        runner::Bytes invoke(const uint8_t *, size_t) override
        {
            return runner::encodeSuccessEnvelope(
                runner::ValueList{launchMap("", {"veltoone://a"}), runner::Value("x"),
                                  launchMap("", {"veltoone://b"})});
        }
        void attachWindow(const VeltoWindowOps &) override {}
        void windowEvent(int) override {}
    } bad;
    VeltoDesktopChannel badChannel = runner::makeDesktopChannel(bad);
    desktop.setChannel(&badChannel);
    desktop.drainPending();
    EXPECT_EQ(links, std::vector<QString>{u"veltoone://a"_s});
}

TEST_F(DesktopTest, ArgsFromTheRunnerCodec)
{
    const QString a = makeFile(u"a.pdf"_s);
    initWithRunner();
    // Arguments that are not UTF-8 are dropped before they reach the intake.
    const runner::Reply reply =
        call("args", launchMap(files.path().toStdString(),
                               {"\xff\xfe.pdf", "a.pdf", "../files/a.pdf", "veltoone://x"}));
    EXPECT_EQ(reply.kind, runner::Reply::Kind::Success);
    EXPECT_TRUE(reply.result == runner::Value(true));
    EXPECT_EQ(links, std::vector<QString>{u"veltoone://x"_s});
    env.clock.advance(DesktopIntake::kCoalesce);
    ASSERT_EQ(batches.size(), 1u);
    // Four arguments leave one path: the first is not UTF-8, the last is a link, and "a.pdf" and
    // "../files/a.pdf" both resolve to the same file.
    EXPECT_EQ(batches[0].paths, QStringList{a});

    // A null list is an empty launch; a launch that is not a map fails the call.
    EXPECT_TRUE(call("args", runner::ValueMap{{"cwd", "/tmp"}, {"args", nullptr}}).result ==
                runner::Value(true));
    EXPECT_EQ(call("args", runner::Value("x")).kind, runner::Reply::Kind::Error);
    // A method the desktop does not know is not an error; it answers success with null.
    EXPECT_EQ(call("other", nullptr).kind, runner::Reply::Kind::Success);
    EXPECT_TRUE(call("other", nullptr).result.isNull());
    const uint8_t garbage[] = {0x07, 0xff};
    const Desktop::Bytes bad = desktop.handleNative(garbage, sizeof garbage);
    // Bytes that cannot be decoded as a call still get a proper error reply, so the caller has
    // something to decode.
    EXPECT_EQ(runner::decodeReply(bad.data(), bad.size())->kind, runner::Reply::Kind::Error);
}

TEST_F(DesktopTest, PowerResumeStartsHooksInOrderAndAnswersAtOnce)
{
    std::vector<int> started;
    bool secondDone = false;
    desktop.addPowerResumeHook([&started]() -> QCoro::Task<> {
        started.push_back(1);
        co_return;
    });
    desktop.addPowerResumeHook([&]() -> QCoro::Task<> {
        started.push_back(2);
        co_await velto::core::Clock::instance().sleep(10s);
        secondDone = true;
    });
    // Without this the second hook's sleep would not hold it back, and the check that it is still
    // unfinished would mean nothing.
    env.clock.setAutoAdvanceSleeps(false);
    initWithRunner();
    desktop.drainPending();
    // Sent by the runner's queue once the application is ready.
    endpoint.host.powerResume();
    // Both hooks have started while the second is still asleep: the desktop does not wait for a
    // hook to finish.
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(secondDone);
    EXPECT_TRUE(call("powerResume", nullptr).result == runner::Value(true));
    // The direct call starts both hooks once more, so two runs of two hooks make four entries.
    EXPECT_EQ(started.size(), 4u);
    env.clock.advance(10s);
    // Lets the coroutines whose sleep has just ended run on to their last line.
    QCoreApplication::processEvents();
    EXPECT_TRUE(secondDone);
}

TEST_F(DesktopTest, CloseHidesToTrayAndGivesTheHintOnceEver)
{
    int hints = 0;
    desktop.setOnTrayHint([&hints] { ++hints; });
    // Needed for the close button to hide the window; without a tray it would quit.
    desktop.setTrayAvailable(true);
    initWithRunner();
    desktop.onWindowClose();
    EXPECT_FALSE(window.shown);
    EXPECT_FALSE(desktop.isVisible());
    EXPECT_EQ(hints, 1);
    desktop.showWindow();
    EXPECT_TRUE(desktop.isVisible());
    desktop.onWindowClose();
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(exits.empty());

    // Also after a restart of the program.
    velto::core::FakeDesktopWindow window2;
    // This desktop shares no state of its own with the first, only the environment, the sign-in
    // entry and the intake. That the hint was given must therefore be remembered outside the
    // object.
    Desktop again(window2, &autostart, &intake);
    again.setOnTrayHint([&hints] { ++hints; });
    again.setTrayAvailable(true);
    again.init({});
    again.onWindowClose();
    EXPECT_FALSE(window2.shown);
    EXPECT_EQ(hints, 1);
}

TEST_F(DesktopTest, ShowWindowRestoresAMinimisedWindow)
{
    initWithRunner({u"--tray"_s});
    window.minimized = true;
    desktop.showWindow();
    // The order counts: the window leaves its minimised state first, is then shown, and takes the
    // focus last.
    EXPECT_EQ(window.calls, (std::vector<QString>{u"restore"_s, u"show"_s, u"focus"_s}));
    EXPECT_TRUE(desktop.isVisible());
}

TEST_F(DesktopTest, CloseQuitsOnceWithHooksLimitedToTwoSeconds)
{
    std::vector<QString> ran;
    desktop.addQuitHook([&ran]() -> QCoro::Task<> {
        ran.push_back(u"hang"_s);
        // Far longer than the two seconds allowed, so "late" must never be recorded.
        co_await velto::core::Clock::instance().sleep(1h);
        ran.push_back(u"late"_s);
    });
    desktop.addQuitHook([&ran]() -> QCoro::Task<> {
        ran.push_back(u"fail"_s);
        throw std::runtime_error("broken");
        // Never reached, but it makes the lambda a coroutine. The exception then ends up in the
        // task instead of leaving the call itself.
        co_return;
    });
    desktop.addQuitHook([&ran]() -> QCoro::Task<> {
        ran.push_back(u"flush"_s);
        co_return;
    });
    env.clock.setAutoAdvanceSleeps(false);
    // With a tray available only this preference makes the close button quit.
    env.prefs->setBool(u"desktop.closeToTray"_s, false);
    desktop.setTrayAvailable(true);
    initWithRunner();
    velto::core::detach(desktop.quit(), lcDesktopTest(), "quit");

    // Two more requests while the first quit is still waiting for its hook. Neither may run the
    // hooks again or exit a second time.
    desktop.onWindowClose();
    velto::core::detach(desktop.quit(), lcDesktopTest(), "quit");
    env.clock.advance(1999ms);
    QCoreApplication::processEvents();
    // Hooks run one after another: at 1999 ms the hanging one still holds back the other two.
    EXPECT_EQ(ran, std::vector<QString>{u"hang"_s});
    // Completes the 2000 ms. The hanging hook is given up, the next one throws, and "flush" still
    // runs: neither a slow nor a failing hook costs the later ones their turn.
    env.clock.advance(1ms);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<QString>{u"hang"_s, u"fail"_s, u"flush"_s}));
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(window.destroyed);
    EXPECT_FALSE(window.preventClose);
    EXPECT_FALSE(endpoint.host.channelOpen());
    // A press that arrives after the exit changes nothing.
    desktop.onWindowClose();
    EXPECT_EQ(exits.size(), 1u);
}

TEST_F(DesktopTest, WithoutATrayTheCloseButtonQuits)
{
    initWithRunner();
    // The preference to hide is on, yet it has no effect, because a window hidden without a tray
    // could not be brought back.
    ASSERT_TRUE(desktop.closeToTray());
    desktop.onWindowClose();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, std::vector<int>{0});
    // The window was not hidden on the way to the exit.
    EXPECT_TRUE(window.shown);
}

TEST_F(DesktopTest, FullScreenReturnsToTheWindowItCameFrom)
{
    initWithRunner();
    QSignalSpy changed(&desktop, &Desktop::fullscreenChanged);
    window.maximized = true;
    desktop.toggleFullscreen();
    EXPECT_TRUE(desktop.isFullscreen());
    // Maximising is undone before full screen and remembered, so that leaving full screen can
    // bring it back.
    EXPECT_FALSE(window.maximized);
    desktop.toggleFullscreen();
    EXPECT_FALSE(desktop.isFullscreen());
    EXPECT_TRUE(window.maximized);
    EXPECT_EQ(changed.count(), 2);

    window.calls.clear();
    window.maximized = false;
    desktop.setFullscreen(true);
    desktop.setFullscreen(false);
    // A window that was not maximised gets no further calls: just full screen on and off.
    EXPECT_EQ(window.calls, (std::vector<QString>{u"fullscreen:on"_s, u"fullscreen:off"_s}));
    // The window can enter full screen by itself; the event alone must update the state.
    desktop.onWindowEnterFullScreen();
    EXPECT_TRUE(desktop.isFullscreen());
}

TEST_F(DesktopTest, CloseToTrayAndSignInEntryFollowTheUser)
{
    initWithRunner();
    desktop.setCloseToTray(false);
    EXPECT_EQ(env.prefs->boolean(u"desktop.closeToTray"_s), std::optional<bool>(false));
    desktop.setStartWithWindows(true);
    EXPECT_TRUE(desktop.startWithWindows());
    desktop.setStartWithWindows(false);
    EXPECT_FALSE(desktop.startWithWindows());
    autostart.fail = true;
    desktop.setStartWithWindows(true);
    // The answer comes from the entry as it really is, not from what was asked for, so a refused
    // change reads as off.
    EXPECT_FALSE(desktop.startWithWindows());
}

TEST_F(DesktopTest, WindowIsAttachedReportedReadyAndGoneOnce)
{
    initWithRunner();
    const VeltoWindowOps ops{};
    desktop.attachWindow(ops);
    desktop.closeChannel();
    desktop.closeChannel();
    // Ready is reported after the window is attached, and closing once, although the channel is
    // closed twice.
    EXPECT_EQ(endpoint.events, (std::vector<int>{0, VELTO_WINDOW_READY, VELTO_WINDOW_CLOSING}));
    EXPECT_FALSE(endpoint.host.channelOpen());
}

} // namespace

namespace {

// Counts the close button presses that reach the window service.
struct CloseCounter final : velto::core::DesktopWindowListener
{
    void onWindowClose() override { ++closes; }
    void onWindowFocus() override {}
    void onWindowBlur() override {}
    void onWindowMinimize() override { ++minimizes; }
    void onWindowRestore() override { ++restores; }
    void onWindowEnterFullScreen() override {}
    void onWindowLeaveFullScreen() override {}
    int closes = 0;
    int minimizes = 0;
    int restores = 0;
};

TEST(QtDesktopWindowTest, PreventCloseTurnsTheCloseButtonIntoAnEvent)
{
    QWindow qwindow;
    qwindow.show();
    velto::core::QtDesktopWindow window;
    CloseCounter listener;
    window.setWindow(&qwindow);
    window.setListener(&listener);
    window.setPreventClose(true);
    // close() returns false because the service turns the request down and tells the listener
    // instead.
    EXPECT_FALSE(qwindow.close());
    EXPECT_EQ(listener.closes, 1);
    EXPECT_TRUE(qwindow.isVisible());

    // Minimised on the QWindow itself, past the service, which has to notice the change and report
    // it.
    qwindow.setWindowStates(Qt::WindowMinimized);
    window.restore();
    EXPECT_EQ(listener.minimizes, 1);
    EXPECT_EQ(listener.restores, 1);

    // Closes the window although closing is still prevented, and without another event: the count
    // stays at 1.
    window.destroy();
    EXPECT_EQ(listener.closes, 1);
    EXPECT_FALSE(qwindow.isVisible());
}

} // namespace
