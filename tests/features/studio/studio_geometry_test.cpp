/*
 * Checks the studio's picture geometry by numbers and by rendered pixels: perspective matrices,
 * frame sizes and colours, and fitting a picture into a box. The first tests call free functions
 * with hand-computed results, then render small solid images and read single pixels back. The last
 * test drives one PerspectiveToolState through start, drags, reset and two applies, so each of its
 * steps depends on the state the previous one left.
 */
#include "features/studio/frames.h"
#include "features/studio/perspective.h"
#include "features/studio/perspective_tool_state.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_canvas.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

TEST(StudioGeometryTest, PerspectiveFillScaleAndMatrix)
{
    EXPECT_DOUBLE_EQ(perspectiveFillScale({1000, 1000}, {}), 1);
    const Matrix4 id = perspectiveMatrix({1000, 600}, {});
    // In a flat 4 by 4 matrix the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(id[static_cast<size_t>(i)], i % 5 == 0 ? 1 : 0, 1e-12) << i;
    // Identity has a tolerance: tiny leftovers of a drag count as no correction.
    EXPECT_TRUE((PerspectiveParams{0.005, 0.0005, 0}).isIdentity());
    // A square turned by an angle covers its old outline once scaled by cos + sin; at 10 degrees
    // that is 0.985 + 0.174, about 1.158.
    const double rad = 10 * std::numbers::pi / 180;
    EXPECT_NEAR(perspectiveFillScale({1000, 1000}, {10, 0, 0}), std::cos(rad) + std::sin(rad),
                1e-6);
    const PerspectiveParams vertical{0, 1, 0};
    const Matrix4 core = perspectiveCore({1000, 600}, vertical);
    // Entries 13 and 15 give the perspective divisor at height y, measured from the centre, so a
    // photo 600 high runs from -300 to 300. The two checks together fix entry 13 at 0.001 and
    // entry 15 at 1: 1 - 0.3 = 0.7 at the top, 1 + 0.3 = 1.3 at the bottom.
    EXPECT_NEAR(core[13] * -300 + core[15], 0.7, 1e-12);
    EXPECT_NEAR(core[13] * 300 + core[15], 1.3, 1e-12);
    EXPECT_GT(perspectiveFillScale({1000, 600}, vertical), 1);

    const std::vector<QPointF> cw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<QPointF> ccw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // Inside, on the edge and outside: the answer must not depend on which way round the corners
    // are listed, and the edge counts as inside.
    for (const QPointF p : {QPointF(5, 5), QPointF(10, 5), QPointF(11, 5)}) {
        EXPECT_EQ(insideConvex(cw, p), insideConvex(ccw, p));
    }
    EXPECT_TRUE(insideConvex(cw, {10, 5}));
    EXPECT_FALSE(insideConvex(cw, {11, 5}));
}

TEST(StudioGeometryTest, CorrectedPhotoHasNoEmptyCorners)
{
    QImage photo(200, 120, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    for (const PerspectiveParams p :
         {PerspectiveParams{12, 0, 0}, PerspectiveParams{0, 1, 0},
          PerspectiveParams{-20, -0.5, 0.7}, PerspectiveParams{3, 0, 0}}) {
        // As "Terapkan" renders it.
        const QImage out =
            renderImage(photo.width(), photo.height(), [&](QPainter &painter, const QSizeF &size) {
                paintPerspective(painter, size, photo, p, true);
            });
        // Every pixel of the outer rows and columns: a faint seam there shows as a light line
        // over the checkerboard and as a fringe in the saved photo.
        int seams = 0;
        // The two loops both visit the corner pixels, so a bad corner counts twice; that does not
        // matter while the expected total is zero.
        for (int x = 0; x < out.width(); ++x)
            for (const int y : {0, out.height() - 1})
                seams += qAlpha(out.pixel(x, y)) < 250 ? 1 : 0;
        for (int y = 0; y < out.height(); ++y)
            for (const int x : {0, out.width() - 1})
                seams += qAlpha(out.pixel(x, y)) < 250 ? 1 : 0;
        EXPECT_EQ(seams, 0) << p.rotation << " " << p.vertical << " " << p.horizontal;
    }
}

TEST(StudioGeometryTest, FrameSizesAndColours)
{
    FrameSpec spec;
    spec.thickness = 0.4;
    struct Case
    {
        QString style;
        QSize out;
    };
    // At thickness 0.4 the border is 47.2, so "solid" grows by 94.4 each way, giving 1094 by 894.
    // "polaroid" has the same width but more height, and an unknown style gets the size of
    // "solid".
    const Case cases[] = {{u"none"_s, {1000, 800}},   {u"polaroid"_s, {1094, 1012}},
                          {u"film"_s, {1042, 951}},   {u"solid"_s, {1094, 894}},
                          {u"shadow"_s, {1132, 932}}, {u"anything"_s, {1094, 894}}};
    for (const Case &c : cases) {
        spec.style = c.style;
        EXPECT_EQ(frameOutputSize({1000, 800}, spec), c.out) << c.style.toStdString();
    }
    EXPECT_NEAR(frameBorder({1000, 800}, spec), 47.2, 1e-9);
    spec.thickness = 0;
    // Zero thickness still leaves a border of 2 on this tiny picture.
    EXPECT_DOUBLE_EQ(frameBorder({10, 10}, spec), 2);
    EXPECT_TRUE(frameIsLight(0xFFFFFFFF));
    EXPECT_FALSE(frameIsLight(0xFF0B1724));

    // Paper: white becomes cream, another colour stays.
    QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    for (const auto &[color, expected] :
         {std::pair<QRgb, QRgb>{0xFFFFFFFF, 0xFFF2E6D0}, {0xFF2456A5, 0xFF2456A5}}) {
        const FrameSpec paper{u"paper"_s, color, 0.4};
        // A new QImage has undefined pixels, so the colour read at (1, 1) has to come from
        // paintFrame. The picture itself is black, which tells it apart from both expected paper
        // colours.
        QImage out(frameOutputSize({100, 100}, paper), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&out);
        paintFrame(painter, picture, paper);
        painter.end();
        EXPECT_EQ(out.pixel(1, 1), expected);
    }
}

TEST(StudioGeometryTest, ContainRectAndGuardText)
{
    // The scale is the smaller of 300/400 and 300/200, so 0.75: the result is 300 by 150, centred
    // with 75 above and below. A content size with a zero side has no usable ratio and gets the
    // whole box.
    EXPECT_EQ(containRect({400, 200}, {300, 300}), QRectF(0, 75, 300, 150));
    EXPECT_EQ(containRect({0, 100}, {300, 300}), QRectF(0, 0, 300, 300));
}

// The perspective tool: a drag near zero stores zero (no change dot), each control keeps its own
// value, "Atur ulang" clears all three, and "Terapkan" on zeros closes without a result while a
// correction comes back at the photo's own size.
TEST(StudioGeometryTest, PerspectiveToolSnapsKeepsResetsAndApplies)
{
    QImage photo(1400, 700, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(40, 120, 200));
    PerspectiveToolState tool;
    tool.start(photo);
    ASSERT_FALSE(tool.loading());
    EXPECT_FALSE(tool.canReset());

    const struct
    {
        const char *active;
        double dragged;
        double stored;
        const char *text;
    } drags[] = {{"rotation", 0.3, 0, "0.0°"},
                 {"rotation", 0.5, 0.5, "0.5°"},
                 {"vertical", 0.02, 0, "0"},
                 {"vertical", -0.4, -0.4, "-40"},
                 {"horizontal", 0.25, 0.25, "25"}};
    // All drags go to the same tool, so the last value stored for each control is what the checks
    // after the loop see: 0.5, -0.4 and 0.25.
    for (const auto &d : drags) {
        SCOPED_TRACE(d.active);
        tool.setActive(QString::fromUtf8(d.active));
        tool.setValue(d.dragged);
        EXPECT_DOUBLE_EQ(tool.sliderValue(), d.stored);
        EXPECT_EQ(tool.valueText(), QString::fromUtf8(d.text));
    }
    EXPECT_DOUBLE_EQ(tool.params().rotation, 0.5);
    EXPECT_TRUE(tool.rotationMarked() && tool.verticalMarked() && tool.horizontalMarked());

    QSignalSpy closed(&tool, &PerspectiveToolState::closed);
    tool.reset();
    EXPECT_TRUE(tool.params().isIdentity());
    EXPECT_FALSE(tool.rotationMarked() || tool.verticalMarked() || tool.horizontalMarked());
    tool.apply();
    ASSERT_EQ(closed.size(), 1);
    // Taking the first record out empties the spy, so the next closing is again its first entry.
    EXPECT_FALSE(closed.takeFirst().first().toBool());

    tool.setActive(u"rotation"_s);
    tool.setValue(8);
    tool.apply();
    // The wait only counts a signal that arrives after it starts: a real correction has to report
    // back through the event loop, unlike the zero case above, which closed within apply().
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_TRUE(closed.first().first().toBool());
    EXPECT_EQ(tool.result().size(), photo.size());
    // Corrected corners are filled with the photo, not left empty.
    EXPECT_EQ(tool.result().pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(tool.result().pixelColor(1399, 699).alpha(), 255);
}

} // namespace
