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
// account, the screen-time entry, hiding the user's birthday from colleagues, the privacy policy
// and the account-deletion request.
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
    // Usage statistics are collected (the screen-time entry's subtitle).
    Q_PROPERTY(bool usageEnabled READ usageEnabled NOTIFY usageChanged)
    // The birthday choice came from the server; its value; a save is under way.
    Q_PROPERTY(bool birthdayLoaded READ birthdayLoaded NOTIFY birthdayChanged)
    Q_PROPERTY(bool birthdayHidden READ birthdayHidden NOTIFY birthdayChanged)
    Q_PROPERTY(bool birthdayBusy READ birthdayBusy NOTIFY birthdayChanged)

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
    [[nodiscard]] bool usageEnabled() const { return m_usageEnabled; }
    [[nodiscard]] bool birthdayLoaded() const { return m_birthdayLoaded; }
    [[nodiscard]] bool birthdayHidden() const { return m_birthdayHidden; }
    [[nodiscard]] bool birthdayBusy() const { return m_birthdayBusy; }

    // The address of the privacy policy: "/privasi" on the product's public web site.
    [[nodiscard]] static QString privacyPolicyUrl();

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
    // Reads the usage statistics switch again (the card is shown again).
    Q_INVOKABLE void refreshUsage();
    // Loads the birthday choice (the card was shown); a failure leaves it unloaded.
    Q_INVOKABLE void loadBirthday();
    // Hides or shows the birthday: the switch moves at once and moves back when the save fails.
    Q_INVOKABLE void setBirthdayHidden(bool hidden);
    // "Kebijakan privasi": the policy in the browser.
    Q_INVOKABLE void openPrivacyPolicy() const;

Q_SIGNALS:
    void lockChanged();
    void passkeysChanged();
    void deletionChanged();
    void usageChanged();
    void birthdayChanged();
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
    QCoro::Task<> fetchBirthday();
    QCoro::Task<> saveBirthday(bool hidden);

    ProfileApi &m_api;
    core::AuthController &m_auth;
    QVariantList m_passkeys;
    QHash<QString, QString> m_passkeyNames;
    bool m_passkeyBusy = false;
    bool m_deletionBusy = false;
    bool m_usageEnabled = true;
    bool m_birthdayLoaded = false;
    bool m_birthdayHidden = false;
    bool m_birthdayBusy = false;
};

} // namespace velto::profile
