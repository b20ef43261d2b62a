#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class PagedListModel;
}

namespace velto::center::wa {

// The message log tab: the totals as they were when the tab opened, and the messages paged,
// searched and filtered by status and trigger.
// Not final: QML derives from the types it creates.
class WaLogsTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The four totals; empty until they arrive (and after a failure).
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(QString status READ status NOTIFY filtersChanged)
    Q_PROPERTY(QString trigger READ trigger NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList triggerOptions READ triggerOptions CONSTANT)

public:
    explicit WaLogsTabState(QObject *parent = nullptr);
    WaLogsTabState(CenterApi &api, QObject *parent = nullptr);
    ~WaLogsTabState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QVariantList tiles() const { return m_tiles; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString trigger() const { return m_trigger; }
    [[nodiscard]] QVariantList statusOptions() const;
    [[nodiscard]] QVariantList triggerOptions() const;
    // The query of a page: the filters that are set, the page and its size.
    [[nodiscard]] CenterQuery query(int page) const;

    // A row as the list shows it: {title, subtitle, meta, status, body}.
    Q_INVOKABLE static QVariantMap row(const QVariantMap &entry);
    // Each sets its filter and shows the list again from its first page; the totals stay.
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void setTrigger(const QString &trigger);
    Q_INVOKABLE void setSearch(const QString &search);
    // Pull-to-refresh: the list only.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void tilesChanged();
    void filtersChanged();

private:
    QCoro::Task<> loadSummary();
    QCoro::Task<> refreshList();

    CenterApi &m_api;
    PagedListModel *m_list;
    QVariantList m_tiles;
    QString m_status;
    QString m_trigger;
    QString m_search;
};

} // namespace velto::center::wa
