#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeApi;

// The employee's own task list: five views, today's progress, a one-line quick add, rows
// grouped by day, complete, reopen and delete with undo; the reminders follow every change.
class TasksScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The view shown: "today", "week", "overdue", "upcoming" or "done".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The view chips: {key, label, text, selected, overdue, alert}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // Today's progress: {percent, line, pills: [{text, tone}]}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // The list: headers {type "header", title, count, overdue} and task rows {type "task", ...}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "loading" (skeleton), "failed" (error panel), "empty" or "list".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The empty note of the view: {icon, title, text}.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    // Whether tasks of project boards are listed.
    Q_PROPERTY(bool showProject READ showProject NOTIFY changed)

public:
    explicit TasksScreenState(QObject *parent = nullptr);
    TasksScreenState(OfficeApi &api, QObject *parent = nullptr);
    ~TasksScreenState() override;

    // The route's arguments: the wanted view and the task to open at once.
    Q_INVOKABLE void open(const QString &view, const QString &taskId);
    Q_INVOKABLE void choose(const QString &view);
    Q_INVOKABLE void flipProject();
    Q_INVOKABLE void reload();
    // Pull to refresh: reload, then bring the reminders in line.
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void quickAdd(const QString &text);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    // Restores the task deleted last under this token.
    Q_INVOKABLE void undo(int token);
    // The task's sheet details: {title, notes, due, badges, done, projectId}.
    Q_INVOKABLE QVariantMap sheet(const QString &id) const;
    Q_INVOKABLE void openBoard(const QString &projectId);
    // The editor closed with a change.
    Q_INVOKABLE void editorClosed(bool changed);

    [[nodiscard]] QString view() const { return m_view; }
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString content() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap empty() const;
    [[nodiscard]] bool adding() const { return m_adding; }
    [[nodiscard]] bool showProject() const { return m_showProject; }

    static const QStringList &viewKeys();

Q_SIGNALS:
    void changed();
    // A toast: (message, bad).
    void toast(const QString &message, bool bad);
    // The deletion toast with its undo action.
    void deleted(const QString &message, int token);
    // The quick add went through: the field empties.
    void added();
    // The editor opens for a task (empty: a new task).
    void editorRequested(const QString &taskId);

private:
    QCoro::Task<> load();
    QCoro::Task<> refreshAllTask();
    QCoro::Task<> syncReminders();
    QCoro::Task<> quickAddTask(QString text);
    QCoro::Task<> toggleTask(core::Json task);
    QCoro::Task<> removeTask(core::Json task);
    // The held task with this id, or null.
    [[nodiscard]] core::Json task(const QString &id) const;
    [[nodiscard]] double count(const char *key) const;
    [[nodiscard]] QVariantMap tile(const core::Json &task) const;

    OfficeApi &m_api;
    QString m_view = QStringLiteral("today");
    std::shared_ptr<const core::Json> m_agenda;
    QVariantMap m_failure;
    bool m_loading = true;
    bool m_adding = false;
    bool m_showProject = true;
    QSet<QString> m_busy;
    // Deleted tasks as JSON text, by undo token.
    QStringList m_deleted;
};

} // namespace velto::office
