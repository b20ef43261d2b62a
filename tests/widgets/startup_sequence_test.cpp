/*
 * Runs the start-up sequence with its work replaced by recorders and checks order, time limits,
 * error reports and the theme of the first frame. The fixture installs its own reporter, settings
 * and system theme source as the shared ones and removes them afterwards. Tests take a recording
 * plan, change parts of it, start the run and turn the event loop with settle; a latch or the
 * fixture's clock decides when a held step goes on. One test puts a desktop with fake parts into
 * the plan to follow a forwarded launch through the start.
 */
#include "widgets/startup_sequence.h"

#include "channel/velto_app.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_intake.h"
#include "core/errors/error_reporter.h"
#include "core/platform/autostart.h"
#include "core/theme/velto_palette.h"
#include "core/usage/usage_tracker.h"
#include "runner/desktop_host.h"
#include "tests/core/desktop/desktop_fixture.h"
#include "tests/support/latch.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppSettings;
using velto::core::ErrorInfo;
using velto::core::ErrorReporter;
using velto::core::InitStep;
using velto::core::Json;
using velto::core::StartupPlan;
using velto::core::StartupSequence;
using velto::core::UsageTracker;
using velto::core::VeltoColors;
namespace runner = velto::runner;

namespace {

using velto::test::Latch;
using velto::test::TestEndpoint;

QString text(const Json &value)
{
    // The type is checked first because get throws on a value that is not a string.
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

class StartupTest : public velto::test::DesktopFixture
{
protected:
    StartupTest()
    {
        ErrorReporter::setInstance(&reporter);
        reporter.setOnEntry([this](const Json &entry) { entries.push_back(entry); });
        AppSettings::setInstance(&settings);
        // The member is read at each call, so a test can change systemDark after construction.
        velto::core::setSystemIsDark([this] { return systemDark; });
        // The tracker is one object for the whole process, so an error mark from an earlier test
        // must not leak in.
        UsageTracker::instance().resetForTest();
    }
    ~StartupTest() override
    {
        // Undoes the constructor and what a run leaves behind. The settings and reporter are
        // members of the fixture, so the shared pointers to them must be cleared before they are
        // destroyed.
        reporter.setOnUsageError({});
        velto::core::setSystemIsDark({});
        AppSettings::setInstance(nullptr);
        ErrorReporter::setInstance(nullptr);
        // A run may have switched to the dark palette; the next test starts from light.
        VeltoColors::use(false);
        UsageTracker::instance().resetForTest();
    }

    // The program's plan with everything replaced by a recorder of its name in events; the
    // step named hangingStep waits for the latch.
    StartupPlan recordingPlan(const QString &hangingStep = {})
    {
        // Starting from the program's own plan keeps its step names, their order and their limits
        // under test; the bodies are replaced below.
        StartupPlan plan = StartupSequence::programPlan({}, nullptr);
        const auto record = [this](const QString &name) {
            // This lambda is a coroutine whose captures live in the closure, not in the
            // coroutine's frame. The closure must outlive a body that is waiting, because name is
            // read again after the wait.
            return [this, name]() -> QCoro::Task<> {
                events.append(name);
                // The name is recorded before the wait, so a held step is in events but not in
                // finished until the latch opens.
                if (name == hanging)
                    co_await latch;
                finished.append(name);
            };
        };
        // Set after record is defined, which is fine because a body reads it when it runs. The
        // default empty name holds no step.
        hanging = hangingStep;
        plan.desktop.body = record(plan.desktop.name);
        for (InitStep &step : plan.steps)
            step.body = record(step.name);
        plan.onSplash = [this] { events.append(u"splash"_s); };
        plan.splashFrame = record(u"splashFrame"_s);
        plan.beforeRoot = record(u"beforeRoot"_s);
        plan.beforeMount = [this] { events.append(u"beforeMount"_s); };
        plan.mountRoot = [this] {
            // Records the palette at the moment of mounting, which shows whether the theme was
            // applied before the root.
            events.append(VeltoColors::isDark() ? u"mount dark"_s : u"mount light"_s);
        };
        plan.drainPending = [this] { events.append(u"drain"_s); };
        return plan;
    }

    // Runs what is due in the event loop (the resumptions of steps that waited).
    static void settle()
    {
        // Several passes, since a resumed coroutine can queue further work. Nothing here waits for
        // real time to pass.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The reports as "kind:step".
    [[nodiscard]] QStringList reports() const
    {
        QStringList found;
        for (const Json &entry : entries) {
            QString line = text(entry.value("kind", Json()));
            const Json context = entry.value("context", Json::object());
            // A failed step reads like "init:push"; a report without a step is its kind alone,
            // like "zone".
            if (context.contains("step"))
                line += u':' + text(context["step"]);
            found.append(line);
        }
        return found;
    }

    AppSettings settings{nullptr};
    StartupSequence sequence{nullptr};
    bool systemDark = false;
    std::vector<Json> entries;
    // Names in the order they began; finished lists the bodies that reached their end.
    QStringList events;
    QStringList finished;
    QString hanging;
    Latch latch;
};

TEST_F(StartupTest, StepsRunInOrderAroundTheSplashPaletteRootAndDrain)
{
    systemDark = true;
    const StartupPlan plan = recordingPlan();
    // The desktop step is held apart in the plan and is not one of the six.
    EXPECT_EQ(plan.steps.size(), 6u);
    bool splashSeen = false;
    // The splash comes and goes within one settle, so its being shown can be caught only from the
    // signal.
    QObject::connect(&sequence, &StartupSequence::stageChanged,
                     [&] { splashSeen = splashSeen || sequence.splashShown(); });
    EXPECT_FALSE(sequence.splashShown());
    auto running = sequence.run(plan);
    settle();
    EXPECT_TRUE(splashSeen);
    EXPECT_FALSE(sequence.splashShown());
    EXPECT_TRUE(sequence.rootMounted());
    // Theme "system" with a dark system: the root's first frame is already dark.
    EXPECT_EQ(events,
              (QStringList{u"desktop"_s, u"splash"_s, u"splashFrame"_s, u"intl"_s, u"settings"_s,
                           u"app_lock"_s, u"usage"_s, u"push"_s, u"notifications"_s,
                           u"beforeRoot"_s, u"beforeMount"_s, u"mount dark"_s, u"drain"_s}));
    EXPECT_TRUE(entries.empty());
}

// The splash's frame is waited for with the splash up and before any step; the root's wait
// before the root.
class StartupWaitTest : public StartupTest, public ::testing::WithParamInterface<const char *>
{};

TEST_P(StartupWaitTest, WhatComesAfterTheWaitWaitsForIt)
{
    const QString wait = QString::fromLatin1(GetParam());
    auto running = sequence.run(recordingPlan(wait));
    settle();
    // The wait itself is the last event, so nothing behind it has begun.
    EXPECT_EQ(events.last(), wait);
    EXPECT_TRUE(sequence.splashShown());
    // No step has begun before the splash's frame; every one has ended before the root's wait.
    EXPECT_EQ(events.contains(u"intl"_s), wait == u"beforeRoot"_s);
    // For "beforeRoot" both this and the check above expect true, for "splashFrame" both expect
    // false.
    EXPECT_EQ(finished.contains(u"notifications"_s), wait == u"beforeRoot"_s);
    EXPECT_FALSE(sequence.rootMounted());
    latch.open();
    settle();
    EXPECT_TRUE(sequence.rootMounted());
    EXPECT_EQ(events.last(), u"drain"_s);
}

// The values must be names that recordingPlan gives its recorders; another name would hold nothing
// and the run would go straight to the drain.
INSTANTIATE_TEST_SUITE_P(Waits, StartupWaitTest, ::testing::Values("splashFrame", "beforeRoot"));

// The limits are written out here instead of read from the plan, so a changed limit in the program
// fails the test until it is changed here too.
struct HangingCase
{
    const char *step;
    std::chrono::milliseconds limit;
};

class HangingStepTest : public StartupTest, public ::testing::WithParamInterface<HangingCase>
{};

TEST_P(HangingStepTest, DelaysTheRootByExactlyItsLimitAndKeepsRunning)
{
    const QString name = QString::fromLatin1(GetParam().step);
    auto running = sequence.run(recordingPlan(name));
    settle();
    EXPECT_EQ(events.last(), name);
    // One millisecond short of the limit, 7999 ms for "push": still no root and no report. The
    // next millisecond must bring both.
    env.clock.advance(GetParam().limit - 1ms);
    settle();
    EXPECT_FALSE(sequence.rootMounted());
    EXPECT_TRUE(entries.empty());

    env.clock.advance(1ms);
    settle();
    EXPECT_TRUE(sequence.rootMounted());
    EXPECT_EQ(events.last(), u"drain"_s);
    EXPECT_EQ(reports(), QStringList{u"init:"_s + name});
    // The prefix is 18 characters long; the text after it is left open.
    EXPECT_EQ(text(entries[0]["message"]).left(18), u"TimeoutException: "_s);
    EXPECT_FALSE(finished.contains(name));

    // Not cancelled: the body still ends, and nothing more is reported.
    latch.open();
    settle();
    EXPECT_TRUE(finished.contains(name));
    // The late end of the body adds no second report to the timeout's.
    EXPECT_EQ(entries.size(), 1u);
}

// The step names double as test name suffixes, which gtest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Limits, HangingStepTest,
                         ::testing::Values(HangingCase{"desktop", 5s}, HangingCase{"intl", 5s},
                                           HangingCase{"push", 8s}),
                         [](const auto &info) { return std::string(info.param.step); });

TEST_F(StartupTest, StepFailuresAreReportedOnTheirOwnAndDoNotMarkTheUsageSession)
{
    StartupPlan plan = recordingPlan();
    // Thrown before the body hands back a task.
    plan.desktop.body = []() -> QCoro::Task<> { throw std::runtime_error("no window service"); };
    plan.steps[0].body = []() -> QCoro::Task<> {
        // This await never suspends; it makes the lambda a coroutine, so the exception is stored
        // in the task and surfaces when the task is awaited, unlike the throw above.
        co_await std::suspend_never{};
        throw std::runtime_error("no locale data");
    };
    // Starts as true so that the check below also fails if beforeMount is never called.
    bool markedDuringStart = true;
    plan.beforeMount = [&] { markedDuringStart = UsageTracker::instance().isErrored(); };
    auto running = sequence.run(plan);
    settle();

    EXPECT_EQ(reports(), (QStringList{u"init:desktop"_s, u"init:intl"_s}));
    EXPECT_EQ(text(entries[0]["message"]), u"std::runtime_error: no window service"_s);
    EXPECT_EQ(text(entries[1]["message"]), u"std::runtime_error: no locale data"_s);
    EXPECT_FALSE(markedDuringStart);
    // Start-up went on to the end.
    EXPECT_TRUE(sequence.rootMounted());
    EXPECT_EQ(events.last(), u"drain"_s);
    EXPECT_FALSE(UsageTracker::instance().isErrored());

    // The hook is in place now: a framework error marks the session.
    reporter.report(ErrorInfo{u"QtCriticalMsg"_s, u"broken"_s}, QString(),
                    QString::fromUtf16(ErrorReporter::kFrameworkKind));
    EXPECT_TRUE(UsageTracker::instance().isErrored());
}

TEST_F(StartupTest, AnErrorOutsideTheStepsIsReportedAsZoneAndEndsTheRun)
{
    StartupPlan plan = recordingPlan();
    // Mounting belongs to no step, so the report carries no step name. Unlike a failed step, this
    // error stops the run before the drain and marks the usage session.
    plan.mountRoot = [] { throw std::logic_error("router table broken"); };
    auto running = sequence.run(plan);
    settle();

    EXPECT_EQ(reports(), QStringList{u"zone"_s});
    EXPECT_EQ(text(entries[0]["message"]), u"std::logic_error: router table broken"_s);
    EXPECT_FALSE(events.contains(u"drain"_s));
    EXPECT_FALSE(sequence.rootMounted());
    EXPECT_TRUE(UsageTracker::instance().isErrored());
}

TEST_F(StartupTest, WantsDarkFollowsTheModeAndForSystemTheSystem)
{
    using Mode = AppSettings::ThemeMode;
    // Each mode is tried with a light and a dark system; the system's value may change the result
    // for System alone.
    const struct
    {
        Mode mode;
        bool systemDark;
        bool dark;
    } cases[] = {{Mode::Dark, false, true},    {Mode::Dark, true, true},
                 {Mode::Light, false, false},  {Mode::Light, true, false},
                 {Mode::System, false, false}, {Mode::System, true, true}};
    for (const auto &c : cases) {
        settings.setThemeMode(c.mode);
        systemDark = c.systemDark;
        EXPECT_EQ(velto::core::wantsDark(), c.dark)
            << AppSettings::modeName(c.mode).toStdString() << " system dark " << c.systemDark;
    }
}

TEST_F(StartupTest, LightThemeOnADarkSystemShowsADarkSplashAndALightRoot)
{
    settings.setThemeMode(AppSettings::ThemeMode::Light);
    systemDark = true;
    StartupPlan plan = recordingPlan();
    // The splash goes up before the settings step, so it follows the system, while the root
    // follows the chosen mode.
    plan.onSplash = [&] { events.append(sequence.systemDark() ? u"dark splash"_s : u"light"_s); };
    auto running = sequence.run(plan);
    settle();
    EXPECT_TRUE(events.contains(u"dark splash"_s));
    EXPECT_TRUE(events.contains(u"mount light"_s));
}

TEST_F(StartupTest, ALaunchForwardedDuringTheSplashReachesTheIntakeAfterTheRootMounts)
{
    velto::core::FakeDesktopWindow window;
    velto::core::FakeAutostart autostart;
    velto::core::DesktopIntake intake;
    velto::core::Desktop desktop{window, &autostart, &intake};
    TestEndpoint endpoint;
    VeltoDesktopChannel channel = runner::makeDesktopChannel(endpoint);
    QStringList links;
    QObject::connect(&intake, &velto::core::DesktopIntake::linkReceived,
                     [&](const QUrl &link) { links.append(link.toString()); });

    // Holding app_lock keeps the splash up while the launch arrives.
    StartupPlan plan = recordingPlan(u"app_lock"_s);
    // The desktop step connects the channel, so launches can be received before the later steps
    // have run.
    plan.desktop.body = [&]() -> QCoro::Task<> {
        desktop.setChannel(&channel);
        desktop.init({});
        co_return;
    };
    // No list has this size, so a root that never mounted cannot pass for one mounted with no
    // links.
    qsizetype linksAtMount = -1;
    plan.mountRoot = [&] { linksAtMount = links.size(); };
    plan.drainPending = [&] { desktop.drainPending(); };
    auto running = sequence.run(plan);
    settle();
    ASSERT_TRUE(sequence.splashShown());

    endpoint.host.deliverLaunch({"", std::vector<std::string>{"veltoone://auth?code=1"}});
    settle();
    // The link has been delivered but must be kept back until the drain.
    EXPECT_TRUE(links.isEmpty());

    latch.open();
    settle();
    ASSERT_TRUE(sequence.rootMounted());
    // No link at the mount and one at the end shows that the drain released it, not the mount.
    EXPECT_EQ(linksAtMount, 0);
    EXPECT_EQ(links, QStringList{u"veltoone://auth?code=1"_s});
    // The desktop holds the channel's address, and the channel, declared later, is destroyed
    // first; so it is closed while both exist.
    desktop.closeChannel();
}

} // namespace
