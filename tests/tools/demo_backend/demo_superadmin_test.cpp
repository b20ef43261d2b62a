#include "core/api/api_exception.h"
#include "core/auth/auth_controller.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_superadmin.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::ApiException;
using velto::core::AuthController;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kSuperadminData = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's sign-in and superadmin console, under the real client and sign-in controller.
class DemoSuperadminTest : public velto::test::ApiTest
{
protected:
    DemoSuperadminTest() : account(velto::demo::loadDemoAccount(kSuperadminData))
    {
        velto::demo::installDemoRoutes(backend, velto::demo::loadDemoRoutes(kSuperadminData));
        velto::demo::installDemoAuth(backend, account);
        velto::demo::installDemoSuperadmin(backend, account, kSuperadminData);
        auth = std::make_unique<AuthController>(*client);
    }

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
    const Json off = {{"state", "off"}, {"message", "Perawatan"}, {"reason", "uji"}};
    try {
        (void)await(client->put(u"/superadmin/features/chat"_s, off));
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
    const Json preview = await(client->get(u"/superadmin/features/preview/demo-user-0003"_s));
    EXPECT_TRUE(preview["off"].contains("chat"));
}

} // namespace
