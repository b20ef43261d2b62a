#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace velto::core {

// A member of a server map in its text form: a string as it is, any other value in its JSON form
// ("12", "true"); nothing when the member is missing or null, or map is not an object.
[[nodiscard]] std::optional<QString> memberText(const Json &map, const char *member);
// memberText, or fallback when it gives nothing.
[[nodiscard]] QString memberText(const Json &map, const char *member, const QString &fallback);

} // namespace velto::core
