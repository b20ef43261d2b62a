#include "core/platform/capture_devices.h"

#include "core/media/media_part.h"

#include <atomic>

namespace velto::core {

namespace {

class SystemCaptureDevices final : public CaptureDevices
{
public:
    [[nodiscard]] QString microphone() const override { return QStringLiteral("autoaudiosrc"); }
    [[nodiscard]] QString camera() const override { return QStringLiteral("autovideosrc"); }
    // The cameras the media part lists as sources; the default one alone where it finds fewer
    // than two it can name.
    [[nodiscard]] QStringList cameras() const override
    {
        const media::Part *part = media::part();
        const QStringList list = part ? part->cameraSources() : QStringList();
        if (list.size() < 2)
            return {camera()};
        return list;
    }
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
