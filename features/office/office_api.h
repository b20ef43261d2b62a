#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <vector>

namespace velto::center {
class CenterApi;
struct CenterPage;
} // namespace velto::center

namespace velto::office {

// The office operations of tasks on the Center client: this facade only builds paths and bodies;
// every failure arrives as the Center client's CenterError.
class OfficeApi final
{
public:
    explicit OfficeApi(center::CenterApi &center) : m_center(center) {}

    // The facade on the Center client in use now (it changes with the signed-in user).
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
    // The projects tasks and time entries link to, each {"id", "name", "tasks"} with its open
    // tasks.
    QCoro::Task<std::vector<core::Json>> projectOptions();
    // The result of completing: "next" holds the next occurrence of a recurring task.
    QCoro::Task<core::Json> completeTask(QString id);
    QCoro::Task<core::Json> reopenTask(QString id);
    QCoro::Task<> deleteTask(QString id);
    // Moves a task of a project board to its done column.
    QCoro::Task<> completeProjectTask(QString id);

    // --- Timesheets (timesheet/timesheet_api.cpp)
    // The signed-in user's week starting at the Monday weekStart ("yyyy-MM-dd"; empty: this week).
    QCoro::Task<core::Json> week(QString weekStart = {});
    // The week records waiting for the user's review under a status.
    QCoro::Task<std::vector<core::Json>>
    timesheetApprovals(QString status = QStringLiteral("submitted"));
    QCoro::Task<core::Json> createEntry(core::Json body);
    QCoro::Task<core::Json> updateEntry(QString id, core::Json body);
    QCoro::Task<> deleteEntry(QString id);
    // "entry": a timer still running that the server recorded first.
    QCoro::Task<core::Json> startTimer(core::Json body);
    // "entry": what was recorded; "message": a text of the server.
    QCoro::Task<core::Json> stopTimer(bool discard);
    QCoro::Task<core::Json> submitWeek(QString weekStart, QString note);
    QCoro::Task<core::Json> withdrawWeek(QString id);
    QCoro::Task<core::Json> reviewWeek(QString id, bool approve, QString note);
    QCoro::Task<core::Json> weekById(QString id);
    QCoro::Task<core::Json> timesheetSummary(QString from, QString to, QString groupBy);

    // --- Session and requests (requests/requests_api.cpp). Every request id goes into its
    // path as one encoded segment, whatever it holds.
    // Loads the Center session when none is held (callers outside the session gate).
    QCoro::Task<> ensureSession();
    // Whether the held Center session grants a permission; false before it is loaded.
    [[nodiscard]] bool can(const QString &permission) const;
    // The user's request situation: kinds, balance, policy, holidays, approver, inbox count.
    QCoro::Task<core::Json> requestMeta();
    // One page (30 rows) of requests of a scope ("mine", "approvals", "all").
    QCoro::Task<center::CenterPage> requests(QString scope, QString status = {}, QString kind = {},
                                             int page = 1);
    QCoro::Task<core::Json> request(QString id);
    // The created request: "id", "current_level", "supervisor_name".
    QCoro::Task<core::Json> createRequest(core::Json body);
    // Each action below answers the updated request.
    QCoro::Task<core::Json> approve(QString id, QString comment);
    QCoro::Task<core::Json> reject(QString id, QString comment);
    QCoro::Task<core::Json> comment(QString id, QString text);
    QCoro::Task<core::Json> cancel(QString id);
    QCoro::Task<core::Json> resync(QString id);
    // Every file in a part named "files".
    QCoro::Task<core::Json> uploadAttachments(QString id, QStringList paths);
    // "/api/v1/office/requests/<id>/attachments/<attachmentId>", both ids encoded.
    [[nodiscard]] static QString attachmentApiPath(const QString &id, const QString &attachmentId);

private:
    center::CenterApi &m_center;
};

} // namespace velto::office
