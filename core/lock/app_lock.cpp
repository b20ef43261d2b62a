/*
 * Locks the app's content behind a PIN or the device's own authentication and decides when it
 * locks again. init() must run first: it installs the back filter, reads the setting, locks before
 * its first wait and starts loading the PIN's presence and the attempt counters from the secure
 * store. PIN checks and changes to the PIN or the setting wait for that load through
 * storedLoaded(). Results end in small setters that signal only real changes; the lock's own
 * signal drives the screen protection through onLockedChanged(). onLifecycle() adds the privacy
 * cover and measures time away, so the protection depends on both the lock and the cover.
 */
#include "core/lock/app_lock.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/logging.h"
#include "core/platform/crypto_library.h"
#include "core/platform/device_auth.h"
#include "core/platform/secure_screen.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"
#include "core/random.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The first three keys live in the secure store, whose reads must be awaited. kEnabledKey lives in
// Prefs, which answers at once, so init() can decide on locking before its first wait.
const QString kPinKey = u"app_pin"_s;
const QString kAttemptsKey = u"app_pin_attempts"_s;
const QString kPepperKey = u"app_pin_pepper"_s;
const QString kEnabledKey = u"app_lock"_s;

// The PIN record: "pbkdf2-sha256$<iterations>$<salt>$<digest>", salt and digest in base64.
// A PIN has only a million values, so the digest is deliberately slow and keyed with a
// per-installation secret (the pepper) that lives beside it in the secure store.
const QString kRecordScheme = u"pbkdf2-sha256"_s;
// Used for new records only. A check runs with the count written in the record, so changing this
// leaves stored PINs valid while their count stays between the two limits below.
constexpr int kPinIterations = 150'000;
constexpr int kMinIterations = 100'000;
// A record asking for more work than this is not ours; refusing it keeps a check bounded.
constexpr int kMaxIterations = 5'000'000;
// parseRecord() demands exactly these sizes, so changing one makes the records already stored
// count as no PIN.
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// readPepper() treats any other length as no pepper, and setPin() then creates a new one.
constexpr int kPepperBytes = 32;

// Wrong entries before a lockout. The lockout level indexes the ladder: the first lockout lasts 30
// seconds, the second 60, and from the fifth on 3600.
constexpr int kAttemptsPerLockout = 5;
constexpr std::array<std::chrono::seconds, 5> kLadder{
    std::chrono::seconds(30), std::chrono::seconds(60), std::chrono::seconds(300),
    std::chrono::seconds(900), std::chrono::seconds(3600)};
// Must be exceeded: exactly 120000 ms away does not lock, 120001 does.
constexpr qint64 kRelockAfterMs = 120'000;

// Process-wide hooks. A null pointer or an empty function stands for the default behaviour.
AppLock *g_appLockOverride = nullptr;
std::function<bool()> g_isCovering;
AppLock::SignOut g_onSignOut;

struct PinRecord
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Gives nothing for text that does not fit in full, which callers treat as no PIN set. Base64 has
// no "$", so a well-formed record splits into exactly four parts.
std::optional<PinRecord> parseRecord(const QString &text)
{
    const QStringList parts = text.split(u'$');
    if (parts.size() != 4 || parts[0] != kRecordScheme)
        return std::nullopt;
    bool ok = false;
    PinRecord record;
    record.iterations = parts[1].toInt(&ok);
    if (!ok || record.iterations < kMinIterations || record.iterations > kMaxIterations)
        return std::nullopt;
    record.salt = QByteArray::fromBase64(parts[2].toLatin1());
    record.digest = QByteArray::fromBase64(parts[3].toLatin1());
    // fromBase64() by default skips characters it does not know instead of failing, so this length
    // check is what rejects damaged or shortened text.
    if (record.salt.size() != kSaltBytes || record.digest.size() != kDigestBytes)
        return std::nullopt;
    return record;
}

// The digest's input is the PIN in UTF-8 followed by the pepper. setPin() and checkPin() both come
// through here, so a change of that order or of the hash would make existing PINs fail. The work
// runs on the calling thread, and a library failure throws instead of returning a digest.
QByteArray derive(const QString &pin, const QByteArray &pepper, const QByteArray &salt,
                  int iterations)
{
    const CryptoLibrary &crypto = cryptoLibrary();
    QByteArray secret = pin.toUtf8() + pepper;
    QByteArray out(kDigestBytes, Qt::Uninitialized);
    const int ok = crypto.pbkdf2Hmac(secret.constData(), static_cast<int>(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, crypto.sha256(),
                                     kDigestBytes, reinterpret_cast<unsigned char *>(out.data()));
    // Done before the result is looked at, so the joined PIN and pepper are wiped on the throwing
    // path too.
    crypto.cleanse(secret.data(), static_cast<size_t>(secret.size()));
    if (ok != 1)
        throw std::runtime_error("PIN digest failed");
    return out;
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Sizes are compared first because the comparison reads a.size() bytes from both arrays.
    return a.size() == b.size() &&
           cryptoLibrary().memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// Unreadable text becomes 0, which loadAttempts() takes as no failures, no deadline or the first
// lockout level, depending on the field.
qint64 parseNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

// Swallows the system's back navigation (the back key, a mouse's back button) while the lock
// covers the content, so that the lock screen cannot be left that way.
class AppLock::BackGuard final : public QObject
{
public:
    // Returning true stops the event. Installed on the application object, the filter sees events
    // before their receivers do; releases and double clicks are caught as well as presses, so no
    // half of a back action gets through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Back)
                return AppLock::isCovering();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::BackButton)
                return AppLock::isCovering();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

AppLock::AppLock(QObject *parent) : QObject(parent) {}

AppLock::~AppLock() = default;

AppLock &AppLock::instance()
{
    static AppLock lock(nullptr);
    return g_appLockOverride ? *g_appLockOverride : lock;
}

// The pointer is not owned: whoever sets it must restore nullptr before destroying that lock.
void AppLock::setInstance(AppLock *lock)
{
    g_appLockOverride = lock;
}

AppLock *AppLock::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<AppLock>();
}

bool AppLock::isCovering()
{
    // An installed rule replaces the lock's state altogether; the two are not combined.
    return g_isCovering ? g_isCovering() : instance().isLocked();
}

void AppLock::setIsCovering(std::function<bool()> rule)
{
    g_isCovering = std::move(rule);
}

void AppLock::setOnSignOut(SignOut signOut)
{
    g_onSignOut = std::move(signOut);
}

QCoro::Task<> AppLock::init()
{
    if (!m_backGuard) {
        m_backGuard = std::make_unique<BackGuard>();
        if (auto *app = QCoreApplication::instance())
            app->installEventFilter(m_backGuard.get());
    }
    try {
        setEnabledFlag(Prefs::instance().boolean(kEnabledKey).value_or(false));
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "reading the lock setting failed:" << e.what();
    }
    // Decided before the first wait: the keyring reads below may be slow or outlast start-up's
    // limit for this step, and nothing signed-in may show unlocked meanwhile.
    if (m_enabled) {
        qCInfo(lcLock) << "the app lock is on: starting locked";
        setLocked(true);
    }
    // Guarded so that a repeated init() does not connect the handler twice.
    if (!m_listening) {
        m_listening = true;
        connect(this, &AppLock::lockedChanged, this, &AppLock::onLockedChanged);
    }
    // On the first run the lock closed before the handler was connected, so onLockedChanged()
    // missed that change and the protection is switched on by hand.
    if (m_locked)
        setSecure(true);
    // The lock screen picks its view by whether a PIN is set: with the lock on, start-up waits
    // for the keyring. With it off nothing shown needs the reads, and the keyring's first answer
    // (its service started on demand, tens of milliseconds) no longer holds up the first screen;
    // what depends on them (a PIN check, switching the lock or the PIN) waits for them instead.
    if (m_enabled) {
        co_await loadStored();
        co_return;
    }
    // A QCoro task runs at once up to its first wait, so m_loading is already set when init()
    // returns and a PIN check made right afterwards waits as it should.
    detach(loadStored(), lcLock(), "loading the lock's records");
}

// A second call during a load joins the running one. The lock may be destroyed during any wait, so
// the guarded pointer is tested before members are touched again.
QCoro::Task<> AppLock::loadStored()
{
    if (m_loading) {
        co_await storedLoaded();
        co_return;
    }
    m_loading = true;
    const QPointer<AppLock> self(this);
    const bool pin = co_await pinStored();
    if (!self)
        co_return;
    setHasPin(pin);
    const bool biometrics = co_await canUse();
    if (!self)
        co_return;
    if (biometrics != m_canUseBiometrics) {
        m_canUseBiometrics = biometrics;
        Q_EMIT canUseBiometricsChanged();
    }
    // Like the two steps before it, this logs standard exceptions instead of passing them on. A
    // step that threw would leave m_loading set, and storedLoaded() would wait without end.
    co_await loadAttempts();
    if (!self)
        co_return;
    // Cleared before the signal, so callers resumed by it find the load finished.
    m_loading = false;
    Q_EMIT recordsLoaded();
}

QCoro::Task<> AppLock::storedLoaded()
{
    // The test is needed because the signal comes once per load: waiting for it with nothing
    // loading would not end.
    if (m_loading)
        co_await qCoro(this, &AppLock::recordsLoaded);
}

void AppLock::onLifecycle(Qt::ApplicationState state)
{
    if (!m_enabled) {
        setObscured(false);
        return;
    }
    switch (state) {
    case Qt::ApplicationSuspended:
    case Qt::ApplicationInactive:
        // Only the first step out of the foreground sets the time. Inactive at 10 s, suspended at
        // 70 s and active at 131 s makes 121 s away and locks; overwriting the time would give 61
        // s and not lock.
        if (!m_leftForegroundAtMs)
            m_leftForegroundAtMs = Clock::instance().monotonicMs();
        [[fallthrough]];
    case Qt::ApplicationHidden:
        setObscured(true);
        setSecure(true);
        break;
    case Qt::ApplicationActive: {
        setObscured(false);
        // While still locked the protection stays on, and a later unlock releases it through
        // onLockedChanged().
        if (!m_locked)
            setSecure(false);
        // Time away runs on the monotonic clock, so moving the wall clock cannot skip a relock.
        const qint64 away =
            m_leftForegroundAtMs ? Clock::instance().monotonicMs() - *m_leftForegroundAtMs : 0;
        // Forgotten on return, so that the next absence is measured from its own start.
        m_leftForegroundAtMs.reset();
        if (away > kRelockAfterMs)
            setLocked(true);
        break;
    }
    }
}

QCoro::Task<std::optional<QString>> AppLock::checkPin(QString pin)
{
    // The attempts and the running lockout must be known before a PIN counts.
    co_await storedLoaded();
    const QDateTime now = Clock::instance().now();
    // During a lockout the PIN is neither compared nor counted, so entries made now do not
    // lengthen the wait.
    if (m_lockedUntil && *m_lockedUntil > now) {
        const auto left = std::chrono::milliseconds(now.msecsTo(*m_lockedUntil));
        co_return u"Terlalu banyak percobaan. Coba lagi %1 lagi."_s.arg(waitLabel(left));
    }
    // GCC 12 miscompiles co_await inside conditional expressions, so every wait below is a
    // statement of its own.
    const std::optional<QString> stored = co_await SecureStore::instance().read(kPinKey);
    const std::optional<PinRecord> record = stored ? parseRecord(*stored) : std::nullopt;
    std::optional<QByteArray> pepper;
    if (record)
        pepper = co_await readPepper();
    // A record in another format (or without its pepper) cannot be verified: no PIN is set.
    if (!record || !pepper)
        co_return u"PIN belum diatur."_s;

    // If the digest cannot be computed, derive() throws here and the counters stay as they were.
    if (sameBytes(derive(pin, *pepper, record->salt, record->iterations), record->digest)) {
        // A correct PIN also resets the ladder, so the next lockout starts at 30 seconds again.
        // With all three values cleared, saveAttempts() deletes the stored entry.
        m_failedAttempts = 0;
        m_lockedUntil.reset();
        m_lockoutLevel = 0;
        co_await saveAttempts();
        setLocked(false);
        co_return std::nullopt;
    }
    // The fourth wrong PIN reports one chance left; the fifth goes on to the lockout below.
    ++m_failedAttempts;
    if (m_failedAttempts < kAttemptsPerLockout) {
        co_await saveAttempts();
        co_return u"PIN salah (%1 kesempatan lagi)."_s.arg(kAttemptsPerLockout - m_failedAttempts);
    }
    // The clamp keeps the index within the ladder, also for a level read from the store: level 5
    // uses entry 4, 3600 seconds.
    const auto wait = kLadder[static_cast<size_t>(
        std::clamp(m_lockoutLevel, 0, static_cast<int>(kLadder.size()) - 1))];
    m_lockedUntil = now.addSecs(wait.count());
    ++m_lockoutLevel;
    // A new round of five entries follows the wait, while the raised level stays until a correct
    // PIN.
    m_failedAttempts = 0;
    co_await saveAttempts();
    co_return u"PIN salah 5 kali. Tunggu %1."_s.arg(waitLabel(wait));
}

QCoro::Task<> AppLock::setPin(QString pin)
{
    co_await storedLoaded();
    auto &store = SecureStore::instance();
    // An existing pepper is reused; the salt is new for each PIN.
    auto pepper = co_await readPepper();
    if (!pepper) {
        pepper = Random::instance().secureBytes(kPepperBytes);
        // Written before the record: if the second write fails on a first PIN, a lone pepper still
        // reads as no PIN, whereas a record without its pepper could not be checked.
        co_await store.write(kPepperKey, QString::fromLatin1(pepper->toBase64()));
    }
    const QByteArray salt = Random::instance().secureBytes(kSaltBytes);
    const QByteArray digest = derive(pin, *pepper, salt, kPinIterations);
    co_await store.write(kPinKey, u"%1$%2$%3$%4"_s.arg(kRecordScheme)
                                      .arg(kPinIterations)
                                      .arg(QString::fromLatin1(salt.toBase64()),
                                           QString::fromLatin1(digest.toBase64())));
    setHasPin(true);
}

// The pepper stays in the store, and the next setPin() uses it again.
QCoro::Task<> AppLock::removePin()
{
    co_await storedLoaded();
    co_await SecureStore::instance().remove(kPinKey);
    setHasPin(false);
    if (!m_enabled)
        co_return;
    const bool canAuthenticate = co_await deviceCanAuthenticate();
    if (!canAuthenticate) {
        // Stored before the members change, so a throwing write leaves the lock on and in its
        // present state.
        Prefs::instance().setBool(kEnabledKey, false);
        setEnabledFlag(false);
        setLocked(false);
    }
}

QCoro::Task<> AppLock::setEnabled(bool on)
{
    // Whether a PIN is set decides whether switching on asks the device.
    co_await storedLoaded();
    if (on && !m_hasPin) {
        // A refusal, a failure or a prompt already open gives false here, and the setting stays as
        // it was.
        const bool confirmed = co_await unlock(u"Konfirmasi untuk mengaktifkan kunci aplikasi"_s);
        if (!confirmed)
            co_return;
    }
    Prefs::instance().setBool(kEnabledKey, on);
    setEnabledFlag(on);
    // Switching in either direction leaves the content open; with the lock on, it next closes
    // after a long absence or at the next start.
    setLocked(false);
}

QCoro::Task<bool> AppLock::canUse()
{
    try {
        auto &auth = DeviceAuth::instance();
        const bool supported = co_await auth.isSupported();
        if (!supported)
            co_return false;
        const bool biometrics = co_await auth.canUseBiometrics();
        co_return biometrics;
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "asking for biometrics failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<bool> AppLock::deviceCanAuthenticate()
{
    try {
        const bool supported = co_await DeviceAuth::instance().isSupported();
        co_return supported;
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "asking for device authentication failed:" << e.what();
        co_return false;
    }
}

// The PIN counters are not touched: device authentication works during a PIN lockout and does not
// end it.
QCoro::Task<bool> AppLock::unlock(QString reason)
{
    if (m_prompting)
        co_return false;
    m_prompting = true;
    const QPointer<AppLock> self(this);
    bool accepted = false;
    // A thrown failure counts as a refusal, so m_prompting is cleared below; left set, it would
    // refuse later prompts.
    try {
        accepted = co_await DeviceAuth::instance().authenticate(reason);
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "device authentication failed:" << e.what();
    }
    if (!self)
        co_return false;
    m_prompting = false;
    if (accepted)
        setLocked(false);
    co_return accepted;
}

QCoro::Task<> AppLock::signOutFromLock()
{
    if (g_onSignOut)
        co_await g_onSignOut();
    // Unlike setEnabled(), this changes the flag first and only logs a failed write, so the user,
    // already signed out, still gets past the lock screen.
    setEnabledFlag(false);
    try {
        Prefs::instance().setBool(kEnabledKey, false);
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "storing the lock setting failed:" << e.what();
    }
    setLocked(false);
}

QCoro::Task<bool> AppLock::openSecuritySettings()
{
    try {
        const bool opened = co_await DeviceAuth::instance().openSecuritySettings();
        co_return opened;
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "opening the security settings failed:" << e.what();
        co_return false;
    }
}

// Part seconds are dropped, then larger units round up: 61 s gives "2 mnt", 300 s "5 mnt", 3600 s
// "1 jam", 5400 s "2 jam". Zero or negative time gives "1 dtk", so a wait is not shown as nothing.
QString AppLock::waitLabel(std::chrono::milliseconds duration)
{
    const qint64 s = std::max<qint64>(duration.count(), 0) / 1000;
    const qint64 m = s / 60;
    if (m >= 60)
        return u"%1 jam"_s.arg(static_cast<qint64>(std::ceil(static_cast<double>(m) / 60)));
    if (s > 60)
        return u"%1 mnt"_s.arg(static_cast<qint64>(std::ceil(static_cast<double>(s) / 60)));
    if (s == 60)
        return u"1 mnt"_s;
    return u"%1 dtk"_s.arg(std::clamp<qint64>(s, 1, 60));
}

// Here and in the three setters below, the member changes before the signal, so handlers read the
// new value, and an unchanged value stays silent.
void AppLock::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    Q_EMIT lockedChanged();
}

void AppLock::setObscured(bool obscured)
{
    if (obscured == m_obscured)
        return;
    m_obscured = obscured;
    Q_EMIT obscuredChanged();
}

void AppLock::setEnabledFlag(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    Q_EMIT enabledChanged();
}

void AppLock::setHasPin(bool on)
{
    if (on == m_hasPin)
        return;
    m_hasPin = on;
    Q_EMIT hasPinChanged();
}

// A missing or wrongly sized pepper gives nothing, but a failed read throws: pinStored() catches
// it, while checkPin() and setPin() pass it on.
QCoro::Task<std::optional<QByteArray>> AppLock::readPepper()
{
    const auto text = co_await SecureStore::instance().read(kPepperKey);
    if (!text)
        co_return std::nullopt;
    const QByteArray bytes = QByteArray::fromBase64(text->toLatin1());
    if (bytes.size() != kPepperBytes)
        co_return std::nullopt;
    co_return bytes;
}

// Applies the same conditions as checkPin(), so the PIN view is not offered for a record that
// could not be verified. A failed read counts as no PIN here.
QCoro::Task<bool> AppLock::pinStored()
{
    try {
        const std::optional<QString> stored = co_await SecureStore::instance().read(kPinKey);
        if (!stored || !parseRecord(*stored))
            co_return false;
        const std::optional<QByteArray> pepper = co_await readPepper();
        co_return pepper.has_value();
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "reading the PIN record failed:" << e.what();
        co_return false;
    }
}

QCoro::Task<> AppLock::loadAttempts()
{
    try {
        const auto text = co_await SecureStore::instance().read(kAttemptsKey);
        if (!text)
            co_return;
        // Failures, deadline in epoch milliseconds, level. "3:0:1" means three wrong entries, no
        // deadline and 60 seconds for the next lockout. Text without exactly three parts changes
        // nothing.
        const QStringList parts = text->split(u':');
        if (parts.size() != 3)
            co_return;
        m_failedAttempts = static_cast<int>(parseNumber(parts[0]));
        const qint64 until = parseNumber(parts[1]);
        if (until > 0)
            m_lockedUntil = QDateTime::fromMSecsSinceEpoch(until);
        else
            m_lockedUntil.reset();
        m_lockoutLevel = static_cast<int>(parseNumber(parts[2]));
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "reading the PIN attempts failed:" << e.what();
    }
}

// A failed write is only logged, so the PIN check still gives its answer and the counters in
// memory keep counting.
QCoro::Task<> AppLock::saveAttempts()
{
    try {
        auto &store = SecureStore::instance();
        if (m_failedAttempts != 0 || m_lockedUntil || m_lockoutLevel != 0) {
            const qint64 until = m_lockedUntil ? m_lockedUntil->toMSecsSinceEpoch() : 0;
            co_await store.write(
                kAttemptsKey, u"%1:%2:%3"_s.arg(m_failedAttempts).arg(until).arg(m_lockoutLevel));
        } else {
            co_await store.remove(kAttemptsKey);
        }
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "storing the PIN attempts failed:" << e.what();
    }
}

void AppLock::setSecure(bool on)
{
    // Lock and cover may both ask for protection; this flag pairs one acquire() with one release()
    // however often they do.
    if (on == m_secureApplied)
        return;
    m_secureApplied = on;
    if (on)
        SecureScreen::instance().acquire();
    else
        SecureScreen::instance().release();
}

void AppLock::onLockedChanged()
{
    // An unlock that arrives while the cover is up keeps the protection; onLifecycle() releases it
    // on return to the foreground.
    if (m_locked)
        setSecure(true);
    else if (!m_obscured)
        setSecure(false);
}

} // namespace velto::core

#include "moc_app_lock.cpp"
