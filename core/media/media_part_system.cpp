// The media part's device lists and its installation: this file and the sources it installs are
// the only ones of core that link Qt Multimedia and the media pipeline library.
#include "core/media/media_makers.h"
#include "core/media/media_part.h"
#include "core/platform/audio_player.h"
#include "core/platform/camera.h"
#include "core/platform/chime_player.h"
#include "core/platform/recorder.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QIODevice>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTransform>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <atomic>
#include <utility>

namespace velto::core::media {
namespace {

// Video-for-Linux cameras by their device node; elsewhere only the default one, as the names
// there are not paths we can hand to a source.
QStringList cameraSources()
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
    return list;
}

QList<std::pair<QString, QString>> audioOutputs()
{
    QList<std::pair<QString, QString>> outputs;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs())
        outputs.append({QString::fromUtf8(device.id()), device.description()});
    return outputs;
}

void setPlayerSource(QObject *object, QIODevice *device, const QUrl &source)
{
    auto *player = qobject_cast<QMediaPlayer *>(object);
    if (!player)
        return;
    if (device)
        player->setSourceDevice(device, source);
    else
        player->setSource(source);
}

// The frames of a player as images, for a window that draws them itself. The player hands frames
// over on its streaming thread, faster than a busy window may take them: the sink keeps the
// latest and asks its own thread once to take it, so that a slow window skips frames instead of
// gathering a queue of them (each holds a decoded picture).
class FrameSink final : public QVideoSink
{
public:
    FrameSink(QObject *owner, std::function<void(const QImage &)> onFrame)
        : QVideoSink(owner), m_onFrame(std::move(onFrame))
    {
        connect(this, &QVideoSink::videoFrameChanged, this, &FrameSink::keep, Qt::DirectConnection);
    }

private:
    void keep(const QVideoFrame &frame)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_latest = frame;
        }
        if (!m_asked.exchange(true))
            QMetaObject::invokeMethod(this, &FrameSink::hand, Qt::QueuedConnection);
    }

    void hand()
    {
        m_asked = false;
        QVideoFrame frame;
        {
            const QMutexLocker lock(&m_mutex);
            frame = std::exchange(m_latest, QVideoFrame());
        }
        // An invalid frame is the player letting go (stopped, or a new source): the picture clears.
        m_onFrame(frame.isValid() ? upright(frame) : QImage());
    }

    // The frame as it is meant to be seen: a frame recorded turned or mirrored says so.
    [[nodiscard]] static QImage upright(const QVideoFrame &frame)
    {
        QImage image = frame.toImage();
        const int angle = static_cast<int>(frame.rotationAngle());
        if (angle != 0)
            image = image.transformed(QTransform().rotate(angle));
        if (frame.mirrored())
            image = image.mirrored(true, false);
        return image;
    }

    std::function<void(const QImage &)> m_onFrame;
    QMutex m_mutex;
    QVideoFrame m_latest;
    std::atomic<bool> m_asked = false;
};

// Installed as the part's library is loaded, or before main where the part is linked in.
[[maybe_unused]] const bool g_installed = [] {
    install(Part{
        .recorder = makeRecorder,
        .audioPlayer = makeAudioPlayer,
        .chimePlayer = makeChimePlayer,
        .camera = makeCamera,
        .cameraFeed = makeCameraFeed,
        .cameraSources = cameraSources,
        .hasCamera = [] { return !QMediaDevices::videoInputs().isEmpty(); },
        .audioOutputs = audioOutputs,
        .setPlayerSource = setPlayerSource,
        .ttsEngine = makeTtsEngine,
        .frameSink = [](QObject *owner, std::function<void(const QImage &)> onFrame) -> QObject * {
            return new FrameSink(owner, std::move(onFrame));
        },
    });
    return true;
}();

} // namespace
} // namespace velto::core::media
