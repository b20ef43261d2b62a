#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::center {
class CenterApi;
}

// The employee record as the HR directory, its form, its page and the compensation tab read and
// write it.
namespace velto::center::hris::employee {

// The employment statuses as (key, label), in the order of the chips and the form.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &statuses();
// The employment types the form offers, each value equal to its label.
[[nodiscard]] const std::vector<std::pair<QString, QString>> &types();

// The 14 keys the Center takes for a saved employee, from the form's values; edited is the
// record being changed (its stored photo goes back unchanged), nothing for a new one.
[[nodiscard]] core::Json body(const core::Json &values, const std::optional<core::Json> &edited);

// The photo address of a record: nothing for no photo, an "http" text as it stands, a stored
// file through the Center's file address.
[[nodiscard]] std::optional<QString> avatar(const core::Json &row, const CenterApi &api);

// Position and department joined by " · ", empty parts left out.
[[nodiscard]] QString roleLine(const core::Json &row);

// The number of SSH keys: the lines of the text that are not blank.
[[nodiscard]] int sshKeyCount(const QString &keys);

// The click-to-chat address of a phone: its digits, a leading "0" read as "62".
[[nodiscard]] QString whatsappUrl(const QString &phone);

// The export's base name: "karyawan-" and the full name lower-cased, blanks as "-".
[[nodiscard]] QString exportBase(const QString &fullName);

// What one "Nama: jumlah" text gives: the components in order of first appearance, or the
// refusal naming the first line whose amount is not a plain whole number.
struct ParsedLines
{
    core::Json values;
    QString error;
};

// Reads allowances or deductions, one "Nama: jumlah" per line. A line without a colon, starting
// with one or without a digit is skipped; dots may group thousands ("500.000"), and "Rp" and
// blanks are ignored; a decimal part, a sign or any other mark refuses the line, since its
// digits would otherwise join into a wrong amount.
[[nodiscard]] ParsedLines parseLines(const QString &text);

} // namespace velto::center::hris::employee
