#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::people {

class PeopleDirectory;
class Person;

// The values of the employment form; none is "".
struct EmploymentValues
{
    QString type;
    QString status;
    QString supervisor;
    QString endReason;
    QString joinedAt;
    QString endedAt;
    QString title;
    QString department;
    QString division;
    QString location;

    // The values a person's record starts the form with.
    [[nodiscard]] static EmploymentValues of(const Person &person);
};

// The fields that differ from the stored person, trimmed; a cleared field is null. The fields
// the attendance system manages for a linked person are never in it.
[[nodiscard]] core::Json employmentChanges(const Person &person, const EmploymentValues &values);

// The sheet that changes one person's employment data against the record's version.
class EmploymentFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The person edited: an id, user id or employee id of the directory.
    Q_PROPERTY(QString personId READ personId WRITE setPersonId NOTIFY changed)
    // "<name> · <code>. Tersimpan di …".
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY changed)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    Q_PROPERTY(QString supervisor READ supervisor WRITE setSupervisor NOTIFY changed)
    Q_PROPERTY(QString endReason READ endReason WRITE setEndReason NOTIFY changed)
    Q_PROPERTY(QString joinedAt READ joinedAt WRITE setJoinedAt NOTIFY changed)
    Q_PROPERTY(QString endedAt READ endedAt WRITE setEndedAt NOTIFY changed)
    Q_PROPERTY(QString jobTitle READ jobTitle WRITE setJobTitle NOTIFY changed)
    Q_PROPERTY(QString department READ department WRITE setDepartment NOTIFY changed)
    Q_PROPERTY(QString division READ division WRITE setDivision NOTIFY changed)
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY changed)
    // The supervisor choices [{value, label}], "Tanpa atasan" first with the value "".
    Q_PROPERTY(QVariantList supervisorOptions READ supervisorOptions NOTIFY changed)
    // The supervisor the dropdown shows ("" when the stored one is not a choice).
    Q_PROPERTY(QString supervisorShown READ supervisorShown NOTIFY changed)
    // The type the dropdown shows ("internal" for a type outside the table).
    Q_PROPERTY(QString typeShown READ typeShown NOTIFY changed)
    // The person is linked to the attendance system / their job is managed there too.
    Q_PROPERTY(bool linked READ isLinked NOTIFY changed)
    Q_PROPERTY(bool absenJob READ isAbsenJob NOTIFY changed)
    // The end date and reason show.
    Q_PROPERTY(bool endShown READ isEndShown NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // Field key → message; "*" is about the whole form.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)

public:
    explicit EmploymentFormState(QObject *parent = nullptr);
    ~EmploymentFormState() override;

    [[nodiscard]] QString personId() const { return m_personId; }
    void setPersonId(const QString &id);
    [[nodiscard]] QString intro() const;
    [[nodiscard]] QString type() const { return m_values.type; }
    void setType(const QString &v);
    [[nodiscard]] QString status() const { return m_values.status; }
    void setStatus(const QString &v);
    [[nodiscard]] QString supervisor() const { return m_values.supervisor; }
    void setSupervisor(const QString &v);
    [[nodiscard]] QString endReason() const { return m_values.endReason; }
    void setEndReason(const QString &v);
    [[nodiscard]] QString joinedAt() const { return m_values.joinedAt; }
    void setJoinedAt(const QString &v);
    [[nodiscard]] QString endedAt() const { return m_values.endedAt; }
    void setEndedAt(const QString &v);
    [[nodiscard]] QString jobTitle() const { return m_values.title; }
    void setJobTitle(const QString &v);
    [[nodiscard]] QString department() const { return m_values.department; }
    void setDepartment(const QString &v);
    [[nodiscard]] QString division() const { return m_values.division; }
    void setDivision(const QString &v);
    [[nodiscard]] QString location() const { return m_values.location; }
    void setLocation(const QString &v);
    [[nodiscard]] QVariantList supervisorOptions() const;
    [[nodiscard]] QString supervisorShown() const;
    [[nodiscard]] QString typeShown() const;
    [[nodiscard]] bool isLinked() const;
    [[nodiscard]] bool isAbsenJob() const;
    [[nodiscard]] bool isEndShown() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QVariantMap errors() const { return m_errors; }

    // The department names containing text (all for an empty text), in the directory's order.
    Q_INVOKABLE [[nodiscard]] QStringList departmentSuggestions(const QString &text) const;
    // The date the picker opens on for a field's value: the value, else today, kept in range.
    // Dates as "YYYY-MM-DD": the picker allows 1 January 1990 up to today plus 366 days.
    Q_INVOKABLE [[nodiscard]] static QString pickerStart(const QString &value);
    Q_INVOKABLE [[nodiscard]] static QString pickerFirst();
    Q_INVOKABLE [[nodiscard]] static QString pickerLast();
    // "Simpan": sends the changes, or closes with false when there are none.
    Q_INVOKABLE void save();
    // The sheet closed (dismissed, or after finished); a save on its way completes on the server
    // and changes nothing more here.
    Q_INVOKABLE void dismissed();

Q_SIGNALS:
    void changed();
    // The sheet closes; saved after a successful save.
    void finished(bool saved);
    // A save was refused with messages under fields (the form brings the first into view).
    void refused();

private:
    QCoro::Task<> send(core::Json changes);
    void set(QString &field, const QString &value);

    QString m_personId;
    std::shared_ptr<const PeopleDirectory> m_directory;
    std::shared_ptr<const Person> m_person;
    EmploymentValues m_values;
    bool m_saving = false;
    bool m_open = true;
    // Counts openings and closings of the sheet; a save belongs to the one it started in.
    int m_session = 0;
    QVariantMap m_errors;
};

} // namespace velto::people
