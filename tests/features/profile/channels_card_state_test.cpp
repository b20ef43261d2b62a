/*
 * Drives the card that lists a user's ways to sign in, and the sheet it opens for email and
 * WhatsApp, with a scripted backend, browser, launcher and clock in place of the real ones. A test
 * scripts the answers first, then calls activate() with a row key and waits until a state flag, a
 * toast or a request shows that the flow has moved on. The fixture records what the card reports
 * outward: toasts in order, and a count of the change callback, which stands for a reload of the
 * profile. Tests that loop over cases reuse one card, so they clear these records between rounds.
 */
#include "features/profile/channels_card_state.h"

#include "core/json_text.h"
#include "core/platform/launcher.h"
#include "features/auth/wa_verify_panel_state.h"
#include "features/profile/google_linker.h"
#include "features/profile/otp_link_sheet_state.h"
#include "tests/features/profile/profile_fixture.h"
#include "tests/support/manual_clock.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::profile::ChannelsCardState;
using velto::profile::OtpLinkSheetState;

namespace {

// Stands in for the browser page of the Google link: gives back the address the test sets, or
// fails as a closed page.
class ScriptedBrowser final : public velto::profile::WebAuth
{
public:
    // Being a coroutine, this does not throw at the call: the exception is kept in the task and
    // comes out where the caller awaits it. That is how the card meets a closed page.
    QCoro::Task<QUrl> authenticate(QUrl address, QString) override
    {
        pages.append(address);
        if (closed)
            throw velto::profile::WebAuthError(u"CANCELED"_s, QString());
        co_return back;
    }

    QList<QUrl> pages;
    QUrl back;
    bool closed = false;
};

class ChannelsCardTest : public velto::profile::test::ProfileTest
{
protected:
    // The launcher is installed before a test body runs, so a link the card opens lands in
    // launcher.opened and no real program starts.
    ChannelsCardTest()
    {
        velto::core::Launcher::setInstance(&launcher);
        // The callback is a coroutine because the card expects a task. It counts and finishes
        // without suspending, and sends no request, so the last request in the backend is still
        // the card's own.
        card.setOnChange([this]() -> QCoro::Task<> {
            ++changes;
            co_return;
        });
        // The second value is true for a failure and false for good news; tests compare it
        // together with the text.
        QObject::connect(&card, &ChannelsCardState::toast, [this](const QString &text, bool bad) {
            toasts.append({text, bad});
        });
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the launcher still exists.
    ~ChannelsCardTest() override { velto::core::Launcher::setInstance(nullptr); }

    // An unknown key gives an empty map, whose fields read as empty text and false. A missing row
    // therefore shows up as a wrong subtitle, since every case in the rows test expects a
    // non-empty one.
    [[nodiscard]] QVariantMap row(const QString &key) const
    {
        for (const QVariant &entry : card.rows())
            if (entry.toMap()[u"key"_s] == key)
                return entry.toMap();
        return {};
    }

    // Scripts the start request alone. The status polls are GET requests below the same path and
    // need their own handler.
    void telegramStart(const Json &answer) { backend.onJson("POST", kTelegram, 200, answer); }

    // Runs a whole link attempt, from the start request to the end of polling, so toasts, counts
    // and the dialog state can be read as final afterwards.
    void runTelegram()
    {
        card.activate(u"telegram"_s);
        waitFor([&] { return !card.isTelegramBusy(); });
    }

    const QString kTelegram = u"/profile/link/telegram"_s;
    // The token holds a slash and a space on purpose: put into a path unescaped, "tk/1 2" would
    // split into two segments. It also differs from the start value in botUrl, so a mix-up of the
    // two would show in the polled path.
    const Json kTelegramAnswer = {{"token", "tk/1 2"},
                                  {"botUrl", "https://t.me/VeltoBot?start=tk"},
                                  {"expiresIn", 60},
                                  {"confirmCode", "48"}};
    // Declared ahead of the card, so the manual clock is in force before the card is built and
    // until after it is destroyed.
    velto::test::ScopedManualClock time;
    velto::core::FakeLauncher launcher;
    ScriptedBrowser browser;
    // The card works on this same browser object, which is why a test can change its answer later.
    // Members are built in order of declaration, so the browser has to stay above the card.
    ChannelsCardState card{*api, browser};
    int changes = 0;
    QList<std::pair<QString, bool>> toasts;
};

TEST_F(ChannelsCardTest, RowsTellEachChannelsStateAndOfferOnlyWhatTheServerAllows)
{
    // One document, one row to look at in it, and what that row must say. The other rows are only
    // counted.
    struct Case
    {
        const char *name;
        Json channels;
        Json security;
        QString key;
        QString subtitle;
        QString action;
        // Not compared when action is empty, since a row without a button has nothing to enable.
        bool enabled;
        // Marks a linked Telegram or a Google account linked elsewhere, where no action is left. A
        // verified WhatsApp number keeps this false: its tick is in the subtitle and it can still
        // be changed.
        bool verified;
    };
    // Many cases pin down what a missing field means. Without "available" a channel counts as
    // configured, without "verified" a linked number counts as verified, and without "hasPassword"
    // a password counts as set. Values of the wrong type do not count: the text "true" is not
    // linked, and the text "3" gives no passkeys. For Google, "appLink" brings the unlink button
    // and "canUnlink" enables it, so a link without "canUnlink" shows a disabled button and the
    // note that it is the only way in.
    const Case cases[] = {
        {"email unlinked", Json::object(), Json::object(), u"email"_s,
         u"Belum tertaut · ketuk untuk menautkan"_s, u"Tautkan"_s, true, false},
        {"email linked",
         {{"email", {{"linked", true}, {"value", "d@velto.id"}}}},
         Json::object(),
         u"email"_s,
         u"d@velto.id"_s,
         u"Ganti"_s,
         true,
         false},
        {"wa verified",
         {{"whatsapp", {{"linked", true}, {"value", "0812"}}}},
         Json::object(),
         u"whatsapp"_s,
         u"0812 · Terverifikasi ✓"_s,
         u"Ganti"_s,
         true,
         false},
        {"wa unverified",
         {{"whatsapp", {{"linked", true}, {"value", "0812"}, {"verified", false}}}},
         Json::object(),
         u"whatsapp"_s,
         u"0812 · Belum diverifikasi"_s,
         u"Verifikasi"_s,
         true,
         false},
        {"wa linked not exactly true",
         {{"whatsapp", {{"linked", "true"}, {"value", "0812"}}}},
         Json::object(),
         u"whatsapp"_s,
         u"Belum tertaut · untuk masuk lewat WhatsApp"_s,
         u"Tautkan"_s,
         true,
         false},
        {"telegram not configured",
         {{"telegram", {{"available", false}}}},
         Json::object(),
         u"telegram"_s,
         u"Bot Telegram belum dikonfigurasi"_s,
         u"Tautkan"_s,
         false,
         false},
        {"telegram linked",
         {{"telegram", {{"linked", true}, {"value", "@dewi"}}}},
         Json::object(),
         u"telegram"_s,
         u"@dewi"_s,
         QString(),
         false,
         true},
        {"google only way in",
         {{"google", {{"linked", true}, {"value", "d@gmail.com"}, {"appLink", true}}}},
         Json::object(),
         u"google"_s,
         u"d@gmail.com · satu-satunya cara masuk"_s,
         u"Putuskan"_s,
         false,
         false},
        {"google unlinkable",
         {{"google", {{"linked", true}, {"appLink", true}, {"canUnlink", true}}}},
         Json::object(),
         u"google"_s,
         u"Tertaut"_s,
         u"Putuskan"_s,
         true,
         false},
        {"google linked elsewhere",
         {{"google", {{"linked", true}, {"value", "g@x.id"}}}},
         Json::object(),
         u"google"_s,
         u"g@x.id"_s,
         QString(),
         false,
         true},
        {"google not configured",
         {{"google", {{"available", false}}}},
         Json::object(),
         u"google"_s,
         u"Login Google belum dikonfigurasi"_s,
         u"Tautkan"_s,
         false,
         false},
        {"two passkeys",
         Json::object(),
         {{"passkeys", 2}},
         u"passkey"_s,
         u"2 passkey aktif · kelola di halaman Profil"_s,
         QString(),
         false,
         false},
        {"zero passkeys",
         Json::object(),
         {{"passkeys", 0}},
         u"passkey"_s,
         u"Belum ada · aktifkan di halaman Profil"_s,
         QString(),
         false,
         false},
        {"passkeys as text",
         Json::object(),
         {{"passkeys", "3"}},
         u"passkey"_s,
         u"Belum ada · aktifkan di halaman Profil"_s,
         QString(),
         false,
         false},
        {"no password",
         Json::object(),
         {{"hasPassword", false}},
         u"password"_s,
         u"Belum dibuat · buat di bagian Kata sandi"_s,
         QString(),
         false,
         false},
        {"password", Json::object(), Json::object(), u"password"_s,
         u"Aktif · ubah di bagian Kata sandi"_s, QString(), false, false},
    };
    for (const Case &c : cases) {
        // The document is replaced as a whole on the same card, so nothing from the previous case
        // may linger in the rows.
        card.setDocument(c.channels, c.security, u"dewi@velto.id"_s);
        // The six rows are there whatever the document holds, even for two empty objects; channels
        // are never hidden.
        ASSERT_EQ(card.rows().size(), 6) << c.name;
        const QVariantMap r = row(c.key);
        EXPECT_EQ(r[u"subtitle"_s].toString(), c.subtitle) << c.name;
        EXPECT_EQ(r[u"action"_s].toString(), c.action) << c.name;
        if (!c.action.isEmpty()) {
            EXPECT_EQ(r[u"actionEnabled"_s].toBool(), c.enabled) << c.name;
        }
        EXPECT_EQ(r[u"verified"_s].toBool(), c.verified) << c.name;
    }
}

TEST_F(ChannelsCardTest, TelegramBotLinkMustBeTelegramsOwnHttpsAddress)
{
    EXPECT_TRUE(ChannelsCardState::isTelegramBotLink(u"https://t.me/VeltoBot?start=x"_s));
    // Each address fails for its own reason: plain http, a longer host that merely begins with
    // t.me, t.me in the path only, a user name before the host, another scheme, and no address. A
    // test on the text's beginning or on "contains t.me" would let some of them through.
    for (const QString &bad :
         {u"http://t.me/VeltoBot"_s, u"https://t.me.evil.id/VeltoBot"_s, u"https://evil.id/t.me/"_s,
          u"https://user@t.me/VeltoBot"_s, u"tg://resolve?domain=VeltoBot"_s, QString()})
        EXPECT_FALSE(ChannelsCardState::isTelegramBotLink(bad)) << bad.toStdString();
}

TEST_F(ChannelsCardTest, TelegramAnswerWithoutTokenOrWithForeignLinkShowsNoDialog)
{
    // The first answer has a token but a foreign host, the second a good link but no token. Either
    // lack is enough to reject the answer.
    const Json answers[] = {
        {{"token", "tk"}, {"botUrl", "https://evil.example/bot"}},
        {{"botUrl", "https://t.me/VeltoBot"}},
    };
    for (const Json &answer : answers) {
        toasts.clear();
        telegramStart(answer);
        // The signal must not fire even once, so the answer has to be checked before any dialog
        // state is set, not shown and then taken back.
        QSignalSpy dialog(&card, &ChannelsCardState::telegramChanged);
        runTelegram();
        EXPECT_TRUE(dialog.isEmpty());
        EXPECT_TRUE(launcher.opened.empty());
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts[0], std::pair(u"Tautan Telegram tidak valid."_s, true));
    }
}

TEST_F(ChannelsCardTest, TelegramPollSurvivesServerErrorsThenLinksWithTheTokenAsOneSegment)
{
    telegramStart(kTelegramAnswer);
    int polls = 0;
    // The answers go 500, then not complete, then complete. A server error counts as "ask again",
    // so the attempt goes on to the third poll.
    backend.onPrefix("GET", kTelegram + u'/', [&](const auto &, velto::test::Responder reply) {
        ++polls;
        if (polls == 1)
            reply.json(500, {{"error", "Sibuk"}});
        else
            reply.json(200, {{"complete", polls == 3}});
    });
    QSignalSpy dialog(&card, &ChannelsCardState::telegramChanged);
    card.activate(u"telegram"_s);
    // Stops while the link is still pending, because the code and the opened bot page belong to
    // the open dialog. Only the next wait lets the flow run to its end.
    waitFor([&] { return card.isTelegramDialogOpen(); });
    EXPECT_EQ(card.telegramCode(), u"48"_s);
    ASSERT_EQ(launcher.opened.size(), 1U);
    EXPECT_EQ(launcher.opened[0], QUrl(u"https://t.me/VeltoBot?start=tk"_s));
    waitFor([&] { return !card.isTelegramBusy(); });

    EXPECT_EQ(polls, 3);
    // The slash becomes %2F and the space %20, so the token stays one path segment. A count of 3
    // shows that the retry after the error used the same address.
    EXPECT_EQ(backend.count("GET", kTelegram + u"/tk%2F1%202"_s), 3);
    EXPECT_FALSE(card.isTelegramDialogOpen());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0],
              std::pair(u"Telegram tertaut. Anda bisa masuk lewat bot Telegram."_s, false));
}

TEST_F(ChannelsCardTest, TelegramPollEndsOnGoneOrAtTheDefaultDeadline)
{
    // How the status request is answered, and how the attempt must end. A null expiresIn means
    // that the field is left out of the start answer.
    struct Case
    {
        int status;
        Json expiresIn;
        QString toast;
        qint64 minimumWaitMs;
    };
    // With 410 the flow ends and shows the server's own text. With 200 and "not complete" it goes
    // on until its own deadline, which is 300,000 ms when the server names none.
    const Case cases[] = {
        {410, 60, u"Kode kedaluwarsa."_s, 0},
        {200, Json(), u"Waktu penautan Telegram habis. Silakan coba lagi."_s, 300'000},
    };
    for (const Case &c : cases) {
        toasts.clear();
        Json answer = kTelegramAnswer;
        if (c.expiresIn.is_null())
            answer.erase("expiresIn");
        telegramStart(answer);
        // Set again in each round because the closure refers to the current case.
        backend.onPrefix("GET", kTelegram + u'/', [&](const auto &, velto::test::Responder reply) {
            // A slow server: each answer takes most of a minute, so the deadline comes soon.
            time.clock.advance(std::chrono::seconds(58));
            reply.json(c.status, c.status == 200 ? Json{{"complete", false}}
                                                 : Json{{"error", "Kode kedaluwarsa."}});
        });
        const qint64 started = time.clock.now().toMSecsSinceEpoch();
        runTelegram();
        EXPECT_GE(time.clock.now().toMSecsSinceEpoch() - started, c.minimumWaitMs) << c.status;
        // Five answers of 58 s make 290 s, and the waits between polls have to bring the time past
        // 300 s. A sixth answer would make at least 348 s, so this bound catches a poll sent after
        // the deadline.
        EXPECT_LT(time.clock.now().toMSecsSinceEpoch() - started, 310'000) << c.status;
        ASSERT_EQ(toasts.size(), 1) << c.status;
        EXPECT_EQ(toasts[0], std::pair(c.toast, true));
        // Neither ending links anything, so no reload is asked for. The counter is not reset
        // between rounds and has to stay at zero through both.
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(card.isTelegramDialogOpen());
    }
}

TEST_F(ChannelsCardTest, CancelledTelegramEndsQuietlyUnlessTheRunningPollConfirms)
{
    // The same cancel with two replies. If the server says the link is complete, it exists
    // whatever the user pressed, so the card has to report it and reload.
    for (const bool confirms : {false, true}) {
        toasts.clear();
        changes = 0;
        telegramStart(kTelegramAnswer);
        // "Batal" is pressed while the status request is on its way.
        backend.onPrefix("GET", kTelegram + u'/', [&](const auto &, velto::test::Responder reply) {
            // Called before the reply is given, so the card is cancelled with a request still
            // open. That request is not dropped: its answer is read and decides the outcome.
            card.cancelTelegram();
            reply.json(200, {{"complete", confirms}});
        });
        runTelegram();
        EXPECT_EQ(backend.count("GET", kTelegram + u"/tk%2F1%202"_s), 1)
            << "no request after the cancel " << confirms;
        // The backend's list of requests runs on across rounds; without this the second round
        // would count 2.
        backend.clearRequests();
        EXPECT_FALSE(card.isTelegramDialogOpen());
        EXPECT_EQ(changes, confirms ? 1 : 0);
        if (confirms) {
            ASSERT_EQ(toasts.size(), 1);
            EXPECT_EQ(toasts[0].first, u"Telegram tertaut. Anda bisa masuk lewat bot Telegram."_s);
        } else {
            EXPECT_TRUE(toasts.isEmpty());
        }
    }
}

TEST_F(ChannelsCardTest, GoogleLinkOutcomes)
{
    backend.onJson("POST", u"/profile/google/link-url"_s, 200,
                   {{"url", "https://accounts.example/consent"}});
    card.setDocument(Json::object(), Json::object(), u"Dewi@Velto.id"_s);
    // With neither toast nor dialog the attempt ends in silence, as for a page the user closed. A
    // set dialog text also means that the link succeeded.
    struct Case
    {
        const char *back;
        bool closed;
        std::optional<QString> toast;
        std::optional<QString> dialog;
    };
    const Case cases[] = {
        {"", true, std::nullopt, std::nullopt},
        {"veltoone://auth?link=google&status=error&message=Akun%20dipakai", false,
         u"Akun dipakai"_s, std::nullopt},
        {"veltoone://auth?link=google&status=ok&email=dewi%40velto.id", false, std::nullopt,
         u"Akun Google dewi@velto.id kini bisa dipakai untuk masuk ke VELTO ID."_s},
        {"veltoone://auth?link=google&status=ok", false, std::nullopt,
         u"Akun Google Anda kini bisa dipakai untuk masuk ke VELTO ID."_s},
        {"veltoone://auth?link=google&status=ok&email=d%40gmail.com", false, std::nullopt,
         u"Akun Google d@gmail.com kini bisa dipakai untuk masuk. Email ini berbeda dari email "
         u"akun Anda (Dewi@Velto.id); keduanya tetap milik akun yang sama."_s},
    };
    for (const Case &c : cases) {
        toasts.clear();
        changes = 0;
        browser.back = QUrl(QString::fromLatin1(c.back));
        browser.closed = c.closed;
        QSignalSpy dialog(&card, &ChannelsCardState::googleLinked);
        card.activate(u"google"_s);
        waitFor([&] { return !card.isGoogleBusy(); });
        EXPECT_EQ(toasts.isEmpty(), !c.toast) << c.back;
        // The expectation above does not stop the test, so the list is checked again before its
        // first entry is read.
        if (c.toast && !toasts.isEmpty()) {
            EXPECT_EQ(toasts[0], std::pair(*c.toast, true));
        }
        ASSERT_EQ(dialog.size(), c.dialog ? 1 : 0) << c.back;
        if (c.dialog) {
            EXPECT_EQ(dialog[0][0].toString(), *c.dialog);
        }
        // Success alone asks for a reload; a refusal or a closed page leaves the profile as it
        // was.
        EXPECT_EQ(changes, c.dialog ? 1 : 0) << c.back;
    }
}

TEST_F(ChannelsCardTest, GoogleUnlinkAsksFirstThenDeletesAndReloads)
{
    backend.onJson("DELETE", u"/profile/google"_s, 200, {{"ok", true}});
    card.setDocument(
        {{"google",
          {{"linked", true}, {"value", "d@gmail.com"}, {"appLink", true}, {"canUnlink", true}}}},
        Json::object(), QString());
    QSignalSpy ask(&card, &ChannelsCardState::unlinkConfirmRequested);
    // The question is raised during this call, as the check below does not wait. The deletion is a
    // separate step that the view starts with unlinkGoogle() once the user agrees.
    card.activate(u"google"_s);
    ASSERT_EQ(ask.size(), 1);
    EXPECT_EQ(ask[0][0].toString(),
              u"Akun Google d@gmail.com tidak bisa lagi dipakai untuk masuk. Cara masuk lain tetap "
              u"berlaku. Anda bisa menautkannya lagi kapan saja."_s);
    EXPECT_EQ(backend.count("DELETE", u"/profile/google"_s), 0);

    card.unlinkGoogle();
    // Waits for the toast only. The reload and the end of the busy state are checked with no
    // further wait, so both must be done by then.
    waitFor([&] { return !toasts.isEmpty(); });
    EXPECT_EQ(backend.count("DELETE", u"/profile/google"_s), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toasts[0], std::pair(u"Tautan Google diputus"_s, false));
    EXPECT_FALSE(card.isGoogleBusy());
}

TEST_F(ChannelsCardTest, DestinationChecksSendNothingWhenTheInputIsWrong)
{
    struct Case
    {
        QString kind;
        QString typed;
        // The checks are mild: an email needs a dot in its domain and no inner space, and a number
        // can be too short, as 0812345 is with seven digits. Spaces inside a number are accepted.
        std::optional<QString> error; // none: sent, trimmed, as typed
    };
    const Case cases[] = {
        {u"email"_s, u"dewi@velto"_s, u"Email tidak valid."_s},
        {u"email"_s, u"de wi@velto.id"_s, u"Email tidak valid."_s},
        {u"email"_s, u"  dewi@velto.id "_s, std::nullopt},
        {u"whatsapp"_s, u"0812345"_s, u"Nomor WhatsApp tidak valid."_s},
        {u"whatsapp"_s, u" 0812 3456 78 "_s, std::nullopt},
    };
    // The challenge id is a number here and text in the next test; the sheet has to take both.
    backend.onJson("POST", u"/profile/link/request"_s, 200, {{"challengeId", 7}});
    for (const Case &c : cases) {
        backend.clearRequests();
        // Built without a card and fresh for each case, so no error or challenge carries over.
        OtpLinkSheetState sheet(*api, c.kind, QString(), QString());
        sheet.setDestination(c.typed);
        sheet.request();
        if (c.error) {
            // Read right after request(), so the error has to be set within the call.
            EXPECT_EQ(sheet.error(), *c.error);
            EXPECT_TRUE(backend.requests().isEmpty());
            continue;
        }
        waitFor([&] { return sheet.hasChallenge(); });
        ASSERT_EQ(backend.requests().size(), 1);
        // The whole body is compared. For " 0812 3456 78 " it must hold "0812 3456 78": outer
        // spaces go, inner ones stay, and the number is not rewritten.
        EXPECT_EQ(backend.requests()[0].json(),
                  Json({{"destination", velto::core::utf8(c.typed.trimmed())}}));
    }
}

TEST_F(ChannelsCardTest, CodeIsCheckedThenVerifiedAndTheCardReloads)
{
    backend.onJson("POST", u"/profile/link/request"_s, 200, {{"challengeId", "ch-1"}});
    backend.onJson("POST", u"/profile/link/verify"_s, 200, Json::object());
    card.activate(u"email"_s);
    OtpLinkSheetState *sheet = card.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), u"Tautkan email"_s);
    sheet->setDestination(u"baru@velto.id"_s);
    sheet->request();
    waitFor([&] { return sheet->hasChallenge(); });

    // Five digits are refused on the spot and no request goes out. The challenge stays valid, so
    // the same sheet can send the corrected code below.
    sheet->setCode(u"12345"_s);
    sheet->verify();
    EXPECT_EQ(sheet->error(), u"Masukkan 6 digit kode."_s);
    EXPECT_EQ(backend.count("POST", u"/profile/link/verify"_s), 0);

    sheet->setCode(u"123456"_s);
    sheet->verify();
    // On success the card lets go of its sheet, so the local pointer is not used after this wait.
    waitFor([&] { return !toasts.isEmpty(); });
    EXPECT_EQ(backend.requests().last().json(),
              Json({{"challengeId", "ch-1"}, {"code", "123456"}}));
    EXPECT_EQ(card.sheet(), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toasts[0], std::pair(u"Email terverifikasi & tertaut"_s, false));
}

TEST_F(ChannelsCardTest, WhatsAppVerificationStartsWithTheNumberAsTyped)
{
    backend.onJson(
        "POST", u"/profile/wa-verify/start"_s, 200,
        {{"challengeId", "c1"}, {"pollToken", "p1"}, {"code", "VELTO-1"}, {"expiresIn", 300}});
    // "Verifikasi" on a linked, unverified number opens straight in WhatsApp mode.
    card.setDocument(
        {{"whatsapp", {{"linked", true}, {"value", "0812-3456-789"}, {"verified", false}}}},
        Json::object(), QString());
    card.activate(u"whatsapp"_s);
    ASSERT_NE(card.sheet(), nullptr);
    EXPECT_EQ(card.sheet()->waNumber(), u"0812-3456-789"_s);
    ASSERT_NE(card.sheet()->waPanel(), nullptr);
    // The sheet and its panel are there as soon as activate() returns, but the start request goes
    // out later and has to be waited for.
    waitFor([&] { return backend.count("POST", u"/profile/wa-verify/start"_s) == 1; });
    EXPECT_EQ(backend.requests().last().json(),
              Json({{"phone", "0812-3456-789"}, {"device", "PC Windows"}}));

    // "Ganti" on a verified number opens the form; the typed number goes out untouched.
    card.setDocument({{"whatsapp", {{"linked", true}, {"value", "0812"}}}}, Json::object(),
                     QString());
    card.activate(u"whatsapp"_s);
    // Fetched again after the second activate(), as the earlier sheet belonged to the previous
    // number.
    OtpLinkSheetState *sheet = card.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->waNumber().isEmpty());
    sheet->setDestination(u" +62 812 3456 7890 "_s);
    // Switches the sheet to WhatsApp mode at once: number and title are checked before the request
    // has been waited for. Outer spaces are trimmed, while the plus sign and inner spaces stay.
    sheet->startWa();
    EXPECT_EQ(sheet->waNumber(), u"+62 812 3456 7890"_s);
    EXPECT_EQ(sheet->title(), u"Verifikasi nomor WhatsApp"_s);
    // The requests were not cleared, so the total is 2 with the one from the first half.
    waitFor([&] { return backend.count("POST", u"/profile/wa-verify/start"_s) == 2; });
    EXPECT_EQ(backend.requests().last().json()["phone"], "+62 812 3456 7890");

    // Goes back to the form within the same sheet: the panel is gone and the title is again the
    // one for linking.
    sheet->changeNumber();
    EXPECT_EQ(sheet->waPanel(), nullptr);
    EXPECT_EQ(sheet->title(), u"Tautkan nomor WhatsApp"_s);
}

} // namespace
