#include "features/insights/compliance_new_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/compliance_form.h"
#include "features/insights/insights_api.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcInsights)

namespace velto::insights {

ComplianceNewState::ComplianceNewState(QObject *parent)
    : ComplianceNewState(InsightsApi::instance(), parent)
{}

ComplianceNewState::ComplianceNewState(InsightsApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    load();
}

ComplianceNewState::~ComplianceNewState() = default;

QString ComplianceNewState::phase() const
{
    if (!m_loaded)
        return m_error ? u"error"_s : u"loading"_s;
    return m_manage ? u"form"_s : u"restricted"_s;
}

QVariantMap ComplianceNewState::failure() const
{
    return !m_loaded && m_error ? center::failureMap(m_error) : QVariantMap();
}

void ComplianceNewState::load()
{
    m_error = nullptr;
    Q_EMIT changed();
    core::detach(loadTask(), lcInsights(), "new compliance item");
}

QCoro::Task<> ComplianceNewState::loadTask()
{
    QPointer<ComplianceNewState> self(this);
    InsightsApi &api = m_api;
    try {
        const Json summary = co_await api.complianceSummary();
        if (!self)
            co_return;
        const Json can = center::CenterApi::map(core::memberOf(summary, "can"));
        self->m_loaded = true;
        self->m_manage = flag(can, "manage");
        if (self->m_manage && !self->m_form) {
            center::FormPageState::Spec spec;
            spec.title = u"Tambah pengingat"_s;
            spec.subtitle = u"Kontrak, termin, sertifikat, atau izin"_s;
            spec.submitLabel = u"Simpan pengingat"_s;
            spec.fields = complianceFields(flag(can, "finance"), api.center());
            InsightsApi *facade = &api;
            spec.onSubmit = [facade](Json values) -> QCoro::Task<Json> {
                Json body = complianceBody(values);
                co_return co_await facade->createCompliance(std::move(body));
            };
            self->m_form = new center::FormPageState(std::move(spec),
                                                     Json{{"remind_days", "90, 30, 7, 1"}}, self);
            connect(self->m_form, &center::FormPageState::finished, self,
                    [self](const QVariant &result) {
                        if (self && result.isValid() && !result.isNull())
                            Q_EMIT self->created();
                    });
        }
    } catch (...) {
        if (!self)
            co_return;
        self->m_error = std::current_exception();
    }
    Q_EMIT self->changed();
}

} // namespace velto::insights

#include "moc_compliance_new_state.cpp"
