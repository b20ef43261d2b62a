#pragma once

#include "core/json.h"

#include <QByteArrayView>
#include <QString>

namespace velto::core {

// How deeply arrays and objects may nest in JSON read from outside (answers, socket frames,
// stream events, stored files). Real data nests a dozen levels at most; a value nested many
// thousands deep exists only to make a recursive copy, dump or conversion run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// The JSON value in bytes, or a discarded value (is_discarded()) when they are not one JSON
// value or nest deeper than kMaxJsonDepth. Every parse of outside input goes through here.
// tooDeep, when given, tells the second case from the first.
[[nodiscard]] Json parseJson(QByteArrayView bytes, bool *tooDeep = nullptr);
// parseJson() of a text's UTF-8.
[[nodiscard]] Json parseJsonText(const QString &text);
// parseJson() for readers that report failure by exception: throws std::runtime_error instead
// of returning a discarded value.
[[nodiscard]] Json parseJsonOrThrow(QByteArrayView bytes);

} // namespace velto::core
