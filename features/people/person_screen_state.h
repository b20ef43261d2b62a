#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::people {

class PeopleDirectory;
class Person;

// One colleague's profile, read from the shared directory: the header, the contact actions, the
// work information, the projects, the HR blocks and the colleagues. It keeps nothing of its own
// and redraws whenever the directory or the user's features change.
class PersonScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's id: a person's id, user id or employee id.
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Everything the profile shows (see PersonView), as one map.
    Q_PROPERTY(QVariantMap profile READ profile NOTIFY changed)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class Phase { Loading, Failed, NotFound, Ready };
    Q_ENUM(Phase)

    explicit PersonScreenState(QObject *parent = nullptr);
    ~PersonScreenState() override;

    [[nodiscard]] QString personId() const { return m_personId; }
    void setPersonId(const QString &id);
    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantMap profile() const { return m_profile; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }

    // A contact action by its key ("chat", "call", "whatsapp", "email", "video"); "meeting" is
    // confirmed by the view first and then runs startMeeting().
    Q_INVOKABLE void runAction(const QString &key);
    Q_INVOKABLE void startMeeting();
    // Copies a work information row's value and tells so.
    Q_INVOKABLE void copyRow(const QString &label, const QString &value);
    Q_INVOKABLE void copyContact();
    // Opens an in-app location (a supervisor, a colleague, a project) or a web link.
    Q_INVOKABLE void open(const QString &location);
    Q_INVOKABLE void openLink(const QString &link);
    Q_INVOKABLE void openColleague(const QString &id);
    Q_INVOKABLE void seeDepartment();
    Q_INVOKABLE void openHrData();
    Q_INVOKABLE void openIdCard();
    // The photo viewer: {url, name, subtitle, actions}, empty without a photo.
    Q_INVOKABLE [[nodiscard]] QVariantMap photo() const;
    Q_INVOKABLE void photoAction(const QString &action);
    // After the employment form saved: the toast and a fresh reload.
    Q_INVOKABLE void employmentSaved();
    // After the Center's employee form saved ("Data HRIS Center"): the toast and a fresh reload.
    Q_INVOKABLE void employeeRecordSaved();
    // The employee record could not be fetched or the form not opened: the failure toast.
    Q_INVOKABLE void employeeRecordFailed(const QString &message);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();
    // "Kembali" on the not-found page.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    [[nodiscard]] const Person *person() const;
    QString myName() const;

    QString m_personId;
    std::shared_ptr<const PeopleDirectory> m_directory;
    QVariantMap m_profile;
    bool m_refreshing = false;
};

} // namespace velto::people
