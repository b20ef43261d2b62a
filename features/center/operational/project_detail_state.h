#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <optional>
#include <vector>

namespace velto::center {

class CenterApi;
class FormPageState;
class SearchPickerState;

// One project: the overview with its progress, the task board with its filters and moves, the
// members with their roles, and the changes to each. Every change reloads from the server.
// Not final: QML derives from the types it creates.
class ProjectDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The overview's figures and texts: name, status, priority, priorityText, percent,
    // progressText, deadlineText, description, autoAssign, autoAssignLabel, autoAssignText,
    // created, updated, location ("" for none), tiles (the four statistic tiles).
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY changed)
    // [{key, label}] of the tabs the user may open, in order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // [{userId, title, subtitle, meta, role, roleLabel, lead, initials}].
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    // The members tab's summary line of role counts.
    Q_PROPERTY(QString roleSummary READ roleSummary NOTIFY changed)
    // The board's columns as the drag board draws them.
    Q_PROPERTY(QVariantList boardColumns READ boardColumns NOTIFY boardChanged)
    Q_PROPERTY(QString quickFilter READ quickFilter NOTIFY boardChanged)
    Q_PROPERTY(QString priorityFilter READ priorityFilter NOTIFY boardChanged)
    Q_PROPERTY(QString labelFilter READ labelFilter NOTIFY boardChanged)
    // The distinct labels of all tasks, sorted.
    Q_PROPERTY(QStringList labels READ labels NOTIFY boardChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY boardChanged)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // What the user's Center rights allow on this screen.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(bool canManageMembers READ canManageMembers NOTIFY changed)
    Q_PROPERTY(bool canViewTasks READ canViewTasks NOTIFY changed)
    Q_PROPERTY(bool canManageColumns READ canManageColumns NOTIFY changed)
    Q_PROPERTY(bool canCreateTask READ canCreateTask NOTIFY changed)
    Q_PROPERTY(bool canEditTask READ canEditTask NOTIFY changed)
    Q_PROPERTY(bool canDeleteTask READ canDeleteTask NOTIFY changed)
    // The project's location can be opened.
    Q_PROPERTY(bool canViewLocation READ canViewLocation NOTIFY changed)
    // [{value, label}] of the status and priority chips.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)
    Q_PROPERTY(QString exportPath READ exportPath NOTIFY changed)
    Q_PROPERTY(QString exportName READ exportName NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Ready };
    Q_ENUM(Phase)

    explicit ProjectDetailState(QObject *parent = nullptr);
    ProjectDetailState(CenterApi &api, QObject *parent = nullptr);
    ~ProjectDetailState() override;

    [[nodiscard]] QString projectId() const { return m_id; }
    void setProjectId(const QString &id);
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap overview() const;
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] QString roleSummary() const;
    [[nodiscard]] QVariantList boardColumns() const;
    [[nodiscard]] QString quickFilter() const { return m_quick; }
    [[nodiscard]] QString priorityFilter() const { return m_priorityFilter; }
    [[nodiscard]] QString labelFilter() const { return m_labelFilter; }
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] int columnCount() const { return static_cast<int>(m_columns.size()); }
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool canEdit() const { return allowed(u"operational:project:edit"); }
    [[nodiscard]] bool canDelete() const { return allowed(u"operational:project:delete"); }
    [[nodiscard]] bool canManageMembers() const
    {
        return allowed(u"operational:project:manage_members");
    }
    [[nodiscard]] bool canViewTasks() const { return allowed(u"operational:task:view"); }
    [[nodiscard]] bool canManageColumns() const { return allowed(u"operational:column:manage"); }
    [[nodiscard]] bool canCreateTask() const { return allowed(u"operational:task:create"); }
    [[nodiscard]] bool canEditTask() const { return allowed(u"operational:task:edit"); }
    [[nodiscard]] bool canDeleteTask() const { return allowed(u"operational:task:delete"); }
    [[nodiscard]] bool canViewLocation() const { return allowed(u"operational:location:view"); }
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] static QVariantList priorityOptions();
    [[nodiscard]] QString exportPath() const;
    [[nodiscard]] QString exportName() const;

    // The tab shown first for the asked index: one lower above 0 without the board, clamped.
    Q_INVOKABLE int firstTab(int requested) const;
    // Loads project, columns and tasks at once; the shown data stay until the answer replaces
    // them. Completes when the load has ended.
    QCoro::Task<> load();
    Q_INVOKABLE void reload();

    // Overview.
    Q_INVOKABLE void updateField(const QString &key, const QString &value);
    Q_INVOKABLE void edit();
    Q_INVOKABLE void remove();

    // Members.
    Q_INVOKABLE velto::center::SearchPickerState *userPicker();
    Q_INVOKABLE QVariantList roleRows(const QString &current) const;
    Q_INVOKABLE void addMember(const QVariantMap &item, const QString &role);
    // The member's sheet: a row per role and the removal.
    Q_INVOKABLE QVariantList memberMenu(const QString &userId) const;
    Q_INVOKABLE void setRole(const QString &userId, const QString &role);
    Q_INVOKABLE void removeMember(const QString &userId);

    // Board.
    Q_INVOKABLE void setQuickFilter(const QString &value);
    Q_INVOKABLE void setPriorityFilter(const QString &value);
    Q_INVOKABLE void setLabelFilter(const QString &value);
    // Moves a task before the task beforeId of the column ("" for its end): shown at once,
    // then sent; a failure puts the task back in its column.
    Q_INVOKABLE void move(const QString &taskId, const QString &columnId, const QString &beforeId);
    QCoro::Task<> moveTask(QString taskId, QString columnId, QString beforeId);
    // A drop at a place among the column's other tasks (all of them, hidden ones included).
    Q_INVOKABLE void moveAt(const QString &taskId, const QString &columnId, int index);
    // The column form, for a new column when columnId is "".
    Q_INVOKABLE void columnForm(const QString &columnId);
    Q_INVOKABLE QVariantList columnMenu(int index) const;
    // Swaps the column with its neighbour (delta -1 or +1).
    Q_INVOKABLE void shiftColumn(int index, int delta);
    Q_INVOKABLE void deleteColumn(const QString &columnId);

    // Tasks.
    Q_INVOKABLE void createTask(const QString &columnId);
    // What the details sheet shows of a task.
    Q_INVOKABLE QVariantMap taskDetails(const QString &taskId) const;
    Q_INVOKABLE void editTask(const QString &taskId);
    Q_INVOKABLE void deleteTask(const QString &taskId);

    // The project record as loaded (an empty object before).
    [[nodiscard]] const core::Json &project() const { return m_project; }

    // --- for the tests
    [[nodiscard]] const std::vector<core::Json> &tasks() const { return m_tasks; }

Q_SIGNALS:
    void projectIdChanged();
    void changed();
    void boardChanged();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);
    // The project was deleted: the page closes.
    void closeRequested();

private:
    [[nodiscard]] bool allowed(const char16_t *permission) const;
    [[nodiscard]] const core::Json *taskById(const QString &id) const;
    void runChange(std::function<QCoro::Task<>()> change, std::optional<QString> success,
                   bool reloadAfter = true);
    void openForm(FormPageState *form);
    // Says the board changed, after its tasks, columns or filters did.
    void boardUpdated();
    [[nodiscard]] QString path(const QString &tail = {}) const;

    CenterApi &m_api;
    QString m_id;
    Phase m_phase = Phase::Loading;
    QVariantMap m_failure;
    core::Json m_project;
    std::vector<core::Json> m_members;
    std::vector<core::Json> m_columns;
    std::vector<core::Json> m_tasks;
    QString m_quick;
    QString m_priorityFilter;
    QString m_labelFilter;
    // Raised by every move: a load begun before it never lays old tasks over it.
    quint64 m_moveEpoch = 0;
    QPointer<FormPageState> m_form;
    QPointer<SearchPickerState> m_picker;
    // The board as last drawn: made again only after boardChanged, or when the user or the day
    // it was made for (the "mine" filter, late due dates) is no longer the current one.
    struct BoardCache
    {
        QString userId;
        QDate day;
        QVariantList columns;
    };
    mutable std::optional<BoardCache> m_board;
};

} // namespace velto::center
