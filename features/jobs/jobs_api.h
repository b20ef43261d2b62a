#pragma once

#include "features/jobs/jobs_models.h"

#include <QCoroTask>
#include <QString>

namespace velto::core {
class VovOda;
}

namespace velto::jobs {

// The job board's client: the open postings with the user's applications, one posting, and
// applying with a CV. Failures of the API client reach the caller unchanged.
class JobsApi final
{
public:
    explicit JobsApi(core::VovOda &api) : m_api(api) {}

    static JobsApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(JobsApi *api);

    QCoro::Task<JobsHome> home();
    QCoro::Task<JobDetail> detail(QString slug);
    QCoro::Task<ApplyResult> apply(QString slug, JobApplyInput input);

private:
    core::VovOda &m_api;
};

} // namespace velto::jobs
