/*
 * Checks the values that story drawing takes from stored JSON: style, layout, font face, caption
 * box, ring segments and seen flags. Styles and layouts are read with from, which clamps numbers
 * and falls back to defaults instead of failing on bad input. A style then feeds storyCaptionBox,
 * which scales it to a frame width. The remaining helpers are tested on direct inputs.
 */
#include "features/chat/stories/story_style.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;
using namespace velto::chat;
using velto::core::Json;

namespace {

TEST(StoryStyleFrom, ReadsWithClampsAndDefaults)
{
    // Json built from a literal holds one string, not an object, so this row also shows that from
    // parses text itself. Later rows pass objects made with Json::parse.
    const StoryStyle fromText = StoryStyle::from(Json(R"({"fontSize": 100, "textBg": "glass",
        "fontFamily": "Georgia", "color": "#112233", "align": "left", "overlay": "bogus"})"));
    EXPECT_EQ(fromText.fontSize, 72);
    // The stored value glass is read as blur.
    EXPECT_EQ(fromText.textBg, u"blur"_s);
    EXPECT_EQ(fromText.fontFamily, u"Georgia"_s);
    EXPECT_EQ(fromText.color.rgba(), 0xFF112233);
    EXPECT_EQ(fromText.align, u"left"_s);
    // An unreadable overlay falls back to black with alpha 0x47, which is 71, or about 0.28 of
    // 255.
    EXPECT_EQ(fromText.overlay.rgba(), 0x47000000u);

    // A stored style nested past the JSON depth limit is no style at all.
    const std::string deep =
        R"({"fontFamily":"Georgia","x":)" + std::string(300, '[') + std::string(300, ']') + "}";
    for (const Json &bad :
         {Json("not json"), Json(""), Json(12), Json::parse("[1]"), Json(), Json(deep)}) {
        const StoryStyle d = StoryStyle::from(bad);
        // The deep text is well-formed and names Georgia, so getting Inter here shows that the
        // whole style was dropped, not just the nested part.
        EXPECT_EQ(d.fontFamily, u"Inter"_s);
        EXPECT_EQ(d.color.rgba(), 0xFFFFFFFF);
        EXPECT_EQ(d.align, u"center"_s);
        EXPECT_EQ(d.fontSize, 36);
        EXPECT_EQ(d.textBg, u"blur"_s);
        EXPECT_FALSE(d.layout.has_value());
        EXPECT_FALSE(d.textBgColor.has_value());
    }

    const StoryStyle map = StoryStyle::from(Json::parse(R"({"fontSize": "12", "fontFamily": "Arial",
        "trimStart": "2.5", "trimEnd": 9, "textBg": "solid", "textBgColor": "red"})"));
    // Numbers stored as text are accepted: "12" is read as 12, then raised to the minimum of 18.
    // The upper limit is 72, as the 100 above shows.
    EXPECT_EQ(map.fontSize, 18);
    EXPECT_EQ(map.fontFamily, u"Inter"_s);
    // The window counts only while the stored video is still untrimmed.
    EXPECT_FALSE(map.trimStart.has_value());
    EXPECT_EQ(map.textBgColor->rgba(), 0xFFFF0000);
    const StoryStyle pending = StoryStyle::from(
        Json::parse(R"({"trimPending": true, "trimStart": "2.5", "trimEnd": "x"})"));
    // Comparing the optional with a number also fails when it is empty, so no separate presence
    // check is needed.
    EXPECT_EQ(pending.trimStart, 2.5);
    EXPECT_FALSE(pending.trimEnd.has_value());
}

TEST(StoryLayoutFrom, ClampsAndRoundsBack)
{
    // Rotation is clamped, not wrapped: -400 gives -180, where wrapping would give -40.
    const auto layout =
        StoryLayout::from(Json::parse(R"({"x": "0.25", "y": 2, "scale": 10, "rotation": "-400"})"));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->x, 0.25);
    EXPECT_EQ(layout->y, 1);
    EXPECT_EQ(layout->scale, 4);
    EXPECT_EQ(layout->rotation, -180);
    EXPECT_FALSE(StoryLayout::from(Json("abc")).has_value());
    // An empty object still gives a layout filled with defaults, whereas text that is not JSON
    // gives none.
    EXPECT_EQ(StoryLayout::from(Json::object())->y, 0.8);

    const StoryLayout l{0.123456, 0.5, 1.23456, 12.34};
    // Each field has its own precision: four decimals for x, three for scale, one for rotation.
    // Comparing the dumped text fixes the key order too.
    EXPECT_EQ(l.toJson().dump(), R"({"x":0.1235,"y":0.5,"scale":1.235,"rotation":12.3})");
}

TEST(StoryFonts, StoredNamesMapToFaces)
{
    // What is stored stays the web's name; what is drawn is the face that stands in for it.
    const std::pair<const char16_t *, const char16_t *> faces[] = {
        {u"Inter", u"Inter"},
        {u"Manrope", u"Manrope"},
        {u"Georgia", u"Gelasio"},
        {u"Courier New", u"Courier Prime"},
        {u"Trebuchet MS", u"Fira Sans"},
        {u"Comic Sans", u"Inter"},
    };
    // Every face comes with the program, so none falls back to the default font.
    for (const auto &[stored, face] : faces)
        EXPECT_EQ(storyFontFace(QString::fromUtf16(stored)), QString::fromUtf16(face));
    // Reading must leave the stored name alone; the face is looked up separately through
    // storyFontFace.
    const StoryStyle georgia = StoryStyle::from(Json::parse(R"({"fontFamily": "Georgia"})"));
    EXPECT_EQ(georgia.fontFamily, u"Georgia"_s);
}

TEST(StoryGeometry, FrameAndCaptionBox)
{
    // The frame is the largest centred 9:16 box. At height 1000 the width is 562.5, leaving 218.75
    // on each side; at width 360 the height is 640, leaving 180 above and below.
    EXPECT_EQ(storyFrame({1000, 1000}), QRectF(218.75, 0, 562.5, 1000));
    EXPECT_EQ(storyFrame({360, 1000}), QRectF(0, 180, 360, 640));

    StoryStyle style;
    style.fontSize = 24;
    // Font size 24 doubles at a width of 720, so stored sizes correspond to a frame 360 wide. The
    // maximum width is 86% of the frame: 0.86 × 720 = 619.2.
    const StoryCaptionBox box = storyCaptionBox(style, 720);
    EXPECT_DOUBLE_EQ(box.fontSize, 48);
    EXPECT_DOUBLE_EQ(box.padX, 25.2);
    EXPECT_DOUBLE_EQ(box.padY, 14.4);
    EXPECT_DOUBLE_EQ(box.radius, 24);
    EXPECT_DOUBLE_EQ(box.maxWidth, 619.2);
    // A faint overlay is raised to 0.28 for the glass; a solid box without colour is white.
    EXPECT_TRUE(box.blur);
    EXPECT_EQ(box.fill.alpha(), 71);
    // The same style is changed step by step from here on, so the order of these lines matters.
    // Alpha 20 is about 0.08, well under the 0.28 floor.
    style.overlay = QColor(0, 0, 0, 20);
    EXPECT_NEAR(storyCaptionBox(style, 360).fill.alphaF(), 0.28, 0.01);
    style.textBg = u"solid"_s;
    EXPECT_EQ(storyCaptionBox(style, 360).fill.rgba(), 0xFFFFFFFF);
    EXPECT_FALSE(storyCaptionBox(style, 360).shadow);
    style.textBg = u"none"_s;
    // An invalid colour, not a transparent one, marks a caption without a box.
    EXPECT_FALSE(storyCaptionBox(style, 360).fill.isValid());
}

TEST(StoryRingSegments, GapsAndSpans)
{
    const double full = 2 * std::numbers::pi;
    struct Case
    {
        std::size_t n;
        double gap;
    };
    // The expected gap is the smaller of 0.16 and 28% of one segment's share of the circle. For 10
    // segments that share gives 0.176, so 0.16 holds; for 20 it gives 0.088. A single segment has
    // no gap and closes the ring.
    for (const Case c : {Case{1, 0}, Case{2, 0.16}, Case{10, 0.16}, Case{20, 0.28 * full / 20}}) {
        SCOPED_TRACE(c.n);
        const auto segments = storyRingSegments(std::vector<bool>(c.n, false));
        ASSERT_EQ(segments.size(), c.n);
        const double span = (full - double(c.n) * c.gap) / double(c.n);
        // The ring begins at -π/2, with half a gap before the first segment so that the gap is
        // centred on that point.
        EXPECT_NEAR(segments[0].start, -std::numbers::pi / 2 + c.gap / 2, 1e-12);
        EXPECT_NEAR(segments[0].span, span, 1e-12);
        if (c.n > 1) {
            EXPECT_NEAR(segments[1].start - segments[0].start - span, c.gap, 1e-12);
        }
    }
    EXPECT_NEAR(0.28 * full / 20, 0.088, 0.001);
    EXPECT_TRUE(storyRingSegments({}).empty());
    const auto mixed = storyRingSegments({true, false});
    EXPECT_TRUE(mixed[0].seen);
    EXPECT_FALSE(mixed[1].seen);
}

TEST(StorySeenFlags, MineIsAllSeen)
{
    // Only a JSON true counts as viewed; the text "true" and a missing key do not, unlike the
    // numbers in styles, which may be text.
    const std::vector<Json> group{Json::parse(R"({"viewed": true})"),
                                  Json::parse(R"({"viewed": "true"})"), Json::object()};
    EXPECT_EQ(storySeenFlags(group, false), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(storySeenFlags(group, true), (std::vector<bool>{true, true, true}));
}

} // namespace
