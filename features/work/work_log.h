/*
 * Declares lcWork, so that several source files share one logging category.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::work {
Q_DECLARE_LOGGING_CATEGORY(lcWork)
} // namespace velto::work
