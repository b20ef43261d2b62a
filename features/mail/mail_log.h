/*
 * Declares lcMail for the mail code that logs to it.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::mail {

Q_DECLARE_LOGGING_CATEGORY(lcMail)

} // namespace velto::mail
