#include "core/usage/usage_tracker.h"

#include "core/api/vov_oda.h"
#include "core/lock/app_lock.h"
#include "core/platform/desktop_window.h"
#include "core/router/safe_go_router.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::SafeGoRouter;
using velto::core::UsageTracker;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kEvents = u"/analytics/events"_s;

// The process tracker on a fresh fake back-end, with a router and a signed-in user it asks.
class UsageTrackerTest : public velto::test::EnvTest
{
protected:
    UsageTrackerTest()
    {
        backend.listen();
        backend.serveProcessClient();
        backend.on("GET", u"/analytics/prefs"_s, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"enabled", true}});
        });
        answerEvents(200);
    }
    // The tracker and the API client live as long as the process: every test leaves them signed
    // out and as a fresh process has them, before its clock and store go.
    ~UsageTrackerTest() override
    {
        await(velto::core::VovOda::instance().clear());
        tracker().resetForTest();
    }

    void signIn() { await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s)); }

    void answerEvents(int status)
    {
        backend.on("POST", kEvents, [status](const RecordedRequest &, Responder r) {
            r.json(status, Json::object());
        });
    }

    // Installs the tracker and lets it follow the router; signedIn decides whose screens.
    void start()
    {
        await(tracker().install());
        tracker().attachRouter(
            router, [this] { return subject; }, [this] { return signedIn; });
        QCoreApplication::processEvents();
    }

    static UsageTracker &tracker() { return UsageTracker::instance(); }
    // The program's window changing its lifecycle (shown and focused, hidden or minimised).
    static void lifecycle(Qt::ApplicationState state)
    {
        Q_EMIT velto::core::QtDesktopWindow::instance().lifecycleChanged(state);
    }

    [[nodiscard]] std::vector<QJsonObject> ofType(const QString &type) const
    {
        std::vector<QJsonObject> found;
        for (const QJsonObject &record : tracker().queue())
            if (record.value(u"type"_s) == type)
                found.push_back(record);
        return found;
    }

    [[nodiscard]] std::vector<Json> sentBatches() const
    {
        std::vector<Json> batches;
        for (const RecordedRequest &request : backend.requests())
            if (request.method == "POST" && request.path == kEvents)
                batches.push_back(request.json());
        return batches;
    }

    velto::test::FakeBackend backend;
    SafeGoRouter router{nullptr, nullptr};
    std::optional<QString> subject = u"sub-dewi"_s;
    bool signedIn = true;
};

TEST_F(UsageTrackerTest, ScreensAreRouteTemplatesOfAtLeast400MsAndOneTemplateIsOneScreen)
{
    start();
    router.go(u"/work"_s);
    env.clock.advance(399ms);
    router.go(u"/chat/c-1"_s); // the work screen was too short: neither recorded nor counted
    env.clock.advance(300ms);
    router.go(u"/chat/c-2?focus=m1"_s); // the same template: the same screen
    env.clock.advance(100ms);
    router.go(u"/"_s);

    const std::vector<QJsonObject> screens = ofType(u"screen"_s);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].value(u"route"_s), u"/chat/:id"_s);
    EXPECT_EQ(screens[0].value(u"feature"_s), u"chat"_s);
    EXPECT_EQ(screens[0].value(u"durationMs"_s).toInteger(), 400);
    EXPECT_FALSE(screens[0].contains(u"cont"_s));
    EXPECT_EQ(screens[0].value(u"_sub"_s), u"sub-dewi"_s);
    ASSERT_TRUE(tracker().sessionId().has_value());
    EXPECT_TRUE(QRegularExpression(u"^s_[a-z0-9]{20}$"_s).match(*tracker().sessionId()).hasMatch());
    EXPECT_EQ(screens[0].value(u"session"_s), *tracker().sessionId());
    EXPECT_TRUE(QRegularExpression(u"^e_[a-z0-9]{22}$"_s)
                    .match(screens[0].value(u"id"_s).toString())
                    .hasMatch());
    // Nothing of the location beyond its template is kept anywhere.
    for (const QJsonObject &record : tracker().queue())
        EXPECT_FALSE(QJsonDocument(record).toJson().contains("c-1"));
}

// The program's own window decides: hiding it (to the tray, or minimised) is leaving the
// program, while another program taking the focus is not.
TEST_F(UsageTrackerTest, AHiddenWindowIsTheBackgroundAndAnUnfocusedOneIsNot)
{
    QWindow window;
    velto::core::QtDesktopWindow::instance().setWindow(&window);
    window.show();
    start();
    router.go(u"/work"_s);
    env.clock.advance(1s);
    lifecycle(Qt::ApplicationInactive);
    EXPECT_TRUE(ofType(u"screen"_s).empty());
    window.hide();
    const std::vector<QJsonObject> screens = ofType(u"screen"_s);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].value(u"durationMs"_s).toInteger(), 1000);
    // The process window's lifecycle outlives this window: it leaves it in the foreground.
    window.show();
    velto::core::QtDesktopWindow::instance().setWindow(nullptr);
}

TEST_F(UsageTrackerTest, TheBackgroundAndTheLockEndAStretchAndThirtyMinutesAwayStartANewSession)
{
    start();
    router.go(u"/work"_s);
    env.clock.advance(1s);
    lifecycle(Qt::ApplicationHidden);
    ASSERT_EQ(ofType(u"screen"_s).size(), 1u);
    const QString first = *tracker().sessionId();
    const std::vector<QJsonObject> sessions = ofType(u"session"_s);
    ASSERT_EQ(sessions.size(), 1u); // the latest state of a session stands in the queue once
    EXPECT_EQ(sessions[0].value(u"durationMs"_s).toInteger(), 1000);
    EXPECT_EQ(sessions[0].value(u"screens"_s).toInt(), 1);

    // 29 minutes away: the same session; the screen goes on as a continuation.
    env.clock.advance(29min);
    lifecycle(Qt::ApplicationActive);
    EXPECT_EQ(*tracker().sessionId(), first);
    lifecycle(Qt::ApplicationHidden);
    const std::vector<QJsonObject> screens = ofType(u"screen"_s);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[1].value(u"cont"_s).toBool());
    EXPECT_EQ(screens[1].value(u"durationMs"_s).toInteger(), 0);
    EXPECT_EQ(ofType(u"session"_s).back().value(u"screens"_s).toInt(), 1);

    // 30 minutes away: a new session, kept by later screen changes of that stretch.
    env.clock.advance(30min);
    lifecycle(Qt::ApplicationActive);
    ASSERT_NE(*tracker().sessionId(), first);
    const QString second = *tracker().sessionId();
    router.go(u"/chat"_s);
    EXPECT_EQ(*tracker().sessionId(), second);
}

TEST_F(UsageTrackerTest, FlushSendsBatchesOfAHundredWithoutTheSubjectAndHonoursTheAnswer)
{
    signIn();
    start();
    for (int i = 0; i < 520; ++i)
        tracker().step(u"absen"_s, u"open"_s);
    EXPECT_EQ(tracker().queue().size(), 500u); // the oldest were dropped

    await(tracker().flush());
    const std::vector<Json> batches = sentBatches();
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_TRUE(tracker().queue().empty());
    EXPECT_EQ(batches[0]["events"].size(), 100u);
    EXPECT_EQ(batches[0]["consent"], "full");
    EXPECT_EQ(batches[0]["app"]["platform"], "windows");
    EXPECT_EQ(batches[0]["app"]["installId"].get<std::string>().size(), 16u);
    EXPECT_FALSE(batches[0]["events"][0].contains("_sub"));
    EXPECT_EQ(backend.requests().constLast().header("authorization"), "Bearer akses-1");
}

struct StatusCase
{
    int status;
    size_t left;  // records still queued after the flush
    int attempts; // batches tried
};

class UsageFlushStatusTest : public UsageTrackerTest, public testing::WithParamInterface<StatusCase>
{};

TEST_P(UsageFlushStatusTest, TooManyAndUnauthorisedKeepAndStopServerFaultsKeepOthersRemove)
{
    signIn();
    start();
    answerEvents(GetParam().status);
    for (int i = 0; i < 150; ++i)
        tracker().step(u"absen"_s, u"open"_s);
    await(tracker().flush());
    EXPECT_EQ(tracker().queue().size(), GetParam().left);
    EXPECT_EQ(static_cast<int>(sentBatches().size()), GetParam().attempts);
}

INSTANTIATE_TEST_SUITE_P(Answers, UsageFlushStatusTest,
                         testing::Values(StatusCase{401, 150, 1}, StatusCase{429, 150, 1},
                                         StatusCase{503, 150, 1}, StatusCase{400, 0, 2},
                                         StatusCase{404, 0, 2}));

TEST_F(UsageTrackerTest, SignedOutOnlyLoginStepsGoAndAnotherUsersRecordsAreDropped)
{
    signedIn = false;
    start();
    tracker().step(u"login"_s, u"start"_s);
    signedIn = true;
    tracker().step(u"absen"_s, u"open"_s);
    subject = u"sub-lain"_s;
    tracker().step(u"absen"_s, u"open"_s);
    subject = u"sub-dewi"_s;

    // Without a token only the login step is sent, without a bearer; the rest waits in place.
    await(tracker().flush());
    ASSERT_EQ(sentBatches().size(), 1u);
    EXPECT_EQ(sentBatches()[0]["events"].size(), 1u);
    EXPECT_EQ(sentBatches()[0]["events"][0]["flow"], "login");
    EXPECT_TRUE(backend.requests().constLast().header("authorization").isEmpty());
    // The record made for another user was dropped, never sent.
    ASSERT_EQ(tracker().queue().size(), 1u);
    EXPECT_EQ(tracker().queue()[0].value(u"_sub"_s), u"sub-dewi"_s);
}

TEST_F(UsageTrackerTest, StatisticsOffKeepOnlySessionsWithoutFiguresAndTellTheServer)
{
    signIn();
    backend.on("PUT", u"/analytics/prefs"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"enabled", false}});
    });
    start();
    router.go(u"/work"_s);
    env.clock.advance(1s);
    router.go(u"/chat"_s);
    tracker().step(u"absen"_s, u"open"_s);
    ASSERT_FALSE(ofType(u"screen"_s).empty());

    await(tracker().applyEnabled(false));
    EXPECT_EQ(env.prefs->boolean(u"usage_enabled_v1"_s), false);
    EXPECT_EQ(backend.count("PUT", u"/analytics/prefs"_s), 1);
    EXPECT_EQ(backend.requests().constLast().json(), Json({{"enabled", false}}));
    EXPECT_TRUE(ofType(u"screen"_s).empty());
    EXPECT_TRUE(ofType(u"step"_s).empty());
    tracker().step(u"absen"_s, u"open"_s);
    env.clock.advance(1s);
    lifecycle(Qt::ApplicationHidden);
    EXPECT_TRUE(ofType(u"step"_s).empty());
    EXPECT_TRUE(ofType(u"screen"_s).empty());
    const QJsonObject session = ofType(u"session"_s).back();
    EXPECT_FALSE(session.contains(u"durationMs"_s));
    EXPECT_FALSE(session.contains(u"screens"_s));

    // Going to the background sent what was queued.
    ASSERT_EVENTUALLY_TRUE(!sentBatches().empty());
    EXPECT_EQ(sentBatches().back()["consent"], "essential");
}

TEST_F(UsageTrackerTest, TheQueueAndAShortInstallIdAreRestoredAtInstall)
{
    env.prefs->setText(u"usage_install_v1"_s, u"abc"_s);
    env.prefs->setText(u"usage_queue_v1"_s,
                       uR"([{"type":"step","flow":"login","step":"open","id":"e_1"}, 5, "x"])"_s);
    start();
    const QString id = env.prefs->text(u"usage_install_v1"_s).value_or(QString());
    EXPECT_TRUE(QRegularExpression(u"^[a-z0-9]{16}$"_s).match(id).hasMatch());
    ASSERT_EQ(tracker().queue().size(), 1u);
    EXPECT_EQ(tracker().queue()[0].value(u"id"_s), u"e_1"_s);

    // Saved on every twentieth record.
    for (int i = 0; i < 19; ++i)
        tracker().step(u"absen"_s, u"open"_s);
    const QJsonDocument saved =
        QJsonDocument::fromJson(env.prefs->text(u"usage_queue_v1"_s).value_or(QString()).toUtf8());
    EXPECT_EQ(saved.array().size(), 20);
}

TEST_F(UsageTrackerTest, SigningInAfterTheLoginPageRecordsLoginSuccessOnce)
{
    signedIn = false;
    start();
    router.go(u"/login"_s);
    signedIn = true;
    router.go(u"/"_s);
    router.go(u"/work"_s);
    int successes = 0;
    for (const QJsonObject &step : ofType(u"step"_s))
        successes += step.value(u"step"_s).toString() == u"success" ? 1 : 0;
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ofType(u"step"_s).front().value(u"step"_s), u"open"_s); // the login page's own
}

TEST(UsageFeatureTest, TemplatesMapToTheFixedTableTheLongestRegistryPrefixOrTheirFirstSegment)
{
    const std::vector<std::pair<QString, QString>> cases{
        {u"/"_s, u"home"_s},
        {u"/screen-time"_s, u"screen_time"_s},
        {u"/chat/:id"_s, u"chat"_s},
        {u"/meet/now"_s, u"meet_now"_s},
        {u"/people/structure"_s, u"org_structure"_s},
        {u"/people/:id"_s, u"people"_s},
        {u"/tidak-ada/:id"_s, u"tidak_ada"_s},
        {u""_s, u""_s},
    };
    for (const auto &[route, feature] : cases)
        EXPECT_EQ(UsageTracker::featureFor(route), feature) << route.toStdString();
}

} // namespace
