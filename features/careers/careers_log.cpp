#include "features/careers/careers_log.h"

namespace velto::careers {

Q_LOGGING_CATEGORY(lcCareers, "velto.careers")

} // namespace velto::careers
