#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace velto::profile {

class ProfileApi;

// The "Kata sandi" card of the profile editor: changes the password, or creates one for an
// account that signs in without, optionally signing the other devices out.
class PasswordCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The account has a password: the form asks for the current one.
    Q_PROPERTY(bool hasPassword READ hasPassword WRITE setHasPassword NOTIFY hasPasswordChanged)
    Q_PROPERTY(
        QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY fieldsChanged)
    Q_PROPERTY(
        QString repeatPassword READ repeatPassword WRITE setRepeatPassword NOTIFY fieldsChanged)
    // "Keluarkan perangkat lain"; on for every new card.
    Q_PROPERTY(bool logoutOthers READ logoutOthers WRITE setLogoutOthers NOTIFY logoutOthersChanged)
    // The fields show their text in the clear.
    Q_PROPERTY(bool show READ isShown WRITE setShown NOTIFY shownChanged)
    // A change is being sent.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit PasswordCardState(QObject *parent = nullptr);
    explicit PasswordCardState(ProfileApi &api, QObject *parent = nullptr);
    ~PasswordCardState() override;

    [[nodiscard]] bool hasPassword() const { return m_hasPassword; }
    void setHasPassword(bool on);
    [[nodiscard]] QString currentPassword() const { return m_current; }
    void setCurrentPassword(const QString &text);
    [[nodiscard]] QString newPassword() const { return m_new; }
    void setNewPassword(const QString &text);
    [[nodiscard]] QString repeatPassword() const { return m_repeat; }
    void setRepeatPassword(const QString &text);
    [[nodiscard]] bool logoutOthers() const { return m_logoutOthers; }
    void setLogoutOthers(bool on);
    [[nodiscard]] bool isShown() const { return m_show; }
    void setShown(bool on);
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The first failed check of the form, or empty when it can be sent.
    [[nodiscard]] QString check() const;
    // The success message for an answer that signed out revoked other devices.
    [[nodiscard]] static QString successText(int revoked);

    // Runs after a successful change (the editor reloads its document).
    void setOnChanged(std::function<QCoro::Task<>()> changed) { m_onChanged = std::move(changed); }

    // "Ganti kata sandi" / "Buat kata sandi".
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void hasPasswordChanged();
    void fieldsChanged();
    void logoutOthersChanged();
    void shownChanged();
    void busyChanged();
    // The card asks its editor to reload after a change.
    void changed();
    // A short message for the user; bad marks a failure.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> send();
    void setBusy(bool busy);

    ProfileApi &m_api;
    bool m_hasPassword = true;
    QString m_current;
    QString m_new;
    QString m_repeat;
    bool m_logoutOthers = true;
    bool m_show = false;
    bool m_busy = false;
    std::function<QCoro::Task<>()> m_onChanged;
};

} // namespace velto::profile
