// The desktop composes every window, and tells no window that others cover it.
#include "core/platform/window_sight.h"

namespace velto::core {

std::unique_ptr<WindowCoverWatch> makeWindowCoverWatch(QWindow *, WindowSight &)
{
    return nullptr;
}

} // namespace velto::core
