#pragma once

#include "core/json.h"

#include <QByteArrayView>

#include <optional>

namespace velto::insights {

// The answer of a long AI request as the server sent it: the object it holds, an empty object for
// a blank answer or any other value, nothing when it is not JSON or nests deeper than the bounded
// reader takes (a value nested thousands deep would end the program as it is copied or freed).
// Apart from the facade, so that its fuzz target needs none of it.
[[nodiscard]] std::optional<core::Json> readLongAnswer(QByteArrayView bytes);

} // namespace velto::insights
