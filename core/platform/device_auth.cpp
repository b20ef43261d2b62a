/*
 * Picks the device authentication in force and scripts the test double, whose answers, except
 * openSecuritySettings(), are no while support is off.
 */
#include "core/platform/device_auth.h"

#include <QCoroSignal>

namespace velto::core {
namespace {

DeviceAuth *g_deviceAuthOverride = nullptr;

} // namespace

DeviceAuth &DeviceAuth::instance()
{
    static const std::unique_ptr<DeviceAuth> system = createSystem();
    // Looked up on each call, so a replacement reaches the next caller at once.
    return g_deviceAuthOverride ? *g_deviceAuthOverride : *system;
}

void DeviceAuth::setInstance(DeviceAuth *auth)
{
    g_deviceAuthOverride = auth;
}

QCoro::Task<bool> FakeDeviceAuth::isSupported()
{
    co_return m_supported;
}

QCoro::Task<bool> FakeDeviceAuth::canUseBiometrics()
{
    co_return m_supported &&m_biometrics;
}

QCoro::Task<bool> FakeDeviceAuth::authenticate(QString reason)
{
    ++m_prompts;
    m_lastReason = reason;
    if (m_hold) {
        // The prompt is counted before this wait, so a test can see it open; an answer sent
        // earlier is lost.
        const auto answer = co_await qCoro(this, &FakeDeviceAuth::answered);
        co_return m_supported &&answer;
    }
    co_return m_supported &&m_accept;
}

QCoro::Task<bool> FakeDeviceAuth::openSecuritySettings()
{
    co_return m_settingsOpen;
}

} // namespace velto::core

#include "moc_device_auth.cpp"
