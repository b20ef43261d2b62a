#include "core/theme/velto_palette.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using velto::core::VeltoColors;
using velto::core::VeltoPalette;

namespace {

class VeltoColorsTest : public ::testing::Test
{
protected:
    void SetUp() override { VeltoColors::use(false); }
    void TearDown() override { VeltoColors::use(false); }
};

struct Entry
{
    const char *name;
    QRgb light;
    QRgb dark;
};

// Every colour of both palettes, as the design lists them.
constexpr Entry kColours[] = {
    {"ink", 0xFF242424, 0xFF6E6A65},
    {"ink3", 0xFF4A4744, 0xFFA39E97},
    {"paper", 0xFFF6F5F2, 0xFF121212},
    {"paper2", 0xFFECEAE6, 0xFF262523},
    {"surface", 0xFFFFFFFF, 0xFF1B1B1A},
    {"surface2", 0xFFFFFFFF, 0xFF222220},
    {"line", 0xFFE0DDD8, 0xFF34322F},
    {"lineSoft", 0xFFECEAE6, 0xFF2A2927},
    {"text", 0xFF242424, 0xFFF2F0EC},
    {"muted", 0xFF5C5852, 0xFFB4AEA6},
    {"faint", 0xFF77726B, 0xFF8E8880},
    {"kraft", 0xFFB98A55, 0xFFD6AE7B},
    {"kraftLight", 0xFFF3E8D8, 0xFF3A2F22},
    {"kraftDark", 0xFF85602F, 0xFFE6C597},
    {"tabDark", 0xFFC2330D, 0xFFFF7A52},
    {"tabSoft", 0xFFFFEBE3, 0xFF3A1E14},
    {"ok", 0xFF1B744C, 0xFF4CB884},
    {"okSoft", 0xFFE2F3EA, 0xFF15291F},
    {"warn", 0xFF8F5C0E, 0xFFE2A746},
    {"warnSoft", 0xFFFDF1DC, 0xFF33270F},
    {"bad", 0xFFC0341F, 0xFFF5826F},
    {"badSoft", 0xFFFBE7E3, 0xFF3A1B16},
    {"info", 0xFF2F5A9E, 0xFF7FA6E6},
    {"infoSoft", 0xFFE7EEF8, 0xFF172338},
    {"accentChat", 0xFF1B744C, 0xFF4CB884},
    {"accentMeet", 0xFF2F5A9E, 0xFF7FA6E6},
    {"accentDrive", 0xFF85602F, 0xFFD6AE7B},
    {"accentAbsensi", 0xFFE23C12, 0xFFFF6A3D},
    {"accentCenter", 0xFF6A4A9A, 0xFFB094DD},
    {"accentCareers", 0xFF0F7480, 0xFF4DB8C2},
    {"accentAi", 0xFFB2365F, 0xFFEA82A3},
    {"heroStart", 0xFF242424, 0xFF262524},
    {"heroEnd", 0xFF2E2C2A, 0xFF2C2B29},
    {"skeletonBase", 0xFFECEAE6, 0xFF232220},
    {"skeletonHighlight", 0xFFF8F7F4, 0xFF2E2C2A},
    {"scrim", 0x99161616, 0xB3000000},
};

// Read through the properties QML sees, so that a misspelt or mis-wired getter fails too.
QRgb colourOf(const char *name)
{
    return VeltoColors::instance().property(name).value<QColor>().rgba();
}

TEST_F(VeltoColorsTest, BothPalettesHoldTheExactColoursUnderTheirNames)
{
    EXPECT_EQ(std::size(kColours), 36u);
    for (const bool dark : {false, true}) {
        VeltoColors::use(dark);
        EXPECT_EQ(VeltoColors::instance().property("isDark").toBool(), dark);
        for (const auto &entry : kColours) {
            EXPECT_EQ(colourOf(entry.name), dark ? entry.dark : entry.light)
                << entry.name << (dark ? " (dark)" : " (light)");
        }
    }
    EXPECT_FALSE(VeltoPalette::light.isDark);
    EXPECT_TRUE(VeltoPalette::dark.isDark);
}

TEST_F(VeltoColorsTest, UseSwitchesOnlyOnARealChangeAndAnnouncesIt)
{
    QSignalSpy changed(&VeltoColors::instance(), &VeltoColors::paletteChanged);
    EXPECT_FALSE(VeltoColors::use(false));
    EXPECT_TRUE(VeltoColors::use(true));
    EXPECT_FALSE(VeltoColors::use(true));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(VeltoColors::isDark());
    EXPECT_EQ(&VeltoColors::current(), &VeltoPalette::dark);
}

TEST_F(VeltoColorsTest, TintPickFocusAndHeroGradientFollowThePalette)
{
    const QColor red(0xC0, 0x34, 0x1F);
    EXPECT_NEAR(VeltoColors::tint(red).alphaF(), 0.12, 0.003);
    EXPECT_NEAR(VeltoColors::tint(red, 0.7).alphaF(), 0.7, 0.003);
    EXPECT_EQ(VeltoColors::tint(red).rgb(), red.rgb());
    EXPECT_EQ(VeltoColors::pick(1, 2), 1);
    EXPECT_EQ(VeltoColors::focus().rgba(), 0xFFC2330Du);

    const QLinearGradient hero = VeltoColors::heroGradient();
    EXPECT_EQ(hero.coordinateMode(), QGradient::ObjectBoundingMode);
    EXPECT_EQ(hero.start(), QPointF(0, 0));
    EXPECT_EQ(hero.finalStop(), QPointF(1, 1));
    ASSERT_EQ(hero.stops().size(), 2);
    EXPECT_EQ(hero.stops()[0].second.rgba(), 0xFF242424u);
    EXPECT_EQ(hero.stops()[1].second.rgba(), 0xFF2E2C2Au);

    VeltoColors::use(true);
    EXPECT_NEAR(VeltoColors::tint(red).alphaF(), 0.192, 0.003);
    EXPECT_DOUBLE_EQ(VeltoColors::tint(red, 0.7).alphaF(), 1.0);
    EXPECT_EQ(VeltoColors::pick(1, 2), 2);
    EXPECT_EQ(VeltoColors::pick(QVariant(1), QVariant(2)).toInt(), 2);
    EXPECT_EQ(VeltoColors::focus().rgba(), 0xFFFF8A66u);
    EXPECT_NE(VeltoColors::focus(), VeltoColors::tabDark());
}

} // namespace
