#pragma once

#include <memory>

namespace velto::core {

class AudioPlayer;
class Camera;
class ChimePlayer;
class Recorder;

// What the media part's own sources make (core/platform/linux/*); the part hands them out through
// media::Part (core/media/media_part.h), the application never calls these directly.
namespace media {

std::unique_ptr<Recorder> makeRecorder();
std::unique_ptr<AudioPlayer> makeAudioPlayer();
std::unique_ptr<ChimePlayer> makeChimePlayer();
std::unique_ptr<Camera> makeCamera();

} // namespace media
} // namespace velto::core
