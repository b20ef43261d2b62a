#pragma once

#include <QLoggingCategory>

namespace velto::personal {

// Paths and statuses only: never a value, a reason, an export or a document's contents.
Q_DECLARE_LOGGING_CATEGORY(lcPersonal)

} // namespace velto::personal
