#pragma once

#include "core/json.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::chat {

// Where a caption sits on a photo or video, in fractions of the story frame.
struct StoryLayout
{
    double x = 0.5;
    double y = 0.8;
    double scale = 1.0;
    double rotation = 0;

    // Nullopt unless the value is a map; each field read and clamped.
    [[nodiscard]] static std::optional<StoryLayout> from(const core::Json &value);
    // {"x", "y", "scale", "rotation"} rounded to 4, 4, 3 and 1 decimals.
    [[nodiscard]] core::Json toJson() const;
};

// How a story's text is drawn: font, colour, size, alignment, caption box and trim window.
struct StoryStyle
{
    QString fontFamily = QStringLiteral("Inter");
    QColor color = QColor(255, 255, 255);
    // "left", "center" or "right".
    QString align = QStringLiteral("center");
    double fontSize = 36;
    QColor overlay = QColor::fromRgba(0x47000000);
    std::optional<double> trimStart;
    std::optional<double> trimEnd;
    std::optional<StoryLayout> layout;
    // "blur", "solid" or "none".
    QString textBg = QStringLiteral("blur");
    std::optional<QColor> textBgColor;

    // Accepts a map, a JSON text of a map, or anything else (all defaults).
    [[nodiscard]] static StoryStyle from(const core::Json &value);
};

// Adds the bundled story faces to the font database, once.
void ensureStoryFonts();
// The font family that shows a stored story font name; the empty text (the platform's default
// font) when that family is not installed.
[[nodiscard]] QString storyFontFace(const QString &storedName);
// The face's family as looked up, before the check that it is installed.
[[nodiscard]] QString storyFontFamilyFor(const QString &storedName);

// The largest centred 9:16 portrait rectangle inside the area.
[[nodiscard]] QRectF storyFrame(QSizeF area);

// A caption's box on a frame of that width: everything scales with width / 360.
struct StoryCaptionBox
{
    double fontSize = 0;
    double padX = 0;
    double padY = 0;
    double radius = 0;
    double maxWidth = 0;
    // Null colour: no box.
    QColor fill;
    bool blur = false;
    bool shadow = true;
};
[[nodiscard]] StoryCaptionBox storyCaptionBox(const StoryStyle &style, double frameWidth);
// The blurred box's tint: the overlay, raised to alpha 0.28 when fainter than 0.2.
[[nodiscard]] QColor storyGlassTint(const QColor &overlay);

// One arc of a story ring, in radians clockwise from 3 o'clock.
struct StoryRingSegment
{
    double start = 0;
    double span = 0;
    bool seen = false;
};
[[nodiscard]] std::vector<StoryRingSegment> storyRingSegments(const std::vector<bool> &seen);

// One flag per story of the group: all true for the own group, else whether "viewed" is true.
[[nodiscard]] std::vector<bool> storySeenFlags(const std::vector<core::Json> &group, bool mine);

} // namespace velto::chat
