#pragma once

#include "core/json.h"
#include "features/office/hr/loaded_rows.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace velto::office {

class OfficeHrApi;

// Every employee's annual leave balance of one year; HR corrects a balance by hand and runs the
// yearly carry-over.
class LeaveBalancesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int year READ year NOTIFY changed)
    // "loading", "failed", "empty" or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {id, initials, title, subtitle, meta, available, low, fields {entitlement, carried_over,
    // adjustment, note}} for the rows that pass the search.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    // Balances may be changed: rows open the editor, the carry-over action shows.
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit LeaveBalancesState(QObject *parent = nullptr);
    LeaveBalancesState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void open();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void shiftYear(int years);
    Q_INVOKABLE void setSearch(const QString &text);
    // Saves the edited balance of an employee. A field that is not a number refuses the save and
    // comes back as {field: message}; an empty number field keeps the stored value. Empty map:
    // the save was sent.
    Q_INVOKABLE QVariantMap save(const QString &employeeId, const QString &entitlement,
                                 const QString &carriedOver, const QString &adjustment,
                                 const QString &note);
    Q_INVOKABLE void carryOver();
    // The dialog's title for an employee: "<name> · <year>".
    Q_INVOKABLE QString editTitle(const QString &employeeId) const;

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_list.failure(); }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool busy() const { return m_busy; }

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> send(QString employeeId, int year, core::Json values);
    QCoro::Task<> runCarryOver(int year);
    [[nodiscard]] const core::Json *find(const QString &employeeId) const;

    OfficeHrApi &m_api;
    int m_year;
    QString m_search;
    LoadedRows m_list;
    bool m_busy = false;
};

} // namespace velto::office
