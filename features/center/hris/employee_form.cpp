/*
 * Builds the form that creates or edits an employee. A coroutine waits for the department list,
 * declares the fields from it and returns a form owned by the caller's object. The form's submit
 * runs later, on its own copies of the client pointer, the id and the record.
 */
#include "features/center/hris/employee_form.h"

#include "core/api_path.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/departments/department_cache.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_records.h"

#include <QDate>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcHris)

namespace velto::center::hris {
namespace {

std::vector<FF> employeeFormFields(const std::vector<Json> &departments)
{
    FF name = field(u"full_name"_s, u"Nama lengkap"_s, FT::Text);
    name.required = true;
    name.minLength = 3;
    // Only name, address and ssh carry a section, so each has to stay at the head of its group in
    // the returned list.
    name.section = u"Identitas"_s;
    FF email = field(u"email"_s, u"Email"_s, FT::Email);
    email.required = true;
    const FF phone = field(u"phone"_s, u"Telepon"_s, FT::Phone);
    FF position = field(u"position"_s, u"Tipe kepegawaian"_s, FT::Select);
    position.required = true;
    position.options = employee::types();
    // With no departments a select would have nothing to choose, so the field becomes plain text.
    FF department =
        field(u"department"_s, u"Departemen"_s, departments.empty() ? FT::Text : FT::Select);
    for (const Json &d : departments) {
        const QString dept = fmt::s(core::memberOf(d, "name"));
        // Value and label are both the name, so the form submits the department by name, not by an
        // id.
        department.options.emplace_back(dept, dept);
    }
    FF joined = field(u"date_joined"_s, u"Tanggal bergabung"_s, FT::Date);
    joined.required = true;
    FF status = field(u"employment_status"_s, u"Status"_s, FT::Select);
    status.required = true;
    status.options = employee::statuses();
    FF address = field(u"address"_s, u"Alamat"_s, FT::Multiline);
    address.section = u"Kontak & bank"_s;
    FF ssh = field(u"ssh_keys"_s, u"SSH keys"_s, FT::Multiline);
    ssh.section = u"Teknis"_s;
    return {name,
            email,
            phone,
            position,
            department,
            joined,
            status,
            address,
            field(u"emergency_contact"_s, u"Kontak darurat"_s, FT::Text),
            field(u"bank_name"_s, u"Nama bank"_s, FT::Text),
            field(u"bank_account_number"_s, u"Nomor rekening"_s, FT::Text),
            field(u"linkedin_profile"_s, u"Profil LinkedIn"_s, FT::Text),
            ssh};
}

} // namespace

QCoro::Task<FormPageState *> openEmployeeForm(CenterApi &api, std::optional<Json> row,
                                              QObject *owner)
{
    // Both guards are made before the first wait; afterwards the raw pointer and the reference may
    // point to objects already destroyed.
    QPointer<QObject> alive(owner);
    QPointer<CenterApi> client(&api);
    std::vector<Json> departments;
    try {
        departments = co_await DepartmentCache::instance().get(api);
    } catch (...) {
        qCInfo(lcHris) << "department list unavailable, the department is typed";
    }
    if (!alive)
        co_return nullptr;
    FormPageState::Spec spec;
    spec.title = row ? u"Ubah karyawan"_s : u"Karyawan baru"_s;
    spec.fields = employeeFormFields(departments);
    // Empty without a record, which is what makes the submit below choose POST over PUT.
    const QString id = row ? core::memberText(*row, "id", QString()) : QString();
    // The record is captured by value because the submit runs after this coroutine has ended;
    // employee::body() gets it along with the new values.
    spec.onSubmit = [client, id, row](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        Json saved;
        if (id.isEmpty())
            saved = co_await center.post(u"/hris/employees"_s, employee::body(values, row));
        else
            saved = co_await center.put(u"/hris/employees/"_s + core::pathSegment(id),
                                        employee::body(values, row));
        co_return CenterApi::map(saved);
    };
    // A new employee starts as active, full time and joined today; an edit starts from the record
    // as it is.
    const Json initial =
        row ? *row
            : Json{{"employment_status", "active"},
                   {"position", "Full Time"},
                   {"date_joined", core::utf8(QDate::currentDate().toString(Qt::ISODate))}};
    // There is no wait since the owner was checked, so it is still there to become the parent.
    co_return new FormPageState(std::move(spec), initial, owner);
}

} // namespace velto::center::hris
