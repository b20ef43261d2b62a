#include "core/platform/passkeys.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace velto::core {

std::unique_ptr<Passkeys> createSystemPasskeys();

namespace {

// This platform offers programs no passkey service; creation fails with that reason.
class LinuxPasskeys final : public Passkeys
{
public:
    QCoro::Task<Json> create(Json /*options*/) override
    {
        throw std::runtime_error("passkey tidak didukung di sistem ini");
        co_return Json();
    }
};

} // namespace

std::unique_ptr<Passkeys> createSystemPasskeys()
{
    return std::make_unique<LinuxPasskeys>();
}

} // namespace velto::core
