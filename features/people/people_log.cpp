/*
 * Defines the people logging category, named "velto.people" in logging rules.
 */
#include "features/people/people_log.h"

namespace velto::people {

Q_LOGGING_CATEGORY(lcPeople, "velto.people")

} // namespace velto::people
