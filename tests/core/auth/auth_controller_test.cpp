/*
 * Drives the sign-in controller against a fake HTTP server and fake platform services, from
 * restoring a session through the ways of signing in to passkeys and sign-out. A test scripts the
 * server's answers, runs the controller's coroutines to their end, then checks the status, the
 * error text, the stored tokens and the recorded requests. The fakes are installed as process-wide
 * instances, so the fixture has to set them before the controller is made and take them back
 * afterwards. Callback links also arrive through process-wide objects, so tests let the event loop
 * run after handing one over.
 */
#include "core/auth/auth_controller.h"

#include "app/install_features.h"

#include "core/desktop/desktop_intake.h"
#include "core/notifications/notifs.h"
#include "core/offline_collection.h"
#include "core/platform/app_links.h"
#include "core/platform/launcher.h"
#include "core/platform/local_notifications.h"
#include "core/platform/passkeys.h"
#include "core/platform/scheduled_notifications.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/incoming_call_watcher.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "tests/core/api/api_fixture.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AuthController;
using velto::core::AuthStatus;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kAccess = u"akses-1"_s;
const QString kRefresh = u"segar-1"_s;

// Builds an answer for "/me". The restore test also compares it with the stored account, since the
// server's answer is what gets saved.
Json account(const std::string &sub, const std::string &name)
{
    return {{"user", {{"sub", sub}, {"name", name}}}, {"apps", Json::array()}, {"tier", "pro"}};
}

// The suffix shows which sign-in a stored token came from: tokens("2") gives akses-2 and segar-2.
Json tokens(const std::string &suffix)
{
    return {{"access_token", "akses-" + suffix}, {"refresh_token", "segar-" + suffix}};
}

class AuthTest : public velto::test::ApiTest
{
protected:
    AuthTest()
    {
        // The process notification service keeps the facility it starts with: let it take the
        // system's before the fake is installed for the reminder scheduler, which features may
        // create as they install, so they come after it.
        velto::core::Notifs::instance();
        velto::core::LocalNotifications::setInstance(&notifications);
        // The process scheduler would keep the first test's store and clock: each test has its
        // own (made once, it still registers the session's reset).
        velto::core::ScheduledNotifications::instance();
        velto::core::ScheduledNotifications::setInstance(&scheduler);
        velto::installFeatures();
        velto::core::Launcher::setInstance(&launcher);
        velto::core::Passkeys::setInstance(&passkeys);
        // Made last, so that the controller starts with the fakes already in place.
        auth = std::make_unique<AuthController>(*client);
    }
    ~AuthTest() override
    {
        // The controller goes first, while the fakes it may still call exist. The instances are
        // then set to null because they point at members that die with the fixture.
        auth.reset();
        velto::core::ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
        velto::core::Launcher::setInstance(nullptr);
        velto::core::Passkeys::setInstance(nullptr);
        // The arguments are kept for the whole process, so a link left here would be seen by the
        // next test's restore.
        velto::core::AppLinks::instance().setLaunchArguments({});
    }

    void serveMe(const Json &me) { backend.onJson("GET", u"/me"_s, 200, me); }

    // Runs the event loop for up to five seconds until the condition holds. It is for changes that
    // no awaited call covers, such as the end of a browser sign-in.
    void waitFor(const std::function<bool()> &done) { EXPECT_TRUE(QTest::qWaitFor(done, 5000)); }

    // The placeholder keeps a missing error apart from an empty one when a comparison fails.
    QString errorText() const { return auth->state().error.value_or(u"<none>"_s); }

    // Signs user a in by password.
    void signInAs(const std::string &sub)
    {
        backend.onJson("POST", u"/auth/password"_s, 200, tokens(sub));
        serveMe(account(sub, "Pengguna " + sub));
        EXPECT_EQ(QCoro::waitFor(auth->signInPassword(u"user"_s, u"rahasia"_s)), std::nullopt);
        // ASSERT leaves only this helper, not the test that called it, so a test goes on after a
        // failure here.
        ASSERT_EQ(auth->status(), AuthStatus::SignedIn);
    }

    // The state value of the browser sign-in the launcher was asked to open.
    QString sentState() const
    {
        // Reads the latest address, so a sign-in must have opened the launcher before; on an empty
        // list back() is undefined.
        return QUrlQuery(launcher.opened.back()).queryItemValue(u"state"_s);
    }

    // The order matters: members are built from top to bottom, and the scheduler below is given a
    // reference to this object.
    velto::core::FakeLocalNotifications notifications;
    velto::core::ScheduledNotifications scheduler{notifications, *env.prefs, env.clock};
    velto::core::FakeLauncher launcher;
    velto::core::FakePasskeys passkeys;
    std::unique_ptr<AuthController> auth;
};

// --- Restoring the session at start

TEST_F(AuthTest, RestoreWithoutSessionSignsOutWithoutAskingMe)
{
    QCoro::waitFor(auth->restore());
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(auth->state().error.has_value());
    // Without stored tokens there is nothing to ask the server with, so "/me" must not be called.
    EXPECT_EQ(backend.count("GET", u"/me"_s), 0);
}

TEST_F(AuthTest, RestoreShowsTheStoredAccountThenTheFreshOne)
{
    env.secure.set(u"one_access"_s, kAccess);
    env.secure.set(u"one_refresh"_s, kRefresh);
    // The stored text lacks the apps and the tier that the server sends, and must still be
    // readable as an account.
    env.prefs->setText(u"me"_s, u"{\"user\":{\"sub\":\"u1\",\"name\":\"Lama\"}}"_s);
    serveMe(account("u1", "Baru"));
    std::vector<QString> names;
    // The signal can also fire while there is no account, so names are taken only when there is
    // one. The list must show Lama from the store first and Baru from the server second.
    QObject::connect(auth.get(), &AuthController::stateChanged, [&] {
        if (auth->me())
            names.push_back(auth->me()->user.name);
    });
    QCoro::waitFor(auth->restore());
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(names, (std::vector<QString>{u"Lama"_s, u"Baru"_s}));
    // Both sides are compared as parsed JSON, so spacing in the stored text does not matter. The
    // fresh account must have replaced the stored one.
    EXPECT_EQ(Json::parse(env.prefs->text(u"me"_s)->toStdString()), account("u1", "Baru"));
    EXPECT_EQ(backend.requests().back().header("authorization"), QByteArray("Bearer akses-1"));
}

TEST_F(AuthTest, RestoreOfflineKeepsTheStoredAccount)
{
    env.secure.set(u"one_access"_s, kAccess);
    env.secure.set(u"one_refresh"_s, kRefresh);
    env.prefs->setText(u"me"_s, u"{\"user\":{\"sub\":\"u1\"}}"_s);
    // A dropped connection gives no status at all, so it says nothing against the session, and the
    // stored account stays in use.
    backend.on("GET", u"/me"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    QCoro::waitFor(auth->restore());
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_TRUE(client->hasSession());
}

TEST_F(AuthTest, RestoreWithUnreadableStoredAccountDropsIt)
{
    // The server is as unreachable as in the offline case, but the stored account cannot be
    // parsed. With no account from either side, the user ends signed out and the broken text is
    // removed.
    env.secure.set(u"one_refresh"_s, kRefresh);
    env.prefs->setText(u"me"_s, u"{kaput"_s);
    backend.on("GET", u"/me"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    QCoro::waitFor(auth->restore());
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(env.prefs->contains(u"me"_s));
}

// "/me" failing without a stored account must not leave a live session behind a signed-out
// screen: the tokens and the refresh timer go with it.
TEST_F(AuthTest, MeFailingWithoutStoredAccountEndsTheSessionConsistently)
{
    env.secure.set(u"one_access"_s, kAccess);
    env.secure.set(u"one_refresh"_s, kRefresh);
    backend.onJson("GET", u"/me"_s, 500, {{"error", "Server sedang sibuk"}});
    QCoro::waitFor(auth->restore());
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_EQ(errorText(), u"Server sedang sibuk"_s);
    EXPECT_FALSE(client->hasSession());
    // Being signed out on screen is not enough: the stored tokens must be gone, and no timer may
    // be left that would refresh the session later.
    EXPECT_TRUE(env.secure.entries().empty());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(AuthTest, MeRejectedAfterTheRefreshFailedForGoodShowsTheServerText)
{
    // Both "/me" and the refresh answer 401, so the session cannot be saved. The text shown must
    // be the one from "/me", not the refresh's invalid_grant.
    backend.onJson("GET", u"/me"_s, 401, {{"error", "Token tidak berlaku"}});
    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "invalid_grant"}});
    signIn();
    env.prefs->setText(u"me"_s, u"{}"_s);
    QCoro::waitFor(auth->restore());
    // The status is waited for because it may change after restore has already returned.
    waitFor([&] { return auth->status() == AuthStatus::SignedOut; });
    EXPECT_EQ(errorText(), u"Token tidak berlaku"_s);
    EXPECT_FALSE(client->hasSession());
    EXPECT_FALSE(env.prefs->contains(u"me"_s));
}

// --- One-time code, password and WhatsApp

TEST_F(AuthTest, OtpRequestAndVerify)
{
    backend.onJson("POST", u"/auth/otp/request"_s, 200,
                   {{"challengeId", "ch-1"}, {"message", "Kode dikirim"}});
    backend.onJson("POST", u"/auth/otp/verify"_s, 200, tokens("2"));
    serveMe(account("u1", "Ayu"));

    // The spaces and the line feed around the address must be gone in the body that is sent, as
    // the comparison below shows.
    const Json answer = QCoro::waitFor(auth->requestOtp(u"  ayu@velto.id \n"_s));
    EXPECT_EQ(answer["challengeId"], "ch-1");
    EXPECT_EQ(backend.requests().back().body, QByteArray(R"({"identifier":"ayu@velto.id"})"));
    EXPECT_EQ(auth->status(), AuthStatus::Loading); // asking for a code changes nothing

    EXPECT_EQ(QCoro::waitFor(auth->verifyOtp(u"ch-1"_s, u"123456"_s)), std::nullopt);
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(auth->me()->user.name, u"Ayu"_s);
    // Request 0 asked for the code and request 1 verified it; "/me" came after them. The body is
    // compared as bytes, so the order of its fields counts too.
    EXPECT_EQ(backend.requests().at(1).body,
              QByteArray(R"({"challengeId":"ch-1","code":"123456","device":"PC Windows",)"
                         R"("platform":"windows"})"));
    EXPECT_EQ(env.secure.entries().at(u"one_refresh"_s), u"segar-2"_s);
}

TEST_F(AuthTest, SignInFailuresReturnTheirTextAndLeaveTheStateSignedOut)
{
    backend.onJson("POST", u"/auth/otp/verify"_s, 400, {{"error", "Kode salah"}});
    // A status of 200 with a number for the access token and no refresh token is not a usable
    // answer, so the sign-in must fail with the general text.
    backend.onJson("POST", u"/auth/password"_s, 200, {{"access_token", 5}});

    std::vector<AuthStatus> seen;
    QObject::connect(auth.get(), &AuthController::stateChanged,
                     [&] { seen.push_back(auth->status()); });
    EXPECT_EQ(QCoro::waitFor(auth->verifyOtp(u"ch"_s, u"1"_s)), u"Kode salah"_s);
    // Exactly two changes are expected: one when the attempt starts and one when it fails. The
    // reason goes to the caller as the return value, so the state's error stays empty.
    EXPECT_EQ(seen, (std::vector{AuthStatus::SigningIn, AuthStatus::SignedOut}));
    EXPECT_FALSE(auth->state().error.has_value());

    EXPECT_EQ(QCoro::waitFor(auth->signInPassword(u"budi"_s, u"pw"_s)),
              u"Gagal menyelesaikan masuk. Coba lagi."_s);
    // An empty object from the WhatsApp flow fails in the same way as the malformed password
    // answer.
    EXPECT_EQ(QCoro::waitFor(auth->finishWaLogin(Json::object())),
              u"Gagal menyelesaikan masuk. Coba lagi."_s);
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_TRUE(env.secure.entries().empty());
}

TEST_F(AuthTest, PasswordAndWhatsAppSignIn)
{
    signInAs("u7");
    EXPECT_EQ(backend.requests().at(0).body,
              QByteArray(R"({"identifier":"user","password":"rahasia","device":"PC Windows",)"
                         R"("platform":"windows"})"));
    // The second sign-in happens without signing out first, so the new account and its tokens have
    // to replace those of u7.
    serveMe(account("u8", "WA"));
    EXPECT_EQ(QCoro::waitFor(auth->finishWaLogin(tokens("wa"))), std::nullopt);
    EXPECT_EQ(auth->me()->user.sub, u"u8"_s);
    EXPECT_EQ(env.secure.entries().at(u"one_access"_s), u"akses-wa"_s);
}

TEST_F(AuthTest, TokensAcceptedButMeFailingReturnsNothingAndTheStateCarriesTheText)
{
    backend.onJson("POST", u"/auth/password"_s, 200, tokens("3"));
    backend.onJson("GET", u"/me"_s, 503, {{"error", "Sedang pemeliharaan"}});
    // No text is returned because the sign-in itself succeeded. The later failure of "/me" is
    // found in the state, and the tokens just received are dropped again.
    EXPECT_EQ(QCoro::waitFor(auth->signInPassword(u"a"_s, u"b"_s)), std::nullopt);
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_EQ(errorText(), u"Sedang pemeliharaan"_s);
    EXPECT_FALSE(client->hasSession());
}

// --- Browser sign-in with PKCE

TEST_F(AuthTest, BrowserSignInFollowsTheStartPageAndExchangesOnce)
{
    QString challenge;
    QUrlQuery startQuery;
    // Plays the server's start page: it remembers the code challenge and redirects to the
    // program's own link with a code and the same state value.
    backend.on("GET", u"/auth/start"_s, [&](const RecordedRequest &request, Responder r) {
        startQuery = request.query;
        challenge = request.query.queryItemValue(u"code_challenge"_s);
        QUrl back(u"veltoone://auth"_s);
        back.setQuery(QUrlQuery{{u"code"_s, u"kode-1"_s},
                                {u"state"_s, request.query.queryItemValue(u"state"_s)}});
        r.addHeader("Location", back.toEncoded());
        r.text(302, "");
    });
    backend.on("POST", u"/auth/exchange"_s, [&](const RecordedRequest &request, Responder r) {
        const Json body = request.json();
        // With the S256 method, the challenge is the SHA-256 digest of the verifier in URL-safe
        // base64 without padding. The server works it out again from the verifier and compares it
        // with the one from the start page.
        const QByteArray digest = QCryptographicHash::hash(
            QByteArray::fromStdString(body["code_verifier"].get<std::string>()),
            QCryptographicHash::Sha256);
        const bool valid = body["code"] == "kode-1" && body["platform"] == "windows" &&
                           digest.toBase64(QByteArray::Base64UrlEncoding |
                                           QByteArray::OmitTrailingEquals) == challenge.toLatin1();
        r.json(valid ? 200 : 400, valid ? tokens("b") : Json{{"error", "invalid_grant"}});
    });
    serveMe(account("u1", "Peramban"));

    // The system browser: follows the start page and hands the callback link to the program
    // through both roads a link can take (a second launch and the system's link service).
    QNetworkAccessManager browser;
    // Redirects must not be followed, because the target is the program's own scheme, which the
    // network classes cannot load. The link is read from the location header instead.
    browser.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    launcher.onOpen = [&](const QUrl &address) {
        QNetworkReply *reply = browser.get(QNetworkRequest(address));
        QObject::connect(reply, &QNetworkReply::finished, [reply] {
            const QUrl link = QUrl::fromEncoded(reply->rawHeader("location"));
            velto::core::DesktopIntake::instance().addLink(link);
            velto::core::AppLinks::instance().deliver(link);
            // The reply is still emitting its signal here, so it may be deleted only once control
            // is back in the event loop.
            reply->deleteLater();
        });
    };

    QCoro::waitFor(auth->restore());
    auth->signIn();
    // The status changes within signIn itself, before the browser has had an answer.
    EXPECT_EQ(auth->status(), AuthStatus::SigningIn);
    waitFor([&] { return auth->status() == AuthStatus::SignedIn; });
    // The link came in by two roads but its code may be exchanged only once; the second arrival
    // must be ignored.
    EXPECT_EQ(backend.count("POST", u"/auth/exchange"_s), 1);
    EXPECT_EQ(auth->me()->user.name, u"Peramban"_s);

    const QUrl opened = launcher.opened.at(0);
    EXPECT_EQ(opened.path(), u"/v1/auth/start"_s);
    QStringList keys;
    for (const auto &item : QUrlQuery(opened).queryItems())
        keys << item.first;
    // The order of the keys is checked too, and there is no provider key because signIn was called
    // without one.
    EXPECT_EQ(keys, (QStringList{u"state"_s, u"code_challenge"_s, u"code_challenge_method"_s,
                                 u"redirect"_s, u"device"_s}));
    EXPECT_EQ(startQuery.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
    EXPECT_EQ(startQuery.queryItemValue(u"redirect"_s), u"veltoone://auth"_s);
    EXPECT_EQ(startQuery.queryItemValue(u"device"_s), u"PC Windows"_s);
    EXPECT_EQ(startQuery.queryItemValue(u"state"_s).size(), 22);
    // A digest of 32 bytes becomes 43 base64 characters once the padding is left off.
    EXPECT_EQ(challenge.size(), 43);

    // The same link again: the verifier is spent, so it is no longer matched.
    launcher.onOpen = {};
    velto::core::DesktopIntake::instance().addLink(
        QUrl(u"veltoone://auth?code=kode-1&state="_s + startQuery.queryItemValue(u"state"_s)));
    // Lets anything the link may have queued run, so the checks below would notice a second
    // exchange.
    QCoreApplication::processEvents();
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(backend.count("POST", u"/auth/exchange"_s), 1);
}

TEST_F(AuthTest, ProviderAndLaunchLink)
{
    auth->signIn(u"google"_s);
    EXPECT_EQ(QUrlQuery(launcher.opened.at(0)).queryItemValue(u"provider"_s), u"google"_s);
    // A launch link of a new process belongs to no sign-in of this one.
    auto restart = std::make_unique<AuthController>(*client);
    // The link stands behind the program's name and an ordinary option, so it has to be picked out
    // of the list. Its state value belongs to no sign-in of the new controller.
    velto::core::AppLinks::instance().setLaunchArguments(
        {u"VeltoOne"_s, u"--tray"_s, u"veltoone://auth?code=x&state=y"_s});
    QCoro::waitFor(restart->restore());
    EXPECT_EQ(restart->status(), AuthStatus::SignedOut);
    EXPECT_EQ(backend.count("POST", u"/auth/exchange"_s), 0);
}

TEST_F(AuthTest, SignInLinksThatDoNotCompleteTheSignIn)
{
    struct Row
    {
        const char *what;
        QString link; // "%1" stands for the state value sent
        std::optional<AuthStatus> status;
        QString error;
    };
    // The web form of the callback link counts only on the server's own origin, so the rows are
    // built from the fake server's address.
    const QString origin = backend.address(QString());
    QCoro::waitFor(auth->restore());
    // The first five rows reach the running sign-in and end it with a text. The last three differ
    // in path, scheme use or host, so they are not sign-in links and must leave it running without
    // an error.
    const std::vector<Row> rows{
        {"other state", u"veltoone://auth?code=c&state=lain"_s, AuthStatus::SignedOut,
         u"Tautan login tidak cocok dengan permintaan ini. Silakan coba lagi."_s},
        {"error alone", u"veltoone://auth?error=access_denied&state=%1"_s, AuthStatus::SignedOut,
         u"Login dibatalkan."_s},
        {"error text",
         u"veltoone://auth?error=x&error_description=%3Cb%3EDitolak%3C/b%3E&state=%1"_s,
         AuthStatus::SignedOut, u"<b>Ditolak</b>"_s},
        {"empty error text", u"veltoone://auth?error=x&error_description=&state=%1"_s,
         AuthStatus::SignedOut, u"Login dibatalkan."_s},
        {"web link", origin + u"/app/auth/cb?error=x&state=%1"_s, AuthStatus::SignedOut,
         u"Login dibatalkan."_s},
        {"other web path", origin + u"/app/other?error=x&state=%1"_s, AuthStatus::SigningIn, {}},
        {"other scheme", u"veltoone://g/abc?error=x&state=%1"_s, AuthStatus::SigningIn, {}},
        {"other host",
         u"http://127.0.0.2:1/app/auth?error=x&state=%1"_s,
         AuthStatus::SigningIn,
         {}},
    };
    for (const Row &row : rows) {
        // Starts a new attempt in each round, also when the previous row left one running. The
        // state value is read from the address opened last, so it fits this attempt.
        auth->signIn();
        // arg replaces only the lowest-numbered marker, here %1. The %3C and %3E of the encoded
        // text also look like markers but stay as they are, and the row without %1 keeps its own
        // state value.
        velto::core::DesktopIntake::instance().addLink(QUrl(row.link.arg(sentState())));
        QCoreApplication::processEvents();
        EXPECT_EQ(auth->status(), row.status) << row.what;
        EXPECT_EQ(auth->state().error.value_or(QString()), row.error) << row.what;
    }
    EXPECT_EQ(backend.count("POST", u"/auth/exchange"_s), 0);
}

TEST_F(AuthTest, MismatchedLinkWhileSignedInIsIgnored)
{
    QCoro::waitFor(auth->restore());
    signInAs("u1");
    // No sign-in is waiting at this point, so a link with an unknown state must neither show an
    // error nor end the session.
    velto::core::DesktopIntake::instance().addLink(QUrl(u"veltoone://auth?code=c&state=s"_s));
    QCoreApplication::processEvents();
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
}

TEST_F(AuthTest, FailedExchangeShowsLoginFailed)
{
    backend.onJson("POST", u"/auth/exchange"_s, 400, {{"error", "invalid_grant"}});
    QCoro::waitFor(auth->restore());
    auth->signIn();
    // The state value matches this time, so the link is accepted and the failure comes from the
    // exchange alone.
    velto::core::AppLinks::instance().deliver(
        QUrl(u"veltoone://auth?code=c&state="_s + sentState()));
    waitFor([&] { return auth->status() == AuthStatus::SignedOut; });
    // The text carries the HTTP status and not the server's invalid_grant.
    EXPECT_EQ(errorText(), u"Login gagal: HTTP failure 400"_s);
    EXPECT_FALSE(client->hasSession());
}

TEST_F(AuthTest, BrowserThatCannotOpenCancelAndResume)
{
    // The launcher reports failure at once, so the sign-in ends within the call and no waiting is
    // needed.
    launcher.result = false;
    auth->signIn();
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_EQ(errorText(),
              u"Peramban tidak dapat dibuka. Masuk dengan kode OTP atau kata sandi."_s);

    launcher.result = true;
    auth->signIn();
    auth->cancelSignIn();
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    // Cancelling is the user's own choice, so it leaves no error text, unlike the browser failure
    // above.
    EXPECT_FALSE(auth->state().error.has_value());

    auth->signIn();
    // Switched off before onResumed is called, so that its wait stays open until the test moves
    // the clock.
    env.clock.setAutoAdvanceSleeps(false);
    auto resumed = auth->onResumed();
    env.clock.advance(1999ms);
    // Runs whatever is already due. Without it, an early end of the sign-in at 1999 ms could go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(auth->status(), AuthStatus::SigningIn);
    env.clock.advance(1ms);
    // 1999 ms and 1 ms add up to the 2000 ms that the sign-in is given after the program returns.
    // With no link by then, it ends without an error.
    QCoro::waitFor(std::move(resumed));
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(auth->state().error.has_value());
}

// --- Passkey registration

TEST_F(AuthTest, RegisterPasskey)
{
    backend.onJson("POST", u"/passkeys/register/options"_s, 200,
                   {{"challengeId", "pk-1"}, {"options", {{"challenge", "abc"}}}});
    backend.onJson("POST", u"/passkeys/register/verify"_s, 200, Json::object());
    // Uses the challenge as the credential's id. Finding "abc" in the verify request shows that
    // the inner options reached the passkey service and that its response was sent on with the
    // challengeId.
    passkeys.respond = [](const Json &options) { return Json{{"id", options["challenge"]}}; };
    EXPECT_EQ(QCoro::waitFor(auth->registerPasskey()), std::nullopt);
    EXPECT_EQ(backend.requests().at(0).body, QByteArray("{}"));
    EXPECT_EQ(backend.requests().at(1).body,
              QByteArray(R"({"challengeId":"pk-1","response":{"id":"abc"}})"));

    // The return type is written out because the body only throws, and the compiler would
    // otherwise deduce void.
    passkeys.respond = [](const Json &) -> Json { throw velto::core::PasskeyCancelled(); };
    EXPECT_EQ(QCoro::waitFor(auth->registerPasskey()), u"Dibatalkan."_s);
    // Without a response function the fake fails with its own text, which must appear behind the
    // general prefix. The server's refusal below is shown without one.
    passkeys.respond = {};
    EXPECT_EQ(QCoro::waitFor(auth->registerPasskey()),
              u"Gagal membuat passkey: no passkey service"_s);
    backend.onJson("POST", u"/passkeys/register/options"_s, 403, {{"error", "Ditolak"}});
    EXPECT_EQ(QCoro::waitFor(auth->registerPasskey()), u"Ditolak"_s);
    // Registering a passkey leaves the sign-in status alone. It is still the initial one, as
    // restore was never called here.
    EXPECT_EQ(auth->status(), AuthStatus::Loading);
}

// --- Sign-out and the end of a session

class SessionEndTest : public AuthTest
{
protected:
    // User u1 is signed in with data of their own everywhere the program keeps it.
    void signInWithData()
    {
        QCoro::waitFor(auth->restore());
        // Process-wide stores outlive a test when the program runs several in one process.
        velto::notes::NotesStore::instance().reset();
        signInAs("u1");
        env.prefs->setText(u"cache:/home"_s, u"{}"_s);
        env.prefs->setText(u"cache:store:notes"_s,
                           u"{\"items\":[{\"id\":\"n1\",\"title\":\"Rahasia u1\"}]}"_s);
        env.prefs->setText(u"notif_hist:c1"_s, u"[]"_s);
        env.prefs->setStringList(u"notif_open"_s, {u"c1"_s});
        // The "x" is not a number and has to be skipped when the reminders are cancelled, which is
        // why 11 and 12 are expected later.
        env.prefs->setStringList(u"reminders:scheduled_ids"_s, {u"11"_s, u"x"_s, u"12"_s});
        // The cached text must be written before this call, as it is the source of the one note
        // checked below.
        QCoro::waitFor(velto::notes::NotesStore::instance().ensureLoaded());
        ASSERT_EQ(velto::notes::NotesStore::instance().items().size(), 1U);
        ASSERT_TRUE(velto::chat::ChatRealtime::instance().isStarted());
        ASSERT_TRUE(velto::chat::IncomingCallWatcher::instance().isStarted());
    }

    // Used after each way a session can end, so that signing out, losing the network and being
    // ended by the server all have to leave the same state.
    void expectNothingOfTheUserLeft()
    {
        EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
        EXPECT_FALSE(client->hasSession());
        EXPECT_TRUE(env.secure.entries().empty());
        // The full list of keys has to be empty, not just the ones set above. A new setting that
        // outlives the session makes this check fail.
        EXPECT_EQ(env.prefs->keys(), QStringList());
        // The list is exact, so a reminder cancelled twice or in another order fails as well.
        EXPECT_EQ(notifications.cancelled, (std::vector<int>{11, 12}));
        EXPECT_TRUE(velto::notes::NotesStore::instance().items().empty());
        EXPECT_FALSE(velto::notes::NotesStore::instance().isLoaded());
        EXPECT_FALSE(velto::chat::ChatRealtime::instance().isStarted());
        EXPECT_FALSE(velto::chat::ChatRealtime::instance().isConnected());
        EXPECT_FALSE(velto::chat::IncomingCallWatcher::instance().isStarted());
    }
};

TEST_F(SessionEndTest, SignOutClearsEverythingAndTheNextUserSeesNothing)
{
    signInWithData();
    backend.onJson("POST", u"/auth/logout"_s, 200, Json::object());
    QCoro::waitFor(auth->signOut());
    expectNothingOfTheUserLeft();
    EXPECT_FALSE(auth->state().error.has_value());
    // The logout request must carry the user's refresh token, so the token has to be read before
    // the store is cleared.
    EXPECT_EQ(backend.requests().back().body, QByteArray(R"({"refresh_token":"segar-u1"})"));

    signInAs("u2");
    // Loads the notes again in the same process. A cache left by the first user would show their
    // note here.
    QCoro::waitFor(velto::notes::NotesStore::instance().ensureLoaded());
    EXPECT_TRUE(velto::notes::NotesStore::instance().items().empty());
    EXPECT_EQ(auth->me()->user.sub, u"u2"_s);
    // The realtime connection was stopped at sign-out and has to start again for the new user.
    EXPECT_TRUE(velto::chat::ChatRealtime::instance().isStarted());
}

TEST_F(SessionEndTest, SignOutWithoutNetworkStillClearsEverything)
{
    signInWithData();
    // The server never confirms the logout, but the local data must go all the same.
    backend.on("POST", u"/auth/logout"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    QCoro::waitFor(auth->signOut());
    expectNothingOfTheUserLeft();
}

TEST_F(SessionEndTest, SessionEndedByTheServer)
{
    signInWithData();
    backend.onJson("POST", u"/auth/refresh"_s, 401, {{"error", "invalid_grant"}});
    // The refresh is refused for good and returns false. The controller hears of the ended session
    // separately, so its status is waited for.
    EXPECT_FALSE(QCoro::waitFor(client->refresh()));
    waitFor([&] { return auth->status() == AuthStatus::SignedOut; });
    expectNothingOfTheUserLeft();
    EXPECT_EQ(errorText(), u"Sesi berakhir. Silakan masuk kembali."_s);
}

TEST_F(SessionEndTest, ADifferentAccountSigningInResetsThePreviousOnesData)
{
    signInWithData();
    // There is no sign-out in between; the change of the account's sub from u1 to u2 is the only
    // sign that the old data must go.
    serveMe(account("u2", "Lain"));
    EXPECT_EQ(QCoro::waitFor(auth->finishWaLogin(tokens("u2"))), std::nullopt);
    EXPECT_EQ(auth->me()->user.sub, u"u2"_s);
    EXPECT_TRUE(velto::notes::NotesStore::instance().items().empty());
    EXPECT_FALSE(env.prefs->contains(u"cache:store:notes"_s));
}

TEST_F(SessionEndTest, AnAccountArrivingAfterSignOutIsDropped)
{
    signInAs("u1");
    // Replaces the quick answer used for signing in. The delay of 150 ms leaves time for the
    // sign-out to run while this request is open.
    backend.on("GET", u"/me"_s, [](const RecordedRequest &, Responder r) {
        r.after(150ms, [](Responder later) { later.json(200, account("u1", "Terlambat")); });
    });
    backend.onJson("POST", u"/auth/logout"_s, 200, Json::object());
    // Started but not awaited yet, so the sign-out overtakes it.
    auto reload = auth->loadMe();
    QCoro::waitFor(auth->signOut());
    // Waited for only now, so that the reload is over before the checks. The late account must
    // neither sign the user in again nor be stored.
    QCoro::waitFor(std::move(reload));
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(env.prefs->contains(u"me"_s));
}

} // namespace
