#include "core/platform/capture_devices.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QRegularExpression>

#include <atomic>

namespace velto::core {

namespace {

class SystemCaptureDevices final : public CaptureDevices
{
public:
    [[nodiscard]] QString microphone() const override { return QStringLiteral("autoaudiosrc"); }
    [[nodiscard]] QString camera() const override { return QStringLiteral("autovideosrc"); }
    // Video-for-Linux cameras by their device node; elsewhere only the default one, as the
    // names there are not paths we can hand to a source.
    [[nodiscard]] QStringList cameras() const override
    {
        static const QRegularExpression node(QStringLiteral("^/dev/video[0-9]{1,3}$"));
        QStringList list;
        const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
        for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
            const QString id = QString::fromUtf8(device.id());
            if (!node.match(id).hasMatch())
                continue;
            const QString source = QStringLiteral("v4l2src device=") + id;
            if (device == preferred)
                list.prepend(source);
            else
                list << source;
        }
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
