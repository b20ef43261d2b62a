/*
 * Pins the table of characters to a second, handwritten copy and checks how an id finds its
 * character. The first test walks both tables in step, row by row, so the order of the characters
 * counts as well as their values. The second asks lookFor for exact ids, aliases and ids that
 * match nothing. A deliberate change to a character must be made in the expected rows too.
 */
#include "features/assistant/avatar/avatar_look.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

TEST(AvatarLooks, TableRowsFieldByField)
{
    struct Row
    {
        const char16_t *id, *name, *role;
        HairStyle hair;
        Outfit outfit;
        bool female;
        std::int64_t age;
        // Written as 0xAARRGGBB: 0xFFC99A5F is opaque, with red 0xC9, green 0x9A and blue 0x5F.
        QRgb accent, skin, hairColor, outfitColor, outfitAccent;
        double headWidth, headHeight, jaw, shoulder, brow, tempo, expressiveness;
        bool glasses, headset, earrings, mustache, ageLines;
        const char16_t *firstGesture, *greeting;
    };
    // Values are matched to the fields by position alone, so two swapped neighbours of the same
    // type still compile. For ekdan, "true, false, false, true, true" reads as glasses, no
    // headset, no earrings, mustache, age lines.
    const Row rows[] = {
        {u"tirsa",
         u"Tirsa",
         u"Arsiparis",
         HairStyle::longBob,
         Outfit::blazer,
         true,
         32,
         0xFFC99A5F,
         0xFFE8B48E,
         0xFF3A2418,
         0xFFC99A5F,
         0xFF8F6535,
         0.95,
         1.0,
         0.56,
         0.9,
         0.8,
         0.9,
         1.0,
         false,
         false,
         true,
         false,
         false,
         u"menjelaskan",
         u"Halo, saya Tirsa, arsiparis VELTO."},
        {u"bramu",
         u"Bramu",
         u"IT & Konsultan Teknis",
         HairStyle::shortTextured,
         Outfit::shirtLanyard,
         false,
         27,
         0xFF2456A5,
         0xFFC68A62,
         0xFF17171B,
         0xFF2456A5,
         0xFFFF451A,
         1.02,
         1.0,
         0.68,
         1.05,
         1.15,
         1.25,
         1.15,
         false,
         true,
         false,
         false,
         false,
         u"menunjuk",
         u"Hai, saya Bramu dari tim IT."},
        {u"lenai",
         u"Lenai",
         u"Administrasi & Legal",
         HairStyle::hijab,
         Outfit::blazerUnderHijab,
         true,
         41,
         0xFF6B3FA0,
         0xFFEDC3A0,
         0xFF3D2A55,
         0xFF1C344F,
         0xFFC99A5F,
         0.96,
         1.02,
         0.6,
         0.92,
         0.85,
         0.85,
         0.85,
         false,
         false,
         false,
         false,
         false,
         u"mengangguk",
         u"Selamat datang, saya Lenai dari administrasi dan legal."},
        {u"ekdan",
         u"Ekdan",
         u"Pemandu VELTO",
         HairStyle::greySidePart,
         Outfit::batik,
         false,
         55,
         0xFF0E7C86,
         0xFFB57A55,
         0xFFB8B2AA,
         0xFF0E7C86,
         0xFFC99A5F,
         1.04,
         1.04,
         0.66,
         1.08,
         1.1,
         0.85,
         0.9,
         true,
         false,
         false,
         true,
         true,
         u"melambai",
         u"Selamat datang di VELTO. Saya Ekdan, pemandu Anda."},
        {u"jovra",
         u"Jovra",
         u"Pendamping Kerja",
         HairStyle::curly,
         Outfit::polo,
         false,
         24,
         0xFFFF451A,
         0xFFD69C70,
         0xFF2A1C14,
         0xFFEA4A1F,
         0xFF141414,
         0.98,
         0.97,
         0.62,
         1.0,
         1.0,
         1.2,
         1.2,
         false,
         false,
         false,
         false,
         false,
         u"tepuk_tangan",
         u"Halo! Saya Jovra, pendamping kerjamu."},
    };
    // ASSERT, because the loop uses one index for both tables and would read past the end of the
    // shorter one.
    ASSERT_EQ(avatarLooks().size(), std::size(rows));
    QSet<QString> ids;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row &r = rows[i];
        const AvatarLook &l = avatarLooks()[i];
        SCOPED_TRACE(QString::fromUtf16(r.id).toStdString());
        // The set drops duplicates, so two rows sharing an id would leave 4 entries and fail the
        // count after the loop.
        ids.insert(l.id.toString());
        EXPECT_EQ(l.id, QStringView(r.id));
        EXPECT_EQ(l.name, QStringView(r.name));
        EXPECT_EQ(l.role, QStringView(r.role));
        EXPECT_EQ(l.hairStyle, r.hair);
        EXPECT_EQ(l.outfit, r.outfit);
        EXPECT_EQ(l.female, r.female);
        EXPECT_EQ(l.age, r.age);
        EXPECT_EQ(l.accent, r.accent);
        EXPECT_EQ(l.skin, r.skin);
        // In the look, hair is the colour and hairStyle the cut; in the row they are hairColor and
        // hair.
        EXPECT_EQ(l.hair, r.hairColor);
        EXPECT_EQ(l.outfitColor, r.outfitColor);
        EXPECT_EQ(l.outfitAccent, r.outfitAccent);
        EXPECT_DOUBLE_EQ(l.headWidth, r.headWidth);
        EXPECT_DOUBLE_EQ(l.headHeight, r.headHeight);
        EXPECT_DOUBLE_EQ(l.jawWidth, r.jaw);
        EXPECT_DOUBLE_EQ(l.shoulderWidth, r.shoulder);
        EXPECT_DOUBLE_EQ(l.browWeight, r.brow);
        EXPECT_DOUBLE_EQ(l.tempo, r.tempo);
        EXPECT_DOUBLE_EQ(l.expressiveness, r.expressiveness);
        EXPECT_EQ(l.glasses, r.glasses);
        EXPECT_EQ(l.headset, r.headset);
        EXPECT_EQ(l.earrings, r.earrings);
        EXPECT_EQ(l.mustache, r.mustache);
        EXPECT_EQ(l.ageLines, r.ageLines);
        // Only the first gesture is pinned; the later ones may change without touching the rows.
        EXPECT_EQ(l.gestures[0], QStringView(r.firstGesture));
        EXPECT_EQ(l.greeting, QStringView(r.greeting));
        // The wording of the suggestions is left free, but each must have some text.
        for (const QStringView s : l.suggestions)
            EXPECT_FALSE(s.isEmpty());
    }
    // The 5 is written out, so a sixth character needs this number changed along with a new row.
    EXPECT_EQ(ids.size(), 5) << "ids must be unique so the first match is the only one";
}

// Aliases lead to a character with another id: "ozen" to ekdan, "riwe" to jovra. Whatever matches
// neither an id nor an alias falls back to tirsa, the first row of the table, so a caller gets a
// character for these ids too.
TEST(AvatarLooks, LookForKnownAliasAndUnknownIds)
{
    // Matching is case-sensitive for ids and aliases alike: "Lenai" and "OZEN" both end at tirsa,
    // not at lenai or ekdan. The null string and the empty one are separate cases with the same
    // result.
    const std::pair<QString, const char16_t *> cases[] = {
        {u"lenai"_s, u"lenai"}, {u"jovra"_s, u"jovra"}, {u"ozen"_s, u"ekdan"},
        {u"riwe"_s, u"jovra"},  {u"Lenai"_s, u"tirsa"}, {QString(), u"tirsa"},
        {u""_s, u"tirsa"},      {u"OZEN"_s, u"tirsa"},  {u"siapa"_s, u"tirsa"},
    };
    for (const auto &[id, expected] : cases)
        EXPECT_EQ(lookFor(id).id, QStringView(expected)) << id.toStdString();
}

} // namespace
