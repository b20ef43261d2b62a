#include "core/theme/fonts.h"
#include "core/theme/velto_theme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(BundledFontsTest, ThemeFamilyResolvesToTheBundledFaceOfEachWeight)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(u"Plus Jakarta Sans"_s));

    // A weight without its own file would be synthesised from another face and show a
    // different style name.
    const struct
    {
        int weight;
        QString style;
    } cases[] = {{400, u"Regular"_s},
                 {500, u"Medium"_s},
                 {600, u"SemiBold"_s},
                 {700, u"Bold"_s},
                 {800, u"ExtraBold"_s}};
    for (const auto &c : cases) {
        const auto style = velto::core::typeScale(velto::core::VeltoPalette::light).bodyLarge;
        QFont font = style.font;
        font.setWeight(static_cast<QFont::Weight>(c.weight));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), u"Plus Jakarta Sans"_s) << c.weight;
        EXPECT_EQ(info.styleName(), c.style) << c.weight;
    }

    const QFontInfo serif(velto::core::serifAccent(Qt::black, 34).font);
    EXPECT_EQ(serif.family(), u"Instrument Serif"_s);
    EXPECT_TRUE(serif.italic());
    EXPECT_EQ(serif.styleName(), u"Italic"_s);
}

// The splash draws with this face alone: its title (extra bold) and its heavier initial resolve
// to the bundled face, not to a system face in its place.
TEST(BundledFontsTest, SplashFaceAloneCarriesTheSplashsWeights)
{
    ASSERT_TRUE(velto::core::loadSplashFace());
    for (const QFont::Weight weight : {QFont::ExtraBold, QFont::Black}) {
        QFont font(QString::fromUtf16(velto::core::kFontFamily));
        font.setWeight(weight);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), u"Plus Jakarta Sans"_s) << weight;
        EXPECT_EQ(info.styleName(), u"ExtraBold"_s) << weight;
    }
}

TEST(BundledFontsTest, TabularStyleGivesEveryDigitOneAdvanceInEachWeight)
{
    ASSERT_TRUE(velto::core::loadBundledFonts());
    const auto base = velto::core::typeScale(velto::core::VeltoPalette::light).bodyLarge;
    for (const int weight : {400, 500, 600, 700, 800}) {
        QFont plain = base.font;
        plain.setWeight(static_cast<QFont::Weight>(weight));
        plain.setPixelSize(100);
        const QFont tab = velto::core::tabular(plain);
        EXPECT_EQ(QFontInfo(tab).family(), u"Velto Tabular"_s) << weight;
        EXPECT_EQ(tab.weight(), plain.weight()) << weight;

        // The plain face's digits are proportional, which is why the copy exists.
        const QFontMetricsF plainMetrics(plain);
        EXPECT_LT(plainMetrics.horizontalAdvance(u"1"_s), plainMetrics.horizontalAdvance(u"0"_s))
            << weight;
        const QFontMetricsF metrics(tab);
        const qreal zero = metrics.horizontalAdvance(u"0"_s);
        for (const QChar digit : u"123456789"_s)
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(digit), zero)
                << weight << " " << int(digit.unicode());
        // Letters keep their own widths.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(u"Rp"_s),
                         plainMetrics.horizontalAdvance(u"Rp"_s))
            << weight;
    }
}

TEST(BundledFontsTest, LicencesHoldEachFamilysLicenceOnce)
{
    const auto &licenses = velto::core::fontLicenses();
    ASSERT_EQ(licenses.size(), 4);
    EXPECT_EQ(licenses[0].packages, QStringList{u"Plus Jakarta Sans"_s});
    EXPECT_TRUE(
        licenses[0].text.startsWith(u"Copyright 2020 The Plus Jakarta Sans Project Authors"_s));
    // The tabular face is a modified Plus Jakarta Sans and keeps its licence.
    EXPECT_EQ(licenses[1].packages, QStringList{u"Velto Tabular"_s});
    EXPECT_EQ(licenses[1].text, licenses[0].text);
    EXPECT_EQ(licenses[2].packages, QStringList{u"Instrument Serif"_s});
    EXPECT_TRUE(
        licenses[2].text.startsWith(u"Copyright 2022 The Instrument Serif Project Authors"_s));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(licenses[i].text.contains(u"SIL OPEN FONT LICENSE Version 1.1"_s));
    // The icon font comes under the Apache licence.
    EXPECT_EQ(licenses[3].packages, QStringList{u"Material Icons"_s});
    EXPECT_TRUE(licenses[3].text.contains(u"Apache License"_s));
    EXPECT_TRUE(licenses[3].text.contains(u"Version 2.0, January 2004"_s));
    // Read once: every reader gets the same list.
    EXPECT_EQ(&velto::core::fontLicenses(), &licenses);
}

} // namespace
