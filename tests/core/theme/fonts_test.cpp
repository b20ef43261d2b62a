#include "core/theme/fonts.h"
#include "core/theme/velto_theme.h"

#include <QFontDatabase>
#include <QFontInfo>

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

TEST(BundledFontsTest, LicencesHoldEachFamilysLicenceOnce)
{
    const auto &licenses = velto::core::fontLicenses();
    ASSERT_EQ(licenses.size(), 3);
    EXPECT_EQ(licenses[0].packages, QStringList{u"Plus Jakarta Sans"_s});
    EXPECT_TRUE(
        licenses[0].text.startsWith(u"Copyright 2020 The Plus Jakarta Sans Project Authors"_s));
    EXPECT_EQ(licenses[1].packages, QStringList{u"Instrument Serif"_s});
    EXPECT_TRUE(
        licenses[1].text.startsWith(u"Copyright 2022 The Instrument Serif Project Authors"_s));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(licenses[i].text.contains(u"SIL OPEN FONT LICENSE Version 1.1"_s));
    // The icon font comes under the Apache licence.
    EXPECT_EQ(licenses[2].packages, QStringList{u"Material Icons"_s});
    EXPECT_TRUE(licenses[2].text.contains(u"Apache License"_s));
    EXPECT_TRUE(licenses[2].text.contains(u"Version 2.0, January 2004"_s));
    // Read once: every reader gets the same list.
    EXPECT_EQ(&velto::core::fontLicenses(), &licenses);
}

} // namespace
