#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// Keeps the program's content behind an unlock step: a six-digit app PIN with growing waiting
// times after wrong entries, or the device's own authentication. When switched on, the program
// starts locked and locks again after more than two minutes away from the foreground.
class AppLock final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The content is locked.
    Q_PROPERTY(bool locked READ isLocked NOTIFY lockedChanged)
    // The program is out of the foreground with the lock on: a privacy cover hides the content.
    Q_PROPERTY(bool obscured READ isObscured NOTIFY obscuredChanged)
    // The user switched the lock on.
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    // An app PIN is set.
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY hasPinChanged)
    // The device offers biometric authentication.
    Q_PROPERTY(bool canUseBiometrics READ canUseBiometrics NOTIFY canUseBiometricsChanged)

public:
    using SignOut = std::function<QCoro::Task<>()>;

    // A lock with nothing loaded (tests; the program uses instance()). Not default-constructible
    // on purpose: Qt 6.4 would then construct a QML singleton of its own instead of create().
    explicit AppLock(QObject *parent);
    ~AppLock() override;

    static AppLock &instance();
    // Replaces the process lock (tests); nullptr restores the default.
    static void setInstance(AppLock *lock);
    static AppLock *create(QQmlEngine *, QJSEngine *);

    // Whether the lock covers the content now; by default whether the process lock is locked.
    [[nodiscard]] static bool isCovering();
    // Replaces the covering rule (the router lets an active call through); empty restores it.
    static void setIsCovering(std::function<bool()> rule);
    // The sign-out that the lock screen's recovery view runs; none by default.
    static void setOnSignOut(SignOut signOut);

    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] bool isObscured() const { return m_obscured; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool hasPin() const { return m_hasPin; }
    [[nodiscard]] bool canUseBiometrics() const { return m_canUseBiometrics; }
    [[nodiscard]] int failedAttempts() const { return m_failedAttempts; }
    [[nodiscard]] std::optional<QDateTime> lockedUntil() const { return m_lockedUntil; }
    [[nodiscard]] int lockoutLevel() const { return m_lockoutLevel; }

    // Loads the setting, the PIN's presence and the attempts; a start with the lock on begins
    // locked. With the lock on it ends once all is loaded; with it off, after the setting, while
    // the rest loads on (the calls below that need it wait for it). Store failures leave the
    // defaults.
    QCoro::Task<> init();
    // Ends once what init() loads from the keyring is loaded (at once when nothing is loading).
    QCoro::Task<> storedLoaded();
    // Follows the program's foreground state (from the application's state changes).
    Q_INVOKABLE void onLifecycle(Qt::ApplicationState state);
    // Checks a PIN: nothing when it unlocked, else the message for the user. Throws
    // SecureStoreError when the PIN record cannot be read.
    QCoro::Task<std::optional<QString>> checkPin(QString pin);
    // Stores a new PIN (its form is the caller's to check). Throws SecureStoreError.
    QCoro::Task<> setPin(QString pin);
    // Deletes the PIN; a running lockout stays. When the lock is on and the device cannot
    // authenticate, the lock is switched off with it, since nothing could unlock it any more.
    // Throws SecureStoreError or PrefsError.
    QCoro::Task<> removePin();
    // Switches the lock; switching on without a PIN needs a successful device authentication.
    // Throws PrefsError.
    QCoro::Task<> setEnabled(bool on);
    // Device authentication with biometrics is available; failures give false.
    QCoro::Task<bool> canUse();
    // Device authentication of any kind is available; failures give false.
    QCoro::Task<bool> deviceCanAuthenticate();
    // Asks the device to authenticate the user; true unlocks. One prompt at a time: a call while
    // a prompt is open gives false at once.
    QCoro::Task<bool> unlock(QString reason = QStringLiteral("Buka Velto Duz"));
    // Signs out through the installed sign-out and switches the lock off. A failure of the
    // sign-out propagates and changes nothing.
    QCoro::Task<> signOutFromLock();
    // Opens the device's security settings; false when they could not be opened.
    QCoro::Task<bool> openSecuritySettings();

    // A short label of a waiting time: "30 dtk", "2 mnt", "1 jam".
    [[nodiscard]] static QString waitLabel(std::chrono::milliseconds duration);

Q_SIGNALS:
    void lockedChanged();
    void obscuredChanged();
    void enabledChanged();
    void hasPinChanged();
    void canUseBiometricsChanged();
    // What init() reads from the keyring is loaded.
    void recordsLoaded();

private:
    class BackGuard;

    void setLocked(bool locked);
    void setObscured(bool obscured);
    void setEnabledFlag(bool on);
    void setHasPin(bool on);
    QCoro::Task<std::optional<QByteArray>> readPepper();
    QCoro::Task<bool> pinStored();
    QCoro::Task<> loadAttempts();
    QCoro::Task<> loadStored();
    QCoro::Task<> saveAttempts();
    void setSecure(bool on);
    void onLockedChanged();

    bool m_locked = false;
    bool m_obscured = false;
    bool m_enabled = false;
    bool m_hasPin = false;
    bool m_canUseBiometrics = false;
    int m_failedAttempts = 0;
    std::optional<QDateTime> m_lockedUntil;
    int m_lockoutLevel = 0;
    std::optional<qint64> m_leftForegroundAtMs;
    bool m_prompting = false;
    bool m_secureApplied = false;
    std::unique_ptr<BackGuard> m_backGuard;
    bool m_listening = false;
    bool m_loading = false;
};

} // namespace velto::core
