#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::office {

class OfficeApi;

// The projects time can be logged on, fetched once per signed-in user: later calls get the same
// list; a failed fetch keeps nothing, so the next call tries again; sign-out forgets it.
QCoro::Task<std::vector<core::Json>> projectOptionsCached(OfficeApi &api);
// Forgets the cached list (sign-out; tests).
void resetProjectOptions();

// Chooses a project and then, optionally, one of its open tasks, in two lists. The view shows
// projectList and taskList and answers with chooseProject and chooseTask.
class ProjectTaskPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProjectTaskPicker(QObject *parent = nullptr);
    ProjectTaskPicker(OfficeApi &api, QObject *parent = nullptr);

    // Starts a pick; currentProjectId is ticked in the list.
    Q_INVOKABLE void start(const QString &currentProjectId);
    // The project list closed: the row's id, or undefined when dismissed.
    Q_INVOKABLE void chooseProject(const QVariant &id);
    Q_INVOKABLE void chooseTask(const QVariant &id);

Q_SIGNALS:
    // The rows of the list to show: [{id, label, subtitle, icon, selected}].
    void projectList(const QVariantList &rows);
    void taskList(const QVariantList &rows);
    // The pick: {projectId, projectName, taskId, taskTitle}, each empty when none.
    void picked(const QVariantMap &result);
    void failed(const QString &message);

private:
    QCoro::Task<> startTask(QString current);

    OfficeApi &m_api;
    std::shared_ptr<const std::vector<core::Json>> m_projects;
    // The project chosen in the first list: its index, or -1.
    int m_project = -1;
};

} // namespace velto::office
