#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QIODevice;
class QObject;
class QUrl;

namespace velto::core {

class AudioPlayer;
class Camera;
class CameraFeed;
class ChimePlayer;
class Recorder;
class TtsEngine;

namespace media {

// What the media part makes: the players, the recorder, the camera and the lists of devices. Its
// code links Qt Multimedia and the media pipeline library, which bring some sixty libraries into
// the process (the sound server's client, codecs, the ICE agent and its network stack); the
// application loads it (data/libvelto_media.so) the first time something plays, records, lists a
// device or calls, not at start. Programs that link the application's code as one library have
// it linked in and installed before main.
struct Part
{
    std::function<std::unique_ptr<Recorder>()> recorder;
    std::function<std::unique_ptr<AudioPlayer>()> audioPlayer;
    std::function<std::unique_ptr<ChimePlayer>()> chimePlayer;
    std::function<std::unique_ptr<Camera>()> camera;
    // A live picture into a view's video output: the default camera, or the clip where one is
    // named.
    std::function<std::unique_ptr<CameraFeed>(QObject *videoOutput, const QString &clip)>
        cameraFeed;
    // Every camera a call may switch between as a source description, the default one first.
    std::function<QStringList()> cameraSources;
    std::function<bool()> hasCamera;
    // The sound outputs as (id, description).
    std::function<QList<std::pair<QString, QString>>()> audioOutputs;
    // Points a view's media player at a stream (device) or, without one, at source.
    std::function<void(QObject *player, QIODevice *device, const QUrl &source)> setPlayerSource;
    // The device voice (speech synthesis).
    std::function<std::unique_ptr<TtsEngine>()> ttsEngine;
};

// The part, loaded on the first call; nullptr when it cannot be loaded (said once in the log).
[[nodiscard]] const Part *part();
// Called by the part as it is loaded.
void install(Part part);

} // namespace media
} // namespace velto::core
