/*
 * Defines the lcMail logging category, named "velto.mail" in filter rules.
 */
#include "features/mail/mail_log.h"

namespace velto::mail {

Q_LOGGING_CATEGORY(lcMail, "velto.mail")

} // namespace velto::mail
