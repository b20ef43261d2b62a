/*
 * Feeds a paged, filtered employee directory and opens the form that adds to it. Each filter
 * setter stores its value and calls refresh(), which has m_list ask for its pages again; the page
 * function reads the filters through query() at that moment. The same query() feeds
 * exportFilter(), so the export follows the list. The list, the department chips and the form load
 * in detached coroutines that check a QPointer to this object after their waits.
 */
#include "features/center/hris/employees_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/departments/department_cache.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_form.h"
#include "features/center/hris/employee_records.h"
#include "features/center/hris/hris_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {

EmployeesState::EmployeesState(QObject *parent) : EmployeesState(CenterApi::instance(), parent) {}

// The list must exist before refresh(), which runs it at once. The department request starts only
// with its right and is not waited for, so the first page does not depend on it.
EmployeesState::EmployeesState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<EmployeesState> self(this);
    m_list = std::make_unique<PagedListModel>([self](int page) -> QCoro::Task<CenterPage> {
        // The closure goes with the list; the coroutine keeps its own guard past its waits.
        const QPointer<EmployeesState> owner = self;
        // Without its owner there are no filters or Center to ask with, so the request ends as an
        // error before anything is sent.
        if (!owner)
            throw CenterError(0, u"closed"_s);
        // The filters are copied before the wait, so a change during the request affects the next
        // one and not this one.
        CenterQuery query = owner->query();
        query.emplace_back(u"page"_s, page);
        query.emplace_back(u"per_page"_s, 30);
        CenterApi &center = owner->m_api;
        // A first page asked before the latest one (a search typed on) answers too late to count.
        const quint64 first = page == 1 ? ++owner->m_firstPages : 0;
        // A failed request throws past the lines below, so the title keeps its earlier count.
        CenterPage answer = co_await center.page(u"/hris/employees"_s, std::move(query));
        // Every first page brings the count of the title.
        if (page == 1 && owner && first == owner->m_firstPages) {
            owner->m_total = answer.total;
            Q_EMIT owner->changed();
        }
        co_return answer;
    });
    if (m_api.can(u"hris:department:view"_s))
        core::detach(loadDepartments(), lcHris(), "employee departments");
    refresh();
}

EmployeesState::~EmployeesState() = default;

// A total of 0 reads the same as one not known yet: plain "Karyawan". With 12 it is "Karyawan ·
// 12".
QString EmployeesState::title() const
{
    return m_total >= 1 ? u"Karyawan · "_s + QString::number(m_total) : u"Karyawan"_s;
}

QVariantList EmployeesState::statusOptions()
{
    QVariantList out;
    for (const auto &[value, label] : employee::statuses())
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

bool EmployeesState::canCreate() const
{
    return m_api.can(u"hris:employee:create"_s);
}

// All three keys are present even when a filter is empty; exportFilter() leaves out the blank
// ones.
CenterQuery EmployeesState::query() const
{
    return {{u"search"_s, core::utf8(m_search)},
            {u"status"_s, core::utf8(m_status)},
            {u"department"_s, core::utf8(m_department)}};
}

QVariantMap EmployeesState::exportFilter() const
{
    QVariantMap out;
    for (const auto &[key, value] : query())
        if (!fmt::s(value).trimmed().isEmpty())
            out.insert(key, fmt::s(value));
    return out;
}

QCoro::Task<> EmployeesState::loadDepartments()
{
    QPointer<EmployeesState> self(this);
    std::vector<Json> rows;
    try {
        rows = co_await DepartmentCache::instance().get(m_api);
    } catch (...) {
        // Without the list the chips stay hidden; the directory works without them.
        co_return;
    }
    if (!self)
        co_return;
    // Filled only after the answer has arrived, so the chips appear in one step with the changed()
    // below.
    self->m_departments.clear();
    for (const Json &d : rows) {
        // The name serves as value and label alike, so the department filter is sent to the Center
        // by name and not by id.
        const QString name = fmt::s(core::memberOf(d, "name"));
        self->m_departments.append(QVariantMap{{u"value"_s, name}, {u"label"_s, name}});
    }
    Q_EMIT self->changed();
}

// An index outside the loaded rows gives an empty map, as a delegate may ask while the list is
// changing. An active employee gets an empty badge; any other status shows its label.
QVariantMap EmployeesState::card(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    const Json &row = rows[std::size_t(index)];
    const QString status = text(row, "employment_status");
    return {{u"id"_s, text(row, "id")},
            {u"title"_s, text(row, "full_name")},
            {u"subtitle"_s, employee::roleLine(row)},
            {u"meta"_s, text(row, "email")},
            {u"badge"_s, status == u"active"_s ? QString() : fmt::statusLabel(status)},
            {u"badgeColor"_s, fmt::statusColor(status)},
            {u"avatar"_s, employee::avatar(row, m_api).value_or(QString())},
            {u"initials"_s, fmt::initialsOf(text(row, "full_name"))}};
}

// The whole record as a map, unlike the display texts of card(); an index out of range gives an
// empty map here too.
QVariantMap EmployeesState::rowAt(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    return toMap(rows[std::size_t(index)]);
}

void EmployeesState::setSearch(const QString &text)
{
    m_search = text.trimmed();
    refresh();
}

// changed() comes before the refresh, so the chosen chip and the export filter follow at once
// instead of waiting for the first page.
void EmployeesState::setStatus(const QString &value)
{
    m_status = value;
    Q_EMIT changed();
    refresh();
}

void EmployeesState::setDepartment(const QString &value)
{
    m_department = value;
    Q_EMIT changed();
    refresh();
}

void EmployeesState::refresh()
{
    core::detach(m_list->refresh(), lcHris(), "employees");
}

void EmployeesState::create()
{
    core::detach(createTask(), lcHris(), "employee form");
}

// Passing no record makes this the form for a new employee. The former form is deleted before the
// new one takes its place, and formRequested() comes last, when finished() is already connected.
QCoro::Task<> EmployeesState::createTask()
{
    QPointer<EmployeesState> self(this);
    FormPageState *form = co_await openEmployeeForm(m_api, std::nullopt, this);
    if (!self || !form)
        co_return;
    delete self->m_form;
    self->m_form = form;
    connect(form, &FormPageState::finished, self, [self](const QVariant &result) {
        if (!self)
            return;
        // The list reloads after any finish, but the employee's page opens only if the result
        // carries an id. The empty map tells the receiver there is no record at hand to show
        // meanwhile.
        self->refresh();
        const QString id = fmt::s(core::memberOf(fromVariant(result), "id"));
        if (!id.isEmpty())
            Q_EMIT self->openEmployee(id, {});
    });
    Q_EMIT self->formRequested(form);
}

} // namespace velto::center::hris

#include "moc_employees_state.cpp"
