/*
 * Drives the password card against the fake back-end through the outcomes of a submit: a check
 * that stops it before a request goes out, a success that clears the fields, and a refusal that
 * keeps them. The fixture records the card's toasts as pairs of text and failure flag, so a test
 * reads its result from that list and from the requests the back-end stored. Tests that reach the
 * server register the answer first, submit, and then wait for the toast before looking at either.
 */
#include "features/profile/password_card_state.h"

#include "tests/features/profile/profile_fixture.h"

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::profile::PasswordCardState;

namespace {

class PasswordCardTest : public velto::profile::test::ProfileTest
{
protected:
    PasswordCardTest()
    {
        QObject::connect(&card, &PasswordCardState::toast, [this](const QString &text, bool bad) {
            toasts.append({text, bad});
        });
    }

    // Sets the three texts and nothing else: the hasPassword and logoutOthers flags keep what the
    // test gave them, so their order relative to this call does not matter here.
    void fill(const QString &current, const QString &fresh, const QString &repeat)
    {
        card.setCurrentPassword(current);
        card.setNewPassword(fresh);
        card.setRepeatPassword(repeat);
    }

    // The base constructor has already built api when this initialiser runs, so it can be
    // dereferenced here.
    PasswordCardState card{*api};
    QList<std::pair<QString, bool>> toasts;
};

TEST_F(PasswordCardTest, ChecksStopAtTheFirstProblemAndSendNothing)
{
    struct Case
    {
        bool hasPassword;
        QString current, fresh, repeat, expected;
    };
    // Each row is built to show one rule. In the second, "123456789" is nine characters, one short
    // of ten, while both entries match, so the length is what gets reported; in the third the
    // length is fine and the last character differs.
    const Case cases[] = {
        {true, u""_s, u"sandi-baru-1"_s, u"sandi-baru-1"_s, u"Isi kata sandi lama."_s},
        {true, u"lama"_s, u"123456789"_s, u"123456789"_s,
         u"Kata sandi baru minimal 10 karakter."_s},
        {true, u"lama"_s, u"sandi-baru-1"_s, u"sandi-baru-2"_s,
         u"Konfirmasi kata sandi tidak sama."_s},
        // Nine letters and a trailing space are ten characters.
        {true, u"lama"_s, u"abcdefghi "_s, u"abcdefghi "_s, u""_s},
        // Without a password the current one is not asked for.
        {false, u""_s, u"sandi-baru-1"_s, u"sandi-baru-1"_s, u""_s},
    };
    for (const Case &c : cases) {
        card.setHasPassword(c.hasPassword);
        fill(c.current, c.fresh, c.repeat);
        EXPECT_EQ(card.check(), c.expected) << c.fresh.toStdString();
    }
    // "x" would fail the length check as well, yet the toast speaks of the current password: the
    // first failing check wins.
    fill(u""_s, u"x"_s, u"x"_s);
    card.setHasPassword(true);
    card.submit();
    // There is no wait here because a failed check is reported before submit() returns. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0], std::pair(u"Isi kata sandi lama."_s, true));
    EXPECT_EQ(backend.count("POST", u"/profile/password"_s), 0);
}

TEST_F(PasswordCardTest, SendsTheTextsAsTypedAndReportsRevokedDevices)
{
    backend.onJson("POST", u"/profile/password"_s, 200, {{"ok", true}, {"revokedDevices", 2}});
    int reloads = 0;
    // The callback has to return a task, and co_return is what turns this lambda into a coroutine.
    card.setOnChanged([&reloads]() -> QCoro::Task<> {
        ++reloads;
        co_return;
    });
    // A new card starts with this option on, and the body compared below depends on it.
    EXPECT_TRUE(card.logoutOthers());
    fill(u" lama "_s, u" sandi baru "_s, u" sandi baru "_s);
    card.submit();
    card.submit(); // a second click while busy sends nothing more
    waitFor([&] { return !card.isBusy() && !toasts.isEmpty(); });

    ASSERT_EQ(backend.count("POST", u"/profile/password"_s), 1);
    // The raw bytes are compared, so key order is pinned along with the outer spaces: " sandi baru
    // " goes out with all 12 characters, not trimmed to 10.
    EXPECT_EQ(backend.requests().last().body,
              R"({"currentPassword":" lama ","newPassword":" sandi baru ","logoutOthers":true})");
    EXPECT_EQ(toasts.last(),
              std::pair(u"Kata sandi diperbarui · 2 perangkat lain dikeluarkan"_s, false));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(card.currentPassword().isEmpty());
    EXPECT_TRUE(card.newPassword().isEmpty());
    EXPECT_TRUE(card.repeatPassword().isEmpty());
}

TEST_F(PasswordCardTest, SuccessTextWithoutRevokedDevices)
{
    EXPECT_EQ(PasswordCardState::successText(0), u"Kata sandi diperbarui"_s);
    EXPECT_EQ(PasswordCardState::successText(1),
              u"Kata sandi diperbarui · 1 perangkat lain dikeluarkan"_s);
}

TEST_F(PasswordCardTest, CreatingAPasswordSendsAnEmptyCurrentOne)
{
    // The answer has no "revokedDevices", which the card counts as zero: the toast below is the
    // plain text without a device count.
    backend.onJson("POST", u"/profile/password"_s, 200, {{"ok", true}});
    card.setHasPassword(false);
    card.setLogoutOthers(false);
    fill(u"ignored"_s, u"sandi-baru-1"_s, u"sandi-baru-1"_s);
    card.submit();
    waitFor([&] { return !toasts.isEmpty(); });
    EXPECT_EQ(
        backend.requests().last().json(),
        Json({{"currentPassword", ""}, {"newPassword", "sandi-baru-1"}, {"logoutOthers", false}}));
    EXPECT_EQ(toasts.last(), std::pair(u"Kata sandi diperbarui"_s, false));
}

TEST_F(PasswordCardTest, RefusalShowsTheServersTextAndKeepsTheFields)
{
    // The "error" text of the answer becomes the toast word for word, with the failure flag set.
    backend.onJson("POST", u"/profile/password"_s, 400, {{"error", "Kata sandi lama salah."}});
    fill(u"salah"_s, u"sandi-baru-1"_s, u"sandi-baru-1"_s);
    card.submit();
    waitFor([&] { return !toasts.isEmpty() && !card.isBusy(); });
    EXPECT_EQ(toasts.last(), std::pair(u"Kata sandi lama salah."_s, true));
    EXPECT_EQ(card.currentPassword(), u"salah"_s);
    EXPECT_EQ(card.newPassword(), u"sandi-baru-1"_s);
}

} // namespace
