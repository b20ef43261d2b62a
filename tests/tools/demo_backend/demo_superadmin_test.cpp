/*
 * Checks that the admin console's answers agree with each other and with the seed data, from
 * refusals for a plain account to counts of eligible people and role members. The fixture loads
 * the account, installs routes, sign-in and console on the inherited backend, then builds the
 * controller on the inherited client. Each test signs in through that controller first, and its
 * later client requests go out under that session. googletest constructs the fixture anew for each
 * test, so the installation runs again every time.
 */
#include "core/api/api_exception.h"
#include "core/auth/auth_controller.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_superadmin.h"

#include <QUrlQuery>

#include <map>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::ApiException;
using velto::core::AuthController;
using velto::core::Json;
using velto::test::await;

namespace {

// The path carries no trailing slash, so a file name is appended with its own leading one, as in
// "/people.json".
const QString kSuperadminData = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's sign-in and superadmin console, under the real client and sign-in controller.
class DemoSuperadminTest : public velto::test::ApiTest
{
protected:
    // The account is loaded in the initializer list because the sign-in and console installers in
    // the body both take it.
    DemoSuperadminTest() : account(velto::demo::loadDemoAccount(kSuperadminData))
    {
        velto::demo::installDemoRoutes(backend, velto::demo::loadDemoRoutes(kSuperadminData));
        velto::demo::installDemoAuth(backend, account);
        velto::demo::installDemoSuperadmin(backend, account, kSuperadminData);
        auth = std::make_unique<AuthController>(*client);
    }

    // Turns an outcome into a number to compare. 200 means only that nothing was thrown, so a 204
    // would also give 200; an exception other than ApiException passes through and fails the test.
    int statusOf(QCoro::Task<Json> task)
    {
        try {
            (void)await(std::move(task));
            return 200;
        } catch (const ApiException &error) {
            return error.status();
        }
    }

    velto::demo::DemoAccount account;
    std::unique_ptr<AuthController> auth;
};

TEST_F(DemoSuperadminTest, ThePlainAccountMeetsRefusalsAndTheSuperAdminSignsInAsOne)
{
    // An empty optional means the sign-in succeeded. It is asserted because me() is dereferenced
    // right after.
    ASSERT_EQ(await(auth->signInPassword(account.identifiers.first(), account.password)),
              std::nullopt);
    EXPECT_FALSE(auth->me()->user.admin);
    EXPECT_EQ(statusOf(client->get(u"/superadmin/features"_s)), 403);
    EXPECT_EQ(statusOf(client->get(u"/center/api/v1/admin/roles"_s)), 403);
    await(auth->signOut());

    ASSERT_FALSE(account.superadminIdentifiers.isEmpty());
    ASSERT_EQ(await(auth->signInPassword(account.superadminIdentifiers.first(), account.password)),
              std::nullopt);
    EXPECT_TRUE(auth->me()->user.admin);
    const Json features = await(client->get(u"/me/features"_s));
    EXPECT_TRUE(std::find(features["features"].begin(), features["features"].end(),
                          Json("superadmin_panel")) != features["features"].end());
    // The refreshed session stays the super admin's.
    EXPECT_TRUE(await(client->refresh()));
    EXPECT_EQ(statusOf(client->get(u"/superadmin/features"_s)), 200);
}

TEST_F(DemoSuperadminTest, SwitchingOffAFeatureInUseAsksFirstThenReachesEveryFeatureSet)
{
    ASSERT_EQ(await(auth->signInPassword(account.superadminIdentifiers.first(), account.password)),
              std::nullopt);
    // There is no "confirm" key here, which is what draws the 409; the second request differs in
    // that key alone.
    const Json off = {{"state", "off"}, {"message", "Perawatan"}, {"reason", "uji"}};
    try {
        (void)await(client->put(u"/superadmin/features/chat"_s, off));
        // FAIL() returns from the test, so the confirmed request is not sent if the first one went
        // through.
        FAIL() << "a feature in use was switched off without asking";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.status(), 409);
        EXPECT_EQ(error.code(), u"confirm_required"_s);
    }
    Json confirmed = off;
    confirmed["confirm"] = true;
    (void)await(client->put(u"/superadmin/features/chat"_s, confirmed));

    const Json audit = await(client->get(u"/superadmin/features/audit"_s));
    EXPECT_EQ(audit["entries"][0]["label"], "Pesan");
    EXPECT_EQ(audit["entries"][0]["after"]["state"], "off");
    const Json set = await(client->get(u"/me/features"_s));
    EXPECT_EQ(set["off"]["chat"], "Perawatan");
    // Another person's feature set is read too, to show that the switch reaches beyond the account
    // that flipped it.
    const Json preview = await(client->get(u"/superadmin/features/preview/demo-user-0003"_s));
    EXPECT_TRUE(preview["off"].contains("chat"));
}

// The console describes the company the directory holds: who may use a feature is counted from its
// people, what the other screens call "Diradiv" is called so here, and the audit's last word on
// each feature is the state its switch shows.
TEST_F(DemoSuperadminTest, TheFlagsDescribeTheCompanyAndTheAuditEndsWhereTheSwitchesStand)
{
    ASSERT_EQ(await(auth->signInPassword(account.superadminIdentifiers.first(), account.password)),
              std::nullopt);
    // A beta counts its audience alone: the demo's beta is for the people of one project.
    int employed = 0, internal = 0, southBlock = 0;
    // The expected numbers come straight from the seed file, independently of the counting the
    // server does.
    const Json people = velto::demo::readJsonFile(kSuperadminData + u"/people.json"_s)["people"];
    for (const Json &person : people) {
        if (person.value("employmentStatus", "") == "off")
            continue;
        ++employed;
        internal += person.value("employmentType", "") == "internal" ? 1 : 0;
        const Json project = person.value("project", Json());
        // A project object decides by its name, and the location counts only without one. A null
        // project with location "Gedung Selatan" adds 1; a project of another name adds 0 even at
        // that location.
        southBlock += (project.is_object() ? project.value("name", "")
                                           : person.value("location", "")) == "Gedung Selatan"
                          ? 1
                          : 0;
    }
    // The groups must differ in size, or a flag counting the wrong one would still pass: with 10
    // employed and 10 internal, either count would fit.
    ASSERT_GT(employed, internal);
    ASSERT_GT(employed, southBlock);
    ASSERT_GT(southBlock, 0);

    // The list is copied out of the answer, since a loop over a reference into the temporary would
    // outlive it.
    const Json flags = await(client->get(u"/superadmin/features"_s))["features"];
    std::map<std::string, Json> byLabel;
    for (const Json &flag : flags) {
        const Json &impact = flag["impact"];
        const std::string key = flag["key"];
        const int eligible = impact["eligible"];
        SCOPED_TRACE(key);
        if (key == "superadmin_panel") {
            EXPECT_EQ(eligible, 1);
        } else if (key == "games") {
            EXPECT_EQ(flag.value("state", ""), "beta");
            EXPECT_EQ(flag["flag"]["audience"]["projects"], Json::array({"Gedung Selatan"}));
            EXPECT_NE(flag["flag"]["audience"].value("projectStaff", false), true);
            EXPECT_EQ(eligible, southBlock);
        } else {
            EXPECT_EQ(eligible,
                      key == "mail" || key == "ai" || key == "center_web" ? internal : employed);
        }
        // With the upper bound below, this pins superadmin_panel at exactly 1 active, as its
        // eligible count is 1.
        EXPECT_GE(impact["active"].get<int>(), key == "superadmin_panel" ? 1 : 0);
        EXPECT_LE(impact["active"].get<int>(), eligible);
        // Keyed by label because the audit entries are matched by label, not by key.
        byLabel[flag["label"]] = flag;
    }
    // count() is used because operator[] would insert a null entry for an absent label.
    EXPECT_EQ(byLabel.count("Absensi"), 0u);
    ASSERT_EQ(byLabel.count("Diradiv"), 1u);
    EXPECT_EQ(byLabel["Diradiv"]["key"], "absensi");

    // Newest first: the first entry of a label is the change that left the switch as it is.
    std::set<std::string> seen;
    const Json audit = await(client->get(u"/superadmin/features/audit"_s));
    for (const Json &entry : audit["entries"]) {
        const std::string label = entry["label"];
        // For entries chat off, then chat on, only the first is compared; the older one fails to
        // insert and is skipped.
        if (!seen.insert(label).second)
            continue;
        // Asserted first, since operator[] would add a null for an unknown label and value()
        // throws on null.
        ASSERT_EQ(byLabel.count(label), 1u) << label;
        EXPECT_EQ(entry["after"]["state"], byLabel[label].value("state", "on")) << label;
    }
    EXPECT_FALSE(seen.empty());
}

// A role's count on the roles list is the number of people its page lists, someone holding it in
// two modules counting once, before and after the role is given to one more person.
TEST_F(DemoSuperadminTest, ARolesMemberCountIsThePeopleItsPageLists)
{
    ASSERT_EQ(await(auth->signInPassword(account.superadminIdentifiers.first(), account.password)),
              std::nullopt);
    const QString center = u"/center/api/v1/admin/"_s;
    // An ASSERT inside the lambda leaves only the lambda, so the test body goes on after a failed
    // step.
    const auto expectAgreement = [&](const char *step) {
        SCOPED_TRACE(step);
        const Json roles = await(client->get(center + u"roles"_s))["data"];
        ASSERT_FALSE(roles.empty());
        for (const Json &role : roles) {
            QUrlQuery query;
            query.addQueryItem(u"role"_s, QString::number(role["id"].get<int>()));
            const Json members = await(client->get(center + u"users"_s, query))["data"];
            // The default of -1 can never equal a size, so a role without users_count fails.
            EXPECT_EQ(role.value("users_count", -1), int(members.size())) << role.value("name", "");
        }
    };
    expectAgreement("as seeded");
    const Json users = await(client->get(center + u"users"_s))["data"];
    ASSERT_FALSE(users.empty());
    const Json roles = await(client->get(center + u"roles"_s))["data"];
    const QString last = QString::number(users.back()["user"]["id"].get<int>());
    // The same role goes to one person under two modules. A server that counted assignments would
    // add 2 here, while the role's page gains at most one row.
    await(client->put(center + u"users/"_s + last + u"/roles"_s,
                      {{"module_roles",
                        {{{"module_id", "finance"}, {"role_id", roles.front()["id"]}},
                         {{"module_id", "hris"}, {"role_id", roles.front()["id"]}}}}}));
    expectAgreement("after giving a role in two modules");
}

} // namespace
