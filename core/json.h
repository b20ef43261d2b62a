#pragma once

// The one JSON value type of the program: it keeps members in the order they were sent or
// written and tells integers from fractions. Headers see only the forward declaration; a .cpp
// that reads or builds values includes <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

namespace velto::core {
using Json = nlohmann::ordered_json;
} // namespace velto::core
