/*
 * Defines the "velto.org" logging category, once for all its users.
 */
#include "features/org/org_log.h"

namespace velto::org {

Q_LOGGING_CATEGORY(lcOrg, "velto.org")

} // namespace velto::org
