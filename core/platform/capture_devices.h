#pragma once

#include <QString>
#include <QStringList>

namespace velto::core {

// Where live capture comes from: the microphone and the camera, each as a media-pipeline source
// description (a source element with its properties) that the media engine instantiates. The
// system's picks the desktop's default devices; tests put generated signals in their place.
class CaptureDevices
{
public:
    virtual ~CaptureDevices() = default;
    [[nodiscard]] virtual QString microphone() const = 0;
    [[nodiscard]] virtual QString camera() const = 0;
    // Every camera the call may switch between, the default one first.
    [[nodiscard]] virtual QStringList cameras() const { return {camera()}; }

    static CaptureDevices &instance();
    // Replaces the process service (tests); nullptr restores the system's.
    static void setInstance(CaptureDevices *devices);
};

// Generated signals in place of the devices: a tone and a test picture, both live; with two
// cameras the second shows colour bars.
class TestCaptureDevices final : public CaptureDevices
{
public:
    explicit TestCaptureDevices(int cameraCount = 1) : m_cameraCount(cameraCount) {}

    [[nodiscard]] QString microphone() const override
    {
        return QStringLiteral("audiotestsrc is-live=true wave=sine");
    }
    [[nodiscard]] QString camera() const override
    {
        return QStringLiteral("videotestsrc is-live=true pattern=ball");
    }
    [[nodiscard]] QStringList cameras() const override
    {
        QStringList list{camera()};
        if (m_cameraCount > 1)
            list << QStringLiteral("videotestsrc is-live=true pattern=smpte");
        return list;
    }

private:
    int m_cameraCount;
};

} // namespace velto::core
