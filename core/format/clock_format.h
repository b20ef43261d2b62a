#pragma once

#include "core/json.h"

#include <QString>

namespace velto::core {

// The one formatter of clock times: "HH:mm" in local time from a server's date-time text
// ("2026-12-15T04:25:00Z"), a time ("7:30:00", "8.05"), or empty for a missing time ("",
// "00:00:00", "null"); any other text comes back trimmed and unchanged.
[[nodiscard]] QString clockHm(const QString &value, const QString &empty = QStringLiteral("—"));
// The same for a JSON value: text as it is, null as nothing, other values as written.
[[nodiscard]] QString clockHm(const Json &value, const QString &empty = QStringLiteral("—"));

} // namespace velto::core
