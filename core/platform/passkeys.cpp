/*
 * Hands out the process-wide passkey service, preferring an installed override over the system's,
 * and implements the scripted double.
 */
#include "core/platform/passkeys.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace velto::core {

std::unique_ptr<Passkeys> createSystemPasskeys();

namespace {

Passkeys *g_passkeysOverride = nullptr;

} // namespace

Passkeys &Passkeys::instance()
{
    // Made once, on the first call, even if an override is already set. The override is a plain
    // pointer that is not owned, so it must outlive its use here.
    static const std::unique_ptr<Passkeys> system = createSystemPasskeys();
    return g_passkeysOverride ? *g_passkeysOverride : *system;
}

void Passkeys::setInstance(Passkeys *passkeys)
{
    g_passkeysOverride = passkeys;
}

QCoro::Task<Json> FakePasskeys::create(Json options)
{
    // Thrown inside the coroutine, so the caller meets it when awaiting the task.
    if (!respond)
        throw std::runtime_error("no passkey service");
    co_return respond(options);
}

} // namespace velto::core
