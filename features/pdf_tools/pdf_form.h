#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The interactive fields of a PDF form as the server's inspection lists them.
namespace velto::pdf_tools {

// The fields to show: every listed field but buttons and signatures, in order. Throws when a
// field's name is not a text.
[[nodiscard]] std::vector<core::Json> formFieldsOf(const core::Json &reply);
// The field's display label: the last dotted part, "_" and "-" runs as one space, the first
// letter upper case; " *" after a required field.
[[nodiscard]] QString formFieldLabel(const core::Json &field);
// "hal. <page + 1>" when the field names its page, else empty.
[[nodiscard]] QString formPageNote(const core::Json &field);
// The input a field gets: "checkbox", "choice" (radio and dropdown), "list" or "text".
[[nodiscard]] QString formInputKind(const core::Json &field);
// The options of the fill run, keys in order; the password only when one was typed.
[[nodiscard]] core::Json formFillOptions(const core::Json &values, bool flatten,
                                         const QString &baseName,
                                         const std::optional<QString> &password);
// A list field's value after a chip was toggled: the texts in the order they became selected.
[[nodiscard]] QStringList formToggle(const QStringList &selected, const QString &option);

} // namespace velto::pdf_tools
