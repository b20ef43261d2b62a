#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;
class FormPageState;
class PagedListModel;

// The projects list: search and the status and priority filters over the paged list, the
// export's filter, and the form that creates a project.
// Not final: QML derives from the types it creates.
class ProjectsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY filterChanged)
    Q_PROPERTY(QString priority READ priority NOTIFY filterChanged)
    // The list's filter as the export sends it.
    Q_PROPERTY(QVariantMap query READ query NOTIFY filterChanged)
    // [{value, label}] of the status and priority chips.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityOptions CONSTANT)
    Q_PROPERTY(bool canCreate READ canCreate CONSTANT)

public:
    static constexpr int kPerPage = 20;

    explicit ProjectsState(QObject *parent = nullptr);
    ProjectsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString priority() const { return m_priority; }
    [[nodiscard]] QVariantMap query() const;
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] static QVariantList priorityOptions();
    [[nodiscard]] bool canCreate() const;

    // Each stores its value and starts the list over, also when the value did not change.
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &value);
    Q_INVOKABLE void setPriority(const QString &value);
    Q_INVOKABLE void refresh();
    // What the card of a row shows.
    Q_INVOKABLE static QVariantMap card(const QVariantMap &row);
    // Opens the form "Proyek baru".
    Q_INVOKABLE void create();

Q_SIGNALS:
    void filterChanged();
    void formRequested(velto::center::FormPageState *form);
    // A project was created: the page opens it.
    void openRequested(const QString &id);

private:
    CenterApi &m_api;
    PagedListModel *m_list;
    QString m_search;
    QString m_status;
    QString m_priority;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center
