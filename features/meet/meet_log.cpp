/*
 * Defines the one logging category object that the header declares.
 */
#include "features/meet/meet_log.h"

namespace velto::meet {
Q_LOGGING_CATEGORY(lcMeet, "velto.meet")
} // namespace velto::meet
