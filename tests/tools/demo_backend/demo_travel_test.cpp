#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_world.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kTravelDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);
const QString kTravelTrips = u"/center/api/v1/hris/business-trips"_s;

// The demo's business trips as each account meets them: Dewi, whose trips they are and whose
// team's Agus asks for one, and the super admin, who is neither's superior.
class DemoTravelTest : public velto::test::ApiTest
{
protected:
    DemoTravelTest() { world = velto::demo::installDemo(backend, kTravelDataDir); }

    void signInAs(const std::string &who)
    {
        if (who == "dewi")
            signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
        else
            signIn(u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s);
    }

    Json trip(const std::string &id)
    {
        return await(client->get(kTravelTrips + u'/' + QString::fromStdString(id)))["data"];
    }

    std::set<std::string> waitingForMe()
    {
        QUrlQuery query;
        query.addQueryItem(u"scope"_s, u"approvals"_s);
        query.addQueryItem(u"per_page"_s, u"50"_s);
        std::set<std::string> ids;
        const Json rows = await(client->get(kTravelTrips, query))["data"];
        for (const Json &t : rows)
            ids.insert(t.value("id", ""));
        return ids;
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

// Trip 2 and 3 are Dewi's, waiting for her superior and for finance; 9 is Agus's, waiting for
// Dewi as his superior; 1 is her draft and 7 her running trip.
TEST_F(DemoTravelTest, ATripOffersWhatTheSignedInPersonMayDoOnIt)
{
    struct Case
    {
        const char *who;
        const char *trip;
        const char *capability;
        bool offered;
    };
    const Case cases[] = {
        {"dewi", "2", "can_approve", false}, // her own request
        {"dewi", "2", "can_cancel", true},
        {"dewi", "3", "can_finance_approve", false}, // her own budget
        {"dewi", "9", "can_approve", true},          // her report's
        {"dewi", "9", "can_cancel", false},
        {"dewi", "1", "can_submit", true},
        {"dewi", "7", "can_checkin", true},
        {"dewi", "7", "can_report", true},
        {"rina", "2", "can_approve", false}, // not her report
        {"rina", "9", "can_approve", false},
        {"rina", "3", "can_finance_approve", true},
        {"rina", "1", "can_edit", false},
        {"rina", "1", "can_submit", false},
        {"rina", "7", "can_checkin", false},
        {"rina", "7", "can_live_share", false},
        {"rina", "7", "can_report", false},
    };
    for (const Case &c : cases) {
        signInAs(c.who);
        const Json caps = trip(c.trip)["capabilities"];
        EXPECT_EQ(caps.value(c.capability, !c.offered), c.offered)
            << c.who << " on trip " << c.trip << ": " << c.capability;
    }

    // The approvals tab lists what waits for her decision, none of it her own.
    signInAs("dewi");
    EXPECT_EQ(waitingForMe(), std::set<std::string>{"9"});
    signInAs("rina");
    EXPECT_EQ(waitingForMe(), std::set<std::string>{"3"});
}

TEST_F(DemoTravelTest, TheServerRefusesWhatThePageDoesNotOffer)
{
    signInAs("rina");
    const auto refused = failureOf(client->post(kTravelTrips + u"/2/approve"_s, Json::object()));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status(), 403);
    signInAs("dewi");
    EXPECT_TRUE(failureOf(client->post(kTravelTrips + u"/2/approve"_s, Json::object())));
    EXPECT_EQ(trip("2")["trip"].value("status", ""), "submitted");

    // Dewi decides on her report's request as the leader; the budget stage then is another's
    // step that she may take, and the trip names who decided.
    await(client->post(kTravelTrips + u"/9/approve"_s, {{"notes", "Silakan"}}));
    const Json approved = trip("9");
    EXPECT_EQ(approved["trip"].value("status", ""), "manager_approved");
    EXPECT_EQ(approved["trip"].value("manager_name", ""), "Dewi Contoh");
    EXPECT_TRUE(approved["capabilities"].value("can_finance_approve", false));
    EXPECT_TRUE(waitingForMe().count("9"));
    // The traveller's steps stay his.
    EXPECT_TRUE(failureOf(client->post(kTravelTrips + u"/9/cancel"_s, Json::object())));

    // A request she makes herself goes to her own superior, not to her.
    const Json mine =
        await(client->post(kTravelTrips, {{"title", "Rapat mitra"}, {"submit", true}}))["data"];
    EXPECT_FALSE(mine["capabilities"].value("can_approve", true));
    EXPECT_FALSE(waitingForMe().count(mine["trip"].value("id", "")));

    // Every trip waits for the superior the directory names for its requester.
    std::map<std::string, std::string> superiorOf;
    const Json people = await(client->get(u"/people"_s))["people"];
    for (const Json &p : people)
        superiorOf[p.value("name", "")] = p.value("supervisor", Json::object()).value("name", "");
    QUrlQuery all;
    all.addQueryItem(u"per_page"_s, u"50"_s);
    const Json trips = await(client->get(kTravelTrips, all))["data"];
    ASSERT_GT(trips.size(), 9U);
    for (const Json &t : trips) {
        const std::string requester = t.value("requester_name", "");
        ASSERT_TRUE(superiorOf.count(requester)) << requester;
        EXPECT_EQ(t.value("approver_name", ""), superiorOf[requester]) << t.value("title", "");
    }
}

} // namespace
