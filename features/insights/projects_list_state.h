#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <optional>

namespace velto::center {
class FormPageState;
}

namespace velto::insights {

class InsightsApi;

// The projects whose dashboards the user can read, the user's own or all, with a search.
// Not final: QML derives from the types it creates.
class ProjectsListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // "mine" or "all".
    Q_PROPERTY(QString scope READ scope NOTIFY changed)
    // The user may switch to all projects.
    Q_PROPERTY(bool viewAll READ viewAll NOTIFY changed)
    // The tiles: [{id, title, subtitle, meta, status, overdue}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit ProjectsListState(QObject *parent = nullptr);
    ProjectsListState(InsightsApi &api, QObject *parent = nullptr);
    ~ProjectsListState() override;

    [[nodiscard]] bool hasData() const { return m_data.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QString scope() const { return m_scope; }
    [[nodiscard]] bool viewAll() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QString emptyMessage() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void setScope(const QString &scope);
    Q_INVOKABLE void setSearch(const QString &text);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();

    InsightsApi &m_api;
    std::optional<core::Json> m_data;
    std::exception_ptr m_error;
    QString m_scope = QStringLiteral("mine");
    QString m_search;
    quint64 m_counter = 0;
};

// The actual costs of one project: their list with the total, adding and deleting one.
// Not final: QML derives from the types it creates.
class CostsSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    // The rows are there (possibly none).
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // [{id (text), title, line, amount}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)

public:
    explicit CostsSheetState(QObject *parent = nullptr);
    CostsSheetState(InsightsApi &api, QObject *parent = nullptr);
    ~CostsSheetState() override;

    [[nodiscard]] QString projectId() const { return m_id; }
    void setProjectId(const QString &id);
    [[nodiscard]] bool hasRows() const { return m_rows.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString total() const;

    Q_INVOKABLE void load();
    // Opens the form of a new cost.
    Q_INVOKABLE void add();
    // The confirmation of deleting the cost with this id: {title, message}.
    Q_INVOKABLE QVariantMap deletePrompt(const QString &costId) const;
    // Deletes the cost with this id (never a row's place: the rows may have moved meanwhile).
    Q_INVOKABLE void remove(const QString &costId);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> removeTask(QString costId);

    InsightsApi &m_api;
    QString m_id;
    std::optional<std::vector<core::Json>> m_rows;
    std::exception_ptr m_error;
};

} // namespace velto::insights
