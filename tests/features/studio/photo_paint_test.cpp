/*
 * Drives PhotoEditorModel the way the editor does and checks what it renders. Positions are
 * fractions of the photo, so on the usual 200 × 200 grey base 0.5 means pixel 100. Drawings,
 * emoji, labels and text become layers over that base, and edits become history steps that undo
 * and revertTo walk back. Most checks render the model and sample single pixels, with tolerances
 * for smoothed edges; the others read the frame or info maps of a layer. The last test covers the
 * emoji table, which stands apart from the model.
 */
#include "features/studio/photo_editor_model.h"
#include "features/studio/photo_paint.h"
#include "features/studio/studio_emoji.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

// Opaque mid-grey, 128 in each channel, which red at any strength visibly changes.
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;

QImage greyPhoto(int w = 200, int h = 200)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(kGrey);
    return image;
}

// Builds the style map that addPaint reads. The width is relative, like the points. For arrows,
// heads selects the ends: 1 is the start, 2 the end and 3 both.
QVariantMap styleOf(const QString &mode, bool fill = false, double opacity = 1.0, int heads = 2,
                    double width = 0.03)
{
    return {{u"mode"_s, mode}, {u"color"_s, QColor(kRed)}, {u"width"_s, width},
            {u"fill"_s, fill}, {u"opacity"_s, opacity},    {u"heads"_s, heads}};
}

// addPaint takes its points as a QVariantList, so each point is wrapped in a variant.
QVariantList pts(std::initializer_list<QPointF> points)
{
    QVariantList out;
    for (const QPointF &p : points)
        out << p;
    return out;
}

// Strict enough that half-transparent red over the grey photo, about (191, 64, 64), does not pass
// as red.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
// Accepts 117 to 139, so small rounding differences from blending still count as untouched photo.
bool isGrey(QRgb c)
{
    return std::abs(qRed(c) - 128) < 12 && std::abs(qGreen(c) - 128) < 12;
}

// One row of the table for the mode test: what to draw and where to look afterwards. The name goes
// into the failure message, since the cases share the same checks.
struct ModeCase
{
    const char *name;
    QString mode;
    bool fill;
    int heads;
    QVariantList points;
    std::vector<QPoint> red;  // pixels of the 200 × 200 render that the drawing covers
    std::vector<QPoint> grey; // pixels it leaves alone
};

} // namespace

// Each paint mode, drawn onto a grey photo: the pixels it must cover and those it must leave.
TEST(PhotoPaint, EveryModeDrawsItsShape)
{
    // The corners lie at pixels 40 and 160. A filled circle in that box has a radius of 60 around
    // (100, 100), so (44, 44), about 79 away, must stay grey although it is inside the box.
    const QPointF a(0.2, 0.2), b(0.8, 0.8);
    const std::vector<ModeCase> cases = {
        {"free",
         u"free"_s,
         false,
         2,
         pts({{0.1, 0.5}, {0.5, 0.5}, {0.9, 0.5}}),
         {{100, 100}, {30, 100}},
         {{100, 60}}},
        {"line", u"line"_s, false, 2, pts({{0.1, 0.5}, {0.9, 0.5}}), {{100, 100}}, {{100, 80}}},
        {"arrow end",
         u"arrow"_s,
         false,
         2,
         pts({{0.1, 0.5}, {0.9, 0.5}}),
         {{165, 106}},
         {{35, 106}}},
        {"arrow start",
         u"arrow"_s,
         false,
         1,
         pts({{0.1, 0.5}, {0.9, 0.5}}),
         {{35, 106}},
         {{165, 106}}},
        {"arrow both",
         u"arrow"_s,
         false,
         3,
         pts({{0.1, 0.5}, {0.9, 0.5}}),
         {{35, 106}, {165, 106}},
         {}},
        {"rect", u"rect"_s, false, 2, pts({a, b}), {{40, 100}, {100, 40}}, {{100, 100}}},
        {"rect filled", u"rect"_s, true, 2, pts({a, b}), {{100, 100}, {45, 45}}, {{20, 20}}},
        {"circle filled", u"circle"_s, true, 2, pts({a, b}), {{100, 100}}, {{44, 44}}},
        {"hexagon filled",
         u"hexagon"_s,
         true,
         2,
         pts({a, b}),
         {{100, 100}},
         {{44, 44}, {156, 156}}},
        {"polygon filled",
         u"polygon"_s,
         true,
         2,
         pts({{0.5, 0.1}, {0.9, 0.9}, {0.1, 0.9}}),
         {{100, 140}},
         {{30, 40}}},
    };
    for (const ModeCase &c : cases) {
        // Each case gets its own editor, so that no earlier drawing can colour the pixels being
        // checked.
        PhotoEditorModel editor;
        editor.setBase(greyPhoto());
        editor.addPaint(c.points, styleOf(c.mode, c.fill, 1.0, c.heads));
        // A refused drawing would make the pixel checks meaningless, so the layer has to exist
        // first. For the arrows these look at y = 106, six pixels below the line, where the wide
        // head reaches but the shaft does not.
        ASSERT_EQ(editor.layerCount(), 1) << c.name;
        const QImage out = editor.render(200);
        for (const QPoint &p : c.red)
            EXPECT_TRUE(isRed(out.pixel(p))) << c.name << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.grey)
            EXPECT_TRUE(isGrey(out.pixel(p))) << c.name << " at " << p.x() << "," << p.y();
    }
}

TEST(PhotoPaint, DashedLinesHaveGapsAndDashDotMoreOfThem)
{
    int gaps[2] = {0, 0};
    int i = 0;
    for (const QString &mode : {u"dashed"_s, u"dashdot"_s}) {
        PhotoEditorModel editor;
        editor.setBase(greyPhoto());
        editor.addPaint(pts({{0.05, 0.5}, {0.95, 0.5}}), styleOf(mode, false, 1, 2, 0.01));
        const QImage out = editor.render(200);
        int red = 0;
        // The line runs from pixel 10 to 190, and the scan stays two pixels inside both ends. Of
        // these 176 pixels, more than 40 must be red and more than 20 must not.
        for (int x = 12; x < 188; ++x) {
            if (isRed(out.pixel(x, 100)))
                ++red;
            else
                ++gaps[i];
        }
        EXPECT_GT(red, 40) << mode.toStdString();
        EXPECT_GT(gaps[i], 20) << mode.toStdString();
        ++i;
    }
}

TEST(PhotoPaint, ShapesNeedDistinctCornersAndMovingDrawsNothing)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto());
    // Three inputs that make nothing: a rectangle with both corners equal, the move mode, and a
    // polygon of just two points. None may leave a layer or a history step, or undo would have
    // steps without a visible effect.
    editor.addPaint(pts({{0.3, 0.3}, {0.3, 0.3}}), styleOf(u"rect"_s));
    editor.addPaint(pts({{0.3, 0.3}, {0.6, 0.6}}), styleOf(u"move"_s));
    editor.addPaint(pts({{0.3, 0.3}, {0.6, 0.6}}), styleOf(u"polygon"_s));
    EXPECT_EQ(editor.layerCount(), 0);
    EXPECT_EQ(editor.historyPosition(), 0);
    // A tap of the free brush is a dot.
    editor.addPaint(pts({{0.5, 0.5}}), styleOf(u"free"_s));
    EXPECT_EQ(editor.layerCount(), 1);
    EXPECT_TRUE(isRed(editor.render(200).pixel(100, 100)));
}

TEST(PhotoPaint, TheEraserRemovesOnlyTheTouchedPartOfADrawing)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto());
    editor.addPaint(pts({{0.1, 0.5}, {0.9, 0.5}}), styleOf(u"line"_s));
    // The eraser is a stroke like the others, sent through addPaint with its own mode. It crosses
    // the line at x = 100 and is about 16 pixels wide, so 40 and 160 are far outside it.
    editor.addPaint(pts({{0.5, 0.3}, {0.5, 0.7}}), styleOf(u"eraser"_s, false, 1, 2, 0.08));
    const QImage out = editor.render(200);
    EXPECT_TRUE(isGrey(out.pixel(100, 100))) << "the erased part shows the photo again";
    EXPECT_TRUE(isRed(out.pixel(40, 100))) << "the rest of the line stays";
    EXPECT_TRUE(isRed(out.pixel(160, 100)));
    // Erasing is one history step, so a single undo brings the missing part of the line back.
    editor.undo();
    EXPECT_TRUE(isRed(editor.render(200).pixel(100, 100)));
}

TEST(PhotoPaint, OpacityBlendsTheColourWithThePhoto)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto());
    editor.addPaint(pts({{0.2, 0.2}, {0.8, 0.8}}), styleOf(u"rect"_s, true, 0.5));
    const QRgb c = editor.render(200).pixel(100, 100);
    // Half red over 128 gives (255 + 128) / 2 = 191 in red and 128 / 2 = 64 in green.
    EXPECT_NEAR(qRed(c), (255 + 128) / 2, 6);
    EXPECT_NEAR(qGreen(c), 128 / 2, 6);
}

TEST(PhotoPaint, PixelateMakesBlocksAndBlurSoftensAnEdgeOnlyInsideTheRegion)
{
    // Left half black, right half white, with a fine pattern in the top rows.
    QImage photo(200, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x)
            photo.setPixel(x, y, x < 100 ? 0xFF000000 : 0xFFFFFFFF);
    }
    {
        PhotoEditorModel editor;
        editor.setBase(photo);
        // The region covers pixels 50 to 150 both ways, so the black and white edge at x = 100
        // runs through its middle, and row 10 lies above it.
        editor.addPaint(pts({{0.25, 0.25}, {0.75, 0.75}}), styleOf(u"blur"_s));
        const QImage out = editor.render(200);
        // Across the edge inside the region: grey tones between black and white.
        int between = 0;
        // Each comparison adds 0 or 1, which counts the columns that are neither near black nor
        // near white. A sharp edge would give none.
        for (int x = 90; x < 110; ++x)
            between += qRed(out.pixel(x, 100)) > 30 && qRed(out.pixel(x, 100)) < 225;
        EXPECT_GE(between, 4);
        EXPECT_EQ(out.pixel(99, 10), 0xFF000000u) << "outside the region the edge stays sharp";
        EXPECT_EQ(out.pixel(100, 10), 0xFFFFFFFFu);
    }
    {
        QImage fine = photo;
        for (int y = 0; y < 200; ++y) {
            // Neighbouring pixels are opposites throughout, so a mosaic block of any size above
            // one pixel averages to a grey in between.
            for (int x = 0; x < 200; ++x)
                fine.setPixel(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
        }
        PhotoEditorModel editor;
        editor.setBase(fine);
        editor.addPaint(pts({{0.25, 0.25}, {0.75, 0.75}}), styleOf(u"pixelate"_s));
        const QImage out = editor.render(200);
        // The checkerboard averages to one grey inside a block; outside it stays black and white.
        const QRgb inside = out.pixel(100, 100);
        EXPECT_TRUE(qRed(inside) > 80 && qRed(inside) < 175) << qRed(inside);
        // In the source these two pixels are black and white; equal values show that they now
        // belong to one block.
        EXPECT_EQ(out.pixel(100, 101), inside);
        EXPECT_TRUE(qRed(out.pixel(10, 10)) == 0 || qRed(out.pixel(10, 10)) == 255);
    }
}

TEST(PhotoPaint, CropKeepsTheRectangleAndTheLayersOnTheirPlace)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto(200, 100));
    editor.addEmoji(u"🔥"_s);
    editor.moveLayer(0, 0.5, 0.5);
    // Ends the move as its own step before the crop, which is a separate edit.
    editor.commitGesture();
    // The crop takes pixels 50 to 150 across and 0 to 50 down. The emoji at (100, 50) therefore
    // ends up at (50, 50), on the lower edge of the new photo.
    editor.cropToRect(QRectF(0.25, 0.0, 0.5, 0.5));
    EXPECT_EQ(editor.base().size(), QSize(100, 50));
    const QVariantMap frame = editor.layerFrame(0, QRectF(0, 0, 100, 50));
    EXPECT_NEAR(frame.value(u"cx"_s).toDouble(), 50, 0.5);
    EXPECT_NEAR(frame.value(u"cy"_s).toDouble(), 50, 0.5) << "the emoji stayed on the same spot";
    // The whole photo is no crop.
    const int steps = editor.historyPosition();
    // Cropping to everything would change nothing, so it must not add a history step.
    editor.cropToRect(QRectF(0, 0, 1, 1));
    EXPECT_EQ(editor.historyPosition(), steps);
}

TEST(PhotoPaint, RatiosAndCornerDragsKeepTheCropInsideThePhoto)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto(400, 200));
    // A ratio of 0 stands for a free crop and starts with the whole photo.
    EXPECT_EQ(editor.ratioRect(0), QRectF(0, 0, 1, 1));
    // The largest square in 400 × 200 is 200 pixels wide, which is 0.5 of the width, centred at x
    // = 0.25. Fractions of the two sides are not comparable directly, so the ratio checks multiply
    // by the pixel size.
    const QRectF square = editor.ratioRect(1);
    EXPECT_NEAR(square.width(), 0.5, 1e-9);
    EXPECT_NEAR(square.x(), 0.25, 1e-9);
    const QRectF tall = editor.ratioRect(9.0 / 16);
    EXPECT_NEAR(tall.width() * 400 / (tall.height() * 200), 9.0 / 16, 1e-6);

    // A free drag of the bottom right corner past the edge stops at it.
    const QRectF free = editor.dragCrop(QRectF(0, 0, 1, 1), 2, 1.4, 0.5, 0);
    EXPECT_EQ(free, QRectF(0, 0, 1, 0.5));
    // With 1:1 the corner keeps the square in pixels.
    const QRectF kept = editor.dragCrop(square, 2, 0.9, 0.9, 1);
    EXPECT_NEAR(kept.width() * 400, kept.height() * 200, 1e-6);
    EXPECT_LE(kept.right(), 1.0);
    EXPECT_LE(kept.bottom(), 1.0);
    // Never smaller than 5 % a side; moving it keeps its size inside the photo.
    const QRectF tiny = editor.dragCrop(QRectF(0.2, 0.2, 0.5, 0.5), 2, 0.2, 0.2, 0);
    EXPECT_NEAR(tiny.width(), 0.05, 1e-9);
    // Index 4 moves the whole rectangle. With a side of 0.5 its left edge can go no further than 1
    // - 0.5 = 0.5, and its top stops at 0.
    EXPECT_EQ(editor.dragCrop(QRectF(0.2, 0.2, 0.5, 0.5), 4, 0.9, -0.3, 0),
              QRectF(0.5, 0, 0.5, 0.5));
}

TEST(PhotoPaint, CropAndPaintEditorsCancelBackToWhereTheyOpened)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto(300, 200));
    editor.addEmoji(u"⭐"_s);
    // Taken after the emoji was added, so that reverting removes what follows and keeps the emoji.
    const int opened = editor.historyPosition();
    editor.rotateBase();
    editor.flipBase();
    editor.addPaint(pts({{0.1, 0.1}, {0.5, 0.5}}), styleOf(u"line"_s));
    editor.revertTo(opened);
    EXPECT_EQ(editor.base().size(), QSize(300, 200));
    EXPECT_EQ(editor.layerCount(), 1);
    // revertTo goes back through the history and does not discard it, so the undone steps can
    // still be redone.
    EXPECT_TRUE(editor.canRedo());
}

TEST(PhotoPaint, LayersTurnAndResizeAsOneStepWithinTheirLimits)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto(400, 400));
    editor.addLabelSticker(0);
    const int before = editor.historyPosition();
    // Both calls belong to one gesture, and only commitGesture closes it, so the history grows by
    // a single step however many updates a drag sends.
    editor.transformLayer(0, 30, 1.5);
    editor.transformLayer(0, 405, 9);
    editor.commitGesture();
    EXPECT_EQ(editor.historyPosition(), before + 1);
    const QVariantMap frame = editor.layerFrame(0, QRectF(0, 0, 400, 400));
    // 405 degrees wraps to 45, and the scale of 9 stops at the upper limit of 3. The lower limit
    // checked further down is 0.3.
    EXPECT_NEAR(frame.value(u"rotation"_s).toDouble(), 45, 1e-9);
    EXPECT_DOUBLE_EQ(frame.value(u"scale"_s).toDouble(), 3.0);
    // The handle sits at the turned box's corner.
    const double cx = frame.value(u"cx"_s).toDouble(), cy = frame.value(u"cy"_s).toDouble();
    const double w = frame.value(u"width"_s).toDouble(), h = frame.value(u"height"_s).toDouble();
    // Turning a box does not change the distance from its centre to a corner, so half the diagonal
    // can be compared without knowing the angle.
    const double r = std::hypot(w / 2, h / 2);
    EXPECT_NEAR(std::hypot(frame.value(u"handleX"_s).toDouble() - cx,
                           frame.value(u"handleY"_s).toDouble() - cy),
                r, 1e-6);
    editor.transformLayer(0, 0, 0.01);
    EXPECT_DOUBLE_EQ(editor.layerFrame(0, QRectF(0, 0, 400, 400)).value(u"scale"_s).toDouble(),
                     0.3);
    // Drawings have no frame.
    editor.addPaint(pts({{0.1, 0.1}, {0.5, 0.5}}), styleOf(u"line"_s));
    EXPECT_TRUE(editor.layerFrame(1, QRectF(0, 0, 400, 400)).isEmpty());
}

TEST(PhotoPaint, TextLayersKeepTheirAlignmentSizeAndCanBeEdited)
{
    PhotoEditorModel editor;
    editor.setBase(greyPhoto(400, 300));
    // The size is kept in steps of a tenth, so 1.26 is stored as 1.3.
    editor.addText(u"Rapat\npagi"_s, QColor(Qt::white), true, 3, Qt::AlignRight, 1.26);
    QVariantMap info = editor.layerInfo(0);
    EXPECT_EQ(info.value(u"align"_s).toInt(), int(Qt::AlignRight));
    EXPECT_DOUBLE_EQ(info.value(u"size"_s).toDouble(), 1.3);
    EXPECT_EQ(info.value(u"style"_s).toInt(), 3);
    // Out-of-range values are corrected instead of refused: style 99 becomes 9, the unknown
    // alignment becomes centred, and size 7 becomes 3.
    editor.updateText(0, u"Rapat siang"_s, QColor(Qt::yellow), false, 99, 12345, 7);
    info = editor.layerInfo(0);
    EXPECT_EQ(info.value(u"text"_s).toString(), u"Rapat siang"_s);
    EXPECT_EQ(info.value(u"align"_s).toInt(), int(Qt::AlignHCenter)) << "unknown alignment";
    EXPECT_DOUBLE_EQ(info.value(u"size"_s).toDouble(), 3.0);
    EXPECT_EQ(info.value(u"style"_s).toInt(), 9);
    EXPECT_FALSE(info.value(u"background"_s).toBool());
    // Emptied, the text goes.
    editor.updateText(0, u"  "_s, QColor(Qt::white), true, 0, Qt::AlignLeft, 1);
    EXPECT_EQ(editor.layerCount(), 0);
}

// The emoji that the ordinary face also has in black outline are drawn in colour.
TEST(PhotoPaint, EmojiAreDrawnInColour)
{
    for (const QString &emoji :
         {u"❤️"_s, u"⭐"_s, u"☕"_s, u"✅"_s, u"🏗️"_s, u"⛑️"_s, u"🗓️"_s, u"🔥"_s}) {
        PhotoEditorModel editor;
        QImage white(300, 300, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        editor.setBase(white);
        editor.addEmoji(emoji);
        const QImage out = editor.render(300);
        int coloured = 0;
        // Looks at every second pixel in both directions, 150 × 150 samples. On the white base, a
        // black outline has no saturation, so only a colour glyph can pass the count of 20.
        for (int y = 0; y < out.height(); y += 2) {
            for (int x = 0; x < out.width(); x += 2) {
                const QColor c = QColor::fromRgb(out.pixel(x, y));
                coloured += c.hsvSaturation() > 90 && c.value() > 90;
            }
        }
        EXPECT_GT(coloured, 20) << emoji.toStdString();
    }
}

TEST(PhotoPaint, EmojiTableSearchesNamesAndAppliesSkinTones)
{
    StudioEmoji table;
    const QVariantList categories = table.categories();
    ASSERT_EQ(categories.size(), 9);
    QStringList names;
    for (const QVariant &c : categories)
        names << c.toMap().value(u"name"_s).toString();
    // The first category, at index 0, holds the recently used emoji, so the fixed groups start at
    // 1.
    EXPECT_EQ(names, (QStringList{u"Terakhir"_s, u"Wajah & orang"_s, u"Hewan & alam"_s,
                                  u"Makanan"_s, u"Aktivitas"_s, u"Perjalanan"_s, u"Benda"_s,
                                  u"Simbol"_s, u"Bendera"_s}));
    EXPECT_TRUE(table.search(u"kopi"_s, 0).contains(u"☕"_s));
    // The search ignores case and matches several words. The second argument is the skin tone, and
    // 0 leaves the emoji as they are.
    EXPECT_TRUE(table.search(u"FLAG indonesia"_s, 0).contains(u"🇮🇩"_s));
    EXPECT_TRUE(table.search(u"   "_s, 0).isEmpty());
    EXPECT_TRUE(table.takesTone(u"👍"_s));
    EXPECT_FALSE(table.takesTone(u"🔥"_s));
    EXPECT_EQ(StudioEmoji::withTone(u"👍"_s, 3), u"👍🏽"_s);
    // Tones run from 1, the lightest, to 5, the darkest. This emoji carries a variation selector
    // after its base character; the tone replaces it, since a tone must directly follow the base.
    EXPECT_EQ(StudioEmoji::withTone(u"✌️"_s, 1), u"✌🏻"_s)
        << "the tone takes the selector's place";
    EXPECT_EQ(StudioEmoji::withTone(u"👍"_s, 0), u"👍"_s);
    // The search returns its hits already in the requested tone, so the result can be inserted as
    // it is.
    EXPECT_TRUE(table.search(u"thumbs up"_s, 5).contains(u"👍🏿"_s));
    // Recent: the newest first, once each.
    EXPECT_TRUE(table.emoji(0, 0).isEmpty());
    table.use(u"🔥"_s);
    table.use(u"⭐"_s);
    // Using an emoji again moves it to the front and adds no second entry, so three uses leave two
    // emoji.
    table.use(u"🔥"_s);
    EXPECT_EQ(table.emoji(0, 0), (QStringList{u"🔥"_s, u"⭐"_s}));
}
