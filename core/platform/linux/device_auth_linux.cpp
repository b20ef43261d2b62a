#include "core/platform/device_auth.h"

namespace velto::core {
namespace {

// A Linux desktop offers the program no user-presence check of its own and no settings page to
// open for it, so device authentication is reported as absent and every prompt is refused: the
// app lock then relies on its PIN.
class LinuxDeviceAuth final : public DeviceAuth
{
public:
    QCoro::Task<bool> isSupported() override { co_return false; }
    QCoro::Task<bool> canUseBiometrics() override { co_return false; }
    QCoro::Task<bool> authenticate(QString) override { co_return false; }
    QCoro::Task<bool> openSecuritySettings() override { co_return false; }
};

} // namespace

std::unique_ptr<DeviceAuth> DeviceAuth::createSystem()
{
    return std::make_unique<LinuxDeviceAuth>();
}

} // namespace velto::core
