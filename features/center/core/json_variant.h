#pragma once

#include "core/json.h"

#include <QVariant>

namespace velto::center {

// A JSON value as QML reads it: objects as maps, lists as lists, numbers as int or double.
[[nodiscard]] QVariant toVariant(const core::Json &value);

} // namespace velto::center
