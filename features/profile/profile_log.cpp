/*
 * Defines the "velto.profile" logging category that the profile sources write to.
 */
#include "features/profile/profile_log.h"

namespace velto::profile {

Q_LOGGING_CATEGORY(lcProfile, "velto.profile")

} // namespace velto::profile
