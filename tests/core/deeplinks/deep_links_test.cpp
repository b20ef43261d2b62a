/*
 * Drives the DeepLinks queue with a fake window and a test clock, and checks what it opens, in
 * which order and when it gives up. Notifications, routes and calls enter the queue, which asks
 * the hooks of the attached DeepLinkHost about sign-in, lock and location before it navigates
 * through go or push. The fake records each navigation and toast for comparison. Queue passes run
 * on the event loop, so a test changes the window's state, calls kick() where needed, and then
 * settle() before it looks.
 */
#include "core/deeplinks/deep_links.h"

#include "core/deeplinks/app_link_intake.h"
#include "core/deeplinks/deep_link_routes.h"
#include "core/desktop/desktop_intake.h"
#include "core/features/feature_registry.h"
#include "core/platform/app_links.h"
#include "core/router/route_table.h"

#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DeepLinkHost;
using velto::core::DeepLinks;
using velto::core::Json;

namespace {

// The window as the queue sees it: who is signed in, what shows, and where the queue went.
struct FakeWindow
{
    bool signedIn = true;
    bool covered = false;
    // Answer to the check made some time after a page was opened; false stands for a page that
    // came up empty or failed.
    bool healthy = true;
    bool failPush = false;
    QString location = u"/"_s;
    // Server's answer about a call; without a value the callStatus hook throws, as if offline.
    std::optional<QString> status = u"ringing"_s;
    QStringList navigations; // "go <location>" / "push <location>"
    QStringList toasts;
    QStringList handledCalls;

    // The hooks read this object's fields at the time of the call, so a test can change the state
    // after attaching. They hold a plain pointer to it: the window must stay in place and outlive
    // any use of the host.
    std::shared_ptr<DeepLinkHost> host()
    {
        auto host = std::make_shared<DeepLinkHost>();
        host->isSignedIn = [this] { return signedIn; };
        // Signed in is not enough: while the login page still shows, navigation must wait.
        host->isReady = [this] { return signedIn && location != u"/login"; };
        host->isCovered = [this] { return covered; };
        host->currentLocation = [this] { return location; };
        host->go = [this](const QString &to) {
            navigations.append(u"go "_s + to);
            location = to;
        };
        host->push = [this](const QString &to) {
            // Throws before anything is recorded, so a failed push leaves neither an entry nor a
            // new location.
            if (failPush)
                throw std::runtime_error("no page");
            navigations.append(u"push "_s + to);
            location = to;
        };
        // This is a coroutine, so the exception reaches the caller when it awaits the task, not at
        // the call itself.
        host->callStatus = [this](QString) -> QCoro::Task<std::optional<QString>> {
            if (!status)
                throw std::runtime_error("offline");
            co_return status;
        };
        host->isCallHandled = [this](const QString &id) { return handledCalls.contains(id); };
        host->markCallHandled = [this](const QString &id) { handledCalls.append(id); };
        host->toast = [this](const QString &text) { toasts.append(text); };
        host->isHealthy = [this] { return healthy; };
        return host;
    }
};

// Gives each test its own queue and window, with the real routes registered because links are
// checked against them. The environment from EnvTest supplies the clock and preferences used
// below.
class DeepLinksTest : public velto::test::EnvTest
{
protected:
    DeepLinksTest()
    {
        velto::core::FeatureRegistry::registerRouter(velto::core::RouteTable::routeNodes());
    }
    ~DeepLinksTest() override { velto::core::FeatureRegistry::clearRouter(); }

    // Lets every scheduled pass run to its end.
    static void settle()
    {
        // One pass may schedule the next, hence several rounds. processEvents does not wait for
        // new events, and the test clock moves only through env.clock.advance.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void attach()
    {
        links.attach(window.host());
        settle();
    }
    void tap(const char *payload, const QString &source = u"local"_s, bool launch = false)
    {
        links.openNotification(Json::parse(payload), source, launch);
        settle();
    }

    // Declared before the queue and so destroyed after it, because the host's hooks point into the
    // window.
    FakeWindow window;
    DeepLinks links;
};

TEST_F(DeepLinksTest, ANotificationOpensOnceWithinHalfAnHour)
{
    attach();
    const char *payload = R"({"nid": "n1", "type": "chat", "conversationId": "c5"})";
    tap(payload);
    tap(payload);
    EXPECT_EQ(window.navigations, QStringList{u"go /chat/c5"_s});
    // The first tap left the window on /chat/c5, and a page already shown is not opened again.
    // Without this reset the last tap would prove nothing about the time limit.
    window.location = u"/"_s;
    env.clock.advance(31min);
    tap(payload);
    EXPECT_EQ(window.navigations.size(), 2);
}

TEST_F(DeepLinksTest, LaunchNotificationsOpenedInAnEarlierRunStayClosed)
{
    attach();
    tap(R"({"nid": "n2", "type": "announcement"})");
    ASSERT_EQ(window.navigations, QStringList{u"push /announcements"_s});
    EXPECT_EQ(env.prefs->stringList(u"deeplink_seen"_s), QStringList{u"n2"_s});

    // A second queue with the same preferences stands for the next start of the program; the
    // stored list is what tells it that n2 was already opened.
    DeepLinks nextRun;
    FakeWindow nextWindow;
    nextRun.attach(nextWindow.host());
    nextRun.openNotification(Json::parse(R"({"nid": "n2", "type": "announcement"})"),
                             u"local_launch"_s, true);
    // Without an id the payload is not remembered across runs and opens again.
    nextRun.openNotification(Json::parse(R"({"type": "reminder"})"), u"local_launch"_s, true);
    settle();
    EXPECT_EQ(nextWindow.navigations, QStringList{u"push /reminders"_s});
    // The reminder has no id, so the stored list has not grown.
    EXPECT_EQ(env.prefs->stringList(u"deeplink_seen"_s), QStringList{u"n2"_s});
}

TEST_F(DeepLinksTest, TheSeenListKeepsTheNewestForty)
{
    attach();
    // Ids k0 to k44 are 45 entries; keeping 40 drops k0 to k4, so the list runs from k5 to k44
    // with the newest last. It is read without settle(), so each id must be stored as the
    // notification comes in.
    for (int i = 0; i < 45; ++i)
        links.openNotification(Json{{"nid", "k" + std::to_string(i)}}, u"fcm"_s);
    const auto seen = env.prefs->stringList(u"deeplink_seen"_s).value_or(QStringList());
    ASSERT_EQ(seen.size(), 40);
    EXPECT_EQ(seen.first(), u"k5"_s);
    EXPECT_EQ(seen.last(), u"k44"_s);
}

TEST_F(DeepLinksTest, RoutesWaitForSignInAndExpire)
{
    window.signedIn = false;
    window.location = u"/login"_s;
    attach();
    links.openRoute(u"/notifications"_s, u"app_link"_s);
    settle();
    EXPECT_TRUE(window.navigations.isEmpty());
    // The route is held, not dropped, while nobody is signed in.
    EXPECT_EQ(links.queue().size(), 1u);

    window.signedIn = true;
    window.location = u"/"_s;
    // Changing the fake's fields tells the queue nothing; kick() makes it look at the window
    // again.
    links.kick();
    settle();
    EXPECT_EQ(window.navigations, QStringList{u"push /notifications"_s});

    // Asked for while signed out and still waiting after 30 minutes: dropped silently.
    window.signedIn = false;
    links.openRoute(u"/announcements"_s, u"app_link"_s);
    env.clock.advance(31min);
    window.signedIn = true;
    links.kick();
    settle();
    EXPECT_EQ(window.navigations.size(), 1);
    // An empty queue together with an unchanged navigation count shows that the route was dropped
    // and is not still waiting.
    EXPECT_TRUE(links.queue().empty());
}

TEST_F(DeepLinksTest, TheLockHoldsPagesAndOnlyTheNewestOpens)
{
    // With the lock on, three taps pile up. After the unlock only the last one opens, so the user
    // does not land on a stack of pages.
    window.covered = true;
    attach();
    tap(R"({"nid": "a", "type": "announcement"})");
    tap(R"({"nid": "b", "type": "reminder"})");
    tap(R"({"nid": "c", "type": "absensi"})");
    EXPECT_TRUE(window.navigations.isEmpty());
    window.covered = false;
    links.kick();
    settle();
    EXPECT_EQ(window.navigations, QStringList{u"push /absensi"_s});
    // The older two count as opened.
    tap(R"({"nid": "a", "type": "announcement"})");
    EXPECT_EQ(window.navigations.size(), 1);
}

TEST_F(DeepLinksTest, CallsGoFirstEvenBehindTheLock)
{
    window.covered = true;
    attach();
    links.openRoute(u"/notifications"_s, u"tray"_s);
    links.openNotification(
        Json::parse(R"({"type": "call", "callId": "k1", "conversationId": "c1"})"), u"fcm"_s);
    links.openAcceptedCall(u"c2"_s, u"k2"_s, u"video"_s);
    links.openAcceptedCall(u"c2"_s, QString(), u"video"_s); // no call id: nothing
    settle();
    // The accepted call goes ahead of the ringing one although it was added later. The payload
    // names no call type, so c1 opens as audio, and only the accepted call carries accepted=1.
    EXPECT_EQ(window.navigations,
              (QStringList{u"push /chat/c2/call?type=video&incoming=k2&accepted=1"_s,
                           u"push /chat/c1/call?type=audio&incoming=k1"_s}));
    // Both ids are reported back to the host as handled, in the order in which the calls were
    // opened.
    EXPECT_EQ(window.handledCalls, (QStringList{u"k2"_s, u"k1"_s}));
    EXPECT_EQ(links.queue().size(), 1u); // the page waits for the unlock
}

TEST_F(DeepLinksTest, AnEndedCallShowsItsConversation)
{
    attach();
    // An answer of "ended" replaces the call page with a toast and the conversation the call
    // belonged to.
    window.status = u"ended"_s;
    tap(R"({"type": "call", "callId": "k1", "conversationId": "c1"})");
    EXPECT_EQ(window.toasts, QStringList{u"Panggilan sudah berakhir"_s});
    EXPECT_EQ(window.navigations, QStringList{u"go /chat/c1"_s});

    // No answer from the server: a call that started over 50 s ago counts as ended.
    window.status.reset();
    // The start lies 60 s back on the test clock, past the 50 s limit, which is what decides once
    // the status hook throws.
    const QString started = env.clock.now().addSecs(-60).toString(Qt::ISODate);
    links.openNotification(
        Json{{"type", "call"}, {"callId", "k2"}, {"startedAt", started.toStdString()}}, u"fcm"_s);
    settle();
    EXPECT_EQ(window.toasts.size(), 2);
    // This payload has no conversationId, so the list of calls opens instead of a conversation.
    EXPECT_EQ(window.navigations.last(), u"push /chat/calls"_s);
}

TEST_F(DeepLinksTest, CallTapsExpireAfterTwoMinutes)
{
    window.signedIn = false;
    attach();
    tap(R"({"type": "call", "callId": "k1", "conversationId": "c1"})");
    // One second past the limit of two minutes, far shorter than the half hour that routes get.
    env.clock.advance(121s);
    window.signedIn = true;
    links.kick();
    settle();
    EXPECT_TRUE(window.navigations.isEmpty());
    // A stale call is dropped without a toast, unlike one that the server reports as ended.
    EXPECT_TRUE(window.toasts.isEmpty());
}

TEST_F(DeepLinksTest, EmptyOrFailedPagesLeadHome)
{
    attach();
    window.healthy = false;
    links.openRoute(u"/notifications"_s, u"center"_s);
    settle();
    EXPECT_TRUE(window.toasts.isEmpty());
    // The health check runs on the test clock some time after the push, so nothing is reported
    // before this step. Advancing 1200 ms lets it run and lead the window home.
    env.clock.advance(1200ms);
    EXPECT_EQ(window.navigations, (QStringList{u"push /notifications"_s, u"go /"_s}));
    EXPECT_EQ(window.toasts, QStringList{u"Halaman dari notifikasi tidak bisa dibuka"_s});

    window.healthy = true;
    window.failPush = true;
    links.openRoute(u"/announcements"_s, u"center"_s);
    settle();
    // A push that throws leads home at once, without the clock moving. The second toast is the one
    // for this failure.
    EXPECT_EQ(window.navigations.last(), u"go /"_s);
    EXPECT_EQ(window.toasts.size(), 2);
}

TEST_F(DeepLinksTest, NavigationPicksGoOrPushAndSkipsTheShownPage)
{
    attach();
    // The window already shows the requested page, so the request is used up without a navigation.
    window.location = u"/people/7"_s;
    links.openRoute(u"/people/7"_s, u"tray"_s);
    settle();
    EXPECT_TRUE(window.navigations.isEmpty());
    links.openRoute(u"https://evil.example/chat"_s, u"tray"_s);
    links.openRoute(u"/chat/../login"_s, u"in_app_link"_s);
    settle();
    // Both unsafe links are one request each and land on home.
    EXPECT_EQ(window.navigations, QStringList{u"go /"_s});
}

TEST_F(DeepLinksTest, AFailingHookKeepsTheQueue)
{
    auto host = window.host();
    // A hook that throws must not cost the user the waiting route: the pass ends and the entry
    // stays.
    host->isSignedIn = []() -> bool { throw std::runtime_error("broken"); };
    links.attach(host);
    links.openRoute(u"/notifications"_s, u"tray"_s);
    settle();
    EXPECT_EQ(links.queue().size(), 1u);
    // Attaching a working host is enough to resume; no kick() is needed.
    links.attach(window.host());
    settle();
    EXPECT_EQ(window.navigations, QStringList{u"push /notifications"_s});
}

TEST_F(DeepLinksTest, InvitesFromTwoChannelsAtOnceQueueOnce)
{
    // The intake hands its invites to the shared instance, not to the fixture's own queue. That
    // instance may hold entries from elsewhere, so sizes are compared with the one taken before.
    auto &queue = DeepLinks::instance();
    auto &intake = velto::core::AppLinkIntake::instance();
    intake.start();
    const QUrl web(u"https://"_s + velto::core::DeepLinkRoutes::serviceHost() +
                   u"/g/catur/ab12cd"_s);
    const auto before = queue.queue().size();
    // The same link arrives as an app link and as a program argument. Only the first is queued,
    // which is why the source stays "app_link".
    velto::core::AppLinks::instance().deliver(web);
    velto::core::DesktopIntake::instance().receive({u"velto"_s, web.toString()}, std::nullopt,
                                                   true);
    ASSERT_EQ(queue.queue().size(), before + 1);
    EXPECT_EQ(queue.queue().back().route, u"/games/join?room=AB12CD&game=catur"_s);
    EXPECT_EQ(queue.queue().back().source, u"app_link"_s);
    // Three seconds later the same invite counts as a new tap, even though it now comes in the
    // program's own scheme and with an upper-case code.
    env.clock.advance(3s);
    velto::core::AppLinks::instance().deliver(QUrl(u"veltoone://g/catur/AB12CD"_s));
    EXPECT_EQ(queue.queue().size(), before + 2);
    // Other links are left to their own handlers.
    EXPECT_FALSE(intake.handle(QUrl(u"veltoone://auth?code=x"_s)));
    EXPECT_EQ(queue.queue().size(), before + 2);
    // An invite tapped inside the program opens here instead of the browser.
    env.clock.advance(2s);
    // The full stop after the link, as found in running text, must not keep the invite from being
    // recognized.
    EXPECT_TRUE(velto::core::openInAppLink(web.toString() + u"."_s));
    EXPECT_EQ(queue.queue().back().source, u"in_app_link"_s);
}

} // namespace
