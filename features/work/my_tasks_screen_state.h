#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class VovOda;
}

namespace velto::work {

// "Tugas saya": the Center's operational tasks assigned to the user, grouped by project, with
// a filter for open, finished or all tasks. Opening a task shows its project's board.
class MyTasksScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The filter: "open", "done" or "all".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // What the page shows: "loading", "error", "locked", "empty" or "list".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Title of the empty state for the current filter.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    // [{name, count, index, tasks: [{title, done, priority, meta, metaOverdue, projectId}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // A pull to refresh is running.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    explicit MyTasksScreenState(QObject *parent = nullptr);

    // The client that screens made by QML use (tests); null restores the process client.
    static void useApi(core::VovOda *api);

    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString view() const { return m_view; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QVariantList groups() const { return m_groups; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }

    // Loads the tasks of the current filter (the first build, the retry).
    Q_INVOKABLE void load();
    // Switches the filter and loads its tasks.
    Q_INVOKABLE void setStatus(const QString &status);
    // Loads again and waits for it before the refresh indicator goes.
    Q_INVOKABLE void refresh();
    // Opens the task board of a project.
    Q_INVOKABLE void openProject(const QString &projectId);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> run(quint64 generation);
    void setView(const QString &view);
    QCoro::Task<> pullToRefresh();

    QString m_status = QStringLiteral("open");
    QString m_view = QStringLiteral("loading");
    QString m_errorText;
    QVariantList m_groups;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_refreshing = false;
};

} // namespace velto::work
