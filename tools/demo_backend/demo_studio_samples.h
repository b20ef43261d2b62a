#pragma once

#include <QString>

namespace velto::demo {

// The photo studio's sample photos for the file dialog, drawn at start into folder (once): small
// JPEGs of everyday office scenes with colour, light and edges for the tools to work on.
void installDemoStudioSamples(const QString &folder);

// Where the demo puts them: "taman-kantor.jpg", "kopi-rapat.jpg" and "tim-proyek.jpg".
[[nodiscard]] QString demoStudioSamplesDir();

} // namespace velto::demo
