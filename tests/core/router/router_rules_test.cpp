/*
 * Drives a router through the rules around it: sign-in state and switched-off features redirect,
 * unknown locations are reported, and calls are opened, kept waiting or dropped. A change of
 * status or features runs the redirects again, so tests set a state, navigate and read the top
 * location. A ringing call that cannot open yet waits in a single slot; returning to the window or
 * signing in flushes it after a hook has told whether it still rings. An accepted call goes
 * through the process-wide `DeepLinks` queue instead.
 */
#include "core/router/router_rules.h"

#include "core/api/vov_oda.h"
#include "core/auth/auth_controller.h"
#include "core/deeplinks/deep_links.h"
#include "core/errors/error_reporter.h"
#include "core/features/features_controller.h"
#include "core/json.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "core/usage/usage_tracker.h"

#include "tests/support/test_env.h"

#include <QUrlQuery>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthStatus;
using velto::core::DeepLinks;
using velto::core::FeatureSet;
using velto::core::RouterRules;

namespace {

// Switches off one feature, the one `/center/crm` belongs to; the redirects below rely on that
// link.
FeatureSet crmOff()
{
    FeatureSet set;
    set.fromServer = true;
    set.off = {{u"crm"_s, u"Dimatikan admin"_s}};
    return set;
}

class RouterRulesTest : public ::testing::Test
{
protected:
    RouterRulesTest()
    {
        // Collects reports in a list, so the tests can count them without a real error reporter.
        rules.setReporter([this](const QString &error, const QString &uri) {
            reports.append({error, uri});
        });
    }
    void start(AuthStatus status)
    {
        // The status comes first, so the first redirect of `start()` already sees it.
        rules.setStatus(status);
        rules.router().start();
    }

    RouterRules rules;
    QList<std::pair<QString, QString>> reports;
};

struct RedirectCase
{
    AuthStatus status;
    QString location;
    QString lands;
};

class RedirectTest : public RouterRulesTest, public ::testing::WithParamInterface<RedirectCase>
{};

TEST_P(RedirectTest, LocationLandsWhereTheRulesSay)
{
    const RedirectCase &row = GetParam();
    rules.setStatus(row.status);
    rules.setFeatureSet(crmOff());
    // The router is not started here: `go()` alone must already apply the redirects.
    rules.router().go(row.location);
    EXPECT_EQ(rules.router().topLocation(), row.lands) << row.location.toStdString();
    EXPECT_TRUE(reports.isEmpty());
}

// Each status other than `SignedIn` ends on a bare `/login`, without a note of the page asked for.
// The old address `/map` keeps its query on the way to `/maps`. A switched-off page passes its
// full location on in `from`, encoded, so that `?tab=2` stays inside that one value.
INSTANTIATE_TEST_SUITE_P(
    Table, RedirectTest,
    ::testing::Values(RedirectCase{AuthStatus::SignedOut, u"/"_s, u"/login"_s},
                      RedirectCase{AuthStatus::SignedOut, u"/chat/42"_s, u"/login"_s},
                      RedirectCase{AuthStatus::SignedOut, u"/login"_s, u"/login"_s},
                      RedirectCase{AuthStatus::Loading, u"/drive?file=f1"_s, u"/login"_s},
                      RedirectCase{AuthStatus::SigningIn, u"/"_s, u"/login"_s},
                      RedirectCase{AuthStatus::SignedIn, u"/login"_s, u"/"_s},
                      RedirectCase{AuthStatus::SignedIn, u"/drive?file=f1"_s, u"/drive?file=f1"_s},
                      RedirectCase{AuthStatus::SignedIn, u"/map?lat=-6.2&lng=106.8"_s,
                                   u"/maps?lat=-6.2&lng=106.8"_s},
                      RedirectCase{AuthStatus::SignedIn, u"/peta"_s, u"/maps"_s},
                      RedirectCase{AuthStatus::SignedIn, u"/center/crm?tab=2"_s,
                                   u"/feature-off?key=crm&from=%2Fcenter%2Fcrm%3Ftab%3D2"_s}));

TEST_F(RouterRulesTest, SignInStateChangeRunsTheRedirectAgain)
{
    start(AuthStatus::Loading);
    rules.router().go(u"/chat/42"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/login"_s);
    rules.setStatus(AuthStatus::SignedIn);
    // The page asked for before sign-in is not remembered: the user lands on `/`, not on
    // `/chat/42`.
    EXPECT_EQ(rules.router().topLocation(), u"/"_s);
    rules.setStatus(AuthStatus::SignedOut);
    EXPECT_EQ(rules.router().topLocation(), u"/login"_s);
}

TEST_F(RouterRulesTest, SwitchedOffFeatureMovesTheUserAway)
{
    start(AuthStatus::SignedIn);
    rules.router().go(u"/center/crm?tab=2"_s);
    rules.setFeatureSet(FeatureSet{}); // nothing switched off: nobody moves
    EXPECT_EQ(rules.router().topLocation(), u"/center/crm?tab=2"_s);

    rules.setFeatureSet(crmOff());
    const QUrl landed(rules.router().topLocation());
    EXPECT_EQ(landed.path(), u"/feature-off"_s);
    const QUrlQuery query(landed);
    EXPECT_EQ(query.queryItemValue(u"key"_s), u"crm"_s);
    // By default `QUrlQuery` may leave some characters percent-encoded, so the value is asked for
    // fully decoded before it is compared.
    EXPECT_EQ(query.queryItemValue(u"from"_s, QUrl::FullyDecoded), u"/center/crm?tab=2"_s);
}

TEST_F(RouterRulesTest, UnknownLocationIsReportedOnceAndLeadsHome)
{
    start(AuthStatus::SignedIn);
    rules.router().go(u"/drive"_s);
    rules.router().go(u"/nowhere/else?x=1"_s);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].first, u"Rute tidak dikenal"_s);
    // The report carries the path alone; `?x=1` is cut off because a query can hold private
    // values.
    EXPECT_EQ(reports[0].second, u"/nowhere/else"_s);
    // An unknown location leads home, not back to `/drive`, where the user was.
    EXPECT_EQ(rules.router().topLocation(), u"/"_s);
}

// The real reporter gets the failure with the kind "route" and the location's path.
class RouteReportTest : public velto::test::EnvTest
{
protected:
    RouteReportTest() { velto::core::ErrorReporter::setInstance(&reporter); }
    // Runs before the members are destroyed, so the global pointer is cleared while the reporter
    // still exists.
    ~RouteReportTest() override { velto::core::ErrorReporter::setInstance(nullptr); }

    // Declared before the reporter, which is given its address.
    velto::core::VovOda api{u"http://127.0.0.1:9/v1"_s};
    velto::core::ErrorReporter reporter{u"http://127.0.0.1:9/v1"_s, &api};
};

TEST_F(RouteReportTest, UnknownLocationIsQueuedAsRouteError)
{
    // No reporter is set on these rules, so the failure takes the default way to the global
    // `ErrorReporter`.
    RouterRules rules;
    rules.setStatus(AuthStatus::SignedOut);
    rules.router().go(u"/nowhere?token=secret"_s);
    ASSERT_EQ(reporter.queue().size(), 1u);
    const velto::core::Json &entry = reporter.queue().front();
    EXPECT_EQ(entry.at("kind"), "route");
    EXPECT_EQ(entry.at("context").at("uri"), "/nowhere");
    // Two steps: the unknown location leads home, and the sign-in rule then turns home into the
    // login page.
    EXPECT_EQ(rules.router().topLocation(), u"/login"_s);
}

TEST_F(RouteReportTest, AWiredRouterGivesReportsItsLocationAndRecentRootPages)
{
    velto::core::AuthController auth(api);
    velto::core::FeaturesController features(&api);
    RouterRules rules;
    rules.wire(auth, features); // still loading: "/" leads to the login page
    EXPECT_EQ(reporter.navigatorObserver().names(), QStringList{u"login"_s});
    rules.router().go(u"/nowhere"_s);
    ASSERT_EQ(reporter.queue().size(), 1u);
    const velto::core::Json &entry = reporter.queue().front();
    // `route` names the page the user was on when it failed, not the unknown location.
    EXPECT_EQ(entry.at("route"), "/login");
    EXPECT_EQ(entry.at("context").at("nav"), "login");
    // Pages taken off the root stack leave the list as well.
    EXPECT_EQ(reporter.navigatorObserver().names(), QStringList{u"login"_s});

    // The usage tracker knows a screen by its route template, never by its query.
    const velto::core::UsageTracker &usage = velto::core::UsageTracker::instance();
    rules.setStatus(AuthStatus::SignedIn);
    EXPECT_EQ(usage.currentRoute(), u"/"_s);
    rules.router().go(u"/work?q=rahasia"_s);
    EXPECT_EQ(usage.currentRoute(), u"/work"_s);
    // The branches share one root page, so `/work` appears as `shell`, and the login page has left
    // the list.
    EXPECT_EQ(reporter.navigatorObserver().names(), QStringList{u"shell"_s});
    rules.setStatus(AuthStatus::SignedOut);
    EXPECT_EQ(usage.currentRoute(), u"/login"_s);
}

struct CallCase
{
    QString conversation;
    QString call;
    QString type;
    bool accepted;
    // Empty when the call is refused.
    std::optional<QString> location;
};

TEST(CallLocationTest, ValuesAreCheckedAndEncoded)
{
    // Bad values are refused, not encoded. Pasted in as it is, the type `video&accepted=1` would
    // make a ringing call look answered, and a conversation of `42/info` or `..` would change the
    // path. `accepted=1` is added only when the flag is set, so its absence means unanswered.
    const CallCase cases[] = {
        {u"42"_s, u"c1"_s, u"video"_s, false, u"/chat/42/call?type=video&incoming=c1"_s},
        {u"42"_s, u"c1"_s, u"audio"_s, true, u"/chat/42/call?type=audio&incoming=c1&accepted=1"_s},
        {u"42"_s, u"c1"_s, u"video&accepted=1"_s, false, std::nullopt},
        {u"42"_s, u"c1&accepted=1"_s, u"video"_s, false, std::nullopt},
        {u"42/info"_s, u"c1"_s, u"video"_s, false, std::nullopt},
        {u".."_s, u"c1"_s, u"audio"_s, false, std::nullopt},
        {u""_s, u"c1"_s, u"audio"_s, false, std::nullopt},
        {u"42"_s, u""_s, u"audio"_s, false, std::nullopt},
    };
    for (const CallCase &row : cases) {
        EXPECT_EQ(RouterRules::callLocation(row.conversation, row.call, row.type, row.accepted),
                  row.location)
            << row.type.toStdString() << " " << row.call.toStdString();
    }
}

TEST_F(RouterRulesTest, IncomingCallOpensTheCallScreenUnanswered)
{
    start(AuthStatus::SignedIn);
    rules.openIncomingCall(u"42"_s, u"c1"_s, u"video"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/chat/42/call?type=video&incoming=c1"_s);
    // Matches the location again to see what the call screen would receive: with no `accepted` in
    // the query the argument is false.
    const auto match = velto::core::RouteTable::match(QUrl(rules.router().topLocation()));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->args.value(u"accepted"_s), false);

    // A forged type never reaches the router.
    rules.openIncomingCall(u"43"_s, u"c2"_s, u"video&accepted=1"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/chat/42/call?type=video&incoming=c1"_s);
}

// A call that rings while another call is on screen does not open a second call page over it.
TEST_F(RouterRulesTest, ASecondIncomingCallDoesNotCoverTheRunningOne)
{
    start(AuthStatus::SignedIn);
    bool inCall = false;
    velto::core::CallHooks hooks;
    // Captured by reference, so the test can start the call later by changing `inCall`.
    hooks.hasActiveCall = [&inCall] { return inCall; };
    rules.setCallHooks(hooks);
    rules.openIncomingCall(u"42"_s, u"c1"_s, u"audio"_s);
    ASSERT_EQ(rules.router().topLocation(), u"/chat/42/call?type=audio&incoming=c1"_s);
    inCall = true;
    rules.openIncomingCall(u"43"_s, u"c2"_s, u"video"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/chat/42/call?type=audio&incoming=c1"_s);
    // A single step back must reach home; a second call page in the stack would show up here.
    EXPECT_TRUE(rules.router().pop());
    EXPECT_EQ(rules.router().topLocation(), u"/"_s); // no hidden page under the first
}

TEST_F(RouterRulesTest, CallWhileAwayWaitsAndTheLaterOneWins)
{
    start(AuthStatus::SignedIn);
    rules.setAppActive(false);
    rules.openIncomingCall(u"42"_s, u"c1"_s, u"audio"_s);
    rules.openIncomingCall(u"43"_s, u"c2"_s, u"video"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/"_s);
    // Taking the call also empties the slot. The slot holds one call, so `c2` has replaced `c1`.
    const auto pending = rules.takePendingCall();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->callId, u"c2"_s);
    EXPECT_EQ(pending->conversationId, u"43"_s);
    EXPECT_FALSE(rules.pendingCall());

    rules.setAppActive(true);
    velto::core::CallHooks hooks;
    // A call already dealt with elsewhere is dropped, even though the window is active and nothing
    // else stands in its way.
    hooks.isHandled = [](const QString &id) { return id == u"c3"; };
    rules.setCallHooks(hooks);
    rules.openIncomingCall(u"44"_s, u"c3"_s, u"audio"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/"_s);
}

struct FlushCase
{
    const char *name;
    std::optional<QString> status; // nothing: the check fails
    bool opens;
};

TEST_F(RouterRulesTest, ResumedWindowOpensTheWaitingCallOnlyWhileItRings)
{
    const FlushCase cases[] = {
        {"ringing", u"ringing"_s, true},
        {"ended", u"ended"_s, false},
        {"check fails", std::nullopt, false},
    };
    for (const FlushCase &row : cases) {
        // Hides the fixture's member, so each row starts with its own router and an empty slot.
        RouterRules rules;
        QStringList checked;
        velto::core::CallHooks hooks;
        // The id is taken by value, because a coroutine may still run after the caller's argument
        // is gone.
        hooks.callStatus = [&](QString callId) -> QCoro::Task<std::optional<QString>> {
            checked.append(callId);
            // The exception reaches the flush where it awaits the hook. It must be caught there,
            // and the call counts as no longer ringing.
            if (!row.status)
                throw std::runtime_error("404");
            co_return row.status;
        };
        rules.setCallHooks(hooks);
        rules.setStatus(AuthStatus::SignedIn);
        rules.router().start();
        rules.setAppActive(false);
        rules.openIncomingCall(u"42"_s, u"c1"_s, u"audio"_s);
        rules.setAppActive(true); // the resume flushes
        // The hook finishes without waiting for anything, so the flush is complete when
        // `setAppActive` returns and can be checked at once.
        EXPECT_EQ(checked, QStringList{u"c1"_s}) << row.name;
        EXPECT_EQ(rules.router().topLocation() == u"/chat/42/call?type=audio&incoming=c1"_s,
                  row.opens)
            << row.name;
        // The slot is emptied in all three cases, so a call that has ended is not tried again on
        // the next resume.
        EXPECT_FALSE(rules.pendingCall()) << row.name;
    }
}

TEST_F(RouterRulesTest, WaitingCallStaysWhileSignedOutAndOpensAfterSignIn)
{
    velto::core::CallHooks hooks;
    hooks.callStatus = [](QString) -> QCoro::Task<std::optional<QString>> {
        co_return u"ringing"_s;
    };
    rules.setCallHooks(hooks);
    start(AuthStatus::SignedOut);
    rules.openIncomingCall(u"42"_s, u"c1"_s, u"video"_s);
    // Even an explicit flush must leave the call in its slot while nobody is signed in.
    velto::test::await(rules.flushPendingCalls());
    EXPECT_TRUE(rules.pendingCall());
    // No flush is asked for here: the change to signed in has to start it.
    rules.setStatus(AuthStatus::SignedIn);
    EXPECT_EQ(rules.router().topLocation(), u"/chat/42/call?type=video&incoming=c1"_s);
}

TEST_F(RouterRulesTest, AcceptedCallIsQueuedAnsweredOnceWithTheOutsideOpens)
{
    QStringList handled;
    bool screenOpen = false;
    velto::core::CallHooks hooks;
    hooks.markHandled = [&](const QString &id) { handled.append(id); };
    // The result tells whether an open call screen took the accept. False makes the rules queue
    // the call, true leaves nothing to queue.
    hooks.markAccepted = [&](const QString &) { return screenOpen; };
    rules.setCallHooks(hooks);
    start(AuthStatus::SignedOut);
    // Picks the accepted calls out of the shared queue and writes each as conversation/call/type,
    // for example `42/c1/video`.
    const auto accepted = [] {
        QStringList ids;
        for (const auto &request : DeepLinks::instance().queue()) {
            if (request.kind == velto::core::DeepLinkKind::CallAccepted)
                ids.append(request.conversationId + u'/' + request.callId + u'/' +
                           request.callType);
        }
        return ids;
    };
    // The queue belongs to the whole process and may hold entries from earlier tests, so the
    // checks compare with this state, not with an empty list.
    const QStringList before = accepted();

    rules.openIncomingCall(u"42"_s, u"c1"_s, u"video"_s);
    rules.openAcceptedCall(u"42"_s, u"c1"_s, u"video"_s);
    // Checked before the repeated accept below: the first accept marks the call handled exactly
    // once.
    EXPECT_EQ(handled, QStringList{u"c1"_s});
    EXPECT_FALSE(rules.pendingCall()); // the accepted call replaces the ringing one
    EXPECT_EQ(accepted(), before + QStringList{u"42/c1/video"_s});
    EXPECT_EQ(rules.router().topLocation(), u"/login"_s); // the queue opens it after sign-in

    // A second accept of the same call, an accept the open call screen takes and one without a
    // call id queue nothing more.
    rules.openAcceptedCall(u"42"_s, u"c1"_s, u"video"_s);
    screenOpen = true;
    rules.openAcceptedCall(u"43"_s, u"c2"_s, u"audio"_s);
    rules.openAcceptedCall(u""_s, u""_s, u"audio"_s);
    EXPECT_EQ(accepted(), before + QStringList{u"42/c1/video"_s});
}

} // namespace
