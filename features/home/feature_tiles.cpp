/*
 * Turns catalogue features into the maps the QML tiles read, and holds the label rules that go
 * with them. Glyph names come from a bundled JSON table that is read once, on the first lookup,
 * and shared from then on. A feature without a glyph of its own takes that of its category, and a
 * category without an entry takes a general one.
 */
#include "features/home/feature_tiles.h"

#include "core/features/feature_registry.h"
#include "core/json.h"

#include <QFile>
#include <QHash>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::home {
namespace {

struct TileGlyphs
{
    QHash<QString, QString> features;
    QHash<QString, QString> categories;
};

const TileGlyphs &tileGlyphs()
{
    // The result is kept for the whole process even if the file cannot be opened or read as an
    // object. The table is then empty and lookups end at their fallbacks, so tiles still get a
    // glyph.
    static const TileGlyphs glyphs = [] {
        TileGlyphs table;
        QFile file(u":/qt/qml/Velto/Home/feature_glyphs.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return table;
        // The last argument turns parse exceptions off: malformed text gives a discarded value,
        // which fails the object check below.
        const core::Json json = core::Json::parse(file.readAll().toStdString(), nullptr, false);
        if (!json.is_object())
            return table;
        // The pairs hold pointers into the table, so the inserts below fill it directly. A missing
        // group is skipped without affecting the other.
        for (const auto &[group, target] :
             {std::pair{"features", &table.features}, std::pair{"categories", &table.categories}}) {
            const auto it = json.find(group);
            if (it == json.end() || !it->is_object())
                continue;
            for (const auto &[key, value] : it->items()) {
                if (value.is_string())
                    target->insert(QString::fromStdString(key),
                                   QString::fromStdString(value.get<std::string>()));
            }
        }
        return table;
    }();
    return glyphs;
}

} // namespace

QString categoryGlyph(core::FeatureCategory category)
{
    return tileGlyphs().categories.value(core::FeatureRegistry::categoryInfo(category).key,
                                         u"apps"_s);
}

// Keys beginning with "web:" or "svc:" get the same glyph whatever the table says, because they
// are tested before the lookup.
QString featureGlyph(const core::AppFeature &feature)
{
    if (feature.key.startsWith(u"web:"_s) || feature.key.startsWith(u"svc:"_s))
        return u"public"_s;
    const QString own = tileGlyphs().features.value(feature.key);
    // An entry with an empty string counts as no entry here.
    return own.isEmpty() ? categoryGlyph(feature.category) : own;
}

QVariantMap tileOf(const core::AppFeature &feature)
{
    return {
        {u"key"_s, feature.key},
        {u"label"_s, feature.label},
        {u"description"_s, feature.description},
        {u"glyph"_s, featureGlyph(feature)},
        {u"tintLight"_s, feature.tint(false)},
        {u"tintDark"_s, feature.tint(true)},
        {u"iconUrl"_s, feature.iconUrl},
        {u"color"_s, feature.color},
        {u"badgeKey"_s, feature.badgeKey},
        {u"beta"_s, core::FeatureRegistry::betaKeys().contains(feature.key)},
        {u"admin"_s, feature.admin},
    };
}

QVariantList tilesOf(const std::vector<core::AppFeature> &features)
{
    QVariantList tiles;
    tiles.reserve(qsizetype(features.size()));
    for (const core::AppFeature &feature : features)
        tiles.append(tileOf(feature));
    return tiles;
}

// Shrinks in proportion to the overflow: a widest word of 92 in a width of 80 gives 11.5 * 80 / 92
// = 10, then 9.95. The 0.05 is taken off after the clamp, so the smallest result is 6.95, at which
// a very long word may still not fit.
double tileLabelSize(double widestWord, double width)
{
    constexpr double kBase = 11.5;
    // A width of zero or less would make the ratio meaningless, so the base size is used.
    if (width <= 0 || widestWord <= width)
        return kBase;
    return std::clamp(kBase * width / widestWord, 7.0, kBase) - 0.05;
}

QString tileAccessibleName(const QString &label, int count)
{
    // Zero and negative counts leave the label alone; "Chat" with 3 reads "Chat, 3 baru".
    return count >= 1 ? label + u", "_s + QString::number(count) + u" baru"_s : label;
}

} // namespace velto::home
