#pragma once

#include "core/json.h"

#include <QVariant>

namespace velto::core {

// A JSON value as QML reads it: objects as maps (member order is lost: a screen that shows a
// server map "in map order" gets an ordered list instead), lists as lists, numbers as integers or
// doubles as sent, null as an invalid QVariant.
[[nodiscard]] QVariant toVariant(const Json &value);
// The JSON value of what QML hands over: maps (and JavaScript objects) as objects, lists as
// arrays, booleans and numbers as such, an invalid or null value as null, anything else as text.
[[nodiscard]] Json fromVariant(const QVariant &value);

} // namespace velto::core
