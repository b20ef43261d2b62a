#pragma once

#include "core/json.h"

#include <QCoroTask>

#include <optional>

class QObject;

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// The employee form: "Karyawan baru" without a row, "Ubah karyawan" with one. The department
// list is fetched first (a failure counts as none, and the department is typed); the form's
// result is the saved record. Nothing when the owner went while the list was fetched.
QCoro::Task<FormPageState *> openEmployeeForm(CenterApi &api, std::optional<core::Json> row,
                                              QObject *owner);

} // namespace velto::center::hris
