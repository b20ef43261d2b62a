/*
 * Checks the light and dark palettes mainly through the properties that VeltoColors shows to QML:
 * that they are complete, differ from each other, stay readable and hold some exact values. It
 * also checks the switch between them and the colours derived from the one in use. That choice is
 * shared by the process, so the fixture goes back to light before and after each case. coloursOf()
 * switches it too and leaves it switched, so a case that calls it last with true goes on in the
 * dark palette.
 */
#include "core/theme/velto_palette.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoColors;
using velto::core::VeltoPalette;

namespace {

class VeltoColorsTest : public ::testing::Test
{
protected:
    void SetUp() override { VeltoColors::use(false); }
    void TearDown() override { VeltoColors::use(false); }
};

// The colours QML sees, by property name, in one palette. The focus ring is derived from the
// palette, not one of its colours.
std::map<std::string, QRgb> coloursOf(bool dark)
{
    // The switch has to come first, because the properties are read from the single shared object,
    // which answers for the palette in use.
    VeltoColors::use(dark);
    std::map<std::string, QRgb> colours;
    const QMetaObject &meta = VeltoColors::staticMetaObject;
    // Starting at propertyOffset() leaves out the properties inherited from base classes.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType().id() != QMetaType::QColor || property.name() == "focus"_ba)
            continue;
        // rgba() keeps the alpha byte, which the translucency check needs; rgb() would make each
        // colour opaque.
        colours[property.name()] = property.read(&VeltoColors::instance()).value<QColor>().rgba();
    }
    return colours;
}

// WCAG contrast ratio of two opaque colours.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        // Turns an sRGB byte into linear light: 0 gives 0.0 and 255 gives 1.0, with a straight
        // line near black and a power curve above it.
        const auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21. Alpha plays no part.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(VeltoColorsTest, EveryColourHasItsOwnDarkCounterpartAndOnlyTheScrimIsTranslucent)
{
    const auto light = coloursOf(false);
    const auto dark = coloursOf(true);
    // Every colour of the palette reaches QML under a property of its own.
    const std::size_t fields = (sizeof(VeltoPalette) - offsetof(VeltoPalette, ink)) / sizeof(QRgb);
    // The count takes the struct from ink to its end as nothing but QRgb values. It holds only
    // while ink is the first colour and no member of another kind follows it. A colour added
    // without a property makes the sizes differ here.
    ASSERT_EQ(light.size(), fields);
    ASSERT_EQ(dark.size(), fields);
    for (const auto &[name, colour] : light) {
        ASSERT_TRUE(dark.contains(name)) << name;
        EXPECT_NE(colour, dark.at(name)) << name << " looks the same in both palettes";
        const bool translucent = name == "scrim";
        EXPECT_EQ(qAlpha(colour) < 255, translucent) << name;
        EXPECT_EQ(qAlpha(dark.at(name)) < 255, translucent) << name;
    }
    EXPECT_FALSE(VeltoPalette::light.isDark);
    EXPECT_TRUE(VeltoPalette::dark.isDark);
}

TEST_F(VeltoColorsTest, TextStaysReadableOnEveryBackgroundInBothPalettes)
{
    const std::vector<std::string> backgrounds{"paper", "paper2", "surface", "surface2"};
    // Body text and the coloured texts of notes and tags: 4.5:1; hints: 3:1.
    const std::vector<std::pair<std::string, double>> onBackgrounds{
        {"text", 4.5}, {"muted", 4.5}, {"tabDark", 4.5}, {"ok", 4.5},
        {"warn", 4.5}, {"bad", 4.5},   {"info", 4.5},    {"faint", 3.0}};
    // Each text colour is paired with the soft fill it is drawn on; these pairs are checked apart
    // from the page backgrounds above.
    const std::vector<std::pair<std::string, std::string>> onTints{
        {"ok", "okSoft"},     {"warn", "warnSoft"},   {"bad", "badSoft"},
        {"info", "infoSoft"}, {"tabDark", "tabSoft"}, {"kraftDark", "kraftLight"}};
    for (const bool dark : {false, true}) {
        const auto colours = coloursOf(dark);
        const char *palette = dark ? " (dark)" : " (light)";
        for (const auto &[fg, ratio] : onBackgrounds) {
            for (const auto &bg : backgrounds) {
                EXPECT_GE(contrast(colours.at(fg), colours.at(bg)), ratio)
                    << fg << " on " << bg << palette;
            }
        }
        for (const auto &[fg, bg] : onTints)
            EXPECT_GE(contrast(colours.at(fg), colours.at(bg)), 4.5)
                << fg << " on " << bg << palette;
        // The page is lighter than its text in the light palette and darker in the dark one.
        EXPECT_EQ(qGray(colours.at("paper")) > qGray(colours.at("text")), !dark) << palette;
    }
}

TEST_F(VeltoColorsTest, SpotChecksOfBothPalettes)
{
    const auto light = coloursOf(false);
    const auto dark = coloursOf(true);
    EXPECT_EQ(light.at("text"), 0xFF242424u);
    EXPECT_EQ(dark.at("text"), 0xFFF2F0ECu);
    EXPECT_EQ(light.at("paper"), 0xFFF6F5F2u);
    EXPECT_EQ(dark.at("paper"), 0xFF121212u);
    EXPECT_EQ(light.at("tabDark"), 0xFFC2330Du);
    EXPECT_EQ(dark.at("accentAi"), 0xFFEA82A3u);
    // The first byte is the alpha: 0x99 is 153 of 255, or 60 percent, and 0xB3 is 179 of 255,
    // about 70 percent.
    EXPECT_EQ(light.at("scrim"), 0x99161616u);
    EXPECT_EQ(dark.at("scrim"), 0xB3000000u);
}

TEST_F(VeltoColorsTest, UseSwitchesOnlyOnARealChangeAndAnnouncesIt)
{
    QSignalSpy changed(&VeltoColors::instance(), &VeltoColors::paletteChanged);
    // SetUp() left the light palette in use, so only the second of these three calls changes
    // anything. It returns true and sends the one signal counted below.
    EXPECT_FALSE(VeltoColors::use(false));
    EXPECT_TRUE(VeltoColors::use(true));
    EXPECT_FALSE(VeltoColors::use(true));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(VeltoColors::isDark());
    // Compares addresses: current() has to return a reference to the static palette itself, not to
    // a copy.
    EXPECT_EQ(&VeltoColors::current(), &VeltoPalette::dark);
}

TEST_F(VeltoColorsTest, TintPickFocusAndHeroGradientFollowThePalette)
{
    const QColor red(0xC0, 0x34, 0x1F);
    // The tolerance covers alpha rounded to a byte: one step is 1/255, about 0.0039, so rounding
    // is off by at most half of that.
    EXPECT_NEAR(VeltoColors::tint(red).alphaF(), 0.12, 0.003);
    EXPECT_NEAR(VeltoColors::tint(red, 0.7).alphaF(), 0.7, 0.003);
    EXPECT_EQ(VeltoColors::tint(red).rgb(), red.rgb());
    EXPECT_EQ(VeltoColors::pick(1, 2), 1);
    EXPECT_EQ(VeltoColors::focus().rgba(), 0xFFC2330Du);

    const QLinearGradient hero = VeltoColors::heroGradient();
    // In this mode the coordinates are fractions of the painted shape, so (0, 0) to (1, 1) runs
    // from its top left to its bottom right corner at any size.
    EXPECT_EQ(hero.coordinateMode(), QGradient::ObjectBoundingMode);
    EXPECT_EQ(hero.start(), QPointF(0, 0));
    EXPECT_EQ(hero.finalStop(), QPointF(1, 1));
    ASSERT_EQ(hero.stops().size(), 2);
    EXPECT_EQ(hero.stops()[0].second.rgba(), 0xFF242424u);
    EXPECT_EQ(hero.stops()[1].second.rgba(), 0xFF2E2C2Au);

    VeltoColors::use(true);
    // The dark palette strengthens a tint: 0.12 becomes 0.192, a factor of 1.6. By the same factor
    // 0.7 would be 1.12, so it is capped at 1.0.
    EXPECT_NEAR(VeltoColors::tint(red).alphaF(), 0.192, 0.003);
    EXPECT_DOUBLE_EQ(VeltoColors::tint(red, 0.7).alphaF(), 1.0);
    EXPECT_EQ(VeltoColors::pick(1, 2), 2);
    EXPECT_EQ(VeltoColors::pick(QVariant(1), QVariant(2)).toInt(), 2);
    EXPECT_EQ(VeltoColors::focus().rgba(), 0xFFFF8A66u);
    // In the light palette the focus ring has the same value as tabDark, 0xFFC2330D; in the dark
    // one the two must differ.
    EXPECT_NE(VeltoColors::focus(), VeltoColors::tabDark());
}

} // namespace
