#pragma once

#include <QLoggingCategory>

// The logging categories that more than one file writes to, each defined once (core/logging.cpp).
// Debug output is off unless QT_LOGGING_RULES turns it on, except where a category says otherwise.
namespace velto::core {

Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
Q_DECLARE_LOGGING_CATEGORY(lcLock)
Q_DECLARE_LOGGING_CATEGORY(lcNotifs)
Q_DECLARE_LOGGING_CATEGORY(lcRouter)
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

} // namespace velto::core
