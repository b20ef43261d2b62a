/*
 * Drives the WhatsApp verification panel through whole sign-ins against a fake back-end and a
 * clock moved by hand. Building a panel sends the start request; its answer starts the countdown
 * and the two-second polls, and a verified poll hands its JSON to the fixture through onVerified.
 * Time passes in two ways: env.clock.advance() fires the panel's timers, while waitFor() and
 * settle() spend real time so that requests and answers get through. A test therefore advances the
 * clock first and then waits, and settles before it claims that something did not happen.
 */
#include "features/auth/wa_verify_panel_state.h"
#include "features/auth/whatsapp.h"

#include "core/platform/launcher.h"
#include "tests/core/api/api_fixture.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::auth::formatWaNumber;
using velto::auth::WaVerifyPanelState;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Has no expiresIn, so a panel opened with it as it stands counts down from the default 5:00;
// tests that need another lifetime or link change a copy.
const Json kChallenge = {{"challengeId", "ch-1"},
                         {"pollToken", "pt-1"},
                         {"code", "VELTO-4821"},
                         {"waNumber", "6281110002000"},
                         {"waLink", "https://wa.me/6281110002000?text=VELTO-4821"}};

// Owns the panel, the launcher it opens links through and the answers it hands over. The launcher
// is registered process-wide by address, so it has to be unregistered before this object goes.
class WaPanelTest : public velto::test::ApiTest
{
protected:
    WaPanelTest() { velto::core::Launcher::setInstance(&launcher); }
    ~WaPanelTest() override
    {
        // The panel goes first, while the launcher is still registered and `verified`, which its
        // callback writes to, still exists; left to themselves, members are destroyed in reverse
        // order, `verified` before the panel.
        panel.reset();
        velto::core::Launcher::setInstance(nullptr);
    }

    // A panel of the sign-in on the fake back-end; waits for its challenge unless told not to.
    void open(const Json &challenge, bool forLogin = true)
    {
        // The answer is registered before the panel exists because construction already sends the
        // start request. Registering a route again replaces its earlier answer, which lets a test
        // change the answer midway.
        backend.onJson("POST", u"/auth/wa/start"_s, 200, challenge);
        openWithoutAnswer(forLogin);
        waitFor([&] { return panel->hasChallenge(); });
    }
    void openWithoutAnswer(bool forLogin = true)
    {
        auto functions = velto::auth::waSignInFunctions(*client, u"PC Windows"_s, u"windows"_s);
        functions.onVerified = [this](const Json &answer) { verified.push_back(answer); };
        panel = std::make_unique<WaVerifyPanelState>(std::move(functions), forLogin);
    }
    void servePoll(const std::string &status)
    {
        backend.onJson("POST", u"/auth/wa/poll"_s, 200, {{"status", status}});
    }
    int polls() const { return backend.count("POST", u"/auth/wa/poll"_s); }
    int cancels() const { return backend.count("POST", u"/auth/wa/cancel"_s); }
    // Waits up to 3 s of real time; a timeout records a failure but lets the test run on.
    void waitFor(const std::function<bool()> &done) { EXPECT_TRUE(QTest::qWaitFor(done, 3000)); }
    // Lets answers that are not expected arrive, so that their absence means something.
    static void settle() { QTest::qWait(100); }

    velto::core::FakeLauncher launcher;
    std::unique_ptr<WaVerifyPanelState> panel;
    std::vector<Json> verified;
};

// The number is cut into 2, 3, 4 and the remaining digits. 6281234567 has ten digits and still
// gets a last group of one; 628123456 has nine, too few for a last group, and is only given its
// plus sign. An empty number gives a lone plus.
TEST(FormatWaNumber, GroupsInternationalDigits)
{
    const std::pair<QString, QString> cases[] = {
        {u"628123456789"_s, u"+62 812-3456-789"_s},
        {u"6281234567890"_s, u"+62 812-3456-7890"_s},
        {u"6281234567"_s, u"+62 812-3456-7"_s},
        {u"628123456"_s, u"+628123456"_s},
        {u""_s, u"+"_s},
    };
    for (const auto &[number, shown] : cases)
        EXPECT_EQ(formatWaNumber(number), shown) << number.toStdString();
}

TEST_F(WaPanelTest, CountsDownPollsAndHandsOverTheVerifiedAnswerOnce)
{
    servePoll("pending");
    open(kChallenge);
    EXPECT_EQ(backend.requests().front().json(), Json({{"device", "PC Windows"}}));
    EXPECT_EQ(panel->waitingText(), u"Menunggu · 5:00"_s);
    EXPECT_EQ(panel->waNumberText(), u"+62 811-1000-2000"_s);
    EXPECT_EQ(panel->sendStepText(),
              u"Tekan kirim di WhatsApp dari nomor yang terdaftar di akun Anda."_s);
    EXPECT_EQ(panel->codeAccessibleName(), u"Kode masuk VELTO-4821"_s);

    // Stops 1 ms short of the 2 s interval, then settles, so that a poll sent too early would be
    // counted.
    env.clock.advance(1999ms);
    settle();
    EXPECT_EQ(polls(), 0); // the first poll comes 2 s after the challenge
    env.clock.advance(1ms);
    waitFor([&] { return polls() == 1; });
    const RecordedRequest poll = backend.requests().back();
    // Compared as text rather than as JSON, so the order of the keys is checked too.
    EXPECT_EQ(
        poll.body,
        R"({"challengeId":"ch-1","pollToken":"pt-1","device":"PC Windows","platform":"windows"})");
    settle();
    EXPECT_TRUE(verified.empty()); // another status changes nothing
    EXPECT_FALSE(panel->isDone());

    // Replaces the pending answer, so the second poll, due 2 s after the first, is the one that
    // verifies.
    backend.onJson("POST", u"/auth/wa/poll"_s, 200,
                   {{"status", "verified"}, {"access_token", "a"}, {"refresh_token", "r"}});
    env.clock.advance(2s);
    waitFor([&] { return !verified.empty(); });
    EXPECT_EQ(verified.front()["access_token"], "a");
    EXPECT_TRUE(panel->isDone());
    // Ten seconds would hold five more polls and resumed() would ask at once, yet the count stays
    // at two: one pending, one verified.
    env.clock.advance(10s);
    panel->resumed();
    settle();
    EXPECT_EQ(polls(), 2);
    EXPECT_EQ(verified.size(), 1u);
    panel.reset();
    settle();
    EXPECT_EQ(cancels(), 0);
}

TEST_F(WaPanelTest, ExpiresAtTheEndOfTheCountdownAndSendsNoCancel)
{
    backend.on("POST", u"/auth/wa/poll"_s, [](const RecordedRequest &, Responder) {}); // hangs
    Json challenge = kChallenge;
    // Fractions are cut, not rounded: 90.7 becomes 90 s and shows 1:30. After 81 s the remaining 9
    // are padded to 0:09, and 9 s more reach zero.
    challenge["expiresIn"] = 90.7;
    open(challenge);
    EXPECT_EQ(panel->waitingText(), u"Menunggu · 1:30"_s);
    env.clock.advance(81s);
    EXPECT_EQ(panel->waitingText(), u"Menunggu · 0:09"_s);
    env.clock.advance(9s);
    EXPECT_EQ(panel->error(), u"Kode sudah kedaluwarsa. Buat kode baru."_s);
    EXPECT_EQ(panel->mode(), WaVerifyPanelState::Mode::Ended);
    EXPECT_TRUE(panel->isDone());
    EXPECT_EQ(panel->secondsLeft(), 0);
    panel.reset();
    settle();
    EXPECT_EQ(cancels(), 0);
}

// The lifetime is kept within 0 to 86400 s. 3e9 is past a signed 32-bit int (2147483647), 1e12
// past an unsigned one as well, and 86401 is one second over the limit; all three give 86400,
// shown as 1440:00 because minutes are not carried into hours.
TEST_F(WaPanelTest, ALifetimeOutsideItsRangeIsClampedNotWrapped)
{
    backend.on("POST", u"/auth/wa/poll"_s, [](const RecordedRequest &, Responder) {}); // hangs
    // Past the range of an int, and past a day: a day.
    for (const double huge : {1e12, 3e9, 86'401.0}) {
        Json challenge = kChallenge;
        challenge["expiresIn"] = huge;
        open(challenge);
        EXPECT_EQ(panel->secondsLeft(), 86'400) << huge;
        EXPECT_EQ(panel->waitingText(), u"Menunggu · 1440:00"_s) << huge;
    }
    // Below zero: already run out at the first tick.
    Json challenge = kChallenge;
    challenge["expiresIn"] = -5;
    open(challenge);
    EXPECT_EQ(panel->secondsLeft(), 0);
    env.clock.advance(1s);
    EXPECT_EQ(panel->error(), u"Kode sudah kedaluwarsa. Buat kode baru."_s);
}

TEST_F(WaPanelTest, PollGoneEndsTheChallengeOtherFailuresAreIgnored)
{
    // A 500 leaves the challenge running: no error is shown and the next poll still comes.
    backend.onJson("POST", u"/auth/wa/poll"_s, 500, {{"error", "Server sibuk."}});
    open(kChallenge);
    env.clock.advance(2s);
    waitFor([&] { return polls() == 1; });
    settle();
    EXPECT_EQ(panel->error(), QString());

    // 410 is the status that ends it, with the server's own words as the error; ten more seconds
    // then bring no third poll.
    backend.onJson("POST", u"/auth/wa/poll"_s, 410, {{"error", "Kode sudah dipakai."}});
    env.clock.advance(2s);
    waitFor([&] { return !panel->error().isEmpty(); });
    EXPECT_EQ(panel->error(), u"Kode sudah dipakai."_s);
    env.clock.advance(10s);
    settle();
    EXPECT_EQ(polls(), 2);

    // "Buat kode baru" starts a fresh challenge without cancelling the ended one.
    panel->start();
    waitFor([&] { return panel->hasChallenge() && !panel->isStarting(); });
    EXPECT_EQ(panel->error(), QString());
    EXPECT_FALSE(panel->isDone());
    EXPECT_EQ(backend.count("POST", u"/auth/wa/start"_s), 2);
    EXPECT_EQ(cancels(), 0);
}

TEST_F(WaPanelTest, StartFailureShowsTheMessageAndRetryStartsAgain)
{
    backend.onJson("POST", u"/auth/wa/start"_s, 429, {{"error", "Terlalu banyak percobaan."}});
    openWithoutAnswer();
    waitFor([&] { return !panel->isStarting(); });
    EXPECT_FALSE(panel->hasChallenge());
    EXPECT_EQ(panel->error(), u"Terlalu banyak percobaan."_s);
    EXPECT_EQ(panel->mode(), WaVerifyPanelState::Mode::StartFailed);
    // Without a challenge there is nothing to count down or poll, so no timer may be left waiting.
    EXPECT_TRUE(env.clock.pendingTimers().empty());

    backend.onJson("POST", u"/auth/wa/start"_s, 200, kChallenge);
    panel->start();
    // The retry shows the spinner, not the old error, until the answer arrives.
    EXPECT_EQ(panel->mode(), WaVerifyPanelState::Mode::Starting);
    waitFor([&] { return panel->hasChallenge(); });
    EXPECT_EQ(panel->error(), QString());
    EXPECT_EQ(panel->mode(), WaVerifyPanelState::Mode::Waiting);
}

TEST_F(WaPanelTest, ClosingCancelsOnlyARunningChallenge)
{
    // Closed while start is still awaited: no challenge is known, so nothing is cancelled.
    std::vector<Responder> held;
    backend.on("POST", u"/auth/wa/start"_s,
               [&](const RecordedRequest &, Responder r) { held.push_back(r); });
    openWithoutAnswer();
    waitFor([&] { return held.size() == 1; });
    panel.reset();
    // The answer arrives for a panel that no longer exists; it must not cause a cancel.
    held.front().json(200, kChallenge);
    settle();
    EXPECT_EQ(cancels(), 0);

    // Closed while waiting: one cancel with the challenge's id and token.
    servePoll("pending");
    open(kChallenge);
    panel.reset();
    waitFor([&] { return cancels() == 1; });
    EXPECT_EQ(backend.requests().back().body, R"({"challengeId":"ch-1","pollToken":"pt-1"})");
    settle();
    EXPECT_EQ(cancels(), 1);
}

TEST_F(WaPanelTest, ResumingPollsAtOnceButNeverTwiceInFlight)
{
    std::vector<Responder> held;
    backend.on("POST", u"/auth/wa/poll"_s,
               [&](const RecordedRequest &, Responder r) { held.push_back(r); });
    open(kChallenge);
    // The clock has not moved since the challenge came, so this first poll can only come from
    // resumed().
    panel->resumed();
    waitFor([&] { return polls() == 1; });
    panel->resumed();
    panel->checkNow();
    EXPECT_TRUE(panel->isChecking() || polls() == 1);
    // The regular interval passes while the first poll is unanswered; it must not send a second
    // one either.
    env.clock.advance(2s);
    settle();
    EXPECT_EQ(polls(), 1);
    held.front().json(200, {{"status", "verified"}});
    waitFor([&] { return verified.size() == 1; });
    EXPECT_FALSE(panel->isChecking());
}

TEST_F(WaPanelTest, FailedOpenShowsNoteManualSectionAndQrTogether)
{
    servePoll("pending");
    open(kChallenge);
    panel->toggleManual();
    panel->toggleManual();
    launcher.result = false;
    panel->openWhatsApp();
    waitFor([&] { return panel->isWaNotFound(); });
    EXPECT_TRUE(panel->isManualOpen());
    EXPECT_TRUE(panel->showQr());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened.front(), QUrl(u"https://wa.me/6281110002000?text=VELTO-4821"_s));

    // A launch that works removes the note but does not fold the manual section away again.
    launcher.result = true;
    panel->openWhatsApp();
    waitFor([&] { return !panel->isWaNotFound(); });
    EXPECT_TRUE(panel->isManualOpen());
}

// A link with another scheme is treated like a failed launch: the not-found note appears, and the
// launcher, which records what it is given, has no entry.
TEST_F(WaPanelTest, LinkOutsideWhatsAppSchemesIsNotHandedToTheSystem)
{
    servePoll("pending");
    Json challenge = kChallenge;
    challenge["waLink"] = "file:///etc/passwd";
    open(challenge);
    panel->openWhatsApp();
    waitFor([&] { return panel->isWaNotFound(); });
    EXPECT_TRUE(launcher.opened.empty());
}

// Also covers a panel opened with forLogin false, whose texts name the number to be verified,
// taken from "phone", where the sign-in texts speak of the registered number.
TEST_F(WaPanelTest, MissingLinkAndNumberAndTheNumberVerificationTexts)
{
    servePoll("pending");
    Json challenge = {{"challengeId", "ch-2"},
                      {"pollToken", "pt-2"},
                      {"code", "123456"},
                      {"phone", "6281234567890"}};
    open(challenge, false);
    EXPECT_EQ(panel->waLink(), QString());
    panel->openWhatsApp();
    settle();
    EXPECT_TRUE(launcher.opened.empty());
    // An absent number still formats as a lone plus, so hasWaNumber() and not the text tells
    // whether there is one.
    EXPECT_EQ(panel->waNumberText(), u"+"_s);
    EXPECT_FALSE(panel->hasWaNumber());
    EXPECT_EQ(panel->sendStepText(), u"Tekan kirim di WhatsApp dari nomor +62 812-3456-7890."_s);
    EXPECT_EQ(panel->codeAccessibleName(), u"Kode verifikasi 123456"_s);
    EXPECT_EQ(panel->otherNumberNote(),
              u"WhatsApp Anda memakai nomor lain? Kode hanya diterima dari +62 812-3456-7890. "
              u"Ketuk \"Ubah nomor\" lalu masukkan nomor yang terpasang di WhatsApp Anda."_s);
    QStringList toasts;
    QObject::connect(panel.get(), &WaVerifyPanelState::toast,
                     [&](const QString &text) { toasts.append(text); });
    panel->copyCode();
    panel->copyNumber();
    EXPECT_EQ(toasts, (QStringList{u"Kode disalin"_s, u"Nomor disalin"_s}));
}

} // namespace
