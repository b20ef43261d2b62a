#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
}

// The pickers of the letter forms: a letter user, a project and a CRM client.
namespace velto::center::letters::pickers {

// One "/letters/users" row as a picker row: the name (else the e-mail) and the position and
// e-mail joined by " · ".
[[nodiscard]] PickItem letterUserItem(const core::Json &row);
// "Tambah penanda tangan" over "/letters/users".
[[nodiscard]] std::shared_ptr<const PickerSpec> letterUser(CenterApi &api);
// "Pilih proyek" over the first page of "/operational/projects", with "Kosongkan".
[[nodiscard]] std::shared_ptr<const PickerSpec> centerProject(CenterApi &api);
// "Pilih klien" over "/crm/clients"; a failure marking the CRM internal-only sets the flag.
[[nodiscard]] std::shared_ptr<const PickerSpec> crmClient(CenterApi &api);

// A project picked from `centerProject` (the cleared pick gives no id and no name).
void takeProject(const QVariantMap &item, std::optional<QString> &id, std::optional<QString> &name);
// A client picked from `crmClient`: its id and name, and the form's party name and address
// ("address" and "city" joined) filled where they are still empty. False for a row with no id.
bool takeCrmClient(const QVariantMap &item, std::optional<QString> &id,
                   std::optional<QString> &name, QHash<QString, QString> &texts,
                   const QString &nameKey, const QString &addressKey);

// Whether the CRM answered that it is internal-only for the signed-in account (cleared when the
// account changes).
[[nodiscard]] bool crmInternalOnly();
// The guard's rule: the failure marks the CRM internal-only.
[[nodiscard]] bool marksInternalOnly(int status, const QString &message, const QString &code);
// Runs a CRM request through the guard: the flag is set when it fails so.
QCoro::Task<core::Json> crmGuarded(QCoro::Task<core::Json> request);
void resetCrmInternalOnlyForTests();

} // namespace velto::center::letters::pickers
