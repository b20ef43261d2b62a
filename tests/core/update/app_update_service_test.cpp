#include "core/update/app_update_service.h"

#include "core/api/vov_oda.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppUpdateService;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kFeed = u"/app/latest"_s;
const QString kLastCheck = u"update_last_check"_s;

class AppUpdateServiceTest : public velto::test::EnvTest
{
protected:
    AppUpdateServiceTest()
    {
        QCoreApplication::setApplicationVersion(u"1.4.0+41"_s);
        backend.listen();
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        service = std::make_unique<AppUpdateService>(api.get());
        QObject::connect(service.get(), &AppUpdateService::updateOffered, service.get(),
                         [this] { ++offers; });
    }
    ~AppUpdateServiceTest() override { QCoreApplication::setApplicationVersion({}); }

    void serve(Json answer, int status = 200)
    {
        backend.on("GET", kFeed, [answer, status](const RecordedRequest &, Responder responder) {
            responder.json(status, answer);
        });
    }
    [[nodiscard]] int asks() const { return backend.count("GET", kFeed); }
    [[nodiscard]] qint64 nowMs() const { return env.clock.now().toMSecsSinceEpoch(); }

    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<AppUpdateService> service;
    int offers = 0;
};

TEST_F(AppUpdateServiceTest, FirstCheckAsksTheFeedForThisInstallationAndLaterOnesWaitFourHours)
{
    env.prefs->setText(u"update_channel"_s, u"beta"_s);
    serve({{"update", false}, {"latest", {{"version", "1.4.0"}, {"buildNumber", 41}}}});

    await(service->check());
    ASSERT_EQ(asks(), 1);
    const QUrlQuery query = backend.requests().constLast().query;
    EXPECT_EQ(query.queryItemValue(u"platform"_s), u"windows"_s);
    EXPECT_EQ(query.queryItemValue(u"abi"_s), u"x64"_s);
    EXPECT_EQ(query.queryItemValue(u"build"_s), u"41"_s);
    EXPECT_EQ(query.queryItemValue(u"version"_s), u"1.4.0+41"_s);
    EXPECT_EQ(query.queryItemValue(u"channel"_s), u"beta"_s);
    EXPECT_EQ(env.prefs->integer(kLastCheck), nowMs());
    EXPECT_EQ(offers, 0); // "update" false offers nothing

    // Within 4 hours, also in a new run that knows no offer, the feed is not asked.
    env.clock.advance(4h);
    AppUpdateService restarted(api.get());
    await(restarted.check());
    await(service->check());
    EXPECT_EQ(asks(), 1);
    env.clock.advance(1s);
    await(service->check());
    EXPECT_EQ(asks(), 2);
}

TEST_F(AppUpdateServiceTest, MandatoryOfferIsAskedAgainAtEveryCheck)
{
    serve({{"update", true},
           {"mandatory", true},
           {"latest", {{"version", "1.5.0"}, {"buildNumber", 50.9}}}});
    await(service->check());
    await(service->check());
    EXPECT_EQ(asks(), 2);
    EXPECT_EQ(offers, 2);
    ASSERT_TRUE(service->lastInfo());
    EXPECT_EQ(service->lastInfo()->buildNumber, 50);
    EXPECT_EQ(service->lastInfo()->version, u"1.5.0"_s);
    EXPECT_EQ(service->lastInfo()->currentVersion, u"1.4.0+41"_s);
}

TEST_F(AppUpdateServiceTest, FailedAskKeepsTheLastCheckTimeAndTheNextCheckAsksAgain)
{
    env.prefs->setInteger(kLastCheck, nowMs() - 5 * 3600 * 1000);
    const auto before = env.prefs->integer(kLastCheck);
    for (const auto &[answer, status] :
         std::vector<std::pair<Json, int>>{{Json{{"error", "down"}}, 500}, {Json::array(), 200}}) {
        serve(answer, status);
        await(service->check());
        EXPECT_EQ(env.prefs->integer(kLastCheck), before);
        EXPECT_FALSE(service->lastInfo());
    }
    EXPECT_EQ(asks(), 2);
    EXPECT_EQ(offers, 0);
}

TEST(AppUpdateInstalledBuildTest, BuildFollowsThePlusSign)
{
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0+41"_s), 41);
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0"_s), 0);
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0+x"_s), 0);
}

} // namespace
