/*
 * Checks how the hub state merges tasks, the timesheet week, request meta and weekly approvals
 * into header figures, tiles and short lists. Each test signs in with a set of rights, registers a
 * reply per source, builds a hub and waits until it reports loaded. Sources are independent, so a
 * missing right or a failing reply affects its own part and leaves the others filled. Navigation
 * goes through a navigator set outside the hub, which the fixture replaces with a recorder for the
 * length of a test.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/office/hr/office_hr_api.h"
#include "features/office/hub/office_hub_state.h"
#include "features/office/office_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::OfficeApi;
using velto::office::OfficeHrApi;
using velto::office::OfficeHubState;
using velto::test::memberTexts;

namespace {

Json hubEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// With these rights the hub queries its sources; with an empty list it sends nothing, as the first
// test shows.
const Json kAllRights =
    Json::array({"operational:todo:manage", "operational:timesheet:view", "hris:leave:view"});

// Holds the API objects the hub is built from and records the locations it opens instead of
// showing pages.
class OfficeHubTest : public velto::test::ApiTest
{
protected:
    OfficeHubTest() : center(*client), office(center), hr(center)
    {
        signIn();
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
    }
    // The navigator's lambda captures this fixture and is stored outside it, so it has to be
    // cleared before the fixture is gone.
    ~OfficeHubTest() override { velto::center::setNavigator({}); }

    void signInCenter(Json permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       hubEnvelope({{"user", {{"id", 101}, {"full_name", "Dewi"}}},
                                    {"permissions", std::move(permissions)}}));
        velto::test::await(center.loadSession());
    }
    // For a status other than 200 the given data is ignored and a failure body is sent. Serving a
    // path again sets the reply for the next load.
    void serve(const QString &path, Json data, int status = 200)
    {
        backend.onJson("GET", u"/center/api/v1"_s + path, status,
                       status == 200 ? hubEnvelope(std::move(data))
                                     : Json{{"success", false}, {"message", "rusak"}});
    }
    // Sets the two sources behind the approvals tile together: the inbox count comes as a number,
    // the weekly timesheets as a list whose length counts.
    void serveMeta(int pendingInbox, int weeks, Json balance = {{"available", 12.5}},
                   bool hr = false)
    {
        Json meta{{"pending_inbox", pendingInbox}, {"is_hr", hr}};
        // A null balance leaves the key out of the reply altogether, which differs from a balance
        // object without an "available" figure.
        if (!balance.is_null())
            meta["balance"] = std::move(balance);
        serve(u"/office/requests/meta"_s, std::move(meta));
        Json rows = Json::array();
        for (int i = 0; i < weeks; ++i)
            rows.push_back({{"id", i}});
        serve(u"/office/timesheet/approvals"_s, std::move(rows));
    }
    void loadAndWait(OfficeHubState &hub)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.loaded(); }, 5000));
    }
    // Finds a tile by its label. Without a match it returns an empty map, whose badge reads as 0
    // and whose target reads as empty, so the target check also proves that the tile exists.
    [[nodiscard]] QVariantMap action(const OfficeHubState &hub, const QString &label) const
    {
        for (const QVariant &tile : hub.actions())
            if (tile.toMap().value(u"label"_s) == label)
                return tile.toMap();
        return {};
    }

    // center is declared first because office and hr are both constructed from it.
    CenterApi center;
    OfficeApi office;
    OfficeHrApi hr;
    QStringList opened;
};

TEST_F(OfficeHubTest, WithoutRightsNothingIsAskedAndTheHeaderIsEmpty)
{
    signInCenter(Json::array());
    // Counted after sign-in, so the session request doesn't disturb the comparison.
    const int before = static_cast<int>(backend.requests().size());
    OfficeHubState hub(office, hr);
    loadAndWait(hub);
    EXPECT_EQ(static_cast<int>(backend.requests().size()), before);
    // An unknown balance shows a dash, unlike the task count and hours, which fall back to zero.
    EXPECT_EQ(memberTexts(hub.heroStats(), u"value"_s), (QStringList{u"0"_s, u"0 j"_s, u"–"_s}));
    EXPECT_FALSE(hub.tasksFailed());
    EXPECT_TRUE(hub.tasks().isEmpty());
    EXPECT_TRUE(hub.waiting().isEmpty());
    EXPECT_EQ(hub.actions().size(), 7);
    EXPECT_EQ(action(hub, u"Persetujuan"_s).value(u"target"_s).toString(),
              u"/office/requests?tab=approvals"_s);
}

TEST_F(OfficeHubTest, ApprovalsBadgeAndWhereItLeads)
{
    signInCenter(kAllRights);
    // The header adds both counts, 2 + 1 = 3, while the task tile's badge further down shows only
    // the one overdue.
    serve(u"/office/tasks"_s,
          {{"counts", {{"today", 2}, {"overdue", 1}}}, {"items", Json::array()}});
    // An empty timer object means that no timer is running, so the timer text stays empty.
    serve(u"/office/timesheet/week"_s, {{"total_minutes", 90}, {"timer", Json::object()}});
    struct Case
    {
        int inbox;
        int weeks;
        int badge;
        QString target;
        QStringList waiting;
    };
    // The badge is the sum of both queues, such as 3 + 2 = 5. The tile leads to the timesheet
    // approvals only when those alone are waiting; with requests in the inbox, or nothing at all,
    // it leads to the requests tab. A queue of zero adds no waiting line.
    const std::vector<Case> cases{
        {0, 2, 2, u"/office/timesheet/approvals"_s, {u"2 timesheet mingguan"_s}},
        {3,
         2,
         5,
         u"/office/requests?tab=approvals"_s,
         {u"3 pengajuan cuti/administrasi"_s, u"2 timesheet mingguan"_s}},
        {0, 0, 0, u"/office/requests?tab=approvals"_s, {}},
    };
    for (const Case &c : cases) {
        serveMeta(c.inbox, c.weeks);
        // A new hub per case, so no figures carry over from the one before.
        OfficeHubState hub(office, hr);
        loadAndWait(hub);
        const QVariantMap tile = action(hub, u"Persetujuan"_s);
        EXPECT_EQ(tile.value(u"badge"_s).toInt(), c.badge) << c.inbox << "/" << c.weeks;
        EXPECT_EQ(tile.value(u"target"_s).toString(), c.target) << c.inbox << "/" << c.weeks;
        EXPECT_EQ(memberTexts(hub.waiting(), u"title"_s), c.waiting);
    }
    serveMeta(0, 0);
    OfficeHubState hub(office, hr);
    loadAndWait(hub);
    // 90 minutes are written as 1 hour 30 minutes.
    EXPECT_EQ(memberTexts(hub.heroStats(), u"value"_s),
              (QStringList{u"3"_s, u"1 j 30 m"_s, u"12,5 hari"_s}));
    EXPECT_EQ(action(hub, u"Tugas"_s).value(u"badge"_s).toInt(), 1);
    EXPECT_TRUE(hub.timerText().isEmpty());
}

TEST_F(OfficeHubTest, AFailingSourceOnlyEmptiesItsPart)
{
    signInCenter(kAllRights);
    serve(u"/office/tasks"_s, {}, 500);
    // The timer object has content, so it counts as running. A project name of only spaces is
    // treated as blank, like the empty description, and the general wording is used.
    serve(u"/office/timesheet/week"_s,
          {{"total_minutes", 60}, {"timer", {{"project_name", " "}, {"description", ""}}}});
    // The balance is present but has no "available" figure, and the HR flag is on.
    serveMeta(0, 0, {{"used", 3}}, true);
    OfficeHubState hub(office, hr);
    loadAndWait(hub);
    EXPECT_TRUE(hub.tasksFailed());
    // A balance without "available" reads 0 days; the HR user gets the dashboard tile.
    EXPECT_EQ(memberTexts(hub.heroStats(), u"value"_s),
              (QStringList{u"0"_s, u"1 j"_s, u"0 hari"_s}));
    EXPECT_EQ(hub.timerText(), u"Timer berjalan · pekerjaan umum"_s);
    // The seven usual tiles plus the HR dashboard.
    EXPECT_EQ(hub.actions().size(), 8);
    EXPECT_EQ(action(hub, u"Dashboard HR"_s).value(u"target"_s).toString(), u"/office/hr"_s);
}

TEST_F(OfficeHubTest, OpenTasksOnlyAndReloadOnReturn)
{
    signInCenter(kAllRights);
    Json items = Json::array();
    // Placed first in the reply, so it would head the list if finished tasks were not dropped.
    items.push_back({{"id", "done"}, {"title", "Selesai"}, {"status", "done"}});
    // Six open tasks are more than the hub shows; the list stops at four, in the order of the
    // reply.
    for (int i = 0; i < 6; ++i)
        items.push_back({{"id", "t/" + std::to_string(i)},
                         {"title", "Tugas " + std::to_string(i)},
                         {"status", "open"},
                         {"source", i == 1 ? "project" : "personal"},
                         {"project_name", i == 1 ? "Gudang" : ""},
                         {"overdue", i == 0}});
    serve(u"/office/tasks"_s, {{"items", items}});
    // The data of this reply is null, and the hub still has to finish loading.
    serve(u"/office/timesheet/week"_s, {});
    serveMeta(0, 0);
    OfficeHubState hub(office, hr);
    loadAndWait(hub);
    const QVariantList tasks = hub.tasks();
    EXPECT_EQ(memberTexts(tasks, u"title"_s),
              (QStringList{u"Tugas 0"_s, u"Tugas 1"_s, u"Tugas 2"_s, u"Tugas 3"_s}));
    EXPECT_TRUE(tasks.at(0).toMap().value(u"overdue"_s).toBool());
    // A personal task opens by its id, with the slash encoded for the query; the project task
    // leads to the plain task list.
    EXPECT_EQ(tasks.at(0).toMap().value(u"target"_s).toString(), u"/office/tasks?id=t%2F0"_s);
    EXPECT_EQ(tasks.at(1).toMap().value(u"target"_s).toString(), u"/office/tasks"_s);
    EXPECT_EQ(tasks.at(1).toMap().value(u"subtitle"_s).toString(), u"Tanpa tenggat · Gudang"_s);

    // Coming back from a page the hub opened loads all four sources again; a plain show does
    // not.
    const int asked = backend.count("GET", u"/center/api/v1/office/requests/meta"_s);
    // Nothing has been opened from the hub yet, so this call must not reload.
    hub.returned();
    // Going to a page passes the location to the navigator and makes the next returned() load
    // again.
    hub.go(u"/office/requests?tab=calendar"_s);
    EXPECT_EQ(opened, QStringList{u"/office/requests?tab=calendar"_s});
    hub.returned();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Two approvals requests are the first load plus one reload. Had the earlier
            // returned() loaded as well, there would be three and the meta count would exceed
            // asked + 1.
            return backend.count("GET", u"/center/api/v1/office/timesheet/approvals"_s) == 2 &&
                   backend.count("GET", u"/center/api/v1/office/requests/meta"_s) == asked + 1;
        },
        5000));
}

} // namespace
