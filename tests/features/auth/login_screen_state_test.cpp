/*
 * Drives the login screen's state without a view, against a backend with canned answers and a
 * launcher that records what would be opened. The fixture builds a signed-out auth controller and
 * a screen on top of it; tests then set fields, trigger an action and wait until the screen is
 * idle before they read texts, errors and recorded requests. Countdowns, polls and delayed
 * openings follow the manual clock, while requests are awaited in real time. A test therefore has
 * to wait for an answer and advance the clock as separate steps.
 */
#include "features/auth/login_screen_state.h"

#include "core/auth/auth_controller.h"
#include "core/platform/launcher.h"
#include "tests/core/api/api_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::auth::LoginScreenState;
using velto::core::AuthController;
using velto::core::AuthStatus;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Body for /me, which a sign-in needs besides the tokens. The tokens serve both the password
// answer and the verified WhatsApp answer.
const Json kAccount = {{"user", {{"sub", "u1"}, {"name", "Budi"}}}, {"apps", Json::array()}};
const Json kTokens = {{"access_token", "akses-1"}, {"refresh_token", "segar-1"}};

class LoginStateTest : public velto::test::ApiTest
{
protected:
    // The restore is awaited before the screen is built, so that each test starts from a settled
    // signed-out state.
    LoginStateTest()
    {
        velto::core::Launcher::setInstance(&launcher);
        auth = std::make_unique<AuthController>(*client);
        velto::test::await(auth->restore()); // no stored session: signed out
        screen = std::make_unique<LoginScreenState>(*auth, *client);
        QObject::connect(screen.get(), &LoginScreenState::toast,
                         [this](const QString &text) { toasts.append(text); });
    }
    // The screen refers to the controller, so it goes first. The launcher is unset last, when
    // neither can use it any more.
    ~LoginStateTest() override
    {
        screen.reset();
        auth.reset();
        velto::core::Launcher::setInstance(nullptr);
    }

    // Waits up to 3 seconds of real time. The manual clock stands still meanwhile, so a countdown
    // read afterwards is exact.
    void waitIdle()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }, 3000));
    }
    void waitFor(const std::function<bool()> &done) { EXPECT_TRUE(QTest::qWaitFor(done, 3000)); }
    int count(const QString &path) const { return backend.count("POST", path); }

    // Requests a code for budi; the answer names the channel.
    void requestCode(const Json &answer)
    {
        backend.onJson("POST", u"/auth/otp/request"_s, 200, answer);
        screen->setIdentifier(u"  budi@velto.id "_s);
        screen->primary();
        waitIdle();
    }

    velto::core::FakeLauncher launcher;
    std::unique_ptr<AuthController> auth;
    std::unique_ptr<LoginScreenState> screen;
    QStringList toasts;
};

TEST_F(LoginStateTest, SideMarginCentresAColumnOfAtMost460)
{
    // The margin is half of what 460 leaves over, but at least 24. For 1000 that is (1000 - 460) /
    // 2 = 270; 508 gives exactly 24; 400 would give -30, so 24 holds and the column shrinks to
    // 352.
    const std::pair<qreal, qreal> cases[] = {{1000, 270}, {1280, 410}, {508, 24}, {400, 24}};
    for (const auto &[width, margin] : cases) {
        screen->setAvailableWidth(width);
        EXPECT_DOUBLE_EQ(screen->sideMargin(), margin) << width;
        EXPECT_DOUBLE_EQ(screen->columnWidth(), width - 2 * margin) << width;
    }
}

TEST_F(LoginStateTest, CodeRequestShowsTheChannelAndCountsTheResendDown)
{
    EXPECT_EQ(screen->primaryText(), u"Kirim kode"_s);
    requestCode({{"challengeId", "c1"}, {"channel", "whatsapp"}, {"masked", "+62 812-****-789"}});
    EXPECT_EQ(backend.requests().back().body, R"({"identifier":"budi@velto.id"})");
    EXPECT_TRUE(screen->hasChallenge());
    EXPECT_EQ(screen->codeSentText(), u"Kode dikirim lewat WhatsApp ke +62 812-****-789."_s);
    EXPECT_EQ(screen->primaryText(), u"Verifikasi & masuk"_s);
    EXPECT_FALSE(screen->isIdentifierEnabled());
    EXPECT_EQ(screen->resendText(), u"Kirim ulang (60s)"_s);
    EXPECT_FALSE(screen->isResendEnabled());
    screen->resend(); // disabled: nothing is sent
    EXPECT_EQ(count(u"/auth/otp/request"_s), 1);

    env.clock.advance(1s);
    EXPECT_EQ(screen->resendText(), u"Kirim ulang (59s)"_s);
    // 1 + 59 seconds reach the end of the 60, and the label loses its number in the same step that
    // enables the button.
    env.clock.advance(59s);
    EXPECT_EQ(screen->resendText(), u"Kirim ulang"_s);
    EXPECT_TRUE(screen->isResendEnabled());
    // The countdown stops at zero and does not run on into negative seconds.
    env.clock.advance(5s);
    EXPECT_EQ(screen->resendSeconds(), 0);

    screen->resend();
    waitIdle();
    EXPECT_EQ(count(u"/auth/otp/request"_s), 2);
    // A successful resend starts the full countdown again.
    EXPECT_EQ(screen->resendSeconds(), 60);
}

TEST_F(LoginStateTest, CodeAnswersThatDescribeOrRefuse)
{
    // A channel other than WhatsApp is worded as email, and a missing masked address leaves its
    // place in the sentence empty.
    requestCode({{"challengeId", "c1"}, {"channel", "sms"}});
    EXPECT_EQ(screen->codeSentText(), u"Kode dikirim lewat email ke ."_s);

    screen->changeIdentifier();
    // A successful answer without a challengeId counts as a refusal: its message becomes the error
    // and the form stays at the identifier. Without a message, as in the next request, a fixed
    // text is shown.
    requestCode({{"message", "Akun tidak ditemukan."}});
    EXPECT_FALSE(screen->hasChallenge());
    EXPECT_EQ(screen->shownError(), u"Akun tidak ditemukan."_s);

    requestCode(Json::object());
    EXPECT_EQ(screen->shownError(),
              u"Jika akun terdaftar, kode akan dikirim. Periksa kembali email/nomor Anda."_s);

    // For a failed status the text comes from "error" instead of "message".
    backend.onJson("POST", u"/auth/otp/request"_s, 429, {{"error", "Tunggu sebentar."}});
    screen->primary();
    waitIdle();
    EXPECT_EQ(screen->shownError(), u"Tunggu sebentar."_s);

    // A blank identifier is caught before the network: the hint appears and the request count does
    // not move.
    const int before = count(u"/auth/otp/request"_s);
    screen->setIdentifier(u"   "_s);
    screen->primary();
    waitIdle();
    EXPECT_EQ(screen->shownError(), u"Isi email atau nomor WhatsApp yang terdaftar."_s);
    EXPECT_EQ(count(u"/auth/otp/request"_s), before);
}

TEST_F(LoginStateTest, SixDigitsSubmitThemselvesOncePerCode)
{
    requestCode({{"challengeId", "c1"}, {"channel", "whatsapp"}, {"masked", "x"}});
    backend.onJson("POST", u"/auth/otp/verify"_s, 400, {{"error", "Kode salah."}});
    const QString verify = u"/auth/otp/verify"_s;

    // Characters other than digits are dropped, and the sixth digit sends the code without a
    // click.
    screen->setCode(u"123 456"_s);
    EXPECT_EQ(screen->code(), u"123456"_s);
    waitIdle();
    ASSERT_EQ(count(verify), 1);
    EXPECT_EQ(backend.requests().back().body,
              R"({"challengeId":"c1","code":"123456","device":"PC Windows","platform":"windows"})");
    EXPECT_EQ(screen->shownError(), u"Kode salah."_s);
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);

    // The same code pasted again is not sent by itself; another one is.
    screen->setCode(u"12345"_s);
    // Reduces to 123456 again. The screen remembers the code it last sent by itself, not the text
    // as typed, so going through five digits does not re-arm it.
    screen->setCode(u"12-34-56"_s);
    waitIdle();
    EXPECT_EQ(count(verify), 1);
    screen->setCode(u"654321"_s);
    waitIdle();
    EXPECT_EQ(count(verify), 2);

    // Five digits and the button send the five digits; the button also resends a known code.
    screen->setCode(u"12345"_s);
    // The button has no length check: five digits go to the server, which decides.
    screen->primary();
    waitIdle();
    EXPECT_EQ(backend.requests().back().json()["code"], "12345");
    EXPECT_EQ(count(verify), 3);
}

TEST_F(LoginStateTest, ChangingIdentifierOrModeKeepsTheCountdownAndTheChallenge)
{
    requestCode({{"challengeId", "c1"}, {"channel", "whatsapp"}, {"masked", "x"}});
    // Uses up 20 of the 60 seconds, so that the 40 expected below shows the countdown survived
    // both the mode switch and the changed identifier.
    env.clock.advance(20s);
    screen->setMode(LoginScreenState::Mode::Password);
    EXPECT_EQ(screen->primaryText(), u"Masuk"_s);
    EXPECT_EQ(screen->identifierLabel(), u"Email, username, atau nomor"_s);
    EXPECT_TRUE(screen->isIdentifierEnabled());
    screen->setMode(LoginScreenState::Mode::Code);
    EXPECT_TRUE(screen->hasChallenge());
    // The identifier is locked again on return, since the challenge it belongs to is still open.
    EXPECT_FALSE(screen->isIdentifierEnabled());
    EXPECT_EQ(screen->identifierLabel(), u"Email atau nomor WhatsApp"_s);

    screen->changeIdentifier();
    EXPECT_FALSE(screen->hasChallenge());
    EXPECT_TRUE(screen->isIdentifierEnabled());
    EXPECT_EQ(screen->resendText(), u"Kirim ulang (40s)"_s);
    // The running countdown holds back the resend button but not a request for another identifier,
    // which starts again at 60.
    requestCode({{"challengeId", "c2"}, {"channel", "whatsapp"}, {"masked", "x"}});
    EXPECT_EQ(screen->resendText(), u"Kirim ulang (60s)"_s);
    // If the earlier timer were still ticking beside the new one, this second would count twice
    // and show 58.
    env.clock.advance(1s);
    EXPECT_EQ(screen->resendSeconds(), 59); // one countdown, not two
}

TEST_F(LoginStateTest, PasswordSignInSendsFieldsAsTypedAndShowsTheAnswer)
{
    screen->setMode(LoginScreenState::Mode::Password);
    backend.onJson("POST", u"/auth/password"_s, 401, {{"error", "Kata sandi salah."}});
    // Empty fields are sent as they are; in this mode the refusal comes from the server.
    screen->primary();
    waitIdle();
    EXPECT_EQ(backend.requests().back().body,
              R"({"identifier":"","password":"","device":"PC Windows","platform":"windows"})");
    EXPECT_EQ(screen->shownError(), u"Kata sandi salah."_s);
    // Changing the mode drops the error that belonged to the other form.
    screen->setMode(LoginScreenState::Mode::Code);
    EXPECT_EQ(screen->shownError(), QString());

    screen->setMode(LoginScreenState::Mode::Password);
    // Takes the place of the 401 answer for the same path. The sign-in completes through /me, so
    // that answer is needed too.
    backend.onJson("POST", u"/auth/password"_s, 200, kTokens);
    backend.onJson("GET", u"/me"_s, 200, kAccount);
    screen->setIdentifier(u"budi"_s);
    screen->setPassword(u"rahasia"_s);
    screen->primary();
    waitIdle();
    EXPECT_EQ(auth->status(), AuthStatus::SignedIn);
    EXPECT_EQ(screen->shownError(), QString());
}

TEST_F(LoginStateTest, PasswordResetAsksForTheIdentifierThenToasts)
{
    screen->setMode(LoginScreenState::Mode::Password);
    // Without an identifier the screen explains what to fill in and sends nothing.
    screen->forgot();
    waitIdle();
    EXPECT_EQ(screen->shownError(),
              u"Isi email/username/nomor dulu, lalu ketuk \"Lupa kata sandi?\"."_s);
    EXPECT_EQ(count(u"/auth/password/forgot"_s), 0);

    screen->setIdentifier(u" budi "_s);
    // An empty answer gives the fixed toast, and one with a message shows that message. Both are
    // collected and compared in order at the end.
    backend.onJson("POST", u"/auth/password/forgot"_s, 200, Json::object());
    screen->forgot();
    waitIdle();
    EXPECT_EQ(backend.requests().back().body, R"({"identifier":"budi"})");
    backend.onJson("POST", u"/auth/password/forgot"_s, 200, {{"message", "Cek email Anda."}});
    screen->forgot();
    waitIdle();
    EXPECT_EQ(toasts, (QStringList{u"Jika akun terdaftar, tautan reset dikirim ke email Anda."_s,
                                   u"Cek email Anda."_s}));
    EXPECT_EQ(screen->shownError(), QString());

    // A failure goes to the error line and not to a toast, so the toast count stays at two.
    backend.onJson("POST", u"/auth/password/forgot"_s, 404, {{"error", "Tidak ditemukan."}});
    screen->forgot();
    waitIdle();
    EXPECT_EQ(screen->shownError(), u"Tidak ditemukan."_s);
    EXPECT_EQ(toasts.size(), 2);
}

TEST_F(LoginStateTest, ReverseAnswerOpensTheWhatsAppSheetAfterTheAction)
{
    // The "reverse" flag turns this failure into a change of route: its error text is not shown
    // and the WhatsApp sheet opens instead.
    backend.onJson("POST", u"/auth/otp/request"_s, 409,
                   {{"error", "Gunakan WhatsApp."}, {"reverse", true}});
    // Gives no answer, which keeps the sheet in its starting phase while the test looks at it.
    backend.on("POST", u"/auth/wa/start"_s, [](const RecordedRequest &, Responder) {});
    screen->setIdentifier(u"0812"_s);
    screen->primary();
    waitIdle();
    EXPECT_EQ(screen->shownError(), QString());
    EXPECT_EQ(screen->waPanel(), nullptr);
    // The sheet opens 50 ms after the action has ended, not while the screen is still finishing
    // it.
    env.clock.advance(50ms);
    ASSERT_NE(screen->waPanel(), nullptr);
    EXPECT_TRUE(screen->waPanel()->forLogin());
    waitFor([&] { return count(u"/auth/wa/start"_s) == 1; });
}

TEST_F(LoginStateTest, WhatsAppSheetSignsInWithTheVerifiedAnswer)
{
    backend.onJson("POST", u"/auth/wa/start"_s, 200,
                   {{"challengeId", "w1"}, {"pollToken", "p1"}, {"code", "1234"}});
    // The poll answer carries the tokens beside its status, so a verified sheet can sign in
    // without a further token request.
    Json verified = {{"status", "verified"}};
    verified.update(kTokens);
    backend.onJson("POST", u"/auth/wa/poll"_s, 200, verified);
    backend.onJson("GET", u"/me"_s, 200, kAccount);
    screen->waLogin();
    ASSERT_NE(screen->waPanel(), nullptr);
    waitFor([&] { return screen->waPanel()->hasChallenge(); });
    // Polling follows the manual clock; two seconds are enough to bring a poll.
    env.clock.advance(2s);
    waitFor([&] { return auth->status() == AuthStatus::SignedIn; });
    EXPECT_EQ(screen->waPanel(), nullptr);
    // Carries out pending deferred deletions, so that anything the closed sheet sends while being
    // destroyed would be counted. The real 100 ms leave such a request time to arrive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    EXPECT_EQ(count(u"/auth/wa/cancel"_s), 0);
}

TEST_F(LoginStateTest, ClosingTheWhatsAppSheetCancelsAndReturnsNothing)
{
    backend.onJson("POST", u"/auth/wa/start"_s, 200,
                   {{"challengeId", "w1"}, {"pollToken", "p1"}, {"code", "1234"}});
    screen->waLogin();
    waitFor([&] { return screen->waPanel()->hasChallenge(); });
    // Closing clears the panel at once; the cancel request follows and has to be awaited.
    screen->closeWaSheet();
    EXPECT_EQ(screen->waPanel(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFor([&] { return count(u"/auth/wa/cancel"_s) == 1; });
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(LoginStateTest, BusyAndBrowserWaitGateTheOtherWaysIn)
{
    // While an action runs, the WhatsApp sheet does not open.
    backend.on("POST", u"/auth/otp/request"_s, [](const RecordedRequest &, Responder) {});
    screen->setIdentifier(u"budi"_s);
    screen->primary();
    EXPECT_TRUE(screen->isBusy());
    screen->waLogin();
    EXPECT_EQ(screen->waPanel(), nullptr);
    screen->primary(); // a second click sends nothing more
    waitFor([&] { return count(u"/auth/otp/request"_s) == 1; });
    // A fresh screen on the same controller is idle again, although the earlier request was never
    // answered. It has no toast recorder connected.
    screen.reset();
    screen = std::make_unique<LoginScreenState>(*auth, *client);

    // A browser sign-in is awaited: the browser buttons do nothing more, "Batalkan" ends it.
    screen->signInWithGoogle();
    // The launcher records the address instead of opening a browser; its query names the chosen
    // provider.
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(QUrlQuery(launcher.opened.front()).queryItemValue(u"provider"_s), u"google"_s);
    EXPECT_TRUE(screen->isBrowserWait());
    screen->signInWithPasskey();
    EXPECT_EQ(launcher.opened.size(), 1u);
    // Ends the wait without a browser answer and leaves the session signed out.
    screen->cancelBrowserSignIn();
    EXPECT_FALSE(screen->isBrowserWait());
    EXPECT_EQ(auth->status(), AuthStatus::SignedOut);
}

} // namespace
