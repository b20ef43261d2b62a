#include "features/careers/careers_shell.h"

#include "core/format/friendly_error.h"
#include "core/router/safe_go_router.h"
#include "widgets/velto_one_app_state.h"

namespace velto::careers {

CareersShell &CareersShell::instance()
{
    static CareersShell shell;
    return shell;
}

void CareersShell::push(const QString &location) const
{
    if (open) {
        open(location);
        return;
    }
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
}

void CareersShell::showToast(const QString &text, bool bad) const
{
    const QString shown = bad ? core::friendlyError(text) : text;
    if (toast) {
        toast(shown, bad);
        return;
    }
    core::VeltoOneAppState::instance().showToast(shown, bad);
}

} // namespace velto::careers
