#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"

#include <QDate>
#include <QString>

#include <vector>

namespace velto::center {
class CenterApi;
}

// The compliance item form shared by the new item and the edit of one.
namespace velto::insights {

// The fields of the item form; the amount only for a viewer with finance access.
[[nodiscard]] std::vector<center::FF> complianceFields(bool finance, center::CenterApi &api);
// The form's starting values for an item: the item with its reminder days as text.
[[nodiscard]] core::Json complianceInitial(const core::Json &item);
// The body of create, update and confirm-with-changes: ids only, reminder days parsed, empty
// values left out.
[[nodiscard]] core::Json complianceBody(const core::Json &values);
// Where the renewal's date picker opens: one year after the old due date (today's when the old
// one does not read), a day missing in that year rolling into the next month.
[[nodiscard]] QDate renewStartDate(const QString &dueDate, QDate today);

} // namespace velto::insights
