/*
 * Shows live video in a view's output and hands single frames to a consumer that asks for them.
 * The constructor picks one of two sources for the object's lifetime, a looping clip or the
 * default camera, and the other methods branch on which pointer is set. State changes and errors
 * are announced through changed, after which listeners query the getters again. Frames from either
 * source pass through listen, which converts only those that are wanted.
 */
#include "core/media/media_makers.h"
#include "core/platform/camera_feed.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The feed on the media library: the camera through a capture session, or a clip through a
// player, each into the view's video output, whose sink hands over the frames.
class QtCameraFeed final : public CameraFeed
{
public:
    QtCameraFeed(QObject *videoOutput, const QString &clip)
    {
        // With a clip m_camera stays null, so the torch and switching report themselves as
        // unavailable without a check of their own.
        if (!clip.isEmpty()) {
            m_clip = std::make_unique<QMediaPlayer>();
            m_clip->setLoops(QMediaPlayer::Infinite);
            m_clip->setVideoOutput(videoOutput);
            m_clip->setSource(QUrl::fromLocalFile(clip));
            connect(m_clip.get(), &QMediaPlayer::errorOccurred, this,
                    [this] { fail(u"genericError"_s); });
            // Has to follow setVideoOutput, because the sink is taken from that output.
            listen(m_clip->videoSink());
            return;
        }
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) {
            // Set without a signal, as nobody can be connected during construction; the caller
            // reads errorCode afterwards. start does nothing then, since there is no camera.
            m_errorCode = u"noCamera"_s;
            return;
        }
        m_camera = std::make_unique<QCamera>(device);
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoOutput(videoOutput);
        connect(m_camera.get(), &QCamera::errorOccurred, this,
                [this](QCamera::Error error, const QString &) {
                    if (error != QCamera::NoError)
                        fail(u"genericError"_s);
                });
        connect(m_camera.get(), &QCamera::activeChanged, this, &CameraFeed::changed);
        connect(m_camera.get(), &QCamera::torchModeChanged, this, &CameraFeed::changed);
        listen(m_session->videoSink());
    }

    ~QtCameraFeed() override
    {
        // The session lets go of the output and the camera before either is gone.
        if (m_session)
            m_session->setVideoOutput(nullptr);
    }

    [[nodiscard]] QString errorCode() const override { return m_errorCode; }

    // A stopped camera answers false even if it has a torch. The activeChanged connection tells
    // listeners when to ask again.
    [[nodiscard]] bool torchAvailable() const override
    {
        return m_camera && m_camera->isActive() && m_camera->isTorchModeSupported(QCamera::TorchOn);
    }

    [[nodiscard]] bool torchOn() const override
    {
        return m_camera && m_camera->torchMode() == QCamera::TorchOn;
    }

    [[nodiscard]] bool canSwitch() const override
    {
        return m_camera && QMediaDevices::videoInputs().size() > 1;
    }

    void start() override
    {
        if (m_clip)
            m_clip->play();
        else if (m_camera && m_errorCode.isEmpty())
            m_camera->start();
    }

    void stop() override
    {
        if (m_clip)
            m_clip->pause();
        else if (m_camera)
            m_camera->stop();
    }

    void toggleTorch() override
    {
        if (torchAvailable())
            m_camera->setTorchMode(torchOn() ? QCamera::TorchOff : QCamera::TorchOn);
    }

    // Prefers the first camera that faces another way, such as from front to back, and otherwise
    // steps through the list. Cameras of unspecified position are skipped in the first search, as
    // nothing shows that they face elsewhere.
    void switchCamera() override
    {
        if (!m_camera)
            return;
        const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
        if (inputs.size() < 2)
            return;
        const QCameraDevice current = m_camera->cameraDevice();
        QCameraDevice next;
        for (const QCameraDevice &device : inputs)
            if (device != current && device.position() != current.position() &&
                device.position() != QCameraDevice::UnspecifiedPosition) {
                next = device;
                break;
            }
        if (next.isNull())
            next = inputs.at((inputs.indexOf(current) + 1) % inputs.size());
        m_camera->setCameraDevice(next);
        // Torch support can differ between cameras, so listeners have to query again.
        Q_EMIT changed();
    }

private:
    void fail(const QString &code)
    {
        m_errorCode = code;
        Q_EMIT changed();
    }

    void listen(QVideoSink *sink)
    {
        // An output without a sink still leaves a usable object; it just delivers no frames.
        if (!sink)
            return;
        connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            // toImage is costly, so the consumer is asked for each frame before converting;
            // without a wantsFrame callback nothing is emitted. The lambda's parameter hides the
            // signal of the same name, hence this->.
            if (frame.isValid() && wantsFrame && wantsFrame())
                Q_EMIT this->frame(frame.toImage());
        });
    }

    // Declared before the session and so destroyed after it, because the session refers to the
    // camera.
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QMediaPlayer> m_clip;
    QString m_errorCode;
};

} // namespace

std::unique_ptr<CameraFeed> media::makeCameraFeed(QObject *videoOutput, const QString &clip)
{
    return std::make_unique<QtCameraFeed>(videoOutput, clip);
}

} // namespace velto::core
