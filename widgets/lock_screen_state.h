#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {

// The state of the full-window unlock screen: the PIN being typed, the message under the dots,
// and the recovery view for a device that can no longer authenticate. A new one starts with
// every lock.
class LockScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // How many digits of the PIN are typed (0 to 6); the digits themselves stay here.
    Q_PROPERTY(int enteredCount READ enteredCount NOTIFY enteredCountChanged)
    // The last error or hint for the user; empty when none.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // No PIN is set and the device cannot authenticate at all: the recovery view shows.
    Q_PROPERTY(bool stuck READ isStuck NOTIFY stuckChanged)
    // The sign-out button was pressed once and waits for its confirmation.
    Q_PROPERTY(bool confirmingSignOut READ isConfirmingSignOut NOTIFY confirmingSignOutChanged)
    // A sign-out is running.
    Q_PROPERTY(bool signingOut READ isSigningOut NOTIFY signingOutChanged)

public:
    static constexpr int kPinLength = 6;

    explicit LockScreenState(QObject *parent = nullptr);

    [[nodiscard]] int enteredCount() const { return static_cast<int>(m_entry.size()); }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool isStuck() const { return m_stuck; }
    [[nodiscard]] bool isConfirmingSignOut() const { return m_confirmingSignOut; }
    [[nodiscard]] bool isSigningOut() const { return m_signingOut; }

    // The screen is shown: checks whether the device is stuck and, with biometrics, opens the
    // device prompt by itself.
    Q_INVOKABLE void start();
    // A digit key: adds the digit; the sixth starts the check. Ignored while six digits wait.
    Q_INVOKABLE void press(int digit);
    // The delete key: removes the last digit; the message stays.
    Q_INVOKABLE void deleteLast();
    // The biometric key: opens the device prompt; its result is not shown.
    Q_INVOKABLE void biometricKey();
    // "Buka dengan biometrik": the device prompt, with a message when it did not unlock.
    Q_INVOKABLE void bioUnlock();
    // "Atur kunci layar perangkat".
    Q_INVOKABLE void openSecuritySettings();
    // "Sudah diatur? Coba buka lagi".
    Q_INVOKABLE void retry();
    // "Keluar akun": the first press asks, the second signs out.
    Q_INVOKABLE void signOut();
    // "Batal" of the sign-out question.
    Q_INVOKABLE void cancelSignOut();

    // Layout rules of the screen for a space of width × height.
    Q_INVOKABLE [[nodiscard]] static bool isWide(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static bool isCompact(qreal width, qreal height);
    Q_INVOKABLE [[nodiscard]] static qreal keySize(qreal width, qreal height);

Q_SIGNALS:
    void enteredCountChanged();
    void messageChanged();
    void stuckChanged();
    void confirmingSignOutChanged();
    void signingOutChanged();

private:
    QCoro::Task<> check();
    QCoro::Task<> checkStuck();
    QCoro::Task<> runBioUnlock();
    QCoro::Task<> runOpenSettings();
    QCoro::Task<> runSignOut();
    QCoro::Task<> promptQuietly();
    void setEntry(QString entry);
    void setMessage(const QString &message);
    void setStuck(bool on);
    void setConfirmingSignOut(bool on);
    void setSigningOut(bool on);

    QString m_entry;
    QString m_message;
    bool m_stuck = false;
    bool m_confirmingSignOut = false;
    bool m_signingOut = false;
};

} // namespace velto::core
