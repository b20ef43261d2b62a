#pragma once

#include <QByteArray>

namespace velto::demo {

// A voice note as the program records one (AAC-LC, 44.1 kHz, two channels, in an MPEG-4 file):
// a gentle tone of the given length, made on first use and kept for the run. Empty when the
// media library cannot make it.
[[nodiscard]] QByteArray demoVoiceNote(int seconds);

} // namespace velto::demo
