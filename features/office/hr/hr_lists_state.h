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

#include <functional>
#include <vector>

namespace velto::center {
class SearchPickerState;
}

namespace velto::office {

class OfficeHrApi;

// The national holidays and collective leave days of a year, which do not count against the
// leave balance.
class HolidaysState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int year READ year NOTIFY changed)
    // "loading", "failed", "empty" or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {id, title, subtitle}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit HolidaysState(QObject *parent = nullptr);
    HolidaysState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void shiftYear(int years);
    // The date picker's range and first day: {first, last, start} as day keys.
    Q_INVOKABLE QVariantMap pickerRange() const;
    // The prompt's field label for a picked day.
    Q_INVOKABLE static QString dayLabel(const QString &day);
    Q_INVOKABLE void add(const QString &day, const QString &name);
    Q_INVOKABLE void remove(const QString &id);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_list.failure(); }
    [[nodiscard]] QVariantList rows() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> act(std::function<QCoro::Task<>()> action, QString success);

    OfficeHrApi &m_api;
    int m_year;
    LoadedRows m_list;
};

// Each employee's supervisor, the first approver of that employee's requests.
class SupervisorsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed", "empty" or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool onlyWithout READ onlyWithout WRITE setOnlyWithout NOTIFY changed)
    // {id, initials, title, subtitle, meta}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit SupervisorsState(QObject *parent = nullptr);
    SupervisorsState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearch(const QString &text);
    // The picker of an employee's supervisor: everyone loaded but the employee.
    Q_INVOKABLE velto::center::SearchPickerState *picker(const QString &employeeId);
    // Sends the choice: an empty id removes the supervisor.
    Q_INVOKABLE void assign(const QString &employeeId, const QString &supervisorId);
    // The candidates for an employee and a query, as the picker lists them.
    [[nodiscard]] QVariantList candidates(const QString &employeeId, const QString &query) const;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_list.failure(); }
    [[nodiscard]] bool onlyWithout() const { return m_onlyWithout; }
    void setOnlyWithout(bool on);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> send(QString employeeId, QString supervisorId);

    OfficeHrApi &m_api;
    QString m_search;
    bool m_onlyWithout = false;
    LoadedRows m_list;
};

} // namespace velto::office
