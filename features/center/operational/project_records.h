#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::center::operational {

// The project statuses and priorities in the order of the filters and the form: (value, label).
[[nodiscard]] const std::vector<std::pair<QString, QString>> &projectStatuses();
[[nodiscard]] const std::vector<std::pair<QString, QString>> &priorities();
// The roles a member holds in a project, in display order.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &memberRoles();
// The role's label: its own text when unknown, "Member" when empty.
[[nodiscard]] QString roleLabel(const QString &role);
// The auto-assign modes: (value, label); and the sentence under the chosen one.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &autoAssignModes();
[[nodiscard]] QString autoAssignExplanation(const QString &mode);
// The eight colours a column can take: (value, label); a new column starts with the second.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &columnColours();

// The calendar day a date or date-time text names (its first ten characters), if it is one.
[[nodiscard]] std::optional<QDate> dayOf(const QString &text);
// null for an empty text, else the day followed by "T00:00:00Z" (a text shorter than a day is
// taken whole).
[[nodiscard]] core::Json deadlineIso(const core::Json &text);
// The body that creates or updates a project, from form values or a record.
[[nodiscard]] core::Json projectBody(const core::Json &values);
// The record as the update calls send it back: the deadline cut to its day.
[[nodiscard]] core::Json editableProject(const core::Json &project);
// Whether the project is late: the moment its deadline names has passed (a day alone counts
// from its local midnight) and it is neither completed nor archived.
[[nodiscard]] bool projectOverdue(const core::Json &project, const QDateTime &now);
// The project form; the auto-assign field only when editing.
[[nodiscard]] std::vector<FF> projectFields(bool editing);
// What a list card shows of a project: title, description, status, statusLabel, priorityLabel,
// priority (the colour key), deadline, overdue, members.
[[nodiscard]] QVariantMap projectCard(const core::Json &project, const QDateTime &now);

// The body that creates (with column_id) or edits a task.
[[nodiscard]] core::Json taskBody(const core::Json &values);

// The board's filters: the quick one ("", "mine", "overdue", "week", "unassigned"), a priority
// and a label ("" for none).
struct TaskFilter
{
    QString quick;
    QString priority;
    QString label;
    [[nodiscard]] bool any() const
    {
        return !quick.isEmpty() || !priority.isEmpty() || !label.isEmpty();
    }
};
// Whether a task is late: it is due before the start of today (local time).
[[nodiscard]] bool taskLate(const core::Json &task, const QDate &today);
// Whether a task passes the filters; "week" keeps the tasks due from the start of today to the
// start of the seventh day after it (a day alone, or a day at midnight, is the start of that day).
[[nodiscard]] bool taskPasses(const core::Json &task, const TaskFilter &filter,
                              const QString &userId, const QDate &today);
// The tasks of one column by position (a missing one counts as 0), equal positions as given.
[[nodiscard]] std::vector<const core::Json *> columnTasks(const std::vector<core::Json> &tasks,
                                                          const QString &columnId);
// Moves the task into the column before the task beforeId (or to its end when beforeId is empty
// or not in the column), numbering the column's tasks 1, 2, 3 … at once. Returns the 1-based
// place sent to the server, or nothing when the task would stay where it is.
[[nodiscard]] std::optional<int> applyMove(std::vector<core::Json> &tasks, const QString &taskId,
                                           const QString &columnId, const QString &beforeId);

// The board's columns as the drag board draws them: {id, title, color, cards (those that pass
// the filter, as the cards show them: {id, title, priority} and only what a task has of label,
// due, late, auto, assignee and initials), allCards (every card's id, only while a filter is on:
// without one it is cards), count}.
[[nodiscard]] QVariantList boardColumns(const std::vector<core::Json> &columns,
                                        const std::vector<core::Json> &tasks,
                                        const TaskFilter &filter, const QString &userId,
                                        const QDate &today);

// The overview's figures: tasks in "done" columns, late tasks elsewhere, the whole percentage.
struct TaskCounts
{
    int total = 0;
    int done = 0;
    int overdue = 0;
    int percent = 0;
};
[[nodiscard]] TaskCounts countTasks(const std::vector<core::Json> &columns,
                                    const std::vector<core::Json> &tasks,
                                    const QString &projectStatus, const QDate &today);

} // namespace velto::center::operational
