#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::mobility {

// The client of the back-end's mobility module: paths under "/mobility", replies picked down to
// the key the callers read. Failures of the API client reach the caller unchanged.
class MobilityApi final
{
public:
    explicit MobilityApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static MobilityApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(MobilityApi *api);

    // The user's own trips (at most 50, newest first as the server sends them), each an object;
    // status narrows them when not empty.
    QCoro::Task<std::vector<core::Json>> trips(QString status = {});
    // One extra cost of a trip (kind "tol", "parkir" or "lainnya"), with the receipt photo when
    // photoPath is not empty; gives the updated trip.
    QCoro::Task<core::Json> addExpense(QString tripId, qint64 amount, QString kind, QString note,
                                       QString photoPath = {});

private:
    core::VovOda &m_api;
};

} // namespace velto::mobility
