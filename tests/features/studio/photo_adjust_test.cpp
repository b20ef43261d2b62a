/*
 * Checks the photo adjustments: the value type with its ranges, the presets mixed in by intensity,
 * and the two ways of drawing them. The light mode uses a colour matrix and offers seven
 * parameters, while the fragment program covers all twelve and has a CPU port that the tests can
 * run on small pictures. Values flow from PhotoAdjust and a preset through AdjustState into either
 * a matrix or a flat list of uniforms. AdjustToolState sits on top, choosing the mode, handing out
 * preview values and producing the final picture.
 */
#include "features/studio/adjust_tool_state.h"
#include "features/studio/photo_adjust.h"
#include "features/studio/photo_adjust_port.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

TEST(PhotoAdjustTest, ValuesAreClampedToTheirRangesAndSumsToo)
{
    const PhotoAdjust zero;
    // Contrast runs from -1 to 1, whereas blur has no negative side and stops at 0.
    EXPECT_DOUBLE_EQ(zero.withValue(u"contrast"_s, -3).value(u"contrast"_s), -1);
    EXPECT_DOUBLE_EQ(zero.withValue(u"blur"_s, -0.5).value(u"blur"_s), 0);
    EXPECT_DOUBLE_EQ(zero.withValue(u"exposure"_s, 2).value(u"exposure"_s), 1);
    EXPECT_THROW((void)zero.withValue(u"brightness"_s, 1), std::invalid_argument);
    const PhotoAdjust c = zero.withValue(u"contrast"_s, 0.7);
    // 0.7 + 0.7 = 1.4 is brought back to 1, so adding two valid states cannot leave the range.
    EXPECT_DOUBLE_EQ((c + c).value(u"contrast"_s), 1.0);
    // fromMap keeps the -0.9 although grain starts at 0, and the sum 0.6 - 0.9 = -0.3 is then
    // clamped to 0. Had the map been clamped on reading, the result would be 0.6.
    EXPECT_DOUBLE_EQ((zero.withValue(u"grain"_s, 0.6) + PhotoAdjust::fromMap({{u"grain"_s, -0.9}}))
                         .value(u"grain"_s),
                     0);
    // Identity and equality both work with a tolerance: 0.0009 counts as no change, and a
    // difference of 1e-10 does not make two states unequal.
    EXPECT_TRUE(zero.withValue(u"fade"_s, 0.0009).isIdentity());
    EXPECT_EQ(zero.withValue(u"tint"_s, 0.3), zero.withValue(u"tint"_s, 0.3 + 1e-10));
    EXPECT_EQ(PhotoAdjust::fromMap(c.toMap()), c);
}

TEST(PhotoAdjustTest, PresetsMixByIntensity)
{
    // An unknown preset id falls back to "none" instead of failing, so a state that names one
    // still draws the photo unchanged.
    EXPECT_EQ(presetById(u"nope"_s).id, u"none"_s);
    EXPECT_TRUE((AdjustState{u"nope"_s, 1.0, {}}).isIdentity());
    EXPECT_TRUE((AdjustState{u"senja"_s, 0.0, {}}).isIdentity());
    EXPECT_EQ(mixMatrix(std::nullopt, 0.7), kIdentityPresetMatrix);
    const auto &senja = presetById(u"senja"_s);
    EXPECT_EQ(mixMatrix(senja.matrix, 0), kIdentityPresetMatrix);
    // Intensity is capped at 1, so 1.5 yields exactly the preset's own matrix and does not
    // overshoot it.
    EXPECT_EQ(mixMatrix(senja.matrix, 1.5), *senja.matrix);

    const AdjustState noir{u"noir"_s, 0.5, PhotoAdjust().withValue(u"contrast"_s, 0.1)};
    const PhotoAdjust e = noir.effective();
    // The preset's values are scaled by the intensity and the user's own are added unscaled: 0.5 ×
    // 0.5 + 0.1 = 0.35 for contrast. The other three come from the preset alone, at half strength.
    EXPECT_NEAR(e.value(u"contrast"_s), 0.35, 1e-12);
    EXPECT_NEAR(e.value(u"shadows"_s), -0.15, 1e-12);
    EXPECT_NEAR(e.value(u"vignette"_s), 0.25, 1e-12);
    EXPECT_NEAR(e.value(u"grain"_s), 0.125, 1e-12);
}

TEST(PhotoAdjustTest, ColourMatrixStepsAndUniforms)
{
    // Four rows of five values for red, green, blue and alpha; the fifth in a row is an offset on
    // the 0 to 255 scale, which makes index 4 the red offset.
    const ColorMatrix identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    const ColorMatrix plain = approxColorMatrix(PhotoAdjust(), kIdentityPresetMatrix);
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(plain[i], identity[i], 1e-12) << i;
    // Contrast keeps mid-grey; exposure +1 doubles.
    const ColorMatrix contrast =
        approxColorMatrix(PhotoAdjust().withValue(u"contrast"_s, 0.5), kIdentityPresetMatrix);
    // Index 0 scales red and index 4 shifts it, so this line sends mid-grey through the red row
    // and expects it back.
    EXPECT_NEAR(contrast[0] * 127.5 + contrast[4], 127.5, 1e-9);
    const ColorMatrix exposure =
        approxColorMatrix(PhotoAdjust().withValue(u"exposure"_s, 1), kIdentityPresetMatrix);
    EXPECT_NEAR(exposure[0], 2, 1e-12);
    // Fade lifts black.
    const ColorMatrix fade =
        approxColorMatrix(PhotoAdjust().withValue(u"fade"_s, 1), kIdentityPresetMatrix);
    EXPECT_NEAR(fade[4], 0.12 * 255, 1e-9);

    const PhotoAdjust a = PhotoAdjust()
                              .withValue(u"exposure"_s, 0.2)
                              .withValue(u"blur"_s, 0.9)
                              .withValue(u"grain"_s, 0.4);
    const auto u = a.uniforms(*presetById(u"klasik"_s).matrix, {800, 600}, {0, 0});
    // The 27 floats are four for the two sizes, eleven parameters at 4 to 14, and the preset
    // matrix from 15 on. Blur has no slot here; its strength comes from adjustBlurSigma. The order
    // must match what the program reads.
    ASSERT_EQ(u.size(), 27u);
    EXPECT_FLOAT_EQ(u[0], 800);
    // The second size was passed as 0 × 0 and arrives as 1 × 1.
    EXPECT_FLOAT_EQ(u[2], 1.0f);
    EXPECT_FLOAT_EQ(u[3], 1.0f);
    EXPECT_FLOAT_EQ(u[4], 0.2f);
    EXPECT_FLOAT_EQ(u[14], 0.4f); // grain, with blur left out
    EXPECT_FLOAT_EQ(u[15], 0.393f);
    // Full blur at a size of 800 gives 0.012 × 800 = 9.6.
    EXPECT_NEAR(adjustBlurSigma(PhotoAdjust().withValue(u"blur"_s, 1), 800), 9.6, 1e-12);
}

TEST(PhotoAdjustTest, ValuesThatAreNoFiniteNumberChangeNothing)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const PhotoAdjust read = PhotoAdjust::fromMap(
        {{u"contrast"_s, nan}, {u"exposure"_s, inf}, {u"fade"_s, -inf}, {u"blur"_s, 1e308}});
    // NaN and both infinities are read as 0, the neutral value, so one bad entry does not spoil
    // the rest of the map.
    EXPECT_EQ(read.value(u"contrast"_s), 0);
    EXPECT_EQ(read.value(u"exposure"_s), 0);
    EXPECT_EQ(read.value(u"fade"_s), 0);
    // A huge finite value is kept; the sum that the tool renders brings it into range.
    EXPECT_EQ((AdjustState{u"none"_s, 1.0, read}).effective().value(u"blur"_s), 1);
    EXPECT_EQ(PhotoAdjust().withValue(u"tint"_s, nan).value(u"tint"_s), 0);
    // If scaling by NaN wiped the values to zero, both sides would be equal; the inequality rules
    // that out.
    EXPECT_FALSE(PhotoAdjust().scale(nan) == PhotoAdjust().withValue(u"tint"_s, 0.5).scale(nan));
    EXPECT_EQ((AdjustState{u"senja"_s, nan, {}}).matrix(), kIdentityPresetMatrix);

    // Grey stays grey: a value that is no number would have turned every pixel black.
    QImage grey(4, 4, QImage::Format_ARGB32);
    grey.fill(qRgb(128, 128, 128));
    // NaN enters twice here, as the intensity and as the contrast, so both paths into the final
    // matrix are covered. The tolerance of 1 leaves room for rounding.
    const QImage out = applyAdjust(
        grey, AdjustState{u"senja"_s, nan, PhotoAdjust::fromMap({{u"contrast"_s, nan}})});
    EXPECT_NEAR(qRed(out.pixel(1, 1)), 128, 1);
    EXPECT_NEAR(qBlue(out.pixel(2, 2)), 128, 1);
}

TEST(PhotoAdjustTest, ToolSnapsFormatsAndKeepsIntensityOnTheSamePreset)
{
    // Contrast has its neutral point in the middle of the range, so 0.02 snaps to it. Fade starts
    // at 0, and there a small value is kept as a real choice.
    EXPECT_EQ(AdjustToolState::snapValue(u"contrast"_s, 0.02), 0);
    EXPECT_EQ(AdjustToolState::snapValue(u"fade"_s, 0.02), 0.02);
    EXPECT_EQ(AdjustToolState::formatValue(u"fade"_s, 0.02), u"2"_s);
    // Values are shown in hundredths; two-sided parameters carry a plus sign, while fade above
    // does not.
    EXPECT_EQ(AdjustToolState::formatValue(u"contrast"_s, 0.25), u"+25"_s);
    EXPECT_EQ(AdjustToolState::formatValue(u"contrast"_s, -0.4), u"-40"_s);

    QImage photo(64, 48, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(120, 90, 60));
    AdjustToolState tool;
    tool.start(photo, AdjustState{}, 0);
    EXPECT_EQ(tool.offeredKeys().size(), 7);
    tool.pickPreset(u"senja"_s);
    tool.setIntensity(0.4);
    // Picking the current preset again must not reset the 0.4 the user has set; picking another
    // one starts at full intensity.
    tool.pickPreset(u"senja"_s);
    EXPECT_DOUBLE_EQ(tool.intensity(), 0.4);
    tool.pickPreset(u"kopi"_s);
    EXPECT_DOUBLE_EQ(tool.intensity(), 1.0);
    tool.reset();
    // Starts as true so that the false can only come from the signal. With nothing to change,
    // closed arrives during apply() itself, so no wait is needed.
    bool applied = true;
    QObject::connect(&tool, &AdjustToolState::closed, [&](bool a) { applied = a; });
    tool.apply(); // nothing left to change
    EXPECT_FALSE(applied);
}

// The parameters only the program has, as its CPU port computes them on plain pictures.
TEST(PhotoAdjustTest, TheProgramsPortDrawsTheParametersTheLightModeLacks)
{
    QImage grey(40, 40, QImage::Format_ARGB32);
    grey.fill(QColor(128, 128, 128));
    // Passes the picture's own size for both sizes, so one output pixel corresponds to one photo
    // pixel.
    auto shade = [](const QImage &image, const PhotoAdjust &adjust) {
        const QSizeF size(image.size());
        return shadeAdjust(image, adjust.uniforms(kIdentityPresetMatrix, size, size));
    };
    // Nothing to change: every pixel stays.
    EXPECT_EQ(shade(grey, PhotoAdjust()), grey);

    // A vignette depends on the distance from the centre: pixel (20, 20) sits in the middle of the
    // 40 × 40 picture and stays at 128, while the corner falls below 80.
    const QImage vignette = shade(grey, PhotoAdjust().withValue(u"vignette"_s, 1));
    EXPECT_EQ(vignette.pixelColor(20, 20), QColor(128, 128, 128));
    EXPECT_LT(vignette.pixelColor(0, 0).red(), 80);
    // The other way round the edges lighten.
    EXPECT_GT(shade(grey, PhotoAdjust().withValue(u"vignette"_s, -1)).pixelColor(0, 0).red(), 170);

    // Grain varies from pixel to pixel, the same on every run.
    const QImage grain = shade(grey, PhotoAdjust().withValue(u"grain"_s, 1));
    EXPECT_EQ(grain, shade(grey, PhotoAdjust().withValue(u"grain"_s, 1)));
    // Counts the distinct red levels along one row of 40 pixels. A flat shift of the grey would
    // leave a single level.
    QSet<int> levels;
    for (int x = 0; x < 40; ++x)
        levels.insert(grain.pixelColor(x, 7).red());
    EXPECT_GT(levels.size(), 10);

    // Shadows lift the dark half, highlights the bright one.
    QImage tones(2, 1, QImage::Format_ARGB32);
    // One dark and one bright pixel, so each adjustment can be seen to move its own tone and to
    // leave the other at exactly 40 or 220.
    tones.setPixelColor(0, 0, QColor(40, 40, 40));
    tones.setPixelColor(1, 0, QColor(220, 220, 220));
    const QImage lifted = shade(tones, PhotoAdjust().withValue(u"shadows"_s, 1));
    EXPECT_GT(lifted.pixelColor(0, 0).red(), 80);
    EXPECT_EQ(lifted.pixelColor(1, 0).red(), 220);
    const QImage dimmed = shade(tones, PhotoAdjust().withValue(u"highlights"_s, -1));
    EXPECT_EQ(dimmed.pixelColor(0, 0).red(), 40);
    EXPECT_LT(dimmed.pixelColor(1, 0).red(), 180);

    // Sharpening steepens an edge: the dark side darker, the light side lighter.
    QImage edge(8, 4, QImage::Format_ARGB32);
    edge.fill(QColor(100, 100, 100));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            edge.setPixelColor(x, y, QColor(160, 160, 160));
    // Columns 3 and 4 lie on either side of the step from 100 to 160. Column 0 has only equal
    // neighbours, so sharpening has nothing to amplify there.
    const QImage sharp = shade(edge, PhotoAdjust().withValue(u"sharpen"_s, 1));
    EXPECT_LT(sharp.pixelColor(3, 1).red(), 100);
    EXPECT_GT(sharp.pixelColor(4, 1).red(), 160);
    EXPECT_EQ(sharp.pixelColor(0, 1).red(), 100);
}

// With the program the tool offers all twelve parameters, hands the preview's values to the
// view (the zero state while comparing) and applies the program's formulas at full size.
TEST(PhotoAdjustTest, TheFullModeOffersEveryParameterAndAppliesTheProgramsFormulas)
{
    // Everything below depends on the program, so a missing resource stops the test here with a
    // clear message.
    ASSERT_TRUE(AdjustShader::available()) << "the fragment program is not in the resources";
    QImage photo(64, 48, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(120, 90, 60));
    AdjustToolState tool;
    tool.start(photo, AdjustState{}, 1);
    EXPECT_TRUE(tool.lightMode());
    // The tool starts in light mode and leaves it only when told that the program can be used.
    tool.setProgramUsable(true);
    EXPECT_FALSE(tool.lightMode());
    EXPECT_EQ(tool.offeredKeys().size(), 12);
    tool.selectParam(u"vignette"_s);
    tool.setValue(0.8);
    ASSERT_EQ(tool.shaderValues().size(), 27);
    // Index 11 is the vignette's place in the 27 uniforms, so the view gets the slider value
    // directly.
    EXPECT_FLOAT_EQ(tool.shaderValues()[11].toFloat(), 0.8F);
    tool.setComparing(true);
    EXPECT_FLOAT_EQ(tool.shaderValues()[11].toFloat(), 0.0F);
    tool.setComparing(false);

    QSignalSpy closed(&tool, &AdjustToolState::closed);
    tool.apply();
    // Unlike the case with nothing to change, a real adjustment is computed asynchronously, so
    // closed is emitted during this wait.
    ASSERT_TRUE(closed.wait(5000));
    ASSERT_TRUE(closed.first().first().toBool());
    EXPECT_EQ(tool.result(), applyAdjustFull(photo, tool.state()));
    // The photo has a single colour, so a corner darker than the centre can only come from the
    // vignette, which the light mode could not have drawn.
    EXPECT_LT(tool.result().pixelColor(0, 0).red(), tool.result().pixelColor(32, 24).red());

    // Losing the program goes back to the seven the colour matrix can draw.
    tool.setProgramUsable(false);
    EXPECT_EQ(tool.offeredKeys().size(), 7);
}

} // namespace
