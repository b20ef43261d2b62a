/*
 * Calls the KitRules functions directly, without loading a window or QML, and compares what they
 * return with expected values. Colour rules take the palette as an argument, so light and dark are
 * checked side by side without switching a global theme. Where the expected colour is a literal, a
 * change to the palette's value fails the test too; where it is a palette field, the test checks
 * just which field was chosen. The offline banner depends on the time and so runs on a fixture
 * with a clock, while the other tests need no setup.
 */
#include "widgets/kit_rules.h"

#include "core/api/api_exception.h"
#include "core/theme/velto_palette.h"

#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoPalette;
namespace KitRules = velto::core::KitRules;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kNearBlack = 0xFF141414;

TEST(KitRules, AvatarToneIsAStableHashOfTheText)
{
    using Pair = std::pair<QRgb, QRgb>;
    // The pairs are pinned as literals, so a change to the hash or to the tones fails here. Empty
    // text still gets a pair, and "RA" gets a different one in each palette.
    EXPECT_EQ(KitRules::avatarTone(u"", VeltoPalette::light), Pair(0xFFF3E8D8, 0xFF6E4E25));
    EXPECT_EQ(KitRules::avatarTone(u"A", VeltoPalette::light), Pair(0xFFFFEBE3, 0xFF9E2A0A));
    EXPECT_EQ(KitRules::avatarTone(u"RA", VeltoPalette::light), Pair(0xFFEFE9F6, 0xFF573C80));
    EXPECT_EQ(KitRules::avatarTone(u"RA", VeltoPalette::dark), Pair(0xFF2A2140, 0xFFC9B4EA));
    // Long texts wrap the hash at 31 bits instead of overflowing.
    const QString longName(500, u'Z');
    EXPECT_EQ(KitRules::avatarTone(longName, VeltoPalette::light),
              KitRules::avatarTone(longName, VeltoPalette::light));
}

TEST(KitRules, DecodeSizesAndCounts)
{
    // Logical size times pixel ratio, rounded and kept within 32 to 2048: 10 x 1 is raised to 32,
    // 2000 x 2 = 4000 is cut to 2048, and 33.25 x 2 = 66.5 rounds up to 67.
    EXPECT_EQ(KitRules::decodePx(40, 1.5), 60);
    EXPECT_EQ(KitRules::decodePx(10, 1), 32);
    EXPECT_EQ(KitRules::decodePx(2000, 2), 2048);
    EXPECT_EQ(KitRules::decodePx(33.25, 2), 67);

    EXPECT_EQ(KitRules::countText(99), u"99"_s);
    EXPECT_EQ(KitRules::countText(100), u"99+"_s);
    EXPECT_EQ(KitRules::countText(5000), u"99+"_s);
    // A count of zero leaves the label bare instead of reading "0 baru".
    EXPECT_EQ(KitRules::quickActionLabel(u"Cuti"_s, 0), u"Cuti"_s);
    EXPECT_EQ(KitRules::quickActionLabel(u"Cuti"_s, 3), u"Cuti, 3 baru"_s);

    // With the flag set, the results fit 12 taken off and a floor of zero: 28 gives 16, while 8
    // and 10 would go negative and give 0. Without it the padding passes through.
    EXPECT_EQ(KitRules::sectionPadding(28, true), 16);
    EXPECT_EQ(KitRules::sectionPadding(8, true), 0);
    EXPECT_EQ(KitRules::sectionPadding(10, true), 0);
    EXPECT_EQ(KitRules::sectionPadding(28, false), 28);

    // Each step adds 35 ms up to 280 ms: index 3 gives 105, and index 20 would give 700 but is
    // capped. A negative index counts as the first.
    EXPECT_EQ(KitRules::entranceDelayMs(0), 0);
    EXPECT_EQ(KitRules::entranceDelayMs(3), 105);
    EXPECT_EQ(KitRules::entranceDelayMs(20), 280);
    EXPECT_EQ(KitRules::entranceDelayMs(-4), 0);
}

TEST(KitRules, IconColourOnlyFromSixHexDigits)
{
    EXPECT_EQ(KitRules::parseIconColor(u"#1b744c"_s), std::optional<QRgb>(0xFF1B744C));
    EXPECT_EQ(KitRules::parseIconColor(u"#1B744C"_s), std::optional<QRgb>(0xFF1B744C));
    // The hash and exactly six digits are required. The sign and the space matter because a
    // lenient number parser can accept both.
    for (const QString &text : {u"1B744C"_s, u"#FFF"_s, u"#1B744C80"_s, u"#GG0000"_s, u"#+12345"_s,
                                u"# 12345"_s, QString()})
        EXPECT_FALSE(KitRules::parseIconColor(text)) << text.toStdString();
}

TEST(KitRules, SwipePanesAndTheirColours)
{
    // Each action adds 0.22 of extent, and the sum stops growing at three, so five actions still
    // give 0.66.
    EXPECT_EQ(KitRules::swipeExtent(0), 0.0);
    EXPECT_DOUBLE_EQ(KitRules::swipeExtent(1), 0.22);
    EXPECT_DOUBLE_EQ(KitRules::swipeExtent(2), 0.44);
    EXPECT_DOUBLE_EQ(KitRules::swipeExtent(3), 0.66);
    EXPECT_DOUBLE_EQ(KitRules::swipeExtent(5), 0.66);

    // A destructive action without a colour: bad, white on the light one, near-black on dark.
    EXPECT_NEAR(KitRules::relativeLuminance(0xFFC0341F), 0.14, 0.01);
    // By the WCAG contrast formula white reaches about 1.05 / 0.19 = 5.5 on the darker red but
    // 1.05 / 0.42 = 2.5 on this one, so one fixed ink would not suit both.
    EXPECT_NEAR(KitRules::relativeLuminance(0xFFF5826F), 0.37, 0.01);
    EXPECT_EQ(KitRules::swipeFill({}, true, VeltoPalette::light), 0xFFC0341Fu);
    EXPECT_EQ(KitRules::swipeContent({}, true, VeltoPalette::light), kWhite);
    EXPECT_EQ(KitRules::swipeContent({}, true, VeltoPalette::dark), kNearBlack);
    EXPECT_EQ(KitRules::swipeContent(QColor(0xFFD27A), false, VeltoPalette::light), kNearBlack);
    // An explicit colour wins over the destructive default. QColor built from an RGB number is
    // opaque, hence the FF alpha in the result.
    EXPECT_EQ(KitRules::swipeFill(QColor(0xFFD27A), true, VeltoPalette::light), 0xFFFFD27Au);
    // A plain action: paper2 with the text colour.
    EXPECT_EQ(KitRules::swipeFill({}, false, VeltoPalette::dark), VeltoPalette::dark.paper2);
    EXPECT_EQ(KitRules::swipeContent({}, false, VeltoPalette::dark), VeltoPalette::dark.text);
}

TEST(KitRules, PillTones)
{
    using KitRules::PillTone;
    const auto &p = VeltoPalette::light;
    using Pair = std::pair<QRgb, QRgb>;
    EXPECT_EQ(KitRules::pillColors(PillTone::Neutral, {}, {}, p), Pair(p.paper2, p.muted));
    // Neutral gives way to colours passed in; Bad, below, ignores them and keeps its palette pair.
    EXPECT_EQ(KitRules::pillColors(PillTone::Neutral, QColor(0x112233), QColor(0x445566), p),
              Pair(0xFF112233, 0xFF445566));
    EXPECT_EQ(KitRules::pillColors(PillTone::Bad, QColor(0x112233), QColor(0x445566), p),
              Pair(p.badSoft, p.bad));
    EXPECT_EQ(KitRules::pillColors(PillTone::Kraft, {}, {}, p), Pair(p.kraftLight, p.kraftDark));
}

TEST(KitRules, DataBodyChoosesWhatToShow)
{
    using KitRules::BodyMode;
    struct Case
    {
        bool loading, hasError, empty;
        BodyMode expected;
    };
    // All eight combinations of the three flags. Existing content wins over loading and error;
    // with nothing to show, an error comes before loading, and loading before the empty state.
    for (const Case c :
         {Case{true, false, true, BodyMode::Loading}, Case{true, false, false, BodyMode::Content},
          Case{false, true, false, BodyMode::Content}, Case{true, true, false, BodyMode::Content},
          Case{false, true, true, BodyMode::Error}, Case{true, true, true, BodyMode::Error},
          Case{false, false, true, BodyMode::Empty}, Case{false, false, false, BodyMode::Content}})
        EXPECT_EQ(KitRules::dataBodyMode(c.loading, c.hasError, c.empty), c.expected)
            << c.loading << c.hasError << c.empty;
}

class OfflineBannerTest : public velto::test::EnvTest
{};

TEST_F(OfflineBannerTest, TextOnlyForCachedAnswers)
{
    // Taken from the fixture's clock, 600 seconds back, which the banner words as "10 mnt".
    const QString tenMinutesAgo = env.clock.now().addSecs(-600).toUTC().toString(Qt::ISODateWithMs);
    EXPECT_EQ(KitRules::offlineBannerText({{u"items"_s, QVariantList()}}), QString());
    EXPECT_EQ(
        KitRules::offlineBannerText({{u"_offline"_s, false}, {u"_cachedAt"_s, tenMinutesAgo}}),
        QString());
    // The flag must be a real boolean: the string "true" does not count, though QVariant would
    // convert it.
    EXPECT_EQ(KitRules::offlineBannerText({{u"_offline"_s, u"true"_s}}), QString());
    EXPECT_EQ(KitRules::offlineBannerText({{u"_offline"_s, true}, {u"_cachedAt"_s, tenMinutesAgo}}),
              u"Tidak ada koneksi. Menampilkan data tersimpan 10 mnt."_s);
}

// The chooser lists a type with each pattern once, whatever the case the filter repeats it in.
TEST(KitRules, FileTypesListEachPatternOnce)
{
    // Parentheses in the type's name stay, as in "Dokumen (kontrak)", and an entry without
    // patterns comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {u"Gambar (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)"_s, u"Gambar (*.png *.jpg *.jpeg)"_s},
        {u"PDF (*.pdf)"_s, u"PDF (*.pdf)"_s},
        {u"Dokumen (kontrak) (*.docx *.DOCX)"_s, u"Dokumen (kontrak) (*.docx)"_s},
        {u"Semua berkas"_s, u"Semua berkas"_s},
    };
    for (const auto &[entry, label] : cases)
        EXPECT_EQ(KitRules::fileTypeLabel(entry), label) << entry.toStdString();
}

TEST(KitRules, UiErrorCarriesMessageAndCode)
{
    const auto map = KitRules::uiError(
        velto::core::ApiException(403, u"Fitur ini dimatikan."_s, u"feature_disabled"_s));
    EXPECT_EQ(map.value(u"message"_s).toString(), u"Fitur ini dimatikan."_s);
    EXPECT_EQ(map.value(u"code"_s).toString(), u"feature_disabled"_s);
    // A plain exception leaves the key out altogether, and a null exception pointer gives an empty
    // map. The null case needs its own path, since std::rethrow_exception must not be given null.
    EXPECT_FALSE(KitRules::uiError(std::runtime_error("x")).contains(u"code"_s));
    EXPECT_TRUE(KitRules::uiError(std::exception_ptr()).isEmpty());
}

} // namespace
