#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class AuthController;
class DidIzer;
} // namespace velto::core

namespace velto::profile {

class ProfileApi;

// The profile tab: the signed-in account as the server last sent it, the devices signed in to
// the account with their revoke, the interface settings, the tour replay and the sign-out.
class ProfileScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // An account is known; without one the tab shows only a progress indicator.
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY accountChanged)
    // The account card: {name, email, initials, picture, role, department}.
    Q_PROPERTY(QVariantMap account READ account NOTIFY accountChanged)
    // The "Data diri" lines: [{label, value}], "—" for a missing value.
    Q_PROPERTY(QVariantList items READ items NOTIFY accountChanged)
    // The signed-in devices in server order: [{id, title, subtitle, current, ios, askName}].
    Q_PROPERTY(QVariantList devices READ devices NOTIFY devicesChanged)
    // The device list is loading for the first time (the skeleton shows).
    Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY devicesChanged)
    // Why the device list failed to load; empty when it did not.
    Q_PROPERTY(QString devicesError READ devicesError NOTIFY devicesChanged)
    // The ID card entry and the HR verification row are offered.
    Q_PROPERTY(bool idCardEnabled READ idCardEnabled NOTIFY featuresChanged)
    Q_PROPERTY(bool personalDataHrEnabled READ personalDataHrEnabled NOTIFY featuresChanged)
    // 0 "Sistem", 1 "Terang", 2 "Gelap".
    Q_PROPERTY(int themeMode READ themeMode NOTIFY settingsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY settingsChanged)

public:
    explicit ProfileScreenState(QObject *parent = nullptr);
    ProfileScreenState(ProfileApi &api, core::AuthController &auth, QObject *parent = nullptr);
    ~ProfileScreenState() override;

    [[nodiscard]] bool hasAccount() const;
    [[nodiscard]] QVariantMap account() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantList devices() const { return m_devices; }
    [[nodiscard]] bool devicesLoading() const { return m_devicesLoading; }
    [[nodiscard]] QString devicesError() const { return m_devicesError; }
    [[nodiscard]] bool idCardEnabled() const;
    [[nodiscard]] bool personalDataHrEnabled() const;
    [[nodiscard]] int themeMode() const;
    [[nodiscard]] bool reduceMotion() const;

    // The role chip of an account: admin wins over internal.
    [[nodiscard]] static QString roleLabel(const core::DidIzer &user);

    // Loads the device list (the tab was shown, or the retry of its error note).
    Q_INVOKABLE void loadDevices();
    // The confirmation's title for revoking the device with id.
    Q_INVOKABLE [[nodiscard]] QString revokeTitle(const QString &id) const;
    // Revokes the device with id (after the user confirmed), then reloads the list.
    Q_INVOKABLE void revoke(const QString &id);
    // The profile editor closed: the account is reloaded so the card shows the edits.
    Q_INVOKABLE void editorClosed();
    // "Ulangi tur perkenalan": forgets tours and tips and shows the tour again.
    Q_INVOKABLE void replayTour();
    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setReduceMotion(bool on);
    // "Keluar dari Velto Duz": signs out at once.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void accountChanged();
    void devicesChanged();
    void featuresChanged();
    void settingsChanged();
    // A short message for the user; bad marks a failure.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> fetchDevices();
    QCoro::Task<> revokeDevice(QString id);

    ProfileApi &m_api;
    core::AuthController &m_auth;
    // Device id → its "device" name, for the revoke question.
    QHash<QString, QString> m_deviceNames;
    QVariantList m_devices;
    bool m_devicesLoading = true;
    bool m_fetching = false;
    QString m_devicesError;
};

} // namespace velto::profile
