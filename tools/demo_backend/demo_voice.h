#pragma once

#include <QByteArray>
#include <QString>

namespace velto::demo {

// A voice note as the program records one (AAC-LC, 44.1 kHz, two channels, in an MPEG-4 file):
// a gentle tone of the given length, made on first use and kept for the run. Empty when the
// media library cannot make it.
[[nodiscard]] QByteArray demoVoiceNote(int seconds);

// Runs a GStreamer pipeline description whose file sink is named "sink" into a temporary file
// and returns what it wrote; empty when the pipeline cannot be made, fails or has not ended
// within the seconds given. fileName names the temporary file (its suffix may matter to a muxer).
[[nodiscard]] QByteArray demoEncodeMedia(const QByteArray &description, const QString &fileName,
                                         int timeoutSeconds);

} // namespace velto::demo
