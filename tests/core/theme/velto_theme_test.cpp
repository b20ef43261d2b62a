/*
 * Checks what is built on top of the palettes: button and field styles, the type scale, shadows,
 * and how saved settings drive the theme and the motion durations. veltoTheme() and typeScale()
 * are given their palette as an argument, while the shadows and the shared VeltoTheme follow the
 * one last set with VeltoColors::use(). That choice and the settings belong to the whole process,
 * so cases that change them put them back.
 */
#include "core/settings/app_settings.h"
#include "core/theme/motion.h"
#include "core/theme/velto_theme.h"

#include "tests/support/test_env.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppSettings;
using velto::core::Motion;
using velto::core::VeltoColors;
using velto::core::VeltoPalette;
using velto::core::VeltoTheme;

namespace {

TEST(VeltoThemeTest, FilledButtonAndTextFieldOutlinesFollowThePalette)
{
    const auto dark = velto::core::veltoTheme(VeltoPalette::dark);
    EXPECT_EQ(dark.filledButton.background.rgba(), 0xFFF2F0ECu);
    EXPECT_EQ(dark.filledButton.foreground.rgba(), 0xFF1A1A1Au);
    const auto light = velto::core::veltoTheme(VeltoPalette::light);
    EXPECT_EQ(light.filledButton.background.rgba(), 0xFF242424u);
    EXPECT_EQ(light.filledButton.foreground.rgba(), 0xFFFFFFFFu);

    EXPECT_EQ(light.textField.focused.color, light.scheme.primary);
    EXPECT_DOUBLE_EQ(light.textField.focused.width, 1.6);
    EXPECT_EQ(light.textField.focusedError.color.rgba(), 0xFFC0341Fu);
    EXPECT_DOUBLE_EQ(light.textField.focusedError.width, 1.6);
    EXPECT_DOUBLE_EQ(light.textField.enabled.width, 1.0);
    EXPECT_DOUBLE_EQ(light.textField.enabled.radius, 14.0);
    EXPECT_EQ(dark.scheme.inverseSurface.rgba(), 0xFFF2F0ECu);
    EXPECT_EQ(dark.scheme.secondary.rgba(), 0xFFFF451Au);
}

TEST(VeltoThemeTest, TypeScaleUsesTheOneFamilyAndThePaletteColours)
{
    const auto scale = velto::core::typeScale(VeltoPalette::dark);
    EXPECT_EQ(scale.displaySmall, scale.headlineLarge);
    EXPECT_EQ(scale.displayLarge.font.family(), u"PlusJakartaSans"_s);
    EXPECT_EQ(scale.displayLarge.font.pixelSize(), 40);
    EXPECT_EQ(scale.displayLarge.font.weight(), QFont::ExtraBold);
    EXPECT_DOUBLE_EQ(scale.displayLarge.lineHeight, 1.05);
    EXPECT_DOUBLE_EQ(scale.displayLarge.font.letterSpacing(), -1.0);
    // The palette's fields are plain QRgb numbers, so the style's QColor is turned into one with
    // rgba() before comparing.
    EXPECT_EQ(scale.bodySmall.color.rgba(), VeltoPalette::dark.muted);
    EXPECT_EQ(scale.labelSmall.color.rgba(), VeltoPalette::dark.faint);
    EXPECT_EQ(scale.titleLarge.color.rgba(), VeltoPalette::dark.text);
}

TEST(VeltoThemeTest, ShadowsGrowInTheDarkPalette)
{
    // This case has no fixture to reset the palette, so it sets the light one itself at the start
    // and again at the end.
    VeltoColors::use(false);
    EXPECT_NEAR(velto::core::softShadow().color.alphaF(), 0.06, 0.003);
    EXPECT_NEAR(velto::core::floatingShadow().color.alphaF(), 0.08, 0.003);
    VeltoColors::use(true);
    // The soft shadow is four times as strong in the dark palette, 0.06 to 0.24, so a strength of
    // 0.3 would reach 1.2 and is capped at 1.0. The floating shadow grows five times, from 0.08 to
    // 0.4.
    EXPECT_NEAR(velto::core::softShadow().color.alphaF(), 0.24, 0.003);
    EXPECT_DOUBLE_EQ(velto::core::softShadow(0.3).color.alphaF(), 1.0);
    EXPECT_NEAR(velto::core::floatingShadow().color.alphaF(), 0.4, 0.003);
    EXPECT_DOUBLE_EQ(velto::core::softShadow().offsetY, 3);
    EXPECT_DOUBLE_EQ(velto::core::softShadow().blurRadius, 10);
    VeltoColors::use(false);
}

class ThemeSettingsTest : public velto::test::EnvTest
{
protected:
    void TearDown() override
    {
        AppSettings::instance().setReduceMotion(false);
        VeltoColors::use(false);
    }
};

// The saved mode survives a restart and the palette and theme built from it are the dark ones.
TEST_F(ThemeSettingsTest, ThemeFollowsTheSavedModeAfterARestart)
{
    {
        // The inner scope destroys the first settings object before the preferences file is opened
        // again, as the end of the program would.
        AppSettings before(nullptr);
        before.setThemeMode(AppSettings::ThemeMode::Dark);
    }
    velto::core::Prefs reopened(env.prefs->filePath());
    velto::core::Prefs::setInstance(&reopened);
    AppSettings after(nullptr);
    after.init();
    ASSERT_EQ(after.themeMode(), AppSettings::ThemeMode::Dark);

    QSignalSpy themeChanged(&VeltoTheme::instance(), &VeltoTheme::themeChanged);
    VeltoColors::use(after.themeMode() == AppSettings::ThemeMode::Dark);
    // Counts on the light palette being in use before the switch; use() announces nothing when the
    // palette stays the same.
    EXPECT_EQ(themeChanged.count(), 1);
    EXPECT_TRUE(VeltoTheme::instance().isDark());
    EXPECT_EQ(VeltoTheme::instance().scheme().primary.rgba(), 0xFFF2F0ECu);
    EXPECT_EQ(VeltoTheme::instance().data().scaffoldBackground.rgba(), 0xFF121212u);
    // reopened is a local of this case, so the shared pointer goes back to the environment's
    // preferences before TearDown() changes the settings.
    velto::core::Prefs::setInstance(env.prefs.get());
}

TEST_F(ThemeSettingsTest, ReducedMotionZeroesDurations)
{
    auto &motion = Motion::instance();
    EXPECT_FALSE(Motion::reduced());
    EXPECT_EQ(Motion::of(300ms), 300ms);
    EXPECT_EQ(Motion::of(), 200ms);
    // The change is made on AppSettings and has to reach Motion from there: one signal, and 300 ms
    // becomes 0 both as a chrono value and as the plain number that duration() takes.
    QSignalSpy changed(&motion, &Motion::reducedChanged);
    AppSettings::instance().setReduceMotion(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(motion.isReduced());
    EXPECT_EQ(Motion::of(300ms), 0ms);
    EXPECT_EQ(motion.duration(300), 0);
}

} // namespace
