#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class AuthController;
}

namespace velto::profile {

class ProfileApi;

// The profile tab's security and privacy cards: the app lock and its PIN, the passkeys of the
// account, and the account-deletion request.
class SecurityCardsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app lock is on; a PIN is stored; the device offers biometric authentication.
    Q_PROPERTY(bool lockEnabled READ lockEnabled NOTIFY lockChanged)
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY lockChanged)
    Q_PROPERTY(bool canUseBiometrics READ canUseBiometrics NOTIFY lockChanged)
    // The passkeys in server order: [{id, name, subtitle}].
    Q_PROPERTY(QVariantList passkeys READ passkeys NOTIFY passkeysChanged)
    // A passkey registration runs.
    Q_PROPERTY(bool passkeyBusy READ passkeyBusy NOTIFY passkeysChanged)
    // The account-deletion request is in flight.
    Q_PROPERTY(bool deletionBusy READ deletionBusy NOTIFY deletionChanged)

public:
    explicit SecurityCardsState(QObject *parent = nullptr);
    SecurityCardsState(ProfileApi &api, core::AuthController &auth, QObject *parent = nullptr);
    ~SecurityCardsState() override;

    [[nodiscard]] bool lockEnabled() const;
    [[nodiscard]] bool hasPin() const;
    [[nodiscard]] bool canUseBiometrics() const;
    [[nodiscard]] QVariantList passkeys() const { return m_passkeys; }
    [[nodiscard]] bool passkeyBusy() const { return m_passkeyBusy; }
    [[nodiscard]] bool deletionBusy() const { return m_deletionBusy; }

    // Why a new PIN cannot be used ("PIN harus 6 angka dan sama."), or empty.
    Q_INVOKABLE [[nodiscard]] static QString pinProblem(const QString &pin, const QString &again);

    // Loads the passkeys (the card was shown); a failure shows an empty list.
    Q_INVOKABLE void loadPasskeys();
    // "Aktifkan passkey" / "Tambah passkey di perangkat ini".
    Q_INVOKABLE void registerPasskey();
    // The confirmation's message for deleting the passkey with id.
    Q_INVOKABLE [[nodiscard]] QString deleteMessage(const QString &id) const;
    // Deletes the passkey with id (after the user confirmed), then reloads the list.
    Q_INVOKABLE void deletePasskey(const QString &id);
    // The lock's switch moved.
    Q_INVOKABLE void setLockEnabled(bool on);
    // A new PIN from the PIN dialog (already checked with pinProblem()).
    Q_INVOKABLE void setPin(const QString &pin);
    Q_INVOKABLE void removePin();
    // "Ajukan penghapusan akun", after the user confirmed.
    Q_INVOKABLE void requestDeletion();

Q_SIGNALS:
    void lockChanged();
    void passkeysChanged();
    void deletionChanged();
    // A short message for the user; bad marks a failure.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetchPasskeys();
    QCoro::Task<> runRegistration();
    QCoro::Task<> runDelete(QString id);
    QCoro::Task<> runDeletionRequest();
    QCoro::Task<> runLock(bool on);
    QCoro::Task<> runSetPin(QString pin);
    QCoro::Task<> runRemovePin();

    ProfileApi &m_api;
    core::AuthController &m_auth;
    QVariantList m_passkeys;
    QHash<QString, QString> m_passkeyNames;
    bool m_passkeyBusy = false;
    bool m_deletionBusy = false;
};

} // namespace velto::profile
