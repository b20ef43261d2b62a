/*
 * Sends navigation to the app state's router unless a replacement function is set. The replacement
 * covers opening only: goBack() still pops the real router, if there is one.
 */
#include "features/center/core/center_nav.h"

#include "core/router/safe_go_router.h"
#include "widgets/velto_one_app_state.h"

namespace velto::center {
namespace {

std::function<bool(const QString &)> &custom()
{
    // Built on first use, so it is ready whatever the order of static initialisation.
    static std::function<bool(const QString &)> navigator;
    return navigator;
}

} // namespace

bool navigate(const QString &location)
{
    if (custom())
        return custom()(location);
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    return router && router->push(location);
}

void goBack()
{
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->pop();
}

void setNavigator(std::function<bool(const QString &)> navigator)
{
    custom() = std::move(navigator);
}

} // namespace velto::center
