#pragma once

#include "core/json.h"

#include <QVariant>

namespace velto::core {

// A JSON value as QML reads it: objects as maps (member order is lost: a screen that shows a
// server map "in map order" gets an ordered list instead), lists as lists, numbers as integers or
// doubles as sent, null as an invalid QVariant.
[[nodiscard]] QVariant toVariant(const Json &value);

} // namespace velto::core
