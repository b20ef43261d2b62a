/*
 * Runs the real API client and sign-in controller against an in-process demo back-end and checks
 * its sign-in answers: password, one-time code, WhatsApp, passkey, token refresh and password
 * reset. The fixture loads the account from the data folder, installs the general routes and then
 * the sign-in ones, and builds the controller over the shared client. Tests then drive the
 * controller, or post through the client where the HTTP status matters. Afterwards they read the
 * back-end's request log to see what was really sent. A separate test feeds broken account files
 * to the loader and needs no fixture.
 */
#include "core/auth/auth_controller.h"
#include "core/platform/passkeys.h"
#include "features/auth/wa_verify_panel_state.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_routes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthController;
using velto::core::AuthStatus;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo back-end as velto-demo-backend serves it, its data read from the shipped folder, under
// the real client and sign-in controller.
class DemoAuthTest : public velto::test::ApiTest
{
protected:
    DemoAuthTest() : account(velto::demo::loadDemoAccount(kDataDir))
    {
        velto::demo::installDemoRoutes(backend, velto::demo::loadDemoRoutes(kDataDir));
        velto::demo::installDemoAuth(backend, account);
        // The controller keeps working through the fixture's client, which belongs to the base
        // class and so is destroyed after this member.
        auth = std::make_unique<AuthController>(*client);
    }

    // The bearer of the last request to path.
    QByteArray lastBearer(const QString &path) const
    {
        // Each match overwrites the one before, so the latest request wins. The result stays empty
        // when the path was never asked for, which makes a comparison with "Bearer ..." fail.
        QByteArray bearer;
        for (const auto &request : backend.requests()) {
            if (request.path == path)
                bearer = request.header("authorization");
        }
        return bearer;
    }

    // Kept for the tests to compare with, so most expected values follow the data file instead of
    // being repeated here.
    velto::demo::DemoAccount account;
    std::unique_ptr<AuthController> auth;
};

TEST_F(DemoAuthTest, PasswordSignInLandsOnTheDemoAccountAndItsTokensRefresh)
{
    // Guards the first() below, which needs a non-empty list. Other tests also sign in with
    // last().
    ASSERT_GE(account.identifiers.size(), 2);
    // Typed with blanks around and in another case, as a person may.
    const QString typed = u"  "_s + account.identifiers.first().toUpper() + u" "_s;
    // The controller returns the error text to show, so nullopt means success.
    EXPECT_EQ(await(auth->signInPassword(typed, account.password)), std::nullopt);
    ASSERT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(auth->me()->user.name, u"Dewi Contoh"_s);
    // Signing in also loads the profile, and that request must already carry the new access token.
    EXPECT_EQ(lastBearer(u"/me"_s), "Bearer " + account.accessToken.toUtf8());

    EXPECT_TRUE(await(client->refresh()));
    // Read before the next get, which would become the last request in the log.
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent.value("refresh_token", ""), account.refreshToken.toStdString());
    (void)await(client->get(u"/me"_s));
    // The expected token comes from the refresh answer's own data file, so the test proves that
    // the client switched to the token it was given.
    const Json refreshed = velto::demo::readJsonFile(kDataDir + u"/auth_refresh.json"_s);
    EXPECT_EQ(lastBearer(u"/me"_s),
              "Bearer " + QByteArray::fromStdString(refreshed["access_token"].get<std::string>()));
}

TEST_F(DemoAuthTest, WrongPasswordOrUnknownIdentifierIsRefusedWithTheServersText)
{
    // In order: wrong password, empty password, right password for an unknown person, and nothing
    // at all. All four must look alike to the caller.
    const struct
    {
        QString identifier;
        QString password;
    } cases[] = {{account.identifiers.first(), account.password + u"x"_s},
                 {account.identifiers.first(), QString()},
                 {u"orang.lain@demo.invalid"_s, account.password},
                 {QString(), QString()}};
    for (const auto &c : cases) {
        // Posted through the client because the controller hands back only a text, not the status.
        const auto failure = failureOf(
            client->post(u"/auth/password"_s, Json{{"identifier", c.identifier.toStdString()},
                                                   {"password", c.password.toStdString()}}));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->status(), 401);
        EXPECT_EQ(failure->message(), u"Email/username atau kata sandi salah."_s);
        // The literal above pins the wording, and this pins that the account file holds the same
        // one.
        EXPECT_EQ(failure->message(), account.wrongPasswordText);
    }
    EXPECT_EQ(await(auth->signInPassword(account.identifiers.last(), u"salah"_s)),
              u"Email/username atau kata sandi salah."_s);
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(client->hasSession());

    // An array instead of an object is a malformed request, answered with 400 and not with the 401
    // of bad credentials.
    const auto malformed = failureOf(client->post(u"/auth/password"_s, Json::array()));
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status(), 400);
}

TEST_F(DemoAuthTest, PasswordResetAnswersTheSameForAnAccountAndAStranger)
{
    const Json known =
        await(client->post(u"/auth/password/forgot"_s,
                           Json{{"identifier", account.identifiers.first().toStdString()}}));
    const Json stranger = await(
        client->post(u"/auth/password/forgot"_s, Json{{"identifier", "orang.lain@demo.invalid"}}));
    // Two empty answers would also be equal, so the text is checked first.
    EXPECT_FALSE(known.value("message", "").empty());
    EXPECT_EQ(known, stranger);
}

TEST_F(DemoAuthTest, CodeSignInNeedsTheIssuedChallengeAndTheRightCodeOnce)
{
    // A stranger gets a normal answer without a challenge, not an error.
    const Json unknown = await(auth->requestOtp(u"orang.lain@demo.invalid"_s));
    EXPECT_FALSE(unknown.contains("challengeId"));

    const Json answer = await(auth->requestOtp(account.identifiers.last()));
    ASSERT_TRUE(answer.contains("challengeId"));
    EXPECT_EQ(answer.value("channel", ""), account.channel.toStdString());
    EXPECT_EQ(answer.value("masked", ""), account.masked.toStdString());
    const QString challenge = QString::fromStdString(answer["challengeId"].get<std::string>());

    const QString wrongCode = u"Kode verifikasi salah atau sudah tidak berlaku."_s;
    // The failed tries come first on purpose: the challenge must survive them, as the sign-in
    // below uses it again. The account's code must not be 000000 for this to be a wrong one.
    EXPECT_EQ(await(auth->verifyOtp(challenge, u"000000"_s)), wrongCode);
    EXPECT_EQ(await(auth->verifyOtp(u"demo-bukan-tantangan"_s, account.code)), wrongCode);
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);

    EXPECT_EQ(await(auth->verifyOtp(challenge, account.code)), std::nullopt);
    ASSERT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(lastBearer(u"/me"_s), "Bearer " + account.accessToken.toUtf8());

    // A used challenge does not sign in again.
    const auto reused =
        failureOf(client->post(u"/auth/otp/verify"_s, Json{{"challengeId", challenge.toStdString()},
                                                           {"code", account.code.toStdString()}}));
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->status(), 401);
    EXPECT_EQ(reused->message(), wrongCode);
}

TEST_F(DemoAuthTest, WhatsAppSheetGetsAChallengeThatWaitsAndCanBeCancelled)
{
    using velto::auth::WaVerifyPanelState;
    auto panel = std::make_unique<WaVerifyPanelState>(
        velto::auth::waSignInFunctions(*client, u"PC Linux"_s, u"linux"_s), true);
    // The panel leaves Starting only when the answer arrives, so the event loop has to run, for at
    // most 3 seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panel->mode() != WaVerifyPanelState::Mode::Starting; }, 3000));
    ASSERT_EQ(panel->mode(), WaVerifyPanelState::Mode::Waiting) << panel->error().toStdString();
    EXPECT_FALSE(panel->code().isEmpty());
    EXPECT_TRUE(panel->hasWaNumber());
    EXPECT_TRUE(panel->waLink().startsWith(u"https://wa.me/"_s));
    EXPECT_EQ(panel->secondsLeft(), 300);

    // A poll before the demo counts the code as sent keeps the challenge waiting.
    panel->checkNow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.count("POST", u"/auth/wa/poll"_s) == 1; }, 3000));
    // The request being logged does not mean its answer was handled; without this second wait the
    // mode below could still be the one from before the poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isChecking(); }, 3000));
    EXPECT_EQ(panel->mode(), WaVerifyPanelState::Mode::Waiting);
    EXPECT_EQ(panel->error(), QString());

    panel.reset(); // the sheet closes while waiting
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return backend.count("POST", u"/auth/wa/cancel"_s) == 1; }, 3000));
}

// "Aktifkan passkey" on the demo: the options come, and what the person reads is the passkey
// service's answer in Indonesian, never the demo's "not found" of a path it lacks.
TEST_F(DemoAuthTest, PasskeyRegistrationGetsItsOptionsAndEndsInAnIndonesianText)
{
    ASSERT_EQ(await(auth->signInPassword(account.identifiers.first(), account.password)),
              std::nullopt);
    // Must outlive its time as the installed instance, hence the reset to nullptr right after the
    // registration.
    velto::core::FakePasskeys passkeys;
    Json offered;
    passkeys.respond = [&](const Json &options) {
        offered = options;
        return Json{{"id", "cred-1"}, {"type", "public-key"}};
    };
    velto::core::Passkeys::setInstance(&passkeys);
    EXPECT_EQ(await(auth->registerPasskey()), std::nullopt);
    velto::core::Passkeys::setInstance(nullptr);
    EXPECT_EQ(offered.value("challenge", ""), "ZGVtby1wYXNza2V5LWNoYWxsZW5nZS0x");
    // The last request is the one that finishes the registration, and it must name the challenge
    // the options came with.
    EXPECT_EQ(backend.requests().back().json().value("challengeId", ""), "demo-passkey-1");

    // This computer's own passkey service, which has none to offer.
    EXPECT_EQ(await(auth->registerPasskey()),
              u"Gagal membuat passkey: passkey tidak didukung di sistem ini"_s);
}

TEST(DemoAccountTest, MalformedAccountFileFailsAtStartNamingWhatIsWrong)
{
    // Each file is broken in one place the loader should name. The fourth has valid identifiers
    // and password, so the check gets as far as the missing "channel" in "otp".
    const struct
    {
        QByteArray json;
        std::string named;
    } cases[] = {
        {"[]", "expected an object"},
        {R"({"identifiers": [], "password": "p"})", "\"identifiers\""},
        {R"({"identifiers": ["a"], "password": ""})", "\"password\""},
        {R"({"identifiers": ["a"], "password": "p", "otp": {"code": "1"}})", "\"channel\""},
        {"{", "not valid JSON"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        // The loader is given only the folder, so the file must have this exact name.
        QFile file(dir.filePath(u"demo_account.json"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.json);
        // Closing flushes the buffered text to disk before the loader reads it.
        file.close();
        try {
            (void)velto::demo::loadDemoAccount(dir.path());
            ADD_FAILURE() << "accepted " << c.json.constData();
        } catch (const std::runtime_error &e) {
            // Only part of the message is compared, leaving the rest of the wording free to
            // change.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

} // namespace
