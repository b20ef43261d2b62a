#include "features/center/departments/departments_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

DepartmentsState::DepartmentsState(QObject *parent)
    : DepartmentsState(CenterApi::instance(), parent)
{}

DepartmentsState::DepartmentsState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    reload();
}

bool DepartmentsState::canCreate() const
{
    return m_api.can(u"hris:department:create"_s);
}

void DepartmentsState::reload()
{
    if (m_loading)
        return;
    core::detach(load(), lcCenter(), "departments");
}

QCoro::Task<> DepartmentsState::load()
{
    QPointer<DepartmentsState> self(this);
    m_loading = true;
    std::vector<Json> rows;
    std::exception_ptr failure;
    try {
        const QString path = u"/hris/departments"_s;
        rows = co_await m_api.list(path);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        m_failure = failureMap(failure);
        m_phase = Phase::Failed;
        Q_EMIT changed();
        co_return;
    }
    m_failure.clear();
    m_rows.clear();
    for (const Json &row : rows) {
        const QString head = fmt::s(core::memberOf(row, "head_name"));
        m_rows.append(QVariantMap{
            {u"id"_s, core::memberText(row, "id", QString())},
            {u"title"_s, fmt::s(core::memberOf(row, "name"))},
            {u"subtitle"_s, fmt::s(core::memberOf(row, "description"))},
            {u"meta"_s, head.isEmpty() ? u"Belum ada kepala"_s : u"Kepala: "_s + head},
        });
    }
    m_phase = m_rows.isEmpty() ? Phase::Empty : Phase::Ready;
    Q_EMIT changed();
}

void DepartmentsState::create()
{
    QPointer<DepartmentsState> self(this);
    auto toast = [self](const QString &message) {
        if (self)
            Q_EMIT self->toast(message, true);
    };
    FF name = field(u"name"_s, u"Nama departemen"_s, FT::Text);
    name.required = true;
    name.minLength = 2;
    name.maxLength = 100;
    const FF description = field(u"description"_s, u"Deskripsi"_s, FT::Multiline);
    FF head = field(u"head_id"_s, u"Kepala departemen"_s, FT::Pick);
    head.onPick =
        pickers::employee(m_api, u"Kepala departemen"_s, true, true, QString(), std::move(toast));
    head.labelKey = u"head_name"_s;

    FormPageState::Spec spec;
    spec.title = u"Departemen baru"_s;
    spec.fields = {name, description, head};
    QPointer<CenterApi> api(&m_api);
    spec.onSubmit = [api](Json values) -> QCoro::Task<Json> {
        // Blank optional texts travel as null.
        Json body = Json::object();
        body["name"] = values.value("name", std::string());
        const auto description = fmt::nn(values.value("description", Json()));
        body["description"] = description ? Json(description->toStdString()) : Json();
        const auto headId = fmt::nn(values.value("head_id", Json()));
        body["head_id"] = headId ? Json(headId->toStdString()) : Json();
        CenterApi &client = api ? *api : CenterApi::instance();
        const QString path = u"/hris/departments"_s;
        co_await client.post(path, std::move(body));
        co_return true;
    };
    // One form at a time: the one left open before goes with its page.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), Json::object(), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] { reload(); });
    Q_EMIT formRequested(form);
}

} // namespace velto::center

#include "moc_departments_state.cpp"
