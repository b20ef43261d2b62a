/*
 * Runs CSS text through the colour and background parsers and compares the results with tables of
 * expected values. Background text becomes a paint, and the geometry test hands that paint on to
 * gradientFor with a box size. Table rows share no state, so their order does not matter. Inside
 * the loops a fatal ASSERT stands before reads of an optional or an index, while EXPECT lets the
 * remaining checks run.
 */
#include "features/chat/stories/story_paint.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::chat::parseCssColor;
using velto::chat::parseStoryBackground;
using velto::chat::StoryPaint;

namespace {

struct ColorCase
{
    // A plain literal keeps the rows short; fromUtf16 reads it up to its terminating null.
    const char16_t *text;
    // 0 with valid false: no colour.
    QRgb argb;
    bool valid = true;
};

TEST(ParseCssColor, FormsAndFailures)
{
    // Hex text puts alpha last while QRgb holds it first, so #abcd doubles to AABBCC with alpha
    // DD. Out-of-range channels clamp: 300 becomes 255, -5 becomes 0 and an alpha of 2 becomes 1.
    // A 50% channel is expected as 7F, but a 50% alpha as 80. Hue wraps, so -120 is 240, which is
    // blue. An unlisted name such as teal, or text after the closing bracket, gives no colour.
    const ColorCase cases[] = {
        {u"RED", 0xFFFF0000},
        {u"  transparent ", 0x00000000},
        {u"grey", 0xFF808080},
        {u"#abc", 0xFFAABBCC},
        {u"#abcd", 0xDDAABBCC},
        {u"#aabbcc80", 0x80AABBCC},
        {u"#FF451A", 0xFFFF451A},
        {u"#abcde", 0, false},
        {u"#ggg", 0, false},
        {u"rgb(255 0 0 / 50%)", 0x80FF0000},
        {u"rgba(300, -5, 50%, 2)", 0xFFFF007F},
        {u"rgb(1, 2, 3, 0.5)", 0x80010203},
        {u"rgba(0,0,0,.24)", 0x3D000000},
        {u"hsl(-120, 100%, 50%)", 0xFF0000FF},
        {u"hsl(120 100 50)", 0xFF00FF00},
        {u"hsla(0, 100%, 50%, 0.5)", 0x80FF0000},
        {u"rgb(1, 2)", 0, false},
        {u"teal", 0, false},
        {u"", 0, false},
        {u"rgb(1,2,3) x", 0, false},
    };
    for (const ColorCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto color = parseCssColor(text);
        // Fatal, because the colour is dereferenced below whenever the row is valid.
        ASSERT_EQ(color.has_value(), c.valid) << text.toStdString();
        if (c.valid) {
            EXPECT_EQ(color->rgba(), c.argb) << text.toStdString();
        }
    }
}

// One expected colour means a solid paint, and then stops, angle and repeating from the row are
// not read.
struct BackgroundCase
{
    const char16_t *text;
    std::vector<QRgb> colors; // one: solid
    // Empty means the paint itself must carry no stops, not that stops go unchecked.
    std::optional<std::vector<double>> stops = std::nullopt;
    double angle = 180;
    bool repeating = false;
};

TEST(ParseStoryBackground, GrammarTable)
{
    // Missing stops are filled in: blue between 10% and 90% lands at 0.5, and a last colour
    // without one gets 1. A stop below the one before is raised to it, so 20%, 10% becomes 0.2,
    // 0.2. One pixel stop drops the whole list. A bare 0 is a valid angle, but a bare 45 or an
    // unknown side falls back to 180. Text that yields no usable colour gives 0xFF08725F.
    const BackgroundCase cases[] = {
        {u"", {0xFF08725F}},
        {u"linear-gradient(red)", {0xFFFF0000}},
        {u"linear-gradient(90deg)", {0xFF08725F}},
        {u"LINEAR-GRADIENT(To Top Right, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 45},
        {u"-webkit-linear-gradient(0.25turn, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 90},
        {u"linear-gradient(0, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 0},
        {u"linear-gradient(45, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 180},
        {u"linear-gradient(to left, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 270},
        {u"linear-gradient(to foo, red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 180},
        {u"linear-gradient(red 10%, blue, green 90%)",
         {0xFFFF0000, 0xFF0000FF, 0xFF008000},
         std::vector<double>{0.1, 0.5, 0.9}},
        {u"linear-gradient(red, blue 20px, green)", {0xFFFF0000, 0xFF0000FF, 0xFF008000}},
        {u"linear-gradient(red 0% 50%, blue)",
         {0xFFFF0000, 0xFFFF0000, 0xFF0000FF},
         std::vector<double>{0, 0.5, 1}},
        {u"linear-gradient(red 20%, blue 10%)",
         {0xFFFF0000, 0xFF0000FF},
         std::vector<double>{0.2, 0.2}},
        {u"linear-gradient(rgba(0, 0, 0, .5) 50%, #fff)",
         {0x80000000, 0xFFFFFFFF},
         std::vector<double>{0.5, 1}},
        {u"repeating-linear-gradient(red, blue)", {0xFFFF0000, 0xFF0000FF}, {}, 180, true},
        {u"linear-gradient(145deg,#08725f,#0bb58e)", {0xFF08725F, 0xFF0BB58E}, {}, 145},
        {u"radial-gradient(circle, #ff0000, blue)", {0xFFFF0000}},
        {u"radial-gradient(red, blue)", {0xFF08725F}},
        {u"#1A73E8", {0xFF1A73E8}},
    };
    for (const BackgroundCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const StoryPaint paint = parseStoryBackground(text);
        if (c.colors.size() == 1) {
            EXPECT_FALSE(paint.isGradient());
            EXPECT_EQ(paint.color.rgba(), c.colors.front());
            // A solid paint must keep the default angle, even when it came from text with an angle
            // of its own, such as 90deg.
            EXPECT_EQ(paint.angle, 180);
            continue;
        }
        ASSERT_TRUE(paint.isGradient());
        ASSERT_EQ(paint.colors.size(), c.colors.size());
        for (std::size_t i = 0; i < c.colors.size(); ++i)
            EXPECT_EQ(paint.colors[i].rgba(), c.colors[i]) << i;
        // Presence is compared first, since the block below dereferences the paint's stops on the
        // strength of the row's.
        ASSERT_EQ(paint.stops.has_value(), c.stops.has_value());
        if (c.stops) {
            ASSERT_EQ(paint.stops->size(), c.stops->size());
            for (std::size_t i = 0; i < c.stops->size(); ++i)
                EXPECT_NEAR((*paint.stops)[i], (*c.stops)[i], 1e-9) << i;
        }
        EXPECT_NEAR(paint.angle, c.angle, 1e-9);
        EXPECT_EQ(paint.repeating, c.repeating);
    }
}

TEST(StoryPaintGradientFor, CssGeometry)
{
    struct Case
    {
        const char16_t *text;
        QSizeF size;
        // Ends are measured from the box centre in half-widths and half-heights, with y pointing
        // down, so (-1, 1) is the bottom left corner.
        QPointF begin;
        QPointF end;
    };
    // For 45° on 200 × 100 the line is 200·sin 45° + 100·cos 45° ≈ 212.1 long. Half of it reaches
    // 75 px along each axis, which is 75/100 = 0.75 across and 75/50 = 1.5 up or down.
    const Case cases[] = {
        {u"linear-gradient(90deg, red, blue)", {200, 100}, {-1, 0}, {1, 0}},
        {u"linear-gradient(45deg, red, blue)", {100, 100}, {-1, 1}, {1, -1}},
        {u"linear-gradient(0deg, red, blue)", {100, 300}, {0, 1}, {0, -1}},
        {u"linear-gradient(red, blue)", {100, 300}, {0, -1}, {0, 1}},
        // 45° on a wide box: the line is longer than the height, so the ends pass the corners.
        {u"linear-gradient(45deg, red, blue)", {200, 100}, {-0.75, 1.5}, {0.75, -1.5}},
        // A box of no size is taken as 1 × 1.
        {u"linear-gradient(90deg, red, blue)", {0, -5}, {-1, 0}, {1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const auto g = parseStoryBackground(QString::fromUtf16(c.text)).gradientFor(c.size);
        ASSERT_TRUE(g.has_value());
        EXPECT_NEAR(g->begin.x(), c.begin.x(), 1e-9);
        EXPECT_NEAR(g->begin.y(), c.begin.y(), 1e-9);
        EXPECT_NEAR(g->end.x(), c.end.x(), 1e-9);
        EXPECT_NEAR(g->end.y(), c.end.y(), 1e-9);
    }
    EXPECT_TRUE(parseStoryBackground(u"repeating-linear-gradient(red, blue)"_s)
                    .gradientFor({10, 10})
                    ->repeat);
    // A solid colour has no gradient line, so callers must handle an empty result.
    EXPECT_FALSE(parseStoryBackground(u"red"_s).gradientFor({10, 10}).has_value());
}

} // namespace
