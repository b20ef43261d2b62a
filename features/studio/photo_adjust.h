#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>
#include <vector>

namespace velto::studio {

// One adjustment parameter: key, label and range.
struct AdjustSpec
{
    QString key;
    QString label;
    double min = -1;
    double max = 1;
    [[nodiscard]] bool twoSided() const { return min < 0; }
};

// The twelve parameters in the order used everywhere.
[[nodiscard]] const std::vector<AdjustSpec> &adjustSpecs();
// The spec of key, or nothing.
[[nodiscard]] const AdjustSpec *adjustSpec(const QString &key);

using PresetMatrix = std::array<double, 12>; // three rows of (r, g, b, offset in full scale)
using ColorMatrix = std::array<double, 20>;  // four rows of (r, g, b, a, offset in 0..255)

inline constexpr PresetMatrix kIdentityPresetMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// Twelve values, each 0 for no change, in the order of adjustSpecs().
class PhotoAdjust
{
public:
    PhotoAdjust() = default;
    // Missing keys and values that are not finite numbers read as 0.
    [[nodiscard]] static PhotoAdjust fromMap(const QVariantMap &map);
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] double value(const QString &key) const;
    // Throws std::invalid_argument for a key that is not one of the twelve.
    [[nodiscard]] PhotoAdjust withValue(const QString &key, double v) const;
    [[nodiscard]] PhotoAdjust scale(double t) const;
    [[nodiscard]] PhotoAdjust operator+(const PhotoAdjust &other) const;
    [[nodiscard]] bool operator==(const PhotoAdjust &other) const;
    [[nodiscard]] size_t hashCode() const;
    [[nodiscard]] bool isIdentity() const;
    // The 27 floats of the fragment program, in its order.
    [[nodiscard]] std::vector<float> uniforms(const PresetMatrix &matrix, const QSizeF &canvas,
                                              const QSizeF &image) const;

    [[nodiscard]] double at(size_t i) const { return m_values[i]; }

private:
    std::array<double, 12> m_values{};
};

struct PhotoPreset
{
    QString id;
    QString label;
    std::optional<PresetMatrix> matrix;
    PhotoAdjust adjust;

    [[nodiscard]] PresetMatrix matrixAt(double t) const;
    [[nodiscard]] PhotoAdjust combined(const PhotoAdjust &user, double t) const;
    [[nodiscard]] bool isNone() const;
};

// The seventeen presets in their order.
[[nodiscard]] const std::vector<PhotoPreset> &photoPresets();
// The preset of id; "none" for an unknown id.
[[nodiscard]] const PhotoPreset &presetById(const QString &id);

// What the adjust tool returns and starts from.
struct AdjustState
{
    QString preset = QStringLiteral("none");
    double intensity = 1.0;
    PhotoAdjust adjust;

    [[nodiscard]] PresetMatrix matrix() const;
    [[nodiscard]] PhotoAdjust effective() const;
    [[nodiscard]] bool isIdentity() const;
};

[[nodiscard]] PresetMatrix mixMatrix(const std::optional<PresetMatrix> &matrix, double t);
// a after b.
[[nodiscard]] ColorMatrix multiplyColorMatrix(const ColorMatrix &a, const ColorMatrix &b);
[[nodiscard]] ColorMatrix approxColorMatrix(const PhotoAdjust &adjust, const PresetMatrix &m);

// The blur radius for a canvas whose smaller side is d.
[[nodiscard]] double adjustBlurSigma(const PhotoAdjust &adjust, double d);
// The picture as the colour matrix and blur of the state make it, computed on every core.
[[nodiscard]] QImage applyAdjust(const QImage &image, const AdjustState &state);
// Only the colour matrix, on every core.
[[nodiscard]] QImage applyColorMatrix(const QImage &image, const ColorMatrix &matrix);

} // namespace velto::studio
