#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::office {

class OfficeApi;

// The sheet that logs a new time entry or changes or deletes one: day, project and task,
// duration in quarter hours, description and whether the work is billable.
class EntrySheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Catat jam kerja" or "Ubah entri".
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // An existing entry: it can be deleted.
    Q_PROPERTY(bool existing READ existing NOTIFY changed)
    // The day chips: {key, weekday, day, label, selected, enabled}.
    Q_PROPERTY(QVariantList dayChips READ dayChips NOTIFY changed)
    Q_PROPERTY(QString projectTitle READ projectTitle NOTIFY changed)
    Q_PROPERTY(QString projectSubtitle READ projectSubtitle NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY changed)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY changed)
    Q_PROPERTY(QString hoursLabel READ hoursLabel NOTIFY changed)
    // The preset chips: {minutes, label, selected}.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool billable READ billable WRITE setBillable NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // The question before a delete.
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY changed)

public:
    explicit EntrySheetState(QObject *parent = nullptr);
    EntrySheetState(OfficeApi &api, QObject *parent = nullptr);

    // Fills the sheet: {days, entry (JSON text), date, projectId, projectName, taskId, taskTitle}.
    Q_INVOKABLE void start(const QVariantMap &request);
    Q_INVOKABLE void chooseDay(const QString &key);
    // Adds delta minutes, kept between 15 minutes and 24 hours.
    Q_INVOKABLE void step(int delta);
    // A pick of the project picker: {projectId, projectName, taskId, taskTitle}.
    Q_INVOKABLE void setProject(const QVariantMap &pick);
    Q_INVOKABLE void save();
    // Deletes the entry (after the question was confirmed).
    Q_INVOKABLE void remove();

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool existing() const { return m_existing; }
    [[nodiscard]] QVariantList dayChips() const;
    [[nodiscard]] QString projectTitle() const;
    [[nodiscard]] QString projectSubtitle() const;
    [[nodiscard]] QString projectId() const { return m_projectId; }
    [[nodiscard]] int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    [[nodiscard]] QString durationLabel() const;
    [[nodiscard]] QString hoursLabel() const;
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &text);
    [[nodiscard]] bool billable() const { return m_billable; }
    void setBillable(bool on);
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString deleteQuestion() const;
    [[nodiscard]] QString date() const { return m_date; }
    // The body save() sends.
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Saved or deleted: the sheet closes with true.
    void done();

private:
    QCoro::Task<> saveTask();
    QCoro::Task<> removeTask();

    OfficeApi &m_api;
    bool m_existing = false;
    QString m_id;
    QStringList m_days;
    QString m_date;
    QString m_projectId, m_projectName, m_taskId, m_taskTitle;
    int m_minutes = 60;
    QString m_description;
    bool m_billable = true;
    bool m_saving = false;
};

// The sheet that starts the server's timer for an optional project, task and description.
class TimerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectTitle READ projectTitle NOTIFY changed)
    Q_PROPERTY(QString projectSubtitle READ projectSubtitle NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)

public:
    explicit TimerSheetState(QObject *parent = nullptr);
    TimerSheetState(OfficeApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void reset();
    Q_INVOKABLE void setProject(const QVariantMap &pick);
    // Starts the timer unless a start is under way.
    Q_INVOKABLE void start();

    [[nodiscard]] QString projectTitle() const;
    [[nodiscard]] QString projectSubtitle() const;
    [[nodiscard]] QString projectId() const { return m_projectId; }
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString &text);
    [[nodiscard]] bool starting() const { return m_starting; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Started: the sheet closes with true.
    void done();

private:
    QCoro::Task<> startTask();

    OfficeApi &m_api;
    QString m_projectId, m_projectName, m_taskId, m_taskTitle;
    QString m_description;
    bool m_starting = false;
};

} // namespace velto::office
