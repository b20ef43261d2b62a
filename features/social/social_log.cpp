/*
 * Defines the lcSocial logging category under the name "velto.social", which logging filter rules
 * match.
 */
#include "features/social/social_log.h"

namespace velto::social {

Q_LOGGING_CATEGORY(lcSocial, "velto.social")

} // namespace velto::social
