#pragma once

#include "features/studio/photo_adjust.h"

#include <QImage>
#include <QString>

#include <vector>

namespace velto::studio {

// Where the adjust tool's fragment program lives, baked for the graphics interfaces.
inline constexpr auto kAdjustShaderPath = ":/velto/studio/shaders/photo_adjust.frag.qsb";

// The adjust tool's fragment program, looked for once a process: the tool runs in its full mode
// only where it exists and the window draws through a graphics interface (not in software).
class AdjustShader
{
public:
    [[nodiscard]] static bool available();
    // The program as a view's fragmentShader takes it.
    [[nodiscard]] static QString url();
};

// What the fragment program draws, computed on every core: the image painted at its own size
// with the 27 values of PhotoAdjust::uniforms (canvas and image of the image's size). Step for
// step the program's formulas, so that "Terapkan" gives the picture the preview showed.
[[nodiscard]] QImage shadeAdjust(const QImage &image, const std::vector<float> &uniforms);
// The full mode's picture: the program's formulas, then the blur over the result.
[[nodiscard]] QImage applyAdjustFull(const QImage &image, const AdjustState &state);

} // namespace velto::studio
