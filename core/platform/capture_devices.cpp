#include "core/platform/capture_devices.h"

#include <atomic>

namespace velto::core {

namespace {

class SystemCaptureDevices final : public CaptureDevices
{
public:
    [[nodiscard]] QString microphone() const override { return QStringLiteral("autoaudiosrc"); }
    [[nodiscard]] QString camera() const override { return QStringLiteral("autovideosrc"); }
};

std::atomic<CaptureDevices *> g_override{nullptr};

} // namespace

CaptureDevices &CaptureDevices::instance()
{
    if (CaptureDevices *over = g_override.load())
        return *over;
    static SystemCaptureDevices system;
    return system;
}

void CaptureDevices::setInstance(CaptureDevices *devices)
{
    g_override.store(devices);
}

} // namespace velto::core
