#pragma once

#include <QString>

namespace velto::demo {

// A sample video a person can open in the video editor from the file dialog: a six-second
// upright clip with sound, written into folder at start when it is not there yet.
void installDemoVideoSamples(const QString &folder);

// Where the demo puts its sample video.
[[nodiscard]] QString demoVideoSamplesDir();

} // namespace velto::demo
