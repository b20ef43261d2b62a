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
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QUrl>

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
    });
    return true;
}();

} // namespace
} // namespace velto::core::media
