/*
 * Defines the logging category used for the studio's warnings.
 */
#include "features/studio/studio_log.h"

namespace velto::studio {
Q_LOGGING_CATEGORY(lcStudio, "velto.studio")
} // namespace velto::studio
