#pragma once

#include <QLoggingCategory>

namespace velto::meet {
// The meetings feature's log category, "velto.meet".
Q_DECLARE_LOGGING_CATEGORY(lcMeet)
} // namespace velto::meet
