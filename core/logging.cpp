#include "core/logging.h"

namespace velto::core {

Q_LOGGING_CATEGORY(lcAuth, "velto.auth", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "velto.desktop", QtInfoMsg)
// Lock and notification messages at debug level have been shown by default.
Q_LOGGING_CATEGORY(lcLock, "velto.lock")
Q_LOGGING_CATEGORY(lcNotifs, "velto.notifs")
Q_LOGGING_CATEGORY(lcRouter, "velto.router", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "velto.startup", QtInfoMsg)

} // namespace velto::core
