#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {
class PagedListModel;
}

namespace velto::travel {

class TravelApi;

// The date range of a trip record: "3 – 5 Mar 2026 · 3 hari", "—" without both dates.
[[nodiscard]] QString tripDates(const core::Json &trip);
// What a trip card shows of a record: {id, title, destination, status, statusLabel,
// statusColor, icon, dates, budget, participants, requester, code}.
[[nodiscard]] QVariantMap tripCard(const core::Json &trip);

// The trip list's tabs, from the rights of the loaded Center session. Not final: QML derives
// from the types it creates.
class TravelScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requestedTab READ requestedTab WRITE setRequestedTab NOTIFY changed)
    // [{key, label}]: "mine" always, "approvals" for approvers, "all" for who sees every trip.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int firstTab READ firstTab NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit TravelScreenState(QObject *parent = nullptr);
    TravelScreenState(center::CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString requestedTab() const { return m_requested; }
    void setRequestedTab(const QString &key);
    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] int firstTab() const;
    [[nodiscard]] bool canCreate() const;

    // The status chips of a scope: [{value, label}], none for "approvals".
    Q_INVOKABLE static QVariantList statusOptions(const QString &scope);
    Q_INVOKABLE static QVariantMap statusPill(const QString &status);

Q_SIGNALS:
    void changed();

private:
    center::CenterApi &m_api;
    QString m_requested;
};

// One tab of trips: its paged list, search and status filter, and the empty note that fits.
class TripListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Setting the scope starts the first load.
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY changed)
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    // {glyph, title, message, button}: button is true when the note offers a new request.
    Q_PROPERTY(QVariantMap emptyNote READ emptyNote NOTIFY changed)

public:
    explicit TripListState(QObject *parent = nullptr);
    TripListState(center::CenterApi &api, TravelApi &travel, QObject *parent = nullptr);
    ~TripListState() override;

    [[nodiscard]] QString scope() const { return m_scope; }
    void setScope(const QString &scope);
    [[nodiscard]] center::PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString search() const { return m_search; }
    [[nodiscard]] QVariantMap emptyNote() const;

    Q_INVOKABLE QVariantMap card(int index) const;
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void setSearch(const QString &search);
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    center::CenterApi &m_api;
    TravelApi &m_travel;
    QString m_scope;
    QString m_status;
    QString m_search;
    std::unique_ptr<center::PagedListModel> m_list;
};

} // namespace velto::travel
