/*
 * Defines the logging category "velto.personal", which code including the header logs through.
 */
#include "features/personal/personal_log.h"

namespace velto::personal {

Q_LOGGING_CATEGORY(lcPersonal, "velto.personal")

} // namespace velto::personal
