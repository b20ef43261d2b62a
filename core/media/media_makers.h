#pragma once

#include <memory>

class QObject;
class QString;

namespace velto::core {

class AudioPlayer;
class Camera;
class CameraFeed;
class ChimePlayer;
class Recorder;
class TtsEngine;

// What the media part's own sources make (core/platform/linux/*); the part hands them out through
// media::Part (core/media/media_part.h), the application never calls these directly.
namespace media {

std::unique_ptr<Recorder> makeRecorder();
std::unique_ptr<AudioPlayer> makeAudioPlayer();
std::unique_ptr<ChimePlayer> makeChimePlayer();
std::unique_ptr<Camera> makeCamera();
std::unique_ptr<CameraFeed> makeCameraFeed(QObject *videoOutput, const QString &clip);
std::unique_ptr<TtsEngine> makeTtsEngine();

} // namespace media
} // namespace velto::core
