#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::office {

// The leave and HR operations of the office module on the Center client: this facade only builds
// paths, queries and bodies; every failure arrives as the Center client's CenterError. Ids from
// data always enter a path as one encoded segment.
class OfficeHrApi final
{
public:
    explicit OfficeHrApi(center::CenterApi &center) : m_fixed(&center) {}

    // The process facade, on whatever CenterApi::instance() is when each call is made.
    static OfficeHrApi &instance();
    [[nodiscard]] center::CenterApi &center() const;
    [[nodiscard]] bool can(const QString &permission) const { return center().can(permission); }

    // What the request screens need to know about the user: "pending_inbox", "can_view_all",
    // "is_hr", "is_supervisor", "kinds", "balance", "policy", "holidays", "approver_name".
    QCoro::Task<core::Json> requestMeta();
    // Who is away between two days ("yyyy-MM-dd", both inclusive) for a scope ("team", "all",
    // "mine"): {"holidays", "items"}.
    QCoro::Task<core::Json> calendar(QString from, QString to, QString scope);
    // HR's overview of the month.
    QCoro::Task<core::Json> dashboard();
    // One page (from 1) of requests; empty filters are left out.
    QCoro::Task<center::CenterPage> requests(QString scope, QString status, QString kind, int page,
                                             int perPage = 30);

    QCoro::Task<std::vector<core::Json>> balances(int year);
    // values: {"entitlement", "carried_over", "adjustment", "note"}.
    QCoro::Task<core::Json> setBalance(QString employeeId, int year, core::Json values);
    QCoro::Task<core::Json> carryOver(int year);

    QCoro::Task<core::Json> policy();
    // Sends the whole policy object; the saved policy.
    QCoro::Task<core::Json> updatePolicy(core::Json policy);

    QCoro::Task<std::vector<core::Json>> holidays(int year);
    QCoro::Task<core::Json> saveHoliday(QString date, QString name);
    QCoro::Task<> deleteHoliday(QString id);

    QCoro::Task<std::vector<core::Json>> employees();
    // Nothing removes the supervisor (sent as null).
    QCoro::Task<core::Json> setSupervisor(QString employeeId, std::optional<QString> supervisorId);

private:
    OfficeHrApi() = default;

    center::CenterApi *m_fixed = nullptr; // null: the process client
};

} // namespace velto::office
