#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

namespace velto::test {
class FakeBackend;
} // namespace velto::test

namespace velto::demo {

// POST "/pdf/inspect": the interactive fields of the uploaded PDF (fully qualified name, type,
// value, read-only and required flags, page, options, most characters, several lines), or the
// password answers of a locked one.
void installDemoPdfForms(test::FakeBackend &backend);
// The "fill_form" run: the values written into the fields, appearances made, and the fields
// turned into page content when "flatten" is set. Throws when the PDF cannot be read.
[[nodiscard]] QByteArray demoPdfFillForm(const QByteArray &pdf, const QString &password,
                                         const nlohmann::ordered_json &options);

} // namespace velto::demo
