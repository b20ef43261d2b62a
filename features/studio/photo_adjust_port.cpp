/*
 * Draws the adjust tool's formulas on the processor instead of the graphics interface.
 * applyAdjustFull turns an AdjustState into the 27 values, passes them to shadeAdjust and blurs
 * the result. shadeAdjust hands out the rows to core::splitPool and takes each pixel through a
 * fixed chain of colour steps built on the small helpers above it. The order of those steps
 * matters, since each one reads the colour the step before it left.
 */
#include "features/studio/photo_adjust_port.h"

#include "core/work_pool.h"
#include "features/studio/photo_ops.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// The program works in single precision; so does its port, or the rounding parts at the edges
// of the clamps.
struct PortRgb
{
    float r = 0, g = 0, b = 0;
};

PortRgb portAdd(PortRgb a, PortRgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

PortRgb portClamp(PortRgb c)
{
    return {std::clamp(c.r, 0.0F, 1.0F), std::clamp(c.g, 0.0F, 1.0F), std::clamp(c.b, 0.0F, 1.0F)};
}

float portLuma(PortRgb c)
{
    return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b;
}

// e0 and e1 must differ, or the division has no meaning. Between 0 and 0.5, an x of 0.25 gives t =
// 0.5 and a result of 0.5.
float portSmoothstep(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

// The straight colour of a pixel, the image's edge repeated beyond it (as the texture clamps).
PortRgb portStraightAt(const QImage &image, int x, int y)
{
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    const QRgb px = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
    return {qRed(px) / 255.0F, qGreen(px) / 255.0F, qBlue(px) / 255.0F};
}

// The program's grain: an integer hash of the pixel, the same bits on every device.
float portGrainNoise(uint32_t x, uint32_t y)
{
    // Unsigned arithmetic wraps by definition, which the hash relies on; signed types would
    // overflow here.
    uint32_t h = x * 1973U + y * 9277U + 89173U;
    h = (h << 13U) ^ h;
    h = h * (h * h * 15731U + 789221U) + 1376312589U;
    // The low 16 bits become a value from -0.5 to 0.5, so grain brightens and darkens about
    // equally.
    return static_cast<float>(h & 65535U) / 65535.0F - 0.5F;
}

} // namespace

bool AdjustShader::available()
{
    static const bool found = QFile(QString::fromLatin1(kAdjustShaderPath)).size() > 0;
    return found;
}

QString AdjustShader::url()
{
    return u"qrc"_s + QString::fromLatin1(kAdjustShaderPath);
}

QImage shadeAdjust(const QImage &image, const std::vector<float> &u)
{
    // The matrix is read from u[15] to u[26], so a shorter list would be read past its end.
    if (image.isNull() || u.size() < 27)
        return {};
    // Straight 32-bit pixels are what portStraightAt and the row pointers assume; another format
    // would be misread by their casts.
    const QImage in = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32);
    const int width = in.width();
    const int height = in.height();
    const float canvasW = u[0], canvasH = u[1];
    const float exposure = u[4], contrast = u[5], highlights = u[6], shadows = u[7];
    const float saturation = u[8], warmth = u[9], tint = u[10], vignette = u[11];
    const float sharpen = u[12], fade = u[13], grain = u[14];
    const float *m = &u[15];
    const float gain = std::exp2(exposure);
    std::vector<int> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = y;
    // One task per row: it reads neighbouring rows of the input but writes only its own row of the
    // output. The call blocks until every row is done, so the captured references stay valid.
    QtConcurrent::blockingMap(&core::splitPool(), rows, [&](int y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *source = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const float uvx = (static_cast<float>(x) + 0.5F) / static_cast<float>(width);
            const float uvy = (static_cast<float>(y) + 0.5F) / static_cast<float>(height);
            PortRgb c = portStraightAt(in, x, y);
            if (sharpen > 0) {
                PortRgb around =
                    portAdd(portAdd(portStraightAt(in, x + 1, y), portStraightAt(in, x - 1, y)),
                            portAdd(portStraightAt(in, x, y + 1), portStraightAt(in, x, y - 1)));
                // The colour moves away from the mean of its four neighbours; a flat area stays as
                // it is. With sharpen 1, a value of 0.6 among a mean of 0.5 becomes 0.6 + 1.5 *
                // 0.1 = 0.75.
                const float k = sharpen * 1.5F;
                c = portClamp({c.r + k * (c.r - around.r * 0.25F),
                               c.g + k * (c.g - around.g * 0.25F),
                               c.b + k * (c.b - around.b * 0.25F)});
            }
            // From here to the fade nothing is clamped, so a value pushed above 1 by one step can
            // still be brought back by a later one.
            c = {m[0] * c.r + m[1] * c.g + m[2] * c.b + m[3],
                 m[4] * c.r + m[5] * c.g + m[6] * c.b + m[7],
                 m[8] * c.r + m[9] * c.g + m[10] * c.b + m[11]};
            c = {c.r * gain, c.g * gain, c.b * gain};
            // Contrast turns about middle grey: at 0.5, a value of 0.7 becomes 0.8 and 0.5 stays.
            const float k = 1.0F + contrast;
            c = {(c.r - 0.5F) * k + 0.5F, (c.g - 0.5F) * k + 0.5F, (c.b - 0.5F) * k + 0.5F};
            c = portAdd(
                c, {0.12F * warmth + 0.03F * tint, -0.1F * tint, -0.12F * warmth + 0.03F * tint});
            const float l = portLuma(c);
            const float s = 1.0F + saturation;
            c = {l + (c.r - l) * s, l + (c.g - l) * s, l + (c.b - l) * s};
            // Fade 1 squeezes 0..1 into 0.12..0.94, lifting black more than it lowers white.
            const float f = 1.0F - 0.18F * fade;
            c = portClamp({c.r * f + 0.12F * fade, c.g * f + 0.12F * fade, c.b * f + 0.12F * fade});

            const float tone = portLuma(c);
            // The two weights meet at zero for a tone of 0.5, so shadows and highlights never act
            // on the same pixel.
            const float dark = 1.0F - portSmoothstep(0.0F, 0.5F, tone);
            const float bright = portSmoothstep(0.5F, 1.0F, tone);
            const float lift = 0.3F * (shadows * dark + highlights * bright);
            c = portAdd(c, {lift, lift, lift});

            const float dx = (uvx - 0.5F) * 2.0F;
            const float dy = (uvy - 0.5F) * 2.0F;
            // The distance is scaled to 0 in the centre and about 1 at the corners; up to 0.35
            // nothing darkens.
            const float edge =
                portSmoothstep(0.35F, 1.0F, std::sqrt(dx * dx + dy * dy) * 0.70710678F);
            const float keep = 1.0F - 0.6F * vignette * edge;
            c = {c.r * keep, c.g * keep, c.b * keep};

            if (grain > 0) {
                const float n = portGrainNoise(static_cast<uint32_t>(std::floor(uvx * canvasW)),
                                               static_cast<uint32_t>(std::floor(uvy * canvasH)));
                const float g = 0.2F * grain * n;
                c = portAdd(c, {g, g, g});
            }
            c = portClamp(c);
            auto level = [](float v) { return static_cast<int>(std::lround(v * 255.0F)); };
            line[x] = qRgba(level(c.r), level(c.g), level(c.b), qAlpha(source[x]));
        }
    });
    return out;
}

QImage applyAdjustFull(const QImage &image, const AdjustState &state)
{
    const PhotoAdjust effective = state.effective();
    const QSizeF size(image.size());
    QImage shaded = shadeAdjust(image, effective.uniforms(state.matrix(), size, size));
    // The blur radius follows the smaller side.
    const double sigma = adjustBlurSigma(effective, std::min(image.width(), image.height()));
    if (sigma > 0)
        return blurredCopy(shaded, sigma);
    return shaded;
}

} // namespace velto::studio
