/*
 * Backs the cards for passkeys, app lock and PIN, screen-time state, account deletion and birthday
 * privacy. Lock state is read from core::AppLock on demand, while passkey rows, busy flags and the
 * birthday choice are kept here. A public call checks its preconditions where it has any, then
 * passes a coroutine to core::detach, which gets the log category and a label. The coroutine does
 * the waiting, updates the members and emits the signal of its card. Since the screen may close
 * meanwhile, each coroutine checks a QPointer before it uses the object again.
 */
#include "features/profile/security_cards_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json.h"
#include "core/json_text.h"
#include "core/lock/app_lock.h"
#include "core/prefs.h"
#include "core/ui/external_links.h"
#include "core/usage/usage_tracker.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::profile {
SecurityCardsState::SecurityCardsState(QObject *parent)
    : SecurityCardsState(ProfileApi::instance(), ProfileApi::auth(), parent)
{}

SecurityCardsState::SecurityCardsState(ProfileApi &api, core::AuthController &auth, QObject *parent)
    : QObject(parent), m_api(api), m_auth(auth)
{
    auto &lock = core::AppLock::instance();
    // Three lock properties share one signal; QML then reads the getters again, and nothing is
    // cached here that could go stale.
    connect(&lock, &core::AppLock::enabledChanged, this, &SecurityCardsState::lockChanged);
    connect(&lock, &core::AppLock::hasPinChanged, this, &SecurityCardsState::lockChanged);
    connect(&lock, &core::AppLock::canUseBiometricsChanged, this, &SecurityCardsState::lockChanged);
    // The switch lives on the screen-time screen; the entry's subtitle follows it.
    connect(&core::UsageTracker::instance(), &core::UsageTracker::enabledChanged, this,
            &SecurityCardsState::refreshUsage);
    // The connection above reports later changes only, so the present state is fetched once here.
    refreshUsage();
}

SecurityCardsState::~SecurityCardsState() = default;

bool SecurityCardsState::lockEnabled() const
{
    return core::AppLock::instance().isEnabled();
}

bool SecurityCardsState::hasPin() const
{
    return core::AppLock::instance().hasPin();
}

bool SecurityCardsState::canUseBiometrics() const
{
    return core::AppLock::instance().canUseBiometrics();
}

QString SecurityCardsState::pinProblem(const QString &pin, const QString &again)
{
    // Static, so the pattern is compiled once. "12345" fails on length, "12a456" on the letter,
    // and "123456" repeated as "123457" on the comparison; one message covers them all.
    static const QRegularExpression sixDigits(u"^[0-9]{6}$"_s);
    if (!sixDigits.match(pin).hasMatch() || pin != again)
        return u"PIN harus 6 angka dan sama."_s;
    return {};
}

void SecurityCardsState::loadPasskeys()
{
    core::detach(fetchPasskeys(), lcProfile(), "passkey list");
}

QCoro::Task<> SecurityCardsState::fetchPasskeys()
{
    QPointer<SecurityCardsState> self(this);
    // Starts as an empty array outside the try block, so after a failed request the loop below
    // runs over nothing and the rows end up empty.
    Json list = Json::array();
    try {
        list = co_await m_api.passkeys();
    } catch (const std::exception &e) {
        qCDebug(lcProfile) << "passkeys not loaded:" << e.what();
    }
    if (!self)
        co_return;
    // Rows and names are rebuilt together, after the wait, so deleteMessage() finds the name of
    // each row on show.
    m_passkeys.clear();
    m_passkeyNames.clear();
    for (const Json &key : list) {
        if (!key.is_object())
            continue;
        const QString id = core::stringMember(key, "id");
        const QString name = core::stringMember(key, "name").isEmpty()
                                 ? u"Passkey"_s
                                 : core::stringMember(key, "name");
        QString subtitle = u"Dibuat "_s + core::formatDate(core::stringMember(key, "createdAt"));
        // A passkey without a "lastUsedAt" gets the creation date alone.
        if (const QString used = core::stringMember(key, "lastUsedAt"); !used.isEmpty())
            subtitle += u" · dipakai "_s + core::relativeAgo(used);
        m_passkeyNames.insert(id, name);
        m_passkeys.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}, {u"subtitle"_s, subtitle}});
    }
    Q_EMIT passkeysChanged();
}

void SecurityCardsState::registerPasskey()
{
    // runRegistration() raises this flag before its first wait. A QCoro task runs at once up to
    // that point, so a second tap already finds it set.
    if (m_passkeyBusy)
        return;
    core::detach(runRegistration(), lcProfile(), "passkey registration");
}

QCoro::Task<> SecurityCardsState::runRegistration()
{
    m_passkeyBusy = true;
    Q_EMIT passkeysChanged();
    QPointer<SecurityCardsState> self(this);
    // The result is a message when registration did not succeed and empty when it did, hence the
    // reversed look of the test below.
    const std::optional<QString> refused = co_await m_auth.registerPasskey();
    if (!self)
        co_return;
    // The flag falls before the list is fetched, so the button is free again without waiting for
    // that second request.
    m_passkeyBusy = false;
    Q_EMIT passkeysChanged();
    if (refused)
        Q_EMIT toast(*refused, true);
    else
        Q_EMIT toast(u"Passkey aktif. Lain kali pilih \"Masuk dengan passkey\"."_s, false);
    co_await fetchPasskeys();
}

QString SecurityCardsState::deleteMessage(const QString &id) const
{
    // An id that is not in the table is called "Passkey", the same word used for a key without a
    // name.
    return u"Anda tidak bisa lagi masuk dengan passkey \"%1\". Kata sandi & OTP tetap berlaku."_s
        .arg(m_passkeyNames.value(id, u"Passkey"_s));
}

void SecurityCardsState::deletePasskey(const QString &id)
{
    core::detach(runDelete(id), lcProfile(), "passkey delete");
}

// The id is a copy held by the coroutine, since the caller's string may be gone once the request
// is under way.
QCoro::Task<> SecurityCardsState::runDelete(QString id)
{
    QPointer<SecurityCardsState> self(this);
    try {
        co_await m_api.deletePasskey(id);
        if (self)
            Q_EMIT toast(u"Passkey dihapus."_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    // Runs after success and failure alike, so the rows follow what the server now holds.
    if (self)
        co_await fetchPasskeys();
}

void SecurityCardsState::setLockEnabled(bool on)
{
    core::detach(runLock(on), lcProfile(), "app lock switch");
}

QCoro::Task<> SecurityCardsState::runLock(bool on)
{
    QPointer<SecurityCardsState> self(this);
    co_await core::AppLock::instance().setEnabled(on);
    // A refused confirmation leaves the lock as it was: the switch shows that again.
    if (self)
        Q_EMIT lockChanged();
}

void SecurityCardsState::setPin(const QString &pin)
{
    // Passing the PIN twice makes the equality test pass trivially, which leaves the digit
    // pattern. The repeated entry has to be compared through pinProblem() beforehand; a PIN that
    // fails is dropped here without a toast.
    if (!pinProblem(pin, pin).isEmpty())
        return;
    core::detach(runSetPin(pin), lcProfile(), "app PIN");
}

QCoro::Task<> SecurityCardsState::runSetPin(QString pin)
{
    QPointer<SecurityCardsState> self(this);
    // The coroutine owns its PIN string and moves it on, so pin must not be read after this line.
    co_await core::AppLock::instance().setPin(std::move(pin));
    if (!self)
        co_return;
    Q_EMIT lockChanged();
    Q_EMIT toast(u"PIN aplikasi tersimpan"_s, false);
}

void SecurityCardsState::removePin()
{
    core::detach(runRemovePin(), lcProfile(), "app PIN removal");
}

QCoro::Task<> SecurityCardsState::runRemovePin()
{
    QPointer<SecurityCardsState> self(this);
    co_await core::AppLock::instance().removePin();
    if (self)
        Q_EMIT lockChanged();
}

void SecurityCardsState::requestDeletion()
{
    // Blocks a second request while one is running; runDeletionRequest() sets the flag before its
    // first wait and clears it after success or a caught error.
    if (m_deletionBusy)
        return;
    core::detach(runDeletionRequest(), lcProfile(), "deletion request");
}

QCoro::Task<> SecurityCardsState::runDeletionRequest()
{
    m_deletionBusy = true;
    Q_EMIT deletionChanged();
    QPointer<SecurityCardsState> self(this);
    try {
        // A text from the server takes precedence; the built-in sentence is used when the answer
        // is empty.
        const QString message = co_await m_api.requestDeletion();
        if (self) {
            Q_EMIT toast(message.isEmpty() ? u"Permintaan terkirim. Tim IT VELTO akan menghubungi "
                                             u"Anda melalui email terdaftar."_s
                                           : message,
                         false);
        }
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (!self)
        co_return;
    m_deletionBusy = false;
    Q_EMIT deletionChanged();
}

QString SecurityCardsState::privacyPolicyUrl()
{
    // VELTO_PUBLIC_SITE is a build-time macro. The path adds its own leading slash, so a site
    // value ending in one would give a double slash.
    return QString::fromUtf8(VELTO_PUBLIC_SITE) + u"/privasi"_s;
}

void SecurityCardsState::refreshUsage()
{
    const bool enabled = core::UsageTracker::instance().isEnabled();
    // Without this comparison each call would signal, even when the tracker's state equals the one
    // already stored.
    if (enabled == m_usageEnabled)
        return;
    m_usageEnabled = enabled;
    Q_EMIT usageChanged();
}

void SecurityCardsState::openPrivacyPolicy() const
{
    static_cast<void>(core::openExternal(privacyPolicyUrl()));
}

void SecurityCardsState::loadBirthday()
{
    core::detach(fetchBirthday(), lcProfile(), "birthday privacy");
}

QCoro::Task<> SecurityCardsState::fetchBirthday()
{
    QPointer<SecurityCardsState> self(this);
    try {
        const bool hidden = co_await m_api.celebrationsOptOut();
        // A save that began during this request wins: the answer may predate it and would
        // overwrite the choice the user just made.
        if (!self || m_birthdayBusy)
            co_return;
        m_birthdayHidden = hidden;
        m_birthdayLoaded = true;
        Q_EMIT birthdayChanged();
    } catch (const std::exception &e) {
        // The row keeps its spinner and takes no tap.
        qCDebug(lcProfile) << "birthday choice not loaded:" << e.what();
    }
}

void SecurityCardsState::setBirthdayHidden(bool hidden)
{
    // Until the first load succeeds the stored value is unknown, so there is nothing sound to
    // switch from or to restore. The busy test keeps saves from overlapping.
    if (!m_birthdayLoaded || m_birthdayBusy)
        return;
    core::detach(saveBirthday(hidden), lcProfile(), "birthday privacy");
}

QCoro::Task<> SecurityCardsState::saveBirthday(bool hidden)
{
    // The old value has to be taken before the next line overwrites it. The switch moves at once
    // and returns if the save fails: from false to true, then back to false on an error.
    const bool before = m_birthdayHidden;
    m_birthdayHidden = hidden;
    m_birthdayBusy = true;
    Q_EMIT birthdayChanged();
    QPointer<SecurityCardsState> self(this);
    try {
        co_await m_api.setCelebrationsOptOut(hidden);
        if (self) {
            Q_EMIT toast(hidden ? u"Ulang tahun Anda disembunyikan dari rekan"_s
                                : u"Ulang tahun Anda tampil lagi untuk rekan"_s,
                         false);
        }
    } catch (const std::exception &e) {
        qCDebug(lcProfile) << "birthday choice not saved:" << e.what();
        if (self) {
            m_birthdayHidden = before;
            Q_EMIT toast(u"Gagal menyimpan"_s, true);
        }
    }
    if (!self)
        co_return;
    // Cleared after the rollback, so the signal below shows the final value and the unlocked row
    // together.
    m_birthdayBusy = false;
    Q_EMIT birthdayChanged();
}

} // namespace velto::profile

#include "moc_security_cards_state.cpp"
