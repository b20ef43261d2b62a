#pragma once

#include "core/async_value.h"
#include "features/org/org_models.h"

#include <QCoroTask>

namespace velto::core {
class VovOda;
}

namespace velto::org {

// The organisation module's two answers: the position structure and the HR summary.
class OrgApi final
{
public:
    explicit OrgApi(core::VovOda &api) : m_api(api) {}

    static OrgApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(OrgApi *api);

    // GET "/org"; throws OrgTypeError on a wrong shape.
    QCoro::Task<OrgView> load();
    // GET "/org/hr-summary".
    QCoro::Task<HrSummary> hrSummary();

private:
    core::VovOda &m_api;
};

using OrgViewValue = core::AsyncValue<OrgView>;
using HrSummaryValue = core::AsyncValue<HrSummary>;

// The application-wide answers, held until sign-out (owned by the session scope).
[[nodiscard]] OrgViewValue &orgView();
[[nodiscard]] HrSummaryValue &hrSummary();

} // namespace velto::org
