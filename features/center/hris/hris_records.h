#pragma once

#include "core/json.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The records of the Center's HR and finance screens as they read them: texts, numbers, month
// names and the file rules the payroll and reimbursement screens share.
namespace velto::center::hris {

// The member as text ("" when missing), numbers in their plain form.
[[nodiscard]] QString text(const core::Json &record, const char *key);
// The member as a number; 0 when it is missing or no number.
[[nodiscard]] double num(const core::Json &record, const char *key);
// A month number as an integer: a number (truncated) or a text holding a whole number; 0 else.
[[nodiscard]] int monthNumber(const core::Json &value);
// "Januari" .. "Desember" for 1 .. 12; "" for any other month.
[[nodiscard]] QString monthName(int month);
// The month name, a blank and the year of a record's "period_month" and "period_year".
[[nodiscard]] QString periodOf(const core::Json &record);
// "Rp •••••" with count bullets: an amount while it is hidden.
[[nodiscard]] QString masked(int bullets);
// The PDF name of a payslip: "slip-" + the number with every "/" and "\" read as "-" + ".pdf".
[[nodiscard]] QString payslipPdfName(const QString &documentNumber);
// "files/reimbursements/<id>/" + the last component of name (split at "/" and "\"), each
// encoded as one path segment.
[[nodiscard]] QString reimbFilePath(const QString &id, const QString &name);
// Whether a receipt name is a picture (jpg, jpeg, png, gif, webp, bmp, heic; any case).
[[nodiscard]] bool isImage(const QString &name);
// The last component of a path split at "/" and then at "\".
[[nodiscard]] QString lastComponent(const QString &path);
// The digits 0-9 of a text, in order.
[[nodiscard]] QString digitsOf(const QString &text);
// One row of a choice sheet: {id, label, selected}.
[[nodiscard]] QVariantMap choiceRow(const QString &id, const QString &label, bool selected);
// A map from a view (a record handed between pages) as JSON; an empty object for anything else.
[[nodiscard]] core::Json fromVariant(const QVariant &value);
// A JSON map as the views read it.
[[nodiscard]] QVariantMap toMap(const core::Json &record);

} // namespace velto::center::hris
