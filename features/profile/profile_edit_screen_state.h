#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class AuthController;
}

namespace velto::profile {

class ChannelsCardState;
class PasswordCardState;
class ProfileApi;

// "Ubah profil": the account profile every company app shares. Loads "/profile", edits the
// three free fields, changes the photo, and shows the data HR and the administration manage as
// locked rows; after a change the signed-in account is reloaded for the whole program.
class ProfileEditScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A document has been loaded once (the form and "Simpan" show).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY documentChanged)
    // Why the last load failed; empty when it did not. Replaces the form while set.
    Q_PROPERTY(QString error READ error NOTIFY documentChanged)
    // A load of the document is on its way (the pull-to-refresh indicator spins).
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The editable fields.
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY fieldsChanged)
    Q_PROPERTY(QString postalCode READ postalCode WRITE setPostalCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString bio READ bio WRITE setBio NOTIFY fieldsChanged)
    // A field differs from the last load: leaving asks first.
    Q_PROPERTY(bool dirty READ isDirty NOTIFY fieldsChanged)
    // The photo shown: the profile's picture, else the account's; empty for the initials.
    Q_PROPERTY(QString picture READ picture NOTIFY documentChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY documentChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY documentChanged)
    // Locked identity rows and job rows: [{label, value}] with "Belum ditetapkan" when unset.
    Q_PROPERTY(QVariantList identityRows READ identityRows NOTIFY documentChanged)
    Q_PROPERTY(QVariantList jobRows READ jobRows NOTIFY documentChanged)
    Q_PROPERTY(bool saving READ isSaving NOTIFY busyChanged)
    Q_PROPERTY(bool photoBusy READ isPhotoBusy NOTIFY busyChanged)
    // The password card, fed with the document's password flag.
    Q_PROPERTY(velto::profile::PasswordCardState *password READ password CONSTANT)
    // The linked sign-in channels card, fed with the document's channels and security.
    Q_PROPERTY(velto::profile::ChannelsCardState *channels READ channels CONSTANT)

public:
    explicit ProfileEditScreenState(QObject *parent = nullptr);
    ProfileEditScreenState(ProfileApi &api, core::AuthController &auth, QObject *parent = nullptr);
    ~ProfileEditScreenState() override;

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool isLoading() const { return m_loads > 0; }
    [[nodiscard]] QString username() const { return m_username; }
    void setUsername(const QString &text);
    [[nodiscard]] QString postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &text);
    [[nodiscard]] QString bio() const { return m_bio; }
    void setBio(const QString &text);
    [[nodiscard]] bool isDirty() const { return m_loaded && !changes().empty(); }
    [[nodiscard]] QString picture() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QVariantList identityRows() const;
    [[nodiscard]] QVariantList jobRows() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isPhotoBusy() const { return m_photoBusy; }
    [[nodiscard]] PasswordCardState *password() const { return m_password; }
    [[nodiscard]] ChannelsCardState *channels() const { return m_channels; }

    // The fields that differ from the last load, trimmed, in field order.
    [[nodiscard]] core::Json changes() const;
    // The display text of a gender code; empty for an unknown one.
    [[nodiscard]] static QString genderLabel(const QString &code);

    // Loads the document (start, retry, pull to refresh).
    Q_INVOKABLE void load();
    // "Simpan" / "Simpan profil".
    Q_INVOKABLE void save();
    // The crop page gave the new photo as JPEG bytes: uploads it.
    Q_INVOKABLE void usePhoto(const QByteArray &jpeg);

    QCoro::Task<> reload();

Q_SIGNALS:
    void documentChanged();
    void fieldsChanged();
    void busyChanged();
    void loadingChanged();
    // A short message for the user; bad marks a failure.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> saveChanges(core::Json changes);
    QCoro::Task<> uploadPhoto(QByteArray jpeg);
    QCoro::Task<> afterChange();
    [[nodiscard]] QString profileText(const char *key) const;
    void setSaving(bool on);
    void setPhotoBusy(bool on);

    ProfileApi &m_api;
    core::AuthController &m_auth;
    PasswordCardState *m_password;
    ChannelsCardState *m_channels;
    bool m_loaded = false;
    // The document's "profile" object as last loaded.
    std::unique_ptr<core::Json> m_profile;
    QString m_error;
    QString m_username;
    QString m_postalCode;
    QString m_bio;
    QString m_savedUsername;
    QString m_savedPostalCode;
    QString m_savedBio;
    bool m_saving = false;
    bool m_photoBusy = false;
    // Loads under way: a refresh may start while the load after a change still runs.
    int m_loads = 0;
};

} // namespace velto::profile
