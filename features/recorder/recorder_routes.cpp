#include "features/recorder/recorder_routes.h"

namespace velto::recorder {

void install() {}

} // namespace velto::recorder
