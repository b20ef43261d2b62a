#include "features/mobility/mobility_api.h"

#include "tests/core/api/api_fixture.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

class MobilityApiTest : public velto::test::ApiTest
{
protected:
    MobilityApiTest() : api(*client) { signIn(); }
    [[nodiscard]] const test::RecordedRequest &last() const { return backend.requests().last(); }
    MobilityApi api;
};

TEST_F(MobilityApiTest, TripsQueryKeepsItsOrder)
{
    backend.onJson("GET", u"/mobility/trips"_s, 200,
                   {{"trips", Json::array({{{"id", "a"}}, 5, "x", {{"id", "b"}}})}});
    const auto all = await(api.trips());
    EXPECT_EQ(last().query.toString(), u"scope=mine&offset=0&limit=50"_s);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]["id"], "b");
    await(api.trips(u"completed"_s));
    EXPECT_EQ(last().query.toString(), u"scope=mine&status=completed&offset=0&limit=50"_s);
}

TEST_F(MobilityApiTest, BodiesOnTheWire)
{
    backend.onPrefix("POST", u"/mobility/"_s, [](const auto &, auto r) {
        r.json(200, {{"trip", {{"id", "t"}}}});
    });
    EXPECT_EQ(await(api.finish(u"t"_s, Json::array(), Json::array())), (Json{{"id", "t"}}));
    EXPECT_EQ(last().json(), Json::object());

    await(api.sendPoints(u"t"_s, Json::array({{{"t", 1}, {"lat", 1}, {"lng", 2}}}), true,
                         Json::array({{{"from", 1}, {"kind", "auto"}}})));
    EXPECT_EQ(last().json()["paused"], true);
    EXPECT_EQ(last().json()["points"].size(), 1u);
    EXPECT_EQ(last().json()["pauses"][0]["kind"], "auto");
    await(api.sendPoints(u"t"_s, Json::array()));
    EXPECT_EQ(last().json(), (Json{{"points", Json::array()}}));

    await(api.addExpense(u"t"_s, 15000, u"tol"_s, u"Tol dalam kota"_s));
    EXPECT_EQ(last().json()["amount"], "15000");
    await(api.pause(u"t"_s));
    EXPECT_EQ(last().json(), (Json{{"auto", false}}));
}

TEST_F(MobilityApiTest, IdsStayOnePathSegment)
{
    backend.onPrefix("POST", u"/mobility/"_s, [](const auto &, auto r) {
        r.json(200, {{"ok", true}});
    });
    await(api.answerRide(u"../x"_s, u"a/b"_s, false));
    EXPECT_EQ(last().path, u"/mobility/trips/..%2Fx/passengers/a%2Fb/decline"_s);
}

TEST_F(MobilityApiTest, NormalisersDropWhatIsNotARecord)
{
    backend.onJson("GET", u"/people"_s, 200,
                   {{"people", Json::array({{{"sub", "u1"}, {"name", "Sari"}},
                                            {{"sub", ""}, {"name", "Kosong"}},
                                            {{"name", "Tanpa"}}})}});
    const auto people = await(api.people());
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]["sub"], "u1");
    backend.onJson("GET", u"/mobility/claims"_s, 200, {{"claims", {{"a", 1}}}});
    EXPECT_TRUE(await(api.claims()).empty());
    backend.onJson("GET", u"/mobility/trips/x"_s, 200, {{"trip", "no"}});
    EXPECT_EQ(await(api.trip(u"x"_s)), Json::object());
}

} // namespace
} // namespace velto::mobility
