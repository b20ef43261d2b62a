/*
 * Drives the mailbox list and the connect sheet: each server action runs as a detached coroutine
 * and reports back through members and signals. The coroutines are static and hold a QPointer,
 * because the page can be destroyed while a request runs; they test it after waiting on the API,
 * before touching the object. Successful syncs, disconnects and connects set m_changed, which the
 * destructor passes on through MailEvents. The connect sheet moves from idle to testing and then
 * to ok or failed, and only a failed attempt can be submitted again.
 */
#include "features/mail/mail_accounts_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_events.h"
#include "features/mail/mail_log.h"
#include "features/mail/mail_text.h"
#include "widgets/ui_kit.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;

QVariantMap accountCard(const MailAccount &a, bool syncing)
{
    QString state = u"Terhubung"_s;
    using Tone = core::UiKit::Tone;
    int tone = int(Tone::Ok);
    // The status outranks lastError: a mailbox with "auth_failed" and an error reads "Login
    // ditolak" in the bad tone, while an active one with an error only gets the warning. The error
    // text is filled in both cases.
    if (a.status != u"active"_s) {
        state = a.status == u"auth_failed"_s ? u"Login ditolak"_s : u"Tidak aktif"_s;
        tone = int(Tone::Bad);
    } else if (a.lastError) {
        state = u"Gagal sinkron"_s;
        tone = int(Tone::Warn);
    }
    const auto iso = mailIso(a.lastOkAt);
    // The address gets its own field only beside a label that differs from it; with an empty or
    // equal label that field stays empty.
    return {{u"id"_s, a.id},
            {u"title"_s, a.title()},
            {u"email"_s, !a.label.isEmpty() && a.label != a.email ? a.email : QString()},
            {u"shared"_s, a.shared()},
            {u"owned"_s, a.owned},
            {u"state"_s, state},
            {u"stateTone"_s, tone},
            {u"kind"_s, a.shared() ? u"Kotak bersama"_s : u"Pribadi"_s},
            {u"synced"_s, iso ? u"Sinkron "_s + core::relativeAgo(*iso) : QString()},
            {u"error"_s, a.lastError ? core::friendlyError(*a.lastError) : QString()},
            {u"syncing"_s, syncing}};
}

MailAccountsState::MailAccountsState(QObject *parent) : QObject(parent) {}

MailAccountsState::~MailAccountsState()
{
    // Goes out on every close, with false when nothing was changed from this screen.
    Q_EMIT MailEvents::instance().accountsClosed(m_changed);
}

QString MailAccountsState::view() const
{
    // Must come first: a 403 on the first load also leaves an empty list and an error, which would
    // otherwise read as "error".
    if (m_unavailable)
        return u"unavailable"_s;
    if (!m_accounts)
        return u"skeleton"_s;
    // An error decides the view only when there are no cards. If a reload fails while cards are
    // held, the list stays and the message is available through errorText.
    if (m_accounts->empty())
        return m_error ? u"error"_s : u"empty"_s;
    return u"list"_s;
}

QString MailAccountsState::unavailableText() const
{
    return core::friendlyError(
        m_error.value_or(u"Fitur ini khusus karyawan internal VELTO dan pejabat projek."_s));
}

QVariantList MailAccountsState::cards() const
{
    QVariantList out;
    for (const MailAccount &a : m_accounts.value_or(std::vector<MailAccount>()))
        out << accountCard(a, m_syncing.contains(a.id));
    return out;
}

QVariantMap MailAccountsState::defaults() const
{
    // Before the first answer, or when the defaults aren't an object, QML still gets a map, just
    // an empty one.
    return core::toVariant(m_defaults.is_object() ? m_defaults : core::Json::object()).toMap();
}

void MailAccountsState::start(bool connect)
{
    core::detach(runLoad(this, connect), lcMail(), "MailAccountsState.start");
}

void MailAccountsState::load()
{
    core::detach(runLoad(this, false), lcMail(), "MailAccountsState.load");
}

QCoro::Task<> MailAccountsState::runLoad(QPointer<MailAccountsState> self, bool connect)
{
    try {
        auto [accounts, defaults] = co_await MailApi::accounts();
        if (!self)
            co_return;
        self->m_accounts = std::move(accounts);
        self->m_defaults = std::move(defaults);
        self->m_error.reset();
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        if (e.status() == 403)
            self->m_unavailable = true;
        self->m_error = e.message();
        // An empty list after a failed first load moves view() from "skeleton" to "error".
        // Mailboxes from an earlier load are kept.
        if (!self->m_accounts)
            self->m_accounts.emplace();
    }
    Q_EMIT self->changed();
    // Comes after changed(), so the sheet can read the new defaults. A failed load other than a
    // 403 still opens it.
    if (connect && !self->m_unavailable)
        Q_EMIT self->openConnect();
}

void MailAccountsState::sync(const QString &id)
{
    // One sync per mailbox at a time; different mailboxes may sync side by side.
    if (m_syncing.contains(id))
        return;
    m_syncing.insert(id);
    Q_EMIT changed();
    core::detach(runSync(this, id), lcMail(), "MailAccountsState.sync");
}

// The id is taken by value, since the caller's reference may be gone once the coroutine has
// suspended.
QCoro::Task<> MailAccountsState::runSync(QPointer<MailAccountsState> self, QString id)
{
    try {
        const core::Json answer = co_await MailApi::sync(id);
        if (self) {
            self->m_changed = true;
            const qint64 inserted = read::number(core::memberOf(answer, "inserted"));
            QString text;
            // Throttling is tested before the count, otherwise a refused sync with nothing
            // inserted would claim the mailbox is up to date. An unthrottled answer with 3
            // inserted gives "3 email baru diterima".
            if (read::isTrue(core::memberOf(answer, "throttled")))
                text = u"Baru saja disinkronkan. Coba lagi sebentar lagi."_s;
            else if (inserted < 1)
                text = u"Kotak surat sudah terbaru"_s;
            else
                text = u"%1 email baru diterima"_s.arg(inserted);
            Q_EMIT self->toast(text, false);
        }
    } catch (const ApiException &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    }
    if (!self)
        co_return;
    // Reached after success and after an ApiException alike. The card stops showing as syncing
    // before the reload, which then fetches its new sync time or error.
    self->m_syncing.remove(id);
    Q_EMIT self->changed();
    co_await runLoad(self, false);
}

void MailAccountsState::disconnectAccount(const QString &id, bool confirmed)
{
    const auto list = m_accounts.value_or(std::vector<MailAccount>());
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const MailAccount &a) { return a.id == id; });
    // Checked on the confirmed call too, because the list may have been reloaded between question
    // and answer. An unknown or unowned mailbox is ignored without a message.
    if (it == list.end() || !it->owned)
        return;
    if (!confirmed) {
        Q_EMIT askDisconnect(id, it->email +
                                     u" tidak lagi disinkronkan ke Velto Duz. Salinan email yang "
                                     u"tersimpan di Velto Duz ikut dihapus; email di server tidak "
                                     u"terpengaruh."_s);
        return;
    }
    core::detach(runDisconnect(this, id), lcMail(), "MailAccountsState.disconnect");
}

QCoro::Task<> MailAccountsState::runDisconnect(QPointer<MailAccountsState> self, QString id)
{
    try {
        co_await MailApi::disconnect(id);
        if (!self)
            co_return;
        self->m_changed = true;
        Q_EMIT self->toast(u"Kotak surat diputuskan"_s, false);
        // runLoad handles its own ApiException, so a failed reload ends up in m_error and isn't
        // reported as a failed disconnect.
        co_await runLoad(self, false);
    } catch (const ApiException &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    }
}

void MailAccountsState::connected()
{
    m_changed = true;
    load();
}

MailConnectState::MailConnectState(QObject *parent) : QObject(parent) {}

QVariantMap MailConnectState::defaults() const
{
    return m_defaults;
}

void MailConnectState::setDefaults(const QVariantMap &defaults)
{
    // Call this before the user edits the hosts: both host fields are overwritten, with empty text
    // where the map has no value. Two signals follow because the hosts notify through
    // fieldsChanged, and defaults and hint through changed.
    m_defaults = defaults;
    const auto text = [&](const QString &key) {
        const QVariant v = defaults.value(key);
        return v.isValid() && !v.isNull() ? core::variantText(v) : QString();
    };
    m_imap = text(u"imapHost"_s);
    m_smtp = text(u"smtpHost"_s);
    Q_EMIT fieldsChanged();
    Q_EMIT changed();
}

QString MailConnectState::hint() const
{
    const QVariant domains = m_defaults.value(u"domains"_s);
    QStringList list;
    if (domains.typeId() == QMetaType::QVariantList) {
        for (const QVariant &d : domains.toList())
            list << core::variantText(d);
    }
    if (list.isEmpty())
        return u"Gunakan email kantor Anda."_s;
    // The first "@" belongs to the opening text and the others to the separator, so each domain
    // gets one.
    return u"Gunakan email kantor (@"_s + list.join(u", @"_s) + u")."_s;
}

QString MailConnectState::testState() const
{
    switch (m_test) {
    case Test::Idle:
        return u"idle"_s;
    case Test::Testing:
        return u"testing"_s;
    case Test::Ok:
        return u"ok"_s;
    case Test::Failed:
        // Failed leaves the switch for the return below. Without a default label, a compiler can
        // warn when Test gains a value.
        break;
    }
    return u"failed"_s;
}

QStringList MailConnectState::okLines() const
{
    if (!m_account)
        return {};
    return {m_account->email, u"Login IMAP (baca) berhasil"_s, u"Login SMTP (kirim) berhasil"_s,
            u"Sinkron pertama sedang berjalan di latar."_s};
}

void MailConnectState::submit()
{
    // Blocks a second request while one runs, and a repeat once the mailbox is connected.
    if (m_test == Test::Testing || m_test == Test::Ok)
        return;
    static const QRegularExpression kEmail(u"^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"_s);
    const QString email = m_email.trimmed();
    if (!kEmail.match(email).hasMatch() || m_password.isEmpty()) {
        m_test = Test::Failed;
        m_error = u"Isi alamat email dan kata sandi yang valid."_s;
        Q_EMIT changed();
        return;
    }
    m_test = Test::Testing;
    m_error.reset();
    Q_EMIT changed();
    // Hosts are sent only in advanced mode, even though the fields may hold defaults. In that mode
    // a cleared field goes out as empty text, not as absent.
    const auto host = [&](const QString &text) {
        return m_advanced ? std::optional(text) : std::nullopt;
    };
    // The coroutine gets its own copies, so edits made during the test don't reach the running
    // request.
    core::detach(runConnect(this, email, m_password, m_label, host(m_imap), host(m_smtp)), lcMail(),
                 "MailConnectState.submit");
}

QCoro::Task<> MailConnectState::runConnect(QPointer<MailConnectState> self, QString email,
                                           QString password, QString label,
                                           std::optional<QString> imap, std::optional<QString> smtp)
{
    try {
        MailAccount account = co_await MailApi::connect(email, password, label, imap, smtp);
        if (!self)
            co_return;
        self->m_account = std::move(account);
        self->m_test = Test::Ok;
        self->m_password.clear();
        // The password field notifies through fieldsChanged, so the changed() at the end wouldn't
        // refresh it.
        Q_EMIT self->fieldsChanged();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The handler takes every std::exception, not just ApiException, because a state left at
        // Testing would make submit() refuse further attempts. Only a 422 gets the prefix about a
        // refused login.
        const auto *api = dynamic_cast<const ApiException *>(&e);
        self->m_test = Test::Failed;
        if (!api)
            self->m_error = u"Terjadi kesalahan. Coba lagi."_s;
        else if (api->status() == 422)
            self->m_error = u"Login ditolak server: "_s + api->message();
        else
            self->m_error = api->message();
    }
    Q_EMIT self->changed();
}

} // namespace velto::mail

#include "moc_mail_accounts_state.cpp"
