/*
 * Declares the studio's logging category for sharing between source files.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::studio {
Q_DECLARE_LOGGING_CATEGORY(lcStudio)
} // namespace velto::studio
