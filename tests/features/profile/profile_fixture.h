/*
 * Brings up a signed-in session for the profile tests that derive from it. The answers for sign-in
 * and /me are registered first, then the controller restores, signs in and the facade is created
 * on the same client. The process-wide pointers set here are reset in the destructor, while the
 * objects they point to still exist.
 */
#pragma once

#include "core/auth/auth_controller.h"
#include "core/settings/app_settings.h"
#include "features/profile/profile_api.h"
#include "tests/core/api/api_fixture.h"

#include <QTest>

#include <memory>

namespace velto::profile::test {

// A user signed in on a fresh fake back-end, with the profile facade and fresh settings
// installed as the process ones.
class ProfileTest : public velto::test::ApiTest
{
protected:
    explicit ProfileTest(const core::Json &user = defaultUser())
    {
        core::AppSettings::setInstance(&settings);
        backend.onJson("POST", QStringLiteral("/auth/password"), 200,
                       {{"access_token", "akses-1"}, {"refresh_token", "segar-1"}});
        backend.onJson("GET", QStringLiteral("/me"), 200,
                       {{"user", user}, {"apps", core::Json::array()}});
        auth = std::make_unique<core::AuthController>(*client);
        velto::test::await(auth->restore());
        // A value here is a refusal, so an empty optional means that the sign-in worked.
        const auto refused = velto::test::await(
            auth->signInPassword(QStringLiteral("dewi"), QStringLiteral("sandi")));
        EXPECT_FALSE(refused.has_value());
        api = std::make_unique<ProfileApi>(*client);
        ProfileApi::setInstance(api.get());
        ProfileApi::setAuth(auth.get());
        // Drops the sign-in traffic, so that tests can count and index their own requests from
        // zero.
        backend.clearRequests();
    }
    ~ProfileTest() override
    {
        ProfileApi::setInstance(nullptr);
        ProfileApi::setAuth(nullptr);
        core::AppSettings::setInstance(nullptr);
    }

    // Static because it is called before the object exists: as the default constructor argument,
    // and by derived fixtures that alter the user.
    static core::Json defaultUser()
    {
        return {{"sub", "u-dewi"},    {"name", "Dewi Lestari"}, {"email", "dewi@velto.id"},
                {"username", "dewi"}, {"phone", "6281234"},     {"position", "Staf"},
                {"department", ""},   {"internal", true},       {"admin", false}};
    }

    // Runs the event loop for up to 4000 ms. A timeout is recorded as a failure but does not end
    // the test.
    void waitFor(const std::function<bool()> &done) { EXPECT_TRUE(QTest::qWaitFor(done, 4000)); }

    core::AppSettings settings{nullptr};
    std::unique_ptr<core::AuthController> auth;
    std::unique_ptr<ProfileApi> api;
};

} // namespace velto::profile::test
