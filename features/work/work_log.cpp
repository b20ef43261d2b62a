/*
 * Defines the "velto.work" logging category behind lcWork.
 */
#include "features/work/work_log.h"

namespace velto::work {
Q_LOGGING_CATEGORY(lcWork, "velto.work")
} // namespace velto::work
