/*
 * Turns slider values and presets into pixels. AdjustState joins a preset, weakened by its
 * intensity, with the user's own values; the sum goes either into uniforms() as a flat list of
 * floats or through approxColorMatrix() into a single colour matrix that applyAdjust() runs over
 * the image before blurring. The order of adjustSpecs() ties it together: each value is stored at
 * the index of its spec, and the float list follows the same order.
 */
#include "features/studio/photo_adjust.h"

#include "core/work_pool.h"
#include "features/studio/photo_ops.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// withValue() throws on an unknown key, so a misspelt name in the preset table fails when the
// table is first built, instead of being ignored.
PhotoAdjust adjustOf(std::initializer_list<std::pair<const char *, double>> values)
{
    PhotoAdjust adjust;
    for (const auto &[key, v] : values)
        adjust = adjust.withValue(QString::fromLatin1(key), v);
    return adjust;
}

ColorMatrix identityColorAdj()
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrix scaleMatrixAdj(double r, double g, double b)
{
    return {r, 0, 0, 0, 0, 0, g, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, 1, 0};
}

// A value kept within its parameter's range; what is no number (NaN) means no change.
double clampAdj(double v, double min)
{
    // NaN is caught first because std::clamp would pass it through. The upper limit is 1 for every
    // parameter; only the lower one varies.
    return std::isnan(v) ? 0.0 : std::clamp(v, min, 1.0);
}

size_t indexOfKeyAdj(const QString &key)
{
    const auto &specs = adjustSpecs();
    for (size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].key == key)
            return i;
    }
    // One past the end stands for "not found"; callers compare with the size before they index.
    return specs.size();
}

} // namespace

const std::vector<AdjustSpec> &adjustSpecs()
{
    // A new entry changes the index of those after it. uniforms() skips blur by its index 9, and
    // m_values needs a slot for every entry.
    static const std::vector<AdjustSpec> specs{
        {u"exposure"_s, u"Eksposur"_s, -1, 1},   {u"contrast"_s, u"Kontras"_s, -1, 1},
        {u"highlights"_s, u"Sorotan"_s, -1, 1},  {u"shadows"_s, u"Bayangan"_s, -1, 1},
        {u"saturation"_s, u"Saturasi"_s, -1, 1}, {u"warmth"_s, u"Kehangatan"_s, -1, 1},
        {u"tint"_s, u"Rona"_s, -1, 1},           {u"vignette"_s, u"Vinyet"_s, -1, 1},
        {u"sharpen"_s, u"Ketajaman"_s, 0, 1},    {u"blur"_s, u"Blur"_s, 0, 1},
        {u"fade"_s, u"Pudar"_s, 0, 1},           {u"grain"_s, u"Butiran"_s, 0, 1},
    };
    return specs;
}

const AdjustSpec *adjustSpec(const QString &key)
{
    const size_t i = indexOfKeyAdj(key);
    return i < adjustSpecs().size() ? &adjustSpecs()[i] : nullptr;
}

PhotoAdjust PhotoAdjust::fromMap(const QVariantMap &map)
{
    PhotoAdjust adjust;
    const auto &specs = adjustSpecs();
    // Values are kept as given (sums and withValue bring them into range), but one that is no
    // finite number would poison every sum and pixel after it: it reads as missing.
    for (size_t i = 0; i < specs.size(); ++i) {
        const double v = map.value(specs[i].key, 0.0).toDouble();
        adjust.m_values[i] = std::isfinite(v) ? v : 0.0;
    }
    return adjust;
}

QVariantMap PhotoAdjust::toMap() const
{
    QVariantMap map;
    const auto &specs = adjustSpecs();
    for (size_t i = 0; i < specs.size(); ++i)
        map.insert(specs[i].key, m_values[i]);
    return map;
}

double PhotoAdjust::value(const QString &key) const
{
    const size_t i = indexOfKeyAdj(key);
    // An unknown key reads as 0, meaning no change, whereas withValue() throws for it.
    return i < m_values.size() ? m_values[i] : 0.0;
}

PhotoAdjust PhotoAdjust::withValue(const QString &key, double v) const
{
    const size_t i = indexOfKeyAdj(key);
    if (i >= m_values.size())
        throw std::invalid_argument("unknown adjustment key");
    PhotoAdjust copy = *this;
    // The value is brought into the range of its own parameter: −0.5 stays for contrast but
    // becomes 0 for sharpen, which starts at 0.
    copy.m_values[i] = clampAdj(v, adjustSpecs()[i].min);
    return copy;
}

PhotoAdjust PhotoAdjust::scale(double t) const
{
    PhotoAdjust copy = *this;
    // The products are not limited here; the sum in combined() does that afterwards.
    for (double &v : copy.m_values)
        v *= t;
    return copy;
}

PhotoAdjust PhotoAdjust::operator+(const PhotoAdjust &other) const
{
    PhotoAdjust sum;
    const auto &specs = adjustSpecs();
    // Each sum is cut to its range: a contrast of 0.5 from a preset plus 0.7 from the user gives
    // 1, not 1.2.
    for (size_t i = 0; i < specs.size(); ++i)
        sum.m_values[i] = clampAdj(m_values[i] + other.m_values[i], specs[i].min);
    return sum;
}

bool PhotoAdjust::operator==(const PhotoAdjust &other) const
{
    for (size_t i = 0; i < m_values.size(); ++i) {
        // Written as "not less than" so that a NaN makes the two unequal.
        if (!(std::abs(m_values[i] - other.m_values[i]) < 1e-9))
            return false;
    }
    return true;
}

size_t PhotoAdjust::hashCode() const
{
    size_t seed = 0;
    for (const double v : m_values)
        seed ^= std::hash<double>{}(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

bool PhotoAdjust::isIdentity() const
{
    // Values this small would not be visible, so they count as untouched.
    return std::all_of(m_values.begin(), m_values.end(),
                       [](double v) { return std::abs(v) < 0.001; });
}

std::vector<float> PhotoAdjust::uniforms(const PresetMatrix &matrix, const QSizeF &canvas,
                                         const QSizeF &image) const
{
    std::vector<float> out;
    // 4 sizes, 11 values without blur and 12 matrix entries make 27. The reader takes them by
    // position, so the order is fixed.
    out.reserve(27);
    out.push_back(static_cast<float>(canvas.width()));
    out.push_back(static_cast<float>(canvas.height()));
    // The size of one image pixel as a share of the image. The floor of 1 avoids a division by
    // zero for an empty image.
    out.push_back(static_cast<float>(1.0 / std::max(image.width(), 1.0)));
    out.push_back(static_cast<float>(1.0 / std::max(image.height(), 1.0)));
    // Every parameter but blur (index 9), which the painter applies itself.
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (i != 9)
            out.push_back(static_cast<float>(m_values[i]));
    }
    for (const double v : matrix)
        out.push_back(static_cast<float>(v));
    return out;
}

PresetMatrix PhotoPreset::matrixAt(double t) const
{
    return mixMatrix(matrix, t);
}

PhotoAdjust PhotoPreset::combined(const PhotoAdjust &user, double t) const
{
    // Intensity weakens the preset only, and the user's values count in full. Warmth 0.35 at
    // intensity 0.5 plus 0.2 from the user gives 0.375.
    return adjust.scale(t) + user;
}

bool PhotoPreset::isNone() const
{
    return !matrix && adjust.isIdentity();
}

const std::vector<PhotoPreset> &photoPresets()
{
    // Each matrix has three rows of four: the shares of red, green and blue, then an offset on a
    // scale of 0 to 1. "none" has to stay first, since presetById() falls back to the first entry.
    static const std::vector<PhotoPreset> presets{
        {u"none"_s, u"Asli"_s, std::nullopt, {}},
        {u"cerah"_s, u"Cerah"_s, std::nullopt,
         adjustOf({{"exposure", 0.25}, {"contrast", 0.1}, {"shadows", 0.2}, {"saturation", 0.15}})},
        {u"hangat"_s, u"Hangat"_s, std::nullopt,
         adjustOf({{"contrast", 0.05}, {"saturation", 0.1}, {"warmth", 0.45}})},
        {u"sejuk"_s, u"Sejuk"_s, std::nullopt,
         adjustOf({{"contrast", 0.05}, {"warmth", -0.45}, {"tint", -0.1}})},
        {u"senja"_s, u"Senja"_s,
         PresetMatrix{1.05, 0.05, 0, 0.02, 0, 0.95, 0.02, 0, 0, 0.05, 0.85, 0.02},
         adjustOf({{"contrast", 0.1}, {"warmth", 0.35}, {"tint", 0.15}, {"vignette", 0.35}})},
        {u"vivid"_s, u"Vivid"_s, std::nullopt,
         adjustOf({{"contrast", 0.25}, {"saturation", 0.55}, {"sharpen", 0.3}})},
        {u"klasik"_s, u"Klasik"_s,
         PresetMatrix{0.393, 0.769, 0.189, 0, 0.349, 0.686, 0.168, 0, 0.272, 0.534, 0.131, 0},
         adjustOf({{"vignette", 0.3}, {"fade", 0.2}})},
        {u"mono"_s, u"Mono"_s,
         PresetMatrix{0.2126, 0.7152, 0.0722, 0, 0.2126, 0.7152, 0.0722, 0, 0.2126, 0.7152, 0.0722,
                      0},
         adjustOf({{"contrast", 0.1}})},
        {u"noir"_s, u"Noir"_s,
         PresetMatrix{0.2126, 0.7152, 0.0722, 0, 0.2126, 0.7152, 0.0722, 0, 0.2126, 0.7152, 0.0722,
                      0},
         adjustOf({{"contrast", 0.5}, {"shadows", -0.3}, {"vignette", 0.5}, {"grain", 0.25}})},
        {u"pudar"_s, u"Pudar"_s, std::nullopt,
         adjustOf({{"contrast", -0.15}, {"saturation", -0.25}, {"fade", 0.55}})},
        {u"film"_s, u"Film"_s,
         PresetMatrix{1, 0.04, 0, 0.01, 0.02, 0.96, 0.02, 0.02, 0, 0.06, 0.9, 0.04},
         adjustOf({{"contrast", 0.12}, {"warmth", 0.1}, {"fade", 0.25}, {"grain", 0.35}})},
        {u"kopi"_s, u"Kopi"_s,
         PresetMatrix{0.9, 0.1, 0.05, 0.03, 0.05, 0.85, 0.05, 0.02, 0.05, 0.1, 0.7, 0},
         adjustOf({{"contrast", 0.15}, {"saturation", -0.2}, {"warmth", 0.3}})},
        {u"hutan"_s, u"Hutan"_s, PresetMatrix{0.9, 0.1, 0, 0, 0.05, 1.05, 0, 0, 0, 0.1, 0.9, 0},
         adjustOf({{"shadows", 0.1}, {"saturation", 0.15}, {"tint", -0.2}})},
        {u"laut"_s, u"Laut"_s, PresetMatrix{0.85, 0.05, 0.1, 0, 0, 1, 0.05, 0, 0, 0.05, 1.1, 0.03},
         adjustOf({{"contrast", 0.08}, {"saturation", 0.2}, {"warmth", -0.25}})},
        {u"pastel"_s, u"Pastel"_s, std::nullopt,
         adjustOf({{"exposure", 0.15},
                   {"highlights", -0.2},
                   {"saturation", -0.3},
                   {"tint", 0.1},
                   {"fade", 0.35}})},
        {u"drama"_s, u"Drama"_s, std::nullopt,
         adjustOf({{"contrast", 0.4},
                   {"highlights", -0.35},
                   {"shadows", 0.25},
                   {"saturation", -0.1},
                   {"vignette", 0.45},
                   {"sharpen", 0.4}})},
        {u"retro"_s, u"Retro"_s,
         PresetMatrix{1, 0.08, 0, 0.02, 0.03, 0.92, 0.04, 0.03, 0, 0.1, 0.75, 0.08},
         adjustOf({{"warmth", 0.2}, {"vignette", 0.25}, {"fade", 0.3}, {"grain", 0.2}})},
    };
    return presets;
}

const PhotoPreset &presetById(const QString &id)
{
    for (const PhotoPreset &preset : photoPresets()) {
        if (preset.id == id)
            return preset;
    }
    // An id that is not in the table gives the unchanged look instead of an error.
    return photoPresets().front();
}

PresetMatrix AdjustState::matrix() const
{
    return presetById(preset).matrixAt(intensity);
}

PhotoAdjust AdjustState::effective() const
{
    return presetById(preset).combined(adjust, intensity);
}

bool AdjustState::isIdentity() const
{
    // A preset turned down to nothing counts as no preset, but the user's own values must be
    // neutral too.
    return (presetById(preset).isNone() || intensity <= 0.001) && adjust.isIdentity();
}

PresetMatrix mixMatrix(const std::optional<PresetMatrix> &matrix, double t)
{
    if (!matrix)
        return kIdentityPresetMatrix;
    // Outside 0 to 1 the mix would overshoot the preset, so t is limited, and NaN counts as 0.
    const double k = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    PresetMatrix out{};
    // Each entry moves in a straight line from identity to the preset. At k = 0.5, 0.393 on the
    // diagonal becomes 1 − 0.607 × 0.5 = 0.6965, and 0.769 beside it becomes 0.3845.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = kIdentityPresetMatrix[i] + ((*matrix)[i] - kIdentityPresetMatrix[i]) * k;
    return out;
}

// The matrices have four rows of five, the fifth column being an offset; a last row of 0 0 0 0 1
// is implied. The product applies b first and then a.
ColorMatrix multiplyColorMatrix(const ColorMatrix &a, const ColorMatrix &b)
{
    ColorMatrix out{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += a[i * 5 + k] * b[k * 5 + j];
            // The implied row adds a's own offset to the last column only. Without it, every step
            // would lose its shift.
            if (j == 4)
                v += a[i * 5 + 4];
            out[i * 5 + j] = v;
        }
    }
    return out;
}

// Joins the steps in a fixed order: preset, exposure, contrast, warmth and tint, saturation, fade.
// Highlights, shadows, vignette, sharpen and grain do not enter the matrix, and blur is applied
// separately. Offsets are multiplied by 255 because the pixels run from 0 to 255.
ColorMatrix approxColorMatrix(const PhotoAdjust &adjust, const PresetMatrix &m)
{
    const ColorMatrix base{m[0], m[1], m[2],  0, 255 * m[3],  m[4], m[5], m[6], 0, 255 * m[7],
                           m[8], m[9], m[10], 0, 255 * m[11], 0,    0,    0,    1, 0};
    // Exposure counts in stops: 1 doubles the light, −1 halves it, 0 gives a factor of 1.
    const double e = std::pow(2.0, adjust.value(u"exposure"_s));
    const ColorMatrix exposure = scaleMatrixAdj(e, e, e);
    const double k = 1 + adjust.value(u"contrast"_s);
    // Keeps middle grey in place. With contrast 0.5, k is 1.5 and off is −63.75, so 127.5 becomes
    // 191.25 − 63.75 = 127.5 again.
    const double off = (1 - k) * 0.5 * 255;
    const ColorMatrix contrast{k, 0, 0, 0, off, 0, k, 0, 0, off, 0, 0, k, 0, off, 0, 0, 0, 1, 0};
    const double warmth = adjust.value(u"warmth"_s);
    const double tint = adjust.value(u"tint"_s);
    ColorMatrix warm = identityColorAdj();
    // Warmth moves red and blue in opposite directions, by 30.6 at full strength. Tint lowers
    // green by up to 25.5 and lifts red and blue by 7.65.
    warm[4] = (0.12 * warmth + 0.03 * tint) * 255;
    warm[9] = (-0.1 * tint) * 255;
    warm[14] = (-0.12 * warmth + 0.03 * tint) * 255;
    const double s = 1 + adjust.value(u"saturation"_s);
    // Each row adds up to (1 − s) + s = 1, so greys keep their value. At saturation −1, s is 0 and
    // all three rows give the same luminance, a grey picture.
    const double lr = 0.2126 * (1 - s);
    const double lg = 0.7152 * (1 - s);
    const double lb = 0.0722 * (1 - s);
    const ColorMatrix saturation{lr + s, lg, lb,     0, 0, lr, lg + s, lb, 0, 0,
                                 lr,     lg, lb + s, 0, 0, 0,  0,      0,  1, 0};
    ColorMatrix out = multiplyColorMatrix(exposure, base);
    out = multiplyColorMatrix(contrast, out);
    out = multiplyColorMatrix(warm, out);
    out = multiplyColorMatrix(saturation, out);
    const double fade = adjust.value(u"fade"_s);
    if (fade > 0) {
        // Fade draws both ends inwards. At full strength black rises to 30.6 and white falls to
        // 209.1 + 30.6 = 239.7.
        const double f = 1 - 0.18 * fade;
        const double fo = 0.12 * fade * 255;
        const ColorMatrix fadeM{f, 0, 0, 0, fo, 0, f, 0, 0, fo, 0, 0, f, 0, fo, 0, 0, 0, 1, 0};
        out = multiplyColorMatrix(fadeM, out);
    }
    return out;
}

double adjustBlurSigma(const PhotoAdjust &adjust, double d)
{
    const double blur = adjust.value(u"blur"_s);
    // Sigma grows with the side d, so the blur looks alike at any size: 0.5 on a side of 1000
    // gives 6.
    return blur > 0 ? blur * 0.012 * d : 0.0;
}

QImage applyColorMatrix(const QImage &image, const ColorMatrix &m)
{
    // Straight colours, so the matrix sees the values a colour filter would.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // One entry per row, the unit of work for the pool. An image without rows leaves the list
    // empty and nothing is run.
    std::vector<int> rows(static_cast<size_t>(out.height()));
    for (int y = 0; y < out.height(); ++y)
        rows[static_cast<size_t>(y)] = y;
    const int width = out.width();
    // The picture is made its own once, here: a picture already in this format comes back
    // shared with the caller's, and rows asked for on the workers would each detach it at once.
    uchar *const bits = out.bits();
    // Rows are found by the stride, which may include padding, and its 64-bit type on 64-bit
    // platforms keeps stride × y from overflowing.
    const qsizetype stride = out.bytesPerLine();
    // The call returns only when all rows are done, so capturing m by reference and the raw
    // pointer is valid. Each worker writes to its own row, so no lock is needed.
    QtConcurrent::blockingMap(&core::splitPool(), rows, [bits, stride, &m, width](int y) {
        auto *line = reinterpret_cast<QRgb *>(bits + stride * y);
        for (int x = 0; x < width; ++x) {
            const QRgb px = line[x];
            // All four channels are read before the pixel is overwritten, because every output
            // channel depends on them.
            const double r = qRed(px), g = qGreen(px), b = qBlue(px), a = qAlpha(px);
            auto ch = [&](int row) {
                const double v = m[row * 5] * r + m[row * 5 + 1] * g + m[row * 5 + 2] * b +
                                 m[row * 5 + 3] * a + m[row * 5 + 4];
                // Limits apply only here, after the joined matrix, so a step in between may pass
                // 255 and come back without losing detail.
                return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            };
            line[x] = qRgba(ch(0), ch(1), ch(2), ch(3));
        }
    });
    return out;
}

// Colour comes first and blur second, both from the effective values, so a preset's share is
// included. The blur follows the shorter side and is skipped when sigma is 0.
QImage applyAdjust(const QImage &image, const AdjustState &state)
{
    const PhotoAdjust effective = state.effective();
    QImage colored = applyColorMatrix(image, approxColorMatrix(effective, state.matrix()));
    const double sigma = adjustBlurSigma(effective, std::min(image.width(), image.height()));
    if (sigma > 0)
        return blurredCopy(colored, sigma);
    return colored;
}

} // namespace velto::studio
