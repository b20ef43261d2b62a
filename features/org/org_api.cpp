/*
 * Fetches the organisation view and the HR summary and keeps each in one AsyncValue for the whole
 * process. The loaders look up OrgApi::instance() every time they run, so an instance given to
 * setInstance also serves values that already exist.
 */
#include "features/org/org_api.h"

#include "core/api/vov_oda.h"
#include "core/session_scope.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

namespace {
OrgApi *g_instance = nullptr;

template <typename T>
core::AsyncValue<T> *sessionValue(const QString &name, typename core::AsyncValue<T>::Loader loader)
{
    auto *value = new core::AsyncValue<T>(std::move(loader));
    // The hook keeps the raw pointer. Nothing here deletes the value, so the pointer stays valid
    // at each reset, and a reset empties the value without replacing the object callers hold.
    core::SessionScope::instance().add(name, [value] { value->reset(); });
    return value;
}
} // namespace

OrgApi &OrgApi::instance()
{
    if (g_instance)
        return *g_instance;
    static OrgApi api(core::VovOda::instance());
    return api;
}

void OrgApi::setInstance(OrgApi *api)
{
    g_instance = api;
}

QCoro::Task<OrgView> OrgApi::load()
{
    co_return OrgView::fromJson(co_await m_api.get(u"/org"_s));
}

QCoro::Task<HrSummary> OrgApi::hrSummary()
{
    co_return HrSummary(co_await m_api.get(u"/org/hr-summary"_s));
}

OrgViewValue &orgView()
{
    static OrgViewValue *value =
        sessionValue<OrgView>(u"organisation"_s, []() -> QCoro::Task<OrgView> {
            co_return co_await OrgApi::instance().load();
        });
    return *value;
}

HrSummaryValue &hrSummary()
{
    static HrSummaryValue *value =
        sessionValue<HrSummary>(u"hr summary"_s, []() -> QCoro::Task<HrSummary> {
            co_return co_await OrgApi::instance().hrSummary();
        });
    return *value;
}

} // namespace velto::org
