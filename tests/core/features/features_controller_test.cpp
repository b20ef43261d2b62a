/*
 * Runs a FeaturesController against a scripted HTTP backend and checks how its feature set changes
 * on sign-in, refresh, polling, refusals and failures. The fixture keeps two logs: the sets
 * published through featureSetChanged, and short words for the backend requests and account
 * reloads that happened. Tests script an answer with serve(), sign in, act, and then compare the
 * logs, so the order of words proves the order of work. Time limits are crossed by advancing the
 * test clock, while network answers need the real event loop to run.
 */
#include "core/features/features_controller.h"

#include "core/api/vov_oda.h"
#include "core/features/feature_registry.h"
#include "core/network_status.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::FeaturesController;
using velto::core::FeatureSet;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kFeatures = u"/me/features"_s;

class FeaturesControllerTest : public velto::test::EnvTest
{
protected:
    // The tokens are saved and awaited before the controller exists, so no test starts its first
    // load without them. The account reloader only logs "me", which lets a test see when a reload
    // ran in relation to the requests.
    FeaturesControllerTest()
    {
        backend.listen();
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        await(api->saveTokens(u"akses-1"_s, u"segar-1"_s));
        controller = std::make_unique<FeaturesController>(api.get());
        controller->setAccountReloader([this]() -> QCoro::Task<> {
            events.append(u"me"_s);
            co_return;
        });
        QObject::connect(controller.get(), &FeaturesController::featureSetChanged, controller.get(),
                         [this] { states.push_back(controller->featureSet()); });
    }

    // Answers "/me/features" with answer, counting the requests and whether they were fresh.
    void serve(Json answer, int status = 200)
    {
        // Answer and status are captured by copy because the handler runs long after serve() has
        // returned. Calling serve() again replaces the previous answer, which tests use to change
        // what the next load sees.
        backend.on("GET", kFeatures,
                   [this, answer, status](const RecordedRequest &request, Responder responder) {
                       // Only the presence of the "fresh" query item counts here, not its value.
                       events.append(request.query.hasQueryItem(u"fresh"_s) ? u"fresh"_s
                                                                            : u"plain"_s);
                       responder.json(status, answer);
                   });
    }

    // Signs in as user and waits for the first server answer to be applied.
    void signIn(const QString &user)
    {
        // The wait relies on setUserId() turning loading on before it returns; otherwise the
        // condition would hold at once and the test would go on without the server answer. A
        // failed ASSERT leaves this helper only, and the calling test continues.
        controller->setUserId(user);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->featureSet().loading; }));
    }

    // Members are destroyed in reverse order, so the controller goes before the api whose raw
    // pointer it was given, and the api goes before the backend.
    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<FeaturesController> controller;
    std::vector<FeatureSet> states;
    // One shared log for "plain", "fresh", "me" and "renew", because separate counters could not
    // show which came first.
    QStringList events;
};

TEST_F(FeaturesControllerTest, SignInShowsLoadingThenCacheThenServerAnswerAndCachesIt)
{
    env.prefs->setText(u"features:u1"_s, uR"({"features":["chat"],"version":"1"})"_s);
    // A second user's entry is seeded to prove that signing in as u1 neither reads nor rewrites
    // it.
    env.prefs->setText(u"features:u2"_s, uR"({"features":["drive"]})"_s);
    serve({{"features", {"chat", "drive"}}, {"version", "1"}, {"beta", {"drive"}}});

    signIn(u"u1"_s);
    // Exactly three sets are published: an empty one while loading, the stored one still marked as
    // loading, and the server's answer.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0].loading);
    EXPECT_FALSE(states[0].fromServer);
    EXPECT_TRUE(states[1].loading);
    // A stored set also counts as fromServer, since it holds an earlier server answer; the flag
    // does not mean that the current request has finished.
    EXPECT_TRUE(states[1].fromServer);
    EXPECT_EQ(states[1].features, QSet<QString>{u"chat"_s});
    EXPECT_FALSE(states[2].loading);
    EXPECT_EQ(states[2].features, (QSet<QString>{u"chat"_s, u"drive"_s}));
    EXPECT_EQ(velto::core::FeatureRegistry::betaKeys(), QSet<QString>{u"drive"_s});
    // The comparison is on exact text, so it also fixes the compact form and the key order of the
    // stored entry.
    EXPECT_EQ(env.prefs->text(u"features:u1"_s),
              uR"({"features":["chat","drive"],"version":"1","beta":["drive"]})"_s);
    EXPECT_EQ(env.prefs->text(u"features:u2"_s), uR"({"features":["drive"]})"_s);
    EXPECT_EQ(events, QStringList{u"plain"_s}); // same version: no reload of "/me"

    controller->setUserId(std::nullopt);
    EXPECT_FALSE(controller->featureSet().fromServer);
    EXPECT_TRUE(controller->featureSet().features.isEmpty());
}

TEST_F(FeaturesControllerTest, RefreshIsSingleFlightAndFreshAtMostEveryThirtySeconds)
{
    serve({{"features", {"chat"}}});
    signIn(u"u1"_s);
    events.clear();

    // Both refreshes are started before either is awaited, so the second call finds the first one
    // still in flight and a single request is logged. The closure is a temporary, but it lives
    // until await() returns, so the coroutine can keep using the captured this.
    await([this]() -> QCoro::Task<> {
        auto first = controller->refresh(true);
        auto second = controller->refresh(true);
        co_await std::move(first);
        co_await std::move(second);
    }());
    EXPECT_EQ(events, QStringList{u"fresh"_s});

    // At 29 s the fresh request is downgraded to a plain one. Two seconds later, 31 s after the
    // last fresh request, fresh is allowed again, which shows that the plain request in between
    // did not restart the window.
    env.clock.advance(29s);
    await(controller->refresh(true));
    env.clock.advance(2s);
    await(controller->refresh(true));
    EXPECT_EQ(events, (QStringList{u"fresh"_s, u"plain"_s, u"fresh"_s}));
}

TEST_F(FeaturesControllerTest, AnswerForASignedOutUserIsDropped)
{
    backend.on("GET", kFeatures, [](const RecordedRequest &, Responder responder) {
        responder.after(100ms, [](Responder later) { later.json(200, {{"features", {"chat"}}}); });
    });
    controller->setUserId(u"u1"_s);
    // Waiting for the request to reach the backend makes sure the sign-out happens while the
    // answer is outstanding, not before anything was sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", kFeatures) == 1; }));
    controller->setUserId(std::nullopt);
    // 250 ms outlasts the 100 ms delay of the answer. With a shorter wait the checks below would
    // pass merely because nothing had arrived yet.
    QTest::qWait(250);
    EXPECT_FALSE(controller->featureSet().fromServer);
    EXPECT_FALSE(controller->featureSet().loading);
    EXPECT_FALSE(env.prefs->contains(u"features:u1"_s));
}

TEST_F(FeaturesControllerTest, VersionChangeReloadsTheAccountAndStaleTokensAreRenewedFirst)
{
    serve({{"features", {"chat"}}, {"version", "1"}});
    signIn(u"u1"_s);
    // The first version ever seen is no change, so no "me" follows the first load.
    EXPECT_EQ(events, QStringList{u"plain"_s});

    serve({{"features", {"chat"}}, {"version", "2"}});
    await(controller->refresh());
    // The reload is waited for separately, so this step does not depend on it being finished when
    // refresh() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (QStringList{u"plain"_s, u"plain"_s, u"me"_s}));

    events.clear();
    backend.on("POST", u"/auth/refresh"_s, [this](const RecordedRequest &, Responder r) {
        events.append(u"renew"_s);
        r.json(200, {{"access_token", "akses-2"}, {"refresh_token", "segar-2"}});
    });
    // With tokenStale set, the tokens must be renewed between the feature answer and the account
    // reload, so that the reload runs with the new ones. Here all three steps are expected to be
    // done when refresh() returns.
    serve({{"features", {"chat"}}, {"version", "3"}, {"tokenStale", true}});
    await(controller->refresh());
    EXPECT_EQ(events, (QStringList{u"plain"_s, u"renew"_s, u"me"_s}));
}

TEST_F(FeaturesControllerTest, NotFoundFallsBackToLocalRulesOtherFailuresKeepTheSet)
{
    // Drive is switched off with a null message, which must read as an empty text.
    serve({{"features", {"chat"}}, {"off", {{"drive", nullptr}}}});
    signIn(u"u1"_s);
    EXPECT_EQ(controller->featureSet().offMessage(u"drive"_s), QString());

    // A successful status with a text in place of the list is treated like a failure: the previous
    // set stays.
    serve({{"features", "chat"}}); // wrong shape
    await(controller->refresh());
    EXPECT_TRUE(controller->has(u"chat"_s));
    serve({{"error", "boom"}}, 500);
    await(controller->refresh());
    EXPECT_TRUE(controller->has(u"chat"_s));

    // Unlike the malformed answer and the 500, a 404 discards the server's set, so fromServer
    // turns false.
    serve({{"error", "not found"}}, 404);
    await(controller->refresh());
    EXPECT_FALSE(controller->featureSet().fromServer);
    EXPECT_FALSE(controller->featureSet().loading);
}

TEST_F(FeaturesControllerTest, FailedFirstLoadKeepsTheCachedSetWithoutLoading)
{
    env.prefs->setText(u"features:u1"_s, uR"({"features":["mail"]})"_s);
    serve({{"error", "boom"}}, 503);
    // Although the load fails, loading must still end, or this wait would time out. The stored set
    // remains in use.
    signIn(u"u1"_s);
    EXPECT_TRUE(controller->featureSet().fromServer);
    EXPECT_TRUE(controller->has(u"mail"_s));
}

TEST_F(FeaturesControllerTest, PollsTheFlagsVersionEveryNinetySecondsInTheForeground)
{
    serve({{"features", {"chat"}}, {"flagsVersion", "f1"}});
    // The version check has its own route, which does not write to events, so an entry there means
    // that the full set was loaded.
    backend.onJson("GET", u"/me/features/version"_s, 200, {{"flagsVersion", "f1"}});
    signIn(u"u1"_s);
    events.clear();

    env.clock.advance(90s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.count("GET", u"/me/features/version"_s) == 1; }));
    // The first poll returned the known f1 and loaded nothing. Now f2 differs, and the next poll
    // must lead to one plain load.
    backend.onJson("GET", u"/me/features/version"_s, 200, {{"flagsVersion", "f2"}});
    env.clock.advance(90s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 1; }));
    EXPECT_EQ(events, QStringList{u"plain"_s});

    // In the background 90 s pass without a poll, so the count stays at the two earlier ones. The
    // short real wait gives an unwanted request time to arrive. The foreground state is a
    // process-wide singleton and is set back for the tests that follow.
    velto::core::AppForeground::instance().setForeground(false);
    env.clock.advance(90s);
    QTest::qWait(50);
    velto::core::AppForeground::instance().setForeground(true);
    EXPECT_EQ(backend.count("GET", u"/me/features/version"_s), 2);
}

TEST_F(FeaturesControllerTest, FeatureDisabledRefusalReloadsTheSet)
{
    serve({{"features", {"drive"}}});
    signIn(u"u1"_s);
    backend.onJson(
        "GET", u"/drive/files"_s, 403,
        {{"error", "Fitur dimatikan"}, {"code", "feature_disabled"}, {"feature", "drive"}});
    // The new answer is in place before the refused call, because the refusal itself triggers the
    // reload; the test never calls refresh(). The caller still gets its ApiException.
    serve({{"features", Json::array()}, {"off", {{"drive", "Dimatikan sementara"}}}});
    EXPECT_THROW(await(api->get(u"/drive/files"_s)), velto::core::ApiException);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->featureSet().isOff(u"drive"_s); }));
    EXPECT_EQ(
        velto::core::FeatureRegistry::blockedKeyFor(u"/drive/folder/1"_s, controller->featureSet()),
        u"drive"_s);
}

} // namespace
