#pragma once

#include "core/json.h"

#include <QCoroTask>

#include <functional>
#include <stdexcept>

namespace velto::core {

// The user closed the system's passkey dialog.
class PasskeyCancelled : public std::runtime_error
{
public:
    PasskeyCancelled() : std::runtime_error("passkey creation cancelled") {}
};

// The system's passkey (WebAuthn) service: asks the user to create a passkey for the options
// the server gave and returns the registration response in its JSON form.
class Passkeys
{
public:
    virtual ~Passkeys() = default;
    // Throws PasskeyCancelled when the user cancels, another exception when creation fails.
    virtual QCoro::Task<Json> create(Json options) = 0;

    static Passkeys &instance();
    // Replaces the process service (tests); nullptr restores the system's.
    static void setInstance(Passkeys *passkeys);
};

// Test double: answers with what respond returns; without respond it fails (fails closed).
class FakePasskeys final : public Passkeys
{
public:
    QCoro::Task<Json> create(Json options) override;
    std::function<Json(const Json &options)> respond;
};

} // namespace velto::core
