#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace velto::center {

class CenterApi;

// The department list ("/hris/departments") shared by the employee screens and the departments
// page for the whole process: fetched while absent, replaced only when a caller asks for a
// refresh, never expired by time. It belongs to the user it was fetched for and goes with that
// user's session.
class DepartmentCache final
{
public:
    static DepartmentCache &instance();

    // The kept list, or a fetch when there is none (or refresh is set). A failed fetch throws
    // and leaves the kept list as it was.
    QCoro::Task<std::vector<core::Json>> get(CenterApi &api, bool refresh = false);
    void reset();

private:
    DepartmentCache() = default;

    std::optional<std::vector<core::Json>> m_rows;
    QString m_owner; // the Center user the list was fetched for
    quint64 m_epoch = 0;
};

} // namespace velto::center
