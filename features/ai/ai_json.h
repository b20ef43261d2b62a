#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <vector>

// Tolerant readers of the AI service's maps: several back-end versions answer with different
// shapes, so a value of the wrong kind counts as absent rather than failing the answer.
namespace velto::ai::json {

// The member key of map, or null when map is not an object or has no such member.
[[nodiscard]] const core::Json &at(const core::Json &map, const char *key);
// The value as text (numbers without a trailing ".0" when whole, objects and lists as JSON);
// nothing for null.
[[nodiscard]] std::optional<QString> text(const core::Json &value);
// text(), with empty text counting as absent.
[[nodiscard]] std::optional<QString> str(const core::Json &value);
// str() of the first present key.
[[nodiscard]] std::optional<QString> firstStr(const core::Json &map,
                                              std::initializer_list<const char *> keys);
// A copy of value when it is an object, else an empty object.
[[nodiscard]] core::Json map(const core::Json &value);
// The objects of value when it is a list, in order; anything else gives none.
[[nodiscard]] std::vector<core::Json> maps(const core::Json &value);
// The objects under key, else under "items", else under "data": the first of these keys whose
// value is not null is taken, whatever its kind.
[[nodiscard]] std::vector<core::Json> listOf(const core::Json &map, const char *key);

} // namespace velto::ai::json
