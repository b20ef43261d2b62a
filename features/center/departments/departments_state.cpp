/*
 * Runs the departments page: loads the list, offers what may be done with a row, and saves or
 * deletes through the API. A load fills m_records with the raw records and m_rows with their
 * display texts in the same order, so one index fits both. Successful saves and deletes end in
 * reload(), which refreshes the shared DepartmentCache and rebuilds both lists. Rows are addressed
 * by index until an action starts; from there the id is used, since a reload may move rows.
 */
#include "features/center/departments/departments_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/departments/department_cache.h"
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
    // A call during a running load is dropped, not queued. The load sets m_loading before its
    // first suspension, so a second call in a row already sees it.
    if (m_loading)
        return;
    core::detach(load(), lcCenter(), "departments");
}

QCoro::Task<> DepartmentsState::load()
{
    QPointer<DepartmentsState> self(this);
    m_loading = true;
    std::vector<Json> rows;
    // Kept past the catch so that success and failure share one test of self before members are
    // touched.
    std::exception_ptr failure;
    try {
        // Every load replaces the shared list, so the employee screens follow this page.
        rows = co_await DepartmentCache::instance().get(m_api, true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    // A failure leaves m_rows and m_records as the last good load filled them; only the phase and
    // the failure panel change.
    if (failure) {
        m_failure = failureMap(failure);
        m_phase = Phase::Failed;
        Q_EMIT changed();
        co_return;
    }
    m_failure.clear();
    m_rows.clear();
    m_records = rows;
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
    openForm(std::nullopt);
}

// Viewing the members has no permission check here, so a valid index gives at least one row; edit
// and delete are added only if the user may do them.
QVariantList DepartmentsState::actions(int index) const
{
    if (index < 0 || index >= int(m_records.size()))
        return {};
    QVariantList rows{QVariantMap{
        {u"id"_s, u"members"_s}, {u"label"_s, u"Lihat anggota"_s}, {u"icon"_s, u"group"_s}}};
    if (m_api.can(u"hris:department:edit"_s))
        rows.append(
            QVariantMap{{u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah"_s}, {u"icon"_s, u"edit"_s}});
    if (m_api.can(u"hris:department:delete"_s))
        rows.append(QVariantMap{{u"id"_s, u"delete"_s},
                                {u"label"_s, u"Hapus"_s},
                                {u"icon"_s, u"delete"_s},
                                {u"danger"_s, true}});
    return rows;
}

QString DepartmentsState::nameAt(int index) const
{
    if (index < 0 || index >= int(m_records.size()))
        return {};
    return fmt::s(core::memberOf(m_records[std::size_t(index)], "name"));
}

void DepartmentsState::edit(int index)
{
    if (index < 0 || index >= int(m_records.size()))
        return;
    openForm(m_records[std::size_t(index)]);
}

void DepartmentsState::remove(int index)
{
    removeId(idAt(index));
}

QString DepartmentsState::idAt(int index) const
{
    if (index < 0 || index >= int(m_records.size()))
        return {};
    return core::memberText(m_records[std::size_t(index)], "id", QString());
}

// An empty id, which idAt gives for an index out of range, is ignored, as is one whose delete is
// still running, so a double press sends one request.
void DepartmentsState::removeId(const QString &id)
{
    if (id.isEmpty() || m_removing.contains(id))
        return;
    core::detach(removeTask(id), lcCenter(), "department delete");
}

QCoro::Task<> DepartmentsState::removeTask(QString id)
{
    QPointer<DepartmentsState> self(this);
    QPointer<CenterApi> api(&m_api);
    auto action = [api, id]() -> QCoro::Task<> {
        // The request falls back to the shared CenterApi if the one given to this page is
        // destroyed, so it doesn't go through a dead reference.
        CenterApi &client = api ? *api : CenterApi::instance();
        const QString path = u"/hris/departments/"_s + core::pathSegment(id);
        co_await client.del(path);
    };
    auto report = [self](const QString &message, bool bad) {
        if (self)
            Q_EMIT self->toast(message, bad);
    };
    const std::optional<QString> said = u"Departemen dihapus"_s;
    m_removing.insert(id);
    const bool done = co_await runAction(QPointer<QObject>(this), action, said, report);
    // Released whether or not the delete worked, so a failed one can be tried again.
    if (self)
        self->m_removing.remove(id);
    if (done && self)
        self->reload();
}

// Without a department the form creates one; with a department it edits that one. The id copied
// into onSubmit decides: empty means a POST to the collection, otherwise a PUT to that
// department's path. Since it is a copy, a reload while the form is open can't turn the save to
// another row.
void DepartmentsState::openForm(std::optional<core::Json> department)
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
    // The record key that holds the head's name, the same one load() reads for the meta line.
    head.labelKey = u"head_name"_s;

    FormPageState::Spec spec;
    spec.title = department ? u"Ubah departemen"_s : u"Departemen baru"_s;
    spec.fields = {name, description, head};
    const QString id = department ? core::memberText(*department, "id", QString()) : QString();
    QPointer<CenterApi> api(&m_api);
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        // Blank optional texts travel as null.
        Json body = Json::object();
        // Outer spaces are cut, so "  HRD " is sent as "HRD".
        body["name"] = fmt::s(values.value("name", Json())).trimmed().toStdString();
        const auto description = fmt::nn(values.value("description", Json()));
        body["description"] = description ? Json(description->toStdString()) : Json();
        const auto headId = fmt::nn(values.value("head_id", Json()));
        body["head_id"] = headId ? Json(headId->toStdString()) : Json();
        CenterApi &client = api ? *api : CenterApi::instance();
        if (id.isEmpty()) {
            const QString path = u"/hris/departments"_s;
            co_await client.post(path, std::move(body));
        } else {
            const QString path = u"/hris/departments/"_s + core::pathSegment(id);
            co_await client.put(path, std::move(body));
        }
        // The department is saved: a failed refresh of the shared list must not keep the form
        // open as if it were not (a second press would save it twice). The page's reload
        // fetches the list again.
        try {
            co_await DepartmentCache::instance().get(client, true);
        } catch (...) {
            qCInfo(lcCenter) << "department list refresh after a save failed";
        }
        // Reached only when the post or put didn't throw, whatever became of the cache refresh.
        co_return true;
    };
    // One form at a time: the one left open before goes with its page.
    delete m_form;
    // A new department starts from an empty record.
    auto *form = new FormPageState(std::move(spec), department.value_or(Json::object()), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this] { reload(); });
    Q_EMIT formRequested(form);
}

} // namespace velto::center

#include "moc_departments_state.cpp"
