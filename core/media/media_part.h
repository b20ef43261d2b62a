#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QImage;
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
    // A sink for a player's frames, to be made its video output where a video output item draws
    // nothing (Qt Quick's software renderer): a child of owner, which hands each frame to onFrame
    // on owner's thread as an image turned upright. Only the latest frame waits there; one that
    // comes meanwhile takes its place.
    std::function<QObject *(QObject *owner, std::function<void(const QImage &)> onFrame)> frameSink;
};

// The part, loaded on the first call; nullptr when it cannot be loaded (said once in the log).
[[nodiscard]] const Part *part();
// Called by the part as it is loaded.
void install(Part part);

} // namespace media
} // namespace velto::core
