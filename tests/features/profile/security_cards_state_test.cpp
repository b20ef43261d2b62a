/*
 * Exercises the state behind the profile's security cards against a scripted HTTP backend: PIN
 * rules, passkeys, the account deletion request, the birthday switch, the usage switch and the
 * privacy link. The network cases script a reply, call the state object and run the event loop
 * until the request or the resulting state shows up. They then compare that state, the recorded
 * requests and the collected toasts. Replies stay scripted until replaced, so the order of the
 * steps within a case matters.
 */
#include "features/profile/security_cards_state.h"

#include "core/platform/launcher.h"
#include "core/prefs.h"
#include "core/usage/usage_tracker.h"
#include "tests/features/profile/profile_fixture.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::profile::SecurityCardsState;

namespace {

class SecurityCardsTest : public velto::profile::test::ProfileTest
{
protected:
    SecurityCardsTest()
    {
        // Each toast is kept with its error flag, so a case can check both the sentence and
        // whether it was shown as a failure.
        QObject::connect(&cards, &SecurityCardsState::toast, [this](const QString &text, bool bad) {
            toasts.append({text, bad});
        });
    }

    SecurityCardsState cards{*api, *auth};
    QList<std::pair<QString, bool>> toasts;
};

TEST_F(SecurityCardsTest, NewPinMustBeSixDigitsTwice)
{
    const QString refused = u"PIN harus 6 angka dan sama."_s;
    EXPECT_EQ(SecurityCardsState::pinProblem(u"123456"_s, u"123456"_s), u""_s);
    EXPECT_EQ(SecurityCardsState::pinProblem(u"123456"_s, u"123457"_s), refused);
    EXPECT_EQ(SecurityCardsState::pinProblem(u"12345"_s, u"12345"_s), refused);
    EXPECT_EQ(SecurityCardsState::pinProblem(u"12345a"_s, u"12345a"_s), refused);
    // Full-width digits count as digits in Unicode, so a check built on QChar::isDigit would let
    // this PIN through. Only ASCII 0 to 9 may pass.
    EXPECT_EQ(SecurityCardsState::pinProblem(u"１２３４５６"_s, u"１２３４５６"_s), refused);
}

TEST_F(SecurityCardsTest, PasskeysListAndDeleteWithTheIdAsOneSegment)
{
    backend.onJson("GET", u"/passkeys"_s, 200,
                   {{"passkeys",
                     {{{"id", "k/1"}, {"name", "Laptop"}, {"createdAt", "2026-03-01T08:00:00Z"}},
                      {{"id", "k2"}, {"createdAt", "2026-03-02T08:00:00Z"}}}}});
    cards.loadPasskeys();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards.passkeys().size() == 2; }, 4000));
    // The second passkey came without a name, so the row and the delete message below fall back to
    // "Passkey".
    EXPECT_EQ(cards.passkeys()[1].toMap()[u"name"_s], u"Passkey"_s);
    EXPECT_EQ(cards.deleteMessage(u"k2"_s),
              u"Anda tidak bisa lagi masuk dengan passkey \"Passkey\". Kata sandi & OTP tetap "
              "berlaku."_s);

    backend.onPrefix("DELETE", u"/passkeys/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"ok", true}});
    });
    // Forgets the first list request, so that the count of 1 awaited below can only be the reload
    // after the deletion and index 0 is the DELETE itself.
    backend.clearRequests();
    cards.deletePasskey(u"k/1"_s);
    waitFor([&] { return backend.count("GET", u"/passkeys"_s) == 1; });
    // The slash inside the id must be escaped. Sent raw, k/1 would become two path segments and
    // address another resource.
    EXPECT_EQ(backend.requests()[0].path, u"/passkeys/k%2F1"_s);
    EXPECT_EQ(toasts.value(0), std::pair(u"Passkey dihapus."_s, false));

    // A failed load shows an empty list.
    backend.onJson("GET", u"/passkeys"_s, 500, {{"error", "x"}});
    cards.loadPasskeys();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards.passkeys().isEmpty(); }, 4000));
}

TEST_F(SecurityCardsTest, DeletionRequestShowsTheServersMessageOrTheDefault)
{
    backend.onJson("POST", u"/account/deletion-request"_s, 200, Json::object());
    cards.requestDeletion();
    // Waits for the busy flag as well as the toast, so the second request starts only after the
    // first has fully ended.
    waitFor([&] { return !toasts.isEmpty() && !cards.deletionBusy(); });
    EXPECT_EQ(toasts.last(), std::pair(u"Permintaan terkirim. Tim IT VELTO akan menghubungi Anda "
                                       "melalui email terdaftar."_s,
                                       false));
    backend.onJson("POST", u"/account/deletion-request"_s, 200, {{"message", "Diterima."}});
    cards.requestDeletion();
    waitFor([&] { return toasts.size() == 2; });
    EXPECT_EQ(toasts.last(), std::pair(u"Diterima."_s, false));
    EXPECT_TRUE(auth->me().has_value()); // still signed in
}

// The switch moves at once; a failed save moves it back; an unreadable choice leaves the row
// without a switch.
TEST_F(SecurityCardsTest, BirthdayChoiceLoadsSavesAndRollsBack)
{
    backend.onJson("GET", u"/engage/prefs"_s, 500, {{"error", "x"}});
    cards.loadBirthday();
    // A failed load changes nothing visible, so the request count is the only thing to wait for.
    waitFor([&] { return backend.count("GET", u"/engage/prefs"_s) == 1; });
    EXPECT_FALSE(cards.birthdayLoaded());
    cards.setBirthdayHidden(true);
    EXPECT_FALSE(cards.birthdayHidden()) << "no switch before the choice is known";

    backend.onJson("GET", u"/engage/prefs"_s, 200, {{"celebrationsOptOut", false}});
    cards.loadBirthday();
    waitFor([&] { return cards.birthdayLoaded(); });
    EXPECT_FALSE(cards.birthdayHidden());

    backend.onJson("PUT", u"/engage/prefs"_s, 200, {{"ok", true}});
    cards.setBirthdayHidden(true);
    // Checked before the event loop runs again, which shows that the switch moves without waiting
    // for the reply.
    EXPECT_TRUE(cards.birthdayHidden());
    EXPECT_TRUE(cards.birthdayBusy());
    waitFor([&] { return !cards.birthdayBusy(); });
    EXPECT_EQ(backend.requests().back().json().dump(), R"({"celebrationsOptOut":true})");
    EXPECT_EQ(toasts.last(), std::pair(u"Ulang tahun Anda disembunyikan dari rekan"_s, false));

    backend.onJson("PUT", u"/engage/prefs"_s, 500, {{"error", "x"}});
    // The saved choice is true here, so the value goes from true to false at once and returns to
    // true when the 500 arrives.
    cards.setBirthdayHidden(false);
    EXPECT_FALSE(cards.birthdayHidden());
    waitFor([&] { return !cards.birthdayBusy(); });
    EXPECT_TRUE(cards.birthdayHidden());
    EXPECT_EQ(toasts.last(), std::pair(u"Gagal menyimpan"_s, true));
}

TEST_F(SecurityCardsTest, ScreenTimeFollowsTheUsageSwitchAndThePolicyOpensInTheBrowser)
{
    EXPECT_TRUE(cards.usageEnabled());
    velto::core::UsageTracker::instance().setEnabled(false);
    EXPECT_FALSE(cards.usageEnabled());
    EXPECT_EQ(velto::core::Prefs::instance().boolean(u"usage_enabled_v1"_s), false);
    velto::core::UsageTracker::instance().setEnabled(true);
    EXPECT_TRUE(cards.usageEnabled());

    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    cards.openPrivacyPolicy();
    // The fake is a local object, so it is uninstalled before the ASSERT below, which would leave
    // the test early on failure and skip the reset.
    velto::core::Launcher::setInstance(nullptr);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].scheme(), u"https"_s);
    EXPECT_EQ(launcher.opened[0].path(), u"/privasi"_s);
}

} // namespace
