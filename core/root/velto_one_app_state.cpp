/*
 * Owns the router rules behind the root state that QML reads; router() stays null until mount()
 * has created them.
 */
#include "core/root/velto_one_app_state.h"

#include "core/auth/auth_controller.h"
#include "core/features/features_controller.h"
#include "core/qml_singleton.h"
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"

namespace velto::core {

VeltoOneAppState::VeltoOneAppState() = default;
VeltoOneAppState::~VeltoOneAppState() = default;

VeltoOneAppState &VeltoOneAppState::instance()
{
    static VeltoOneAppState state;
    return state;
}

VeltoOneAppState *VeltoOneAppState::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<VeltoOneAppState>();
}

void VeltoOneAppState::mount()
{
    // A further call changes nothing, so views keep a valid router pointer.
    if (m_rules)
        return;
    m_rules = std::make_unique<RouterRules>();
    m_rules->wire(AuthController::instance(), FeaturesController::instance());
    // Sent after wire() has started the router, so bindings that re-read it get a running one.
    Q_EMIT mounted();
}

SafeGoRouter *VeltoOneAppState::router() const
{
    return m_rules ? &m_rules->router() : nullptr;
}

} // namespace velto::core

#include "moc_velto_one_app_state.cpp"
