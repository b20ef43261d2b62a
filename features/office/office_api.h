#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::office {

// The office operations of tasks on the Center client: this facade only builds paths and bodies;
// every failure arrives as the Center client's CenterError.
class OfficeApi final
{
public:
    explicit OfficeApi(center::CenterApi &center) : m_center(center) {}

    // The process facade, on the process Center client.
    static OfficeApi &instance();
    [[nodiscard]] center::CenterApi &center() const { return m_center; }

    // The agenda of a view: {"counts", "items"}.
    QCoro::Task<core::Json> agenda(QString view, bool includeProject = true);
    // The server reads the one line and creates the task; the created task.
    QCoro::Task<core::Json> quickTask(QString text);
    QCoro::Task<core::Json> createTask(core::Json body);
    // One task, {} when the answer is not a map.
    QCoro::Task<core::Json> task(QString id);
    // The stored task.
    QCoro::Task<core::Json> updateTask(QString id, core::Json body);
    // The projects tasks and time entries link to: {"id", "name", "tasks"} each.
    QCoro::Task<std::vector<core::Json>> projectOptions();
    // The result of completing: "next" holds the next occurrence of a recurring task.
    QCoro::Task<core::Json> completeTask(QString id);
    QCoro::Task<core::Json> reopenTask(QString id);
    QCoro::Task<> deleteTask(QString id);
    // Moves a task of a project board to its done column.
    QCoro::Task<> completeProjectTask(QString id);

private:
    center::CenterApi &m_center;
};

} // namespace velto::office
