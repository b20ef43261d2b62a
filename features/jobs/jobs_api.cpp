/*
 * Turns each job board request into a call on the shared API client and parses the JSON answer
 * into the types of jobs_models. The slug becomes a path segment through core::apiPath, and apply
 * chooses between a plain form and a file upload.
 */
#include "features/jobs/jobs_api.h"

#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::jobs {

namespace {
JobsApi *g_jobsApi = nullptr;
} // namespace

JobsApi &JobsApi::instance()
{
    if (g_jobsApi)
        return *g_jobsApi;
    static JobsApi api(core::VovOda::instance());
    return api;
}

// The pointer is stored without taking ownership, so the caller must keep the object alive until
// it is replaced or set back to nullptr.
void JobsApi::setInstance(JobsApi *api)
{
    g_jobsApi = api;
}

QCoro::Task<JobsHome> JobsApi::home()
{
    const core::Json answer = co_await m_api.get(u"/jobs"_s);
    co_return JobsHome::fromJson(answer);
}

QCoro::Task<JobDetail> JobsApi::detail(QString slug)
{
    const QString path = core::apiPath({u"jobs"_s, slug});
    const core::Json answer = co_await m_api.get(path);
    co_return JobDetail::fromJson(answer);
}

QCoro::Task<ApplyResult> JobsApi::apply(QString slug, JobApplyInput input)
{
    const QString path = core::apiPath({u"jobs"_s, slug, u"apply"_s});
    const auto fields = input.fields();
    core::Json answer;
    // The saved CV wins even if a path is also set, and no file is sent then. In the other branch
    // cvPath is known to hold a non-empty value, which the dereference below relies on.
    if (input.useSavedCv || input.cvPath.value_or(QString()).isEmpty()) {
        core::MultipartForm form;
        for (const auto &[name, value] : fields)
            form.setField(name, value);
        answer = co_await m_api.postForm(path, std::move(form));
    } else {
        core::VovOda::UploadOptions options;
        options.field = u"cv"_s;
        options.fields = fields;
        options.filename = input.cvName.value_or(u"cv.pdf"_s);
        answer = co_await m_api.upload(path, *input.cvPath, std::move(options));
    }
    const core::Json &duplicate = core::memberOf(answer, "duplicate");
    ApplyResult result;
    // Only a JSON true counts; a number or text in this member reads as false.
    result.duplicate = duplicate.is_boolean() && duplicate.get<bool>();
    const core::Json &kode = core::memberOf(answer, "kode");
    result.kode = kode.is_null() ? QString() : core::textOf(kode);
    co_return result;
}

} // namespace velto::jobs
