/*
 * Turns a story's loosely typed style data into bounded drawing values, and works out the fonts
 * and geometry that go with them. StoryStyle::from reads the stored map and hands its layout part
 * to StoryLayout::from; values that cannot be read fall back to defaults instead of raising an
 * error. The result feeds storyCaptionBox and storyFontFace, which loads the bundled faces before
 * it looks one up. Ring arcs come from storySeenFlags followed by storyRingSegments.
 */
#include "features/chat/stories/story_style.h"

#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/theme/fonts.h"
#include "features/chat/stories/story_paint.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// A number as it is, else its text parsed as a decimal.
std::optional<double> styleNumber(const core::Json &value)
{
    if (value.is_number())
        return value.get<double>();
    bool ok = false;
    const double parsed = core::textOf(value).toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

// A missing or unreadable value takes the fallback, while a readable one out of range moves to the
// nearest bound: a "fontSize" of 100 becomes 72, not the default 36.
double styleClamped(const core::Json &map, const char *key, double fallback, double lo, double hi)
{
    return std::clamp(styleNumber(core::memberOf(map, key)).value_or(fallback), lo, hi);
}

// Nullopt covers both a missing key and an unreadable colour, so the caller keeps its own default
// in either case.
std::optional<QColor> styleColor(const core::Json &map, const char *key)
{
    const core::Json &value = core::memberOf(map, key);
    if (value.is_null())
        return std::nullopt;
    return parseCssColor(core::textOf(value));
}

// Goes through decimal text and back: 0.123456 at 4 decimals gives 0.1235.
double roundedTo(double value, int decimals)
{
    return QString::number(value, 'f', decimals).toDouble();
}

} // namespace

std::optional<StoryLayout> StoryLayout::from(const core::Json &value)
{
    // An empty map still yields a layout, filled with the fallbacks below, which differs from
    // having none at all.
    if (!value.is_object())
        return std::nullopt;
    StoryLayout layout;
    layout.x = styleClamped(value, "x", 0.5, 0, 1);
    layout.y = styleClamped(value, "y", 0.8, 0, 1);
    layout.scale = styleClamped(value, "scale", 1.0, 0.3, 4.0);
    layout.rotation = styleClamped(value, "rotation", 0, -180, 180);
    return layout;
}

core::Json StoryLayout::toJson() const
{
    core::Json out = core::Json::object();
    out["x"] = roundedTo(x, 4);
    out["y"] = roundedTo(y, 4);
    out["scale"] = roundedTo(scale, 3);
    out["rotation"] = roundedTo(rotation, 1);
    return out;
}

StoryStyle StoryStyle::from(const core::Json &value)
{
    // Stays an empty map when the input is neither a map nor text holding one, so the defaults
    // stand.
    core::Json map = core::Json::object();
    if (value.is_object()) {
        map = value;
    } else if (value.is_string() && !value.get<std::string>().empty()) {
        // The view points into a temporary string that lives until the end of this statement, so
        // the parsing has to happen within it.
        core::Json decoded = core::parseJson(QByteArrayView(value.get<std::string>()));
        if (decoded.is_object())
            map = std::move(decoded);
    }
    StoryStyle style;
    static const QStringList kFonts{u"Inter"_s, u"Manrope"_s, u"Georgia"_s, u"Courier New"_s,
                                    u"Trebuchet MS"_s};
    const QString font = core::stringMember(map, "fontFamily");
    if (kFonts.contains(font))
        style.fontFamily = font;
    if (const auto color = styleColor(map, "color"))
        style.color = *color;
    const QString align = core::stringMember(map, "align");
    style.align = align == u"left"_s || align == u"right"_s ? align : u"center"_s;
    style.fontSize = styleClamped(map, "fontSize", 36, 18, 72);
    if (const auto overlay = styleColor(map, "overlay"))
        style.overlay = *overlay;
    const core::Json &pending = core::memberOf(map, "trimPending");
    // The trim bounds count only while this flag is true. They are not checked against the video
    // here; videoRange does that once a length is reported.
    if (pending.is_boolean() && pending.get<bool>()) {
        style.trimStart = styleNumber(core::memberOf(map, "trimStart"));
        style.trimEnd = styleNumber(core::memberOf(map, "trimEnd"));
    }
    style.layout = StoryLayout::from(core::memberOf(map, "layout"));
    const QString textBg = core::stringMember(map, "textBg");
    // Any other value, "blur" included, leaves the default "blur" in place.
    if (textBg == u"solid"_s || textBg == u"none"_s)
        style.textBg = textBg;
    style.textBgColor = styleColor(map, "textBgColor");
    return style;
}

QString storyFontFamilyFor(const QString &storedName)
{
    // Stored names are the web's; the faces that stand in for them differ for three of five.
    if (storedName == u"Manrope"_s)
        return u"Manrope"_s;
    if (storedName == u"Georgia"_s)
        return u"Gelasio"_s;
    if (storedName == u"Courier New"_s)
        return u"Courier Prime"_s;
    if (storedName == u"Trebuchet MS"_s)
        return u"Fira Sans"_s;
    return u"Inter"_s;
}

void ensureStoryFonts()
{
    // The program adds these at its start, before any text is drawn (a face added while text is
    // on screen can end it inside FreeType); a process without that start (a test) adds them at
    // first use.
    static const bool loaded = [] {
        bool ok = core::addBundledFace(QString::fromUtf16(core::kBundledInterBoldPath));
        // Each face is added before the earlier result is consulted, so one that fails does not
        // skip the rest.
        for (const char16_t *face : {u"Manrope_700Bold", u"Gelasio_700Bold",
                                     u"CourierPrime_700Bold", u"FiraSans_700Bold"}) {
            const QString path = u":/assets/story-fonts/"_s + QString::fromUtf16(face) + u".ttf"_s;
            // Read in place from the library (the resource is stored uncompressed), not copied.
            ok = core::addBundledFace(path) && ok;
        }
        return ok;
    }();
    (void)loaded;
}

QString storyFontFace(const QString &storedName)
{
    ensureStoryFonts();
    const QString family = storyFontFamilyFor(storedName);
    return QFontDatabase::families().contains(family) ? family : QString();
}

QRectF storyFrame(QSizeF area)
{
    // Tries the full width first and falls back to the full height when that is too tall: 360x800
    // gives 360x640 at y 80, while 400x600 gives 337.5x600 at x 31.25.
    double w = area.width();
    double h = w * 16 / 9;
    if (h > area.height()) {
        h = area.height();
        w = 9 * h / 16;
    }
    return {(area.width() - w) / 2, (area.height() - h) / 2, w, h};
}

QColor storyGlassTint(const QColor &overlay)
{
    // An alpha between 0.2 and 0.28 is kept as it is; the default overlay (0x47, about 0.278)
    // passes here unchanged.
    if (overlay.alphaF() >= 0.2)
        return overlay;
    QColor tint = overlay;
    tint.setAlphaF(0.28f);
    return tint;
}

StoryCaptionBox storyCaptionBox(const StoryStyle &style, double frameWidth)
{
    // At width 720 the factor is 2, so a font size of 36 becomes 72. With "none" neither branch
    // below runs: the fill stays null and the shadow stays on.
    const double k = frameWidth / 360;
    StoryCaptionBox box;
    box.fontSize = style.fontSize * k;
    box.padX = 12.6 * k;
    box.padY = 7.2 * k;
    box.radius = 12 * k;
    box.maxWidth = 0.86 * frameWidth;
    if (style.textBg == u"solid"_s) {
        box.fill = style.textBgColor.value_or(QColor(255, 255, 255));
        box.shadow = false;
    } else if (style.textBg == u"blur"_s) {
        box.fill = storyGlassTint(style.overlay);
        box.blur = true;
    }
    return box;
}

std::vector<StoryRingSegment> storyRingSegments(const std::vector<bool> &seen)
{
    std::vector<StoryRingSegment> segments;
    const auto n = double(seen.size());
    if (seen.empty())
        return segments;
    const double full = 2 * std::numbers::pi;
    // A lone story gets an unbroken circle. Otherwise the gap is 28% of a story's share, capped at
    // 0.16 radians: 4 stories hit the cap and get spans of about 1.41, and from 11 stories on the
    // gap shrinks with the share.
    const double gap = seen.size() == 1 ? 0 : std::min(0.28 * (full / n), 0.16);
    const double span = (full - n * gap) / n;
    // The first arc starts at 12 o'clock plus half a gap, which centres the gap between the last
    // and first arcs on the top.
    for (std::size_t i = 0; i < seen.size(); ++i)
        segments.push_back(
            {-std::numbers::pi / 2 + gap / 2 + double(i) * (span + gap), span, seen[i]});
    return segments;
}

std::vector<bool> storySeenFlags(const std::vector<core::Json> &group, bool mine)
{
    std::vector<bool> flags;
    for (const core::Json &story : group) {
        const core::Json &viewed = core::memberOf(story, "viewed");
        flags.push_back(mine || (viewed.is_boolean() && viewed.get<bool>()));
    }
    return flags;
}

} // namespace velto::chat
