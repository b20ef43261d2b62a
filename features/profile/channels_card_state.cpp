/*
 * Turns the account's channel and security documents into display rows and runs the linking flows
 * behind their buttons. rows() derives everything from the stored documents and the two busy
 * flags, so a change to either is announced with rowsChanged. activate() picks the flow for a key:
 * a sheet for e-mail and WhatsApp, a detached coroutine for Telegram and Google. A successful flow
 * awaits changed() before it reports to the user. The coroutines can outlive the card, so they
 * hold a QPointer to it and test that after a wait before using members.
 */
#include "features/profile/channels_card_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/ui/external_links.h"
#include "features/profile/google_linker.h"
#include "features/profile/otp_link_sheet_state.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::profile {
namespace {

// Used when the server's answer has no numeric expiresIn.
constexpr qint64 kTelegramDefaultSeconds = 300;

// Strict on type as well as value: the number 1 or the text "true" does not count. Used where a
// permission or a link must be stated outright.
bool isExactlyTrue(const Json &map, const char *key)
{
    return core::memberOf(map, key) == Json(true);
}

// The counterpart for flags that default to yes: callers negate it, so only an explicit false
// turns "verified" or "available" off.
bool isExactlyFalse(const Json &map, const char *key)
{
    return core::memberOf(map, key) == Json(false);
}

// Fills in every field with a passive default, so a row that sets nothing more has no button, tick
// or spinner, and the view finds the same keys in each row.
QVariantMap channelRow(const char *key, const char *glyph, const char *tone, const QString &title,
                       const QString &subtitle)
{
    return {{u"key"_s, QString::fromLatin1(key)},
            {u"glyph"_s, QString::fromLatin1(glyph)},
            {u"tone"_s, QString::fromLatin1(tone)},
            {u"title"_s, title},
            {u"subtitle"_s, subtitle},
            {u"action"_s, QString()},
            {u"actionEnabled"_s, false},
            {u"verified"_s, false},
            {u"busy"_s, false}};
}

} // namespace

ChannelsCardState::ChannelsCardState(ProfileApi &api, WebAuth &web, QObject *parent)
    : QObject(parent), m_api(api), m_web(web), m_channels(std::make_unique<Json>(Json::object())),
      m_security(std::make_unique<Json>(Json::object()))
{}

// Defined here because destroying the unique_ptr members needs the complete Json type.
ChannelsCardState::~ChannelsCardState() = default;

void ChannelsCardState::setDocument(const Json &channels, const Json &security, QString email)
{
    *m_channels = channels.is_object() ? channels : Json::object();
    *m_security = security.is_object() ? security : Json::object();
    m_email = std::move(email);
    Q_EMIT rowsChanged();
}

// Returns a copy, and an empty object when the entry is not an object, so callers can look up
// members without checking first.
Json ChannelsCardState::channel(const char *key) const
{
    const Json &entry = core::memberOf(*m_channels, key);
    return entry.is_object() ? entry : Json::object();
}

QVariantList ChannelsCardState::rows() const
{
    QVariantList rows;
    const auto value = [](const Json &ch) { return core::memberText(ch, "value", QString()); };

    const Json email = channel("email");
    const bool emailLinked = isExactlyTrue(email, "linked");
    QVariantMap row =
        channelRow("email", "mail", "info", u"Email"_s,
                   emailLinked ? value(email) : u"Belum tertaut · ketuk untuk menautkan"_s);
    row[u"action"_s] = emailLinked ? u"Ganti"_s : u"Tautkan"_s;
    row[u"actionEnabled"_s] = true;
    rows.append(row);

    const Json wa = channel("whatsapp");
    const bool waLinked = isExactlyTrue(wa, "linked");
    // A linked number counts as verified unless the server says false. With linked true and
    // verified false the subtitle ends in "Belum diverifikasi" and the button reads "Verifikasi";
    // activate() tests the same pair to open the sheet for the current number.
    const bool waVerified = !isExactlyFalse(wa, "verified");
    QString waText = u"Belum tertaut · untuk masuk lewat WhatsApp"_s;
    if (waLinked)
        waText = value(wa) + (waVerified ? u" · Terverifikasi ✓"_s : u" · Belum diverifikasi"_s);
    row = channelRow("whatsapp", "chat", "ok", u"Nomor WhatsApp"_s, waText);
    row[u"action"_s] = !waLinked ? u"Tautkan"_s : waVerified ? u"Ganti"_s : u"Verifikasi"_s;
    row[u"actionEnabled"_s] = true;
    rows.append(row);

    const Json telegram = channel("telegram");
    const bool tgLinked = isExactlyTrue(telegram, "linked");
    const bool tgConfigured = !isExactlyFalse(telegram, "available");
    row = channelRow("telegram", "send", "telegram", u"Telegram"_s,
                     tgLinked        ? value(telegram)
                     : !tgConfigured ? u"Bot Telegram belum dikonfigurasi"_s
                                     : u"Login & notifikasi lewat bot Velto"_s);
    row[u"verified"_s] = tgLinked;
    row[u"busy"_s] = !tgLinked && m_telegramBusy;
    // While an attempt runs the row keeps the empty action from channelRow and shows only busy.
    // Once linked it has a tick and no button, as there is no Telegram unlinking here.
    if (!tgLinked && !m_telegramBusy) {
        row[u"action"_s] = u"Tautkan"_s;
        row[u"actionEnabled"_s] = tgConfigured;
    }
    rows.append(row);

    const Json google = channel("google");
    const bool gLinked = isExactlyTrue(google, "linked");
    const bool appLink = isExactlyTrue(google, "appLink");
    const bool canUnlink = isExactlyTrue(google, "canUnlink");
    const bool gConfigured = !isExactlyFalse(google, "available");
    QString gText = u"Masuk cepat dengan akun Google"_s;
    if (gLinked) {
        gText = value(google).isEmpty() ? u"Tertaut"_s : value(google);
        if (appLink && !canUnlink)
            gText += u" · satu-satunya cara masuk"_s;
    } else if (!gConfigured) {
        gText = u"Login Google belum dikonfigurasi"_s;
    }
    row = channelRow("google", "google", "bad", u"Google"_s, gText);
    row[u"busy"_s] = m_googleBusy;
    // Three linked or unlinked cases: not linked offers "Tautkan"; linked with appLink offers
    // "Putuskan", greyed out unless canUnlink is true; linked without appLink gets just the tick.
    if (!m_googleBusy) {
        if (!gLinked) {
            row[u"action"_s] = u"Tautkan"_s;
            row[u"actionEnabled"_s] = gConfigured;
        } else if (appLink) {
            row[u"action"_s] = u"Putuskan"_s;
            row[u"actionEnabled"_s] = canUnlink;
        } else {
            row[u"verified"_s] = true;
        }
    }
    rows.append(row);

    const Json &passkeys = core::memberOf(*m_security, "passkeys");
    // Zero, a negative number or a value that is not a number all read as no passkeys.
    const bool hasPasskeys = passkeys.is_number() && passkeys.get<double>() > 0;
    rows.append(channelRow(
        "passkey", "fingerprint", "info", u"Passkey"_s,
        hasPasskeys ? u"%1 passkey aktif · kelola di halaman Profil"_s.arg(core::textOf(passkeys))
                    : u"Belum ada · aktifkan di halaman Profil"_s));

    // This row and the passkey row keep the passive defaults; activate() has no branch for their
    // keys.
    rows.append(channelRow("password", "password", "warn", u"Kata sandi"_s,
                           isExactlyFalse(*m_security, "hasPassword")
                               ? u"Belum dibuat · buat di bagian Kata sandi"_s
                               : u"Aktif · ubah di bagian Kata sandi"_s));
    return rows;
}

bool ChannelsCardState::isTelegramBotLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && url.host() == u"t.me"_s &&
           url.port() == -1 && url.userInfo().isEmpty() && link.startsWith(u"https://t.me/"_s);
}

void ChannelsCardState::activate(const QString &key)
{
    if (key == u"email"_s) {
        openSheet(key, false);
    } else if (key == u"whatsapp"_s) {
        const Json wa = channel("whatsapp");
        openSheet(key, isExactlyTrue(wa, "linked") && isExactlyFalse(wa, "verified"));
    } else if (key == u"telegram"_s) {
        const Json telegram = channel("telegram");
        // Repeats the conditions under which rows() disables the button, since activate() can be
        // called whatever the view shows. The busy test also keeps two attempts from sharing the
        // cancel flag, code and bot link.
        if (m_telegramBusy || isExactlyTrue(telegram, "linked") ||
            isExactlyFalse(telegram, "available"))
            return;
        core::detach(linkTelegramTask(), lcProfile(), "telegram link");
    } else if (key == u"google"_s) {
        const Json google = channel("google");
        if (m_googleBusy)
            return;
        if (!isExactlyTrue(google, "linked")) {
            if (!isExactlyFalse(google, "available"))
                core::detach(linkGoogleTask(), lcProfile(), "google link");
        } else if (isExactlyTrue(google, "appLink") && isExactlyTrue(google, "canUnlink")) {
            const QString value = core::memberText(google, "value", QString());
            // The placeholder has no space after it; the value brings its own, so an empty value
            // gives "Akun Google tidak bisa" without a double space.
            Q_EMIT unlinkConfirmRequested(
                u"Akun Google %1tidak bisa lagi dipakai untuk masuk. Cara masuk lain tetap "
                u"berlaku. Anda bisa menautkannya lagi kapan saja."_s.arg(
                    value.isEmpty() ? QString() : value + u' '));
        }
    }
}

// The callback is optional. It may take a while and the card may be gone when it returns, so
// callers test their QPointer again afterwards.
QCoro::Task<> ChannelsCardState::changed()
{
    if (m_onChange)
        co_await m_onChange();
}

void ChannelsCardState::setTelegramBusy(bool on)
{
    if (m_telegramBusy == on)
        return;
    m_telegramBusy = on;
    Q_EMIT rowsChanged();
}

void ChannelsCardState::setGoogleBusy(bool on)
{
    if (m_googleBusy == on)
        return;
    m_googleBusy = on;
    Q_EMIT rowsChanged();
}

void ChannelsCardState::setTelegramDialog(bool open)
{
    if (m_telegramDialog == open)
        return;
    m_telegramDialog = open;
    Q_EMIT telegramChanged();
}

// --- Google

QCoro::Task<> ChannelsCardState::linkGoogleTask()
{
    setGoogleBusy(true);
    QPointer<ChannelsCardState> self(this);
    GoogleLinkResult result;
    try {
        GoogleLinker linker(m_api, m_web);
        result = co_await linker.link();
    } catch (...) {
        // The linker reports its known failures as results; anything else is a fault of the
        // program and goes on to the error reporting, without a toast.
        if (self)
            setGoogleBusy(false);
        throw;
    }
    if (!self)
        co_return;
    if (result.cancelled) {
        setGoogleBusy(false);
        co_return;
    }
    if (!result.linked) {
        Q_EMIT toast(result.message.value_or(u"Google belum dapat ditautkan."_s), true);
        setGoogleBusy(false);
        co_return;
    }
    // Copied before the reload, because changed() may lead to setDocument() and replace m_email;
    // the comparison below is with the e-mail the account had when linking finished.
    const QString accountEmail = m_email;
    co_await changed();
    if (!self)
        co_return;
    const QString linked = result.email.value_or(QString());
    const bool differs =
        !linked.isEmpty() && !accountEmail.isEmpty() && linked.toLower() != accountEmail.toLower();
    Q_EMIT googleLinked(
        differs
            ? u"Akun Google %1 kini bisa dipakai untuk masuk. Email ini berbeda dari email akun "
              u"Anda (%2); keduanya tetap milik akun yang sama."_s.arg(linked, accountEmail)
            : u"Akun Google %1 kini bisa dipakai untuk masuk ke VELTO ID."_s.arg(
                  linked.isEmpty() ? u"Anda"_s : linked));
    setGoogleBusy(false);
}

void ChannelsCardState::unlinkGoogle()
{
    // Tested again here, since the user's answer to the confirmation arrives some time after
    // activate() made its own test.
    if (m_googleBusy)
        return;
    core::detach(unlinkGoogleTask(core::memberText(channel("google"), "value", QString())),
                 lcProfile(), "google unlink");
}

QCoro::Task<> ChannelsCardState::unlinkGoogleTask(QString)
{
    setGoogleBusy(true);
    QPointer<ChannelsCardState> self(this);
    try {
        GoogleLinker linker(m_api, m_web);
        co_await linker.unlink();
        if (!self)
            co_return;
        co_await changed();
        if (self)
            Q_EMIT toast(u"Tautan Google diputus"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (self)
        setGoogleBusy(false);
}

// --- Telegram

QCoro::Task<> ChannelsCardState::linkTelegramTask()
{
    setTelegramBusy(true);
    QPointer<ChannelsCardState> self(this);
    try {
        const Json answer = co_await m_api.startTelegramLink();
        if (!self)
            co_return;
        const QString token = core::memberText(answer, "token", QString());
        const QString bot = core::memberText(answer, "botUrl", QString());
        // An answer without a token or with an unacceptable bot link ends the attempt before the
        // dialog opens or any link is launched.
        if (token.isEmpty() || !isTelegramBotLink(bot))
            throw core::ApiException(502, u"Tautan Telegram tidak valid."_s);
        const Json &expires = core::memberOf(answer, "expiresIn");
        // Fractions are dropped, so 299.9 becomes 299 seconds; the deadline is then absolute, in
        // milliseconds, so time spent in requests counts towards it.
        const qint64 seconds = expires.is_number() ? qint64(std::trunc(expires.get<double>()))
                                                   : kTelegramDefaultSeconds;
        const qint64 deadline = core::Clock::instance().now().toMSecsSinceEpoch() + seconds * 1000;
        // A cancel from an earlier attempt would otherwise end the polling at its first check. The
        // code and link are also set before the dialog opens, so its first change signal already
        // carries them.
        m_telegramCancelled = false;
        m_telegramCode = core::memberText(answer, "confirmCode", u"--"_s);
        m_botLink = bot;
        setTelegramDialog(true);
        // setTelegramDialog() stays silent when the dialog is already open; this emit announces
        // the new code either way.
        Q_EMIT telegramChanged();
        (void)core::openExternal(bot);

        const auto [linked, message] = co_await pollTelegram(token, deadline);
        if (!self)
            co_return;
        // After a cancel the dialog is already closed and no timeout message is due. A confirmed
        // link is still reloaded and announced, even when the user had cancelled.
        const bool cancelled = m_telegramCancelled;
        if (!cancelled)
            setTelegramDialog(false);
        if (linked) {
            co_await changed();
            if (self)
                Q_EMIT toast(u"Telegram tertaut. Anda bisa masuk lewat bot Telegram."_s, false);
        } else if (!cancelled) {
            Q_EMIT toast(message.isEmpty() ? u"Waktu penautan Telegram habis. Silakan coba lagi."_s
                                           : message,
                         true);
        }
    } catch (const std::exception &e) {
        if (self) {
            setTelegramDialog(false);
            Q_EMIT toast(core::friendlyError(e), true);
        }
    }
    if (self)
        setTelegramBusy(false);
}

QCoro::Task<std::pair<bool, QString>> ChannelsCardState::pollTelegram(QString token,
                                                                      qint64 deadlineMs)
{
    // The deadline is tested only before the sleep, so one request may fall just after it: with
    // 300 seconds, a check at 299 passes and the last question goes out at about 301. The pair's
    // text stays empty on timeout or cancel, which makes the caller use its own timeout wording.
    QPointer<ChannelsCardState> self(this);
    while (true) {
        if (!self || m_telegramCancelled ||
            core::Clock::instance().now().toMSecsSinceEpoch() >= deadlineMs)
            co_return std::pair{false, QString()};
        co_await core::Clock::instance().sleep(2s);
        // The card may have gone or the user cancelled during the sleep; m_api must not be touched
        // through a destroyed card.
        if (!self || m_telegramCancelled)
            co_return std::pair{false, QString()};
        try {
            const Json status = co_await m_api.pollTelegramLink(token);
            // A confirmation that was already on its way when "Batal" came still counts.
            if (isExactlyTrue(status, "complete"))
                co_return std::pair{true, QString()};
        } catch (const core::ApiException &e) {
            // These HTTP statuses (not found, conflict, gone) are treated as final, and the
            // server's message goes to the user.
            if (e.status() == 404 || e.status() == 409 || e.status() == 410)
                co_return std::pair{false, e.message()};
            // Anything else may pass: keep asking until the deadline.
        }
    }
}

void ChannelsCardState::openTelegram()
{
    if (!m_botLink.isEmpty())
        (void)core::openExternal(m_botLink);
}

void ChannelsCardState::cancelTelegram()
{
    // Only raises the flag; the polling coroutine notices it at its next check. Until then the row
    // stays busy and activate() starts no new attempt.
    m_telegramCancelled = true;
    setTelegramDialog(false);
}

// --- E-mail and WhatsApp

void ChannelsCardState::openSheet(const QString &kind, bool verifyCurrent)
{
    // At most one sheet exists at a time, so an open one is dropped first.
    closeSheet();
    const QString current =
        core::memberText(channel(kind == u"email"_s ? "email" : "whatsapp"), "value", QString());
    // The fourth argument carries the current value only when that value is to be verified, and is
    // empty for linking or changing. The card is the parent, so a sheet still open is destroyed
    // with it.
    m_sheet =
        new OtpLinkSheetState(m_api, kind, current, verifyCurrent ? current : QString(), this);
    // The handler runs inside the sheet's own signal. Because closeSheet() defers the deletion,
    // the connection and its captured kind are still alive for the call to sheetVerified(), which
    // takes its own copy.
    connect(m_sheet, &OtpLinkSheetState::verified, this, [this, kind] {
        closeSheet();
        core::detach(sheetVerified(kind), lcProfile(), "channel linked");
    });
    Q_EMIT sheetChanged();
}

void ChannelsCardState::closeSheet()
{
    if (!m_sheet)
        return;
    // Later: the sheet may be the one calling in.
    m_sheet->deleteLater();
    // Cleared before the signal, so whoever reads sheet() in response gets null and not the object
    // awaiting deletion.
    m_sheet = nullptr;
    Q_EMIT sheetChanged();
}

QCoro::Task<> ChannelsCardState::sheetVerified(QString kind)
{
    // The reload comes first, so the toast appears only after changed() has finished.
    QPointer<ChannelsCardState> self(this);
    co_await changed();
    if (self)
        Q_EMIT toast(kind == u"email"_s ? u"Email terverifikasi & tertaut"_s
                                        : u"Nomor WhatsApp terverifikasi & tertaut"_s,
                     false);
}

} // namespace velto::profile

#include "moc_channels_card_state.cpp"
