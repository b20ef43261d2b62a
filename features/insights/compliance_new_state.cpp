/*
 * Hands RightsFormState what the page of a new item needs: a way to fetch the rights, the name of
 * the right to check, and a function that builds the form from them.
 */
#include "features/insights/compliance_new_state.h"

#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/compliance_form.h"
#include "features/insights/insights_api.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::insights {

namespace {

// A new item has no rights of its own yet, so they are taken from the summary.
QCoro::Task<Json> summaryRights(InsightsApi &api)
{
    const Json summary = co_await api.complianceSummary();
    co_return center::CenterApi::map(core::memberOf(summary, "can"));
}

// The finance right decides whether the amount fields show.
center::FormPageState *itemForm(InsightsApi &api, const Json &can, QObject *parent)
{
    const bool finance = flag(can, "finance");
    center::FormPageState::Spec spec;
    spec.title = u"Tambah pengingat"_s;
    spec.subtitle = u"Kontrak, termin, sertifikat, atau izin"_s;
    spec.submitLabel = u"Simpan pengingat"_s;
    spec.fields = complianceFields(finance, api.center());
    // The submit function runs long after this one has returned, so it keeps a pointer to the API,
    // which has to outlive the form.
    InsightsApi *facade = &api;
    spec.onSubmit = [facade](Json values) -> QCoro::Task<Json> {
        Json body = complianceBody(values);
        co_return co_await facade->createCompliance(std::move(body));
    };
    // The reminder days start as text because their field is a text field; complianceBody() turns
    // them into a list on submit.
    return new center::FormPageState(std::move(spec), Json{{"remind_days", "90, 30, 7, 1"}},
                                     parent);
}

} // namespace

ComplianceNewState::ComplianceNewState(QObject *parent)
    : ComplianceNewState(InsightsApi::instance(), parent)
{}

ComplianceNewState::ComplianceNewState(InsightsApi &api, QObject *parent)
    : RightsFormState(api, summaryRights, u"manage"_s, itemForm, parent)
{}

} // namespace velto::insights

#include "moc_compliance_new_state.cpp"
