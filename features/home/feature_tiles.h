#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace velto::core {
struct AppFeature;
enum class FeatureCategory;
} // namespace velto::core

namespace velto::home {

// The icon-font glyph of a feature: its own, else its category's; web entries get the globe.
[[nodiscard]] QString featureGlyph(const core::AppFeature &feature);
// The icon-font glyph of a category.
[[nodiscard]] QString categoryGlyph(core::FeatureCategory category);

// What a tile, a glyph or a web row needs of a feature:
// {key, label, description, glyph, tintLight, tintDark, iconUrl, color, badgeKey, beta, admin}.
[[nodiscard]] QVariantMap tileOf(const core::AppFeature &feature);
[[nodiscard]] QVariantList tilesOf(const std::vector<core::AppFeature> &features);

// The font size of a tile label that must fit its widest word into width (the shrink rule):
// 11.5 when it fits, else 11.5 × width ÷ widest, kept within 7 and 11.5, minus 0.05.
[[nodiscard]] double tileLabelSize(double widestWord, double width);

// The accessible name of a tile: the label, or "<label>, <n> baru" with a count.
[[nodiscard]] QString tileAccessibleName(const QString &label, int count);

} // namespace velto::home
