#include "features/activity/activity_api.h"
#include "tests/core/api/api_fixture.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::activity {
namespace {

class ActivityApiTest : public velto::test::ApiTest
{
protected:
    ActivityApiTest() { signIn(); }

    // The method, the path as sent and the body (null when empty) of the last request.
    [[nodiscard]] std::tuple<QByteArray, QString, Json> last() const
    {
        const auto &request = backend.requests().back();
        return {request.method, request.path, request.body.isEmpty() ? Json() : request.json()};
    }

    ActivityApi api{*client};
};

TEST_F(ActivityApiTest, ListSendsScopeThenCursorAndKeepsOnlyObjects)
{
    backend.onJson("GET", u"/activity/activities"_s, 200,
                   Json::parse(R"({"activities": [{"id": "a"}, 3, "x", {"id": "b"}],
                                   "nextCursor": 42})"));
    const ActivityPage first = await(api.list());
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items.at(1), (Json{{"id", "b"}}));
    EXPECT_EQ(first.next, u"42"_s);
    EXPECT_EQ(backend.requests().back().query.toString(), u"scope=mine"_s);

    backend.onJson("GET", u"/activity/activities"_s, 200, Json::object());
    const ActivityPage feed = await(api.list(u"c 1"_s, u"feed"_s));
    EXPECT_TRUE(feed.items.empty());
    EXPECT_FALSE(feed.next);
    const auto items = backend.requests().back().query.queryItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0), (std::pair{u"scope"_s, u"feed"_s}));
    EXPECT_EQ(items.at(1), (std::pair{u"cursor"_s, u"c 1"_s}));

    backend.onJson("GET", u"/activity/activities"_s, 200, Json{{"activities", "rusak"}});
    const auto failure = failureOf(api.list());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 0);
    EXPECT_EQ(failure->message(), u"Respons server tidak valid. Periksa koneksi Anda."_s);
}

TEST_F(ActivityApiTest, IdsStayOneSegmentAndMissingRecordsAreEmpty)
{
    backend.on("GET", u"/activity/activities/a%2F..%3Fx"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(200, {{"activity", nullptr}});
               });
    EXPECT_EQ(await(api.get(u"a/..?x"_s)), Json::object());
    EXPECT_EQ(ActivityApi::gpxPath(u"a/b"_s), u"/activity/activities/a%2Fb/gpx"_s);
    EXPECT_TRUE(backend.requests().size() == 1); // gpxPath sends nothing

    backend.on("GET", u"/activity/activities/x%23y/gpx"_s,
               [](const auto &, velto::test::Responder r) { r.bytes(200, "<gpx/>"); });
    EXPECT_EQ(await(api.gpx(u"x#y"_s)), QByteArray("<gpx/>"));
}

TEST_F(ActivityApiTest, VerbsPathsAndBodies)
{
    for (const QByteArray method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        backend.onPrefix(method, u"/activity/"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, {{"activity", {{"id", "a1"}}}, {"challenge", {{"id", "c1"}}}});
        });
    }
    using Sent = std::tuple<QByteArray, QString, Json>;
    const Json empty = Json::object();
    const std::vector<std::pair<std::function<void()>, Sent>> cases = {
        {[&] { await(api.withdrawPrivacy()); }, {"POST", u"/activity/privacy/withdraw"_s, empty}},
        {[&] {
             EXPECT_EQ(await(api.recompute(u"a1"_s)), (Json{{"id", "a1"}}));
         },
         {"POST", u"/activity/activities/a1/recompute"_s, empty}},
        {[&] { await(api.share(u"a1"_s)); }, {"POST", u"/activity/activities/a1/share"_s, empty}},
        {[&] { await(api.unshare(u"a1"_s)); }, {"DELETE", u"/activity/activities/a1/share"_s, {}}},
        {[&] { await(api.kudos(u"a1"_s, true)); },
         {"POST", u"/activity/activities/a1/kudos"_s, empty}},
        {[&] { await(api.kudos(u"a1"_s, false)); },
         {"DELETE", u"/activity/activities/a1/kudos"_s, {}}},
        {[&] {
             EXPECT_EQ(await(api.join(u"c1"_s, true)), (Json{{"id", "c1"}}));
         },
         {"POST", u"/activity/challenges/c1/join"_s, empty}},
        {[&] { await(api.join(u"c1"_s, false)); },
         {"DELETE", u"/activity/challenges/c1/join"_s, {}}},
        {[&] { await(api.saveRoute(u"Pagi"_s, u"a1"_s)); },
         {"POST", u"/activity/routes"_s, Json::parse(R"({"activityId":"a1","name":"Pagi"})")}},
        {[&] {
             await(api.saveRoute(u"Rute"_s, std::nullopt, Json::parse("[[106.8,-6.2]]"), u"run"_s));
         },
         {"POST", u"/activity/routes"_s,
          Json::parse(R"({"name":"Rute","geometry":[[106.8,-6.2]],"sport":"run"})")}},
        {[&] { await(api.addZone(u"Rumah"_s, -6.2, 106.8, 250)); },
         {"POST", u"/activity/zones"_s,
          Json::parse(R"({"label":"Rumah","lat":-6.2,"lng":106.8,"radiusM":250})")}},
        {[&] { await(api.comment(u"a1"_s, u"Mantap"_s)); },
         {"POST", u"/activity/activities/a1/comments"_s, Json{{"body", "Mantap"}}}},
        {[&] { await(api.deleteComment(u"a1"_s, u"k/1"_s)); },
         {"DELETE", u"/activity/activities/a1/comments/k%2F1"_s, {}}},
        {[&] {
             await(api.update(u"a1"_s, Json{{"visibility", "me"}}));
         },
         {"PATCH", u"/activity/activities/a1"_s, Json{{"visibility", "me"}}}},
        {[&] {
             await(api.saveSettings(Json{{"units", "km"}}));
         },
         {"PUT", u"/activity/settings"_s, Json{{"units", "km"}}}},
        {[&] { await(api.acceptPrivacy(u"v2"_s)); },
         {"POST", u"/activity/privacy/accept"_s, Json{{"version", "v2"}}}},
        {[&] { await(api.remove(u"a1"_s)); }, {"DELETE", u"/activity/activities/a1"_s, {}}},
        {[&] { await(api.deleteZone(u"z1"_s)); }, {"DELETE", u"/activity/zones/z1"_s, {}}},
    };
    for (const auto &[call, sent] : cases) {
        call();
        EXPECT_EQ(last(), sent) << std::get<1>(sent).toStdString();
    }
}

TEST_F(ActivityApiTest, LeaderboardSendsBoardOnlyWhenGiven)
{
    backend.onJson("GET", u"/activity/leaderboard"_s, 200, Json{{"board", {{"id", "b1"}}}});
    await(api.leaderboard(std::nullopt, u"week"_s, u"run"_s));
    EXPECT_EQ(backend.requests().back().query.toString(), u"period=week&sport=run"_s);
    const Json answer = await(api.leaderboard(u"b1"_s, u"month"_s, u"all"_s));
    EXPECT_EQ(backend.requests().back().query.toString(), u"period=month&sport=all&board=b1"_s);
    EXPECT_EQ(answer, (Json{{"board", {{"id", "b1"}}}}));
}

} // namespace
} // namespace velto::activity
