#pragma once

#include "core/json.h"

#include <QString>

namespace velto::test {

// The folder of the demo back-end's answers (tools/demo_backend/data).
[[nodiscard]] QString demoDataDir();
// One of the demo back-end's answers, so that a view test checks what the demo shows; an empty
// object when the file cannot be read.
[[nodiscard]] core::Json demoData(const QString &name);

} // namespace velto::test
