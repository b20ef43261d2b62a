#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::office {

class OfficeApi;

// One personal task being created or edited: title, notes, due day and time, reminder,
// recurrence, priority, checklist and project link; an existing task can also be completed,
// reopened or deleted. Edits stay local until the task is saved.
class TaskEditorScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading" (skeleton), "failed" (error panel) or "form".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // A new task: "Tugas baru" in the title bar, no delete or done actions.
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    // The task is done: the bar's toggle reopens it.
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    // The card of rows: {dueSet, dueTitle, dueSubtitle, timeSet, timeTitle, reminder,
    // recurrence, projectTitle, projectSubtitle}.
    Q_PROPERTY(QVariantMap menu READ menu NOTIFY changed)
    Q_PROPERTY(QString priority READ priority NOTIFY changed)
    // The priority chips: {key, label, color, selected}.
    Q_PROPERTY(QVariantList priorities READ priorities NOTIFY changed)
    // The checklist rows: {text, done}.
    Q_PROPERTY(QVariantList checklist READ checklist NOTIFY changed)
    // "Checklist (1/3)", or "Checklist" when the list is empty.
    Q_PROPERTY(QString checklistHeader READ checklistHeader NOTIFY changed)
    // Where an assigned task came from: {icon, line, label, button}; empty for the user's own.
    Q_PROPERTY(QVariantMap source READ source NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit TaskEditorScreenState(QObject *parent = nullptr);
    TaskEditorScreenState(OfficeApi &api, QObject *parent = nullptr);
    ~TaskEditorScreenState() override;

    // The screen's one argument: the task to edit, or empty for a new task.
    Q_INVOKABLE void open(const QString &taskId);
    // Loads the task again after a failure.
    Q_INVOKABLE void retry();

    // The day picker's start: {initial, first, last} as "yyyy-MM-dd".
    Q_INVOKABLE QVariantMap dateRange() const;
    Q_INVOKABLE void setDueDate(const QString &day);
    Q_INVOKABLE void clearDueDate();
    // The time picker's start, "HH:mm": the due time or 09:00.
    Q_INVOKABLE QString timeStart() const;
    Q_INVOKABLE void setDueTime(int hour, int minute);
    Q_INVOKABLE void clearDueTime();

    // The reminder sheet's rows: {id, label, icon, selected}.
    Q_INVOKABLE QVariantList reminderRows() const;
    // A choice from the sheet; "custom" asks for a day and a time (customRequested).
    Q_INVOKABLE void chooseReminder(const QString &value);
    // The custom reminder, once both pickers were confirmed.
    Q_INVOKABLE void setCustomReminder(const QString &day, int hour, int minute);

    // The recurrence sheet's rows: {id, label, selected}.
    Q_INVOKABLE QVariantList recurrenceRows() const;
    Q_INVOKABLE void setRecurrence(const QString &key);
    Q_INVOKABLE void setPriority(const QString &key);

    // Fetches the projects and offers them (projectsOffered).
    Q_INVOKABLE void pickProject();
    // A project of the sheet: its id, or "" for "Tanpa projek".
    Q_INVOKABLE void chooseProject(const QString &projectId);

    // Appends a checklist item; false (nothing added) for blank text.
    Q_INVOKABLE bool addItem(const QString &text);
    Q_INVOKABLE void setItemDone(int index, bool done);
    Q_INVOKABLE void removeItem(int index);
    // Moves the item at from to the gap before position to (to may be the list's length).
    Q_INVOKABLE void moveItem(int from, int to);

    Q_INVOKABLE void save();
    Q_INVOKABLE void toggleDone();
    // The question before deleting.
    Q_INVOKABLE QString deleteMessage() const;
    // Deletes the task once the user confirmed.
    Q_INVOKABLE void remove();
    // The source banner's button: a meeting link opens the meeting, any other goes outside.
    Q_INVOKABLE void openSource();

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool isNew() const { return m_id.isEmpty(); }
    [[nodiscard]] bool done() const { return m_status == u"done"; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &notes);
    [[nodiscard]] QVariantMap menu() const;
    [[nodiscard]] QString priority() const { return m_priority; }
    [[nodiscard]] QVariantList priorities() const;
    [[nodiscard]] QVariantList checklist() const;
    [[nodiscard]] QString checklistHeader() const;
    [[nodiscard]] QVariantMap source() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // The state read from a task as the server sends it.
    void apply(const core::Json &task);
    // The body of a create or update.
    [[nodiscard]] core::Json body() const;
    // The reminder choice: "none", "0", "10", "30", "60", "1440" or "custom".
    [[nodiscard]] QString reminderChoice() const { return m_reminder; }
    [[nodiscard]] QString recurrence() const { return m_recurrence; }
    // When the reminder fires, in local time; nothing without one.
    [[nodiscard]] std::optional<QDateTime> remindAt() const;
    [[nodiscard]] std::optional<QTime> dueTime() const { return m_dueTime; }
    [[nodiscard]] std::optional<QString> kanbanTaskId() const { return m_kanbanTaskId; }

Q_SIGNALS:
    void changed();
    // A toast: (message, bad).
    void toast(const QString &message, bool bad);
    // The page closes with a change that reached the server.
    void finished(bool changed);
    // The custom reminder's pickers: the day picker {initial, first, last}, then the time.
    void customRequested(const QVariantMap &days, const QString &time);
    // The project sheet's rows: {id, label, icon, selected}.
    void projectsOffered(const QVariantList &rows);

private:
    QCoro::Task<> load();
    QCoro::Task<> saveTask();
    QCoro::Task<> toggleTask();
    QCoro::Task<> removeTask();
    QCoro::Task<> projectsTask();
    [[nodiscard]] std::optional<QDateTime> dueBase() const;

    OfficeApi &m_api;
    QString m_id;
    QString m_title;
    QString m_notes;
    std::optional<QDate> m_dueDate;
    std::optional<QTime> m_dueTime;
    QString m_priority = QStringLiteral("medium");
    QString m_recurrence = QStringLiteral("none");
    QString m_reminder = QStringLiteral("none");
    std::optional<QDateTime> m_customReminder;
    std::vector<core::Json> m_checklist;
    std::optional<QString> m_projectId;
    std::optional<QString> m_projectName;
    std::optional<QString> m_kanbanTaskId;
    QString m_status = QStringLiteral("open");
    // Up to four entries of where the task came from, in their fixed order.
    std::vector<std::pair<QString, QString>> m_sourceInfo;
    std::vector<core::Json> m_projects;
    bool m_loading = false;
    bool m_saving = false;
    bool m_busy = false;
    QVariantMap m_failure;
};

} // namespace velto::office
