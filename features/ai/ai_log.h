/*
 * Lets includers log to the shared lcAi category.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::ai {
Q_DECLARE_LOGGING_CATEGORY(lcAi)
} // namespace velto::ai
