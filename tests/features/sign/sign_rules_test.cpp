/*
 * Calls the free functions behind the signing flow with hand-built values and compares the results
 * exactly. Signature boxes are worked out as percentages of a page, kept inside it, and then
 * written into the JSON that carries the signers. Further tests cover the create body, the choice
 * of letter types, who may sign now and the Indonesian wording on screen. No fixture is used and
 * each test builds its own input, so order doesn't matter. Texts and dumped JSON are matched
 * character by character, so a changed separator or key order fails here.
 */
#include "features/sign/sign_rules.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::sign;
using velto::core::Json;

namespace {

TEST(SignRulesTest, DefaultBoxesFillTwoColumnsFromTheBottomOfTheLastPage)
{
    struct Case
    {
        int index;
        double x, y;
    };
    // Even indexes take the right column (x 60), odd ones the left (x 6). Each pair sits 13 higher
    // than the one before, y being counted down from the top: index 8 is the fifth row, 76 - 4 *
    // 13 = 24. Index 12 would give 76 - 6 * 13 = -2, so y stops at 8 and later boxes in a column
    // share that spot.
    const Case cases[] = {{0, 60, 76}, {1, 6, 76}, {2, 60, 63}, {3, 6, 63},
                          {8, 60, 24}, {9, 6, 24}, {12, 60, 8}, {15, 6, 8}};
    for (const Case &c : cases) {
        const SignPlacement p = defaultPlacement(c.index, 5);
        EXPECT_EQ(p, (SignPlacement{5, c.x, c.y, 34, 9})) << c.index;
    }
}

TEST(SignRulesTest, TapsAndDragsKeepTheBoxOnThePage)
{
    // A tap centres the box, clamped into the page; the size is kept.
    EXPECT_EQ(placeAtTap(SignPlacement{1, 0, 0, 34, 9}, 2, 99, 99),
              (SignPlacement{2, 66, 91, 34, 9}));
    // With no earlier box the default 34 by 9 size is used. Centring on 1,1 would start at
    // -16,-3.5, so both are raised to 0.
    EXPECT_EQ(placeAtTap(std::nullopt, 1, 1, 1), (SignPlacement{1, 0, 0, 34, 9}));
    struct Case
    {
        SignPlacement proposal;
        SignPlacement kept;
    };
    // The size is bounded first, 8 to 100 wide and 3 to 60 high, because the position limits
    // depend on it: x may reach 100 - w and y 100 - h. In the fourth case w drops from 140 to 100,
    // which leaves 0 as the only x, while y 20 is still under 100 - 60.
    const Case cases[] = {
        {{1, -20, 50, 34, 9}, {1, 0, 50, 34, 9}},    // past the left edge
        {{1, 80, 95, 34, 9}, {1, 66, 91, 34, 9}},    // past right and bottom
        {{1, 10, 10, 2, 1}, {1, 10, 10, 8, 3}},      // shrunk below the least
        {{1, 30, 20, 140, 90}, {1, 0, 20, 100, 60}}, // grown past the most pushes x back
        {{1, 70, 50, 50, 9}, {1, 50, 50, 50, 9}},    // wider box no longer fits at x
    };
    for (const Case &c : cases)
        EXPECT_EQ(clampPlacement(c.proposal), c.kept);
}

TEST(SignRulesTest, MovingASignerFollowsTheListsDropRule)
{
    std::vector<SignSigner> list(3);
    list[0].userId = u"a"_s;
    list[1].userId = u"b"_s;
    list[2].userId = u"c"_s;
    moveSigner(list, 0, 3); // dragged below the last: reported after the end
    EXPECT_EQ(list[0].userId + list[1].userId + list[2].userId, u"bca"_s);
    // Moving up puts the signer at the target index itself, which undoes the first move.
    moveSigner(list, 2, 0);
    EXPECT_EQ(list[0].userId + list[1].userId + list[2].userId, u"abc"_s);
    moveSigner(list, 7, 0); // outside the list: nothing
    EXPECT_EQ(list[0].userId, u"a"_s);
}

TEST(SignRulesTest, TheCreateBodyDependsOnNumbering)
{
    // A blank subject falls back to the base name. An unnumbered letter goes in as incoming, uses
    // its one date for both date fields and leaves out the type id even though the draft has one.
    SignLetterDraft draft;
    draft.subject = u"   "_s;
    draft.baseName = u"Kontrak"_s;
    draft.sourceName = u"Kontrak.pdf"_s;
    draft.date = u"2026-12-19"_s;
    draft.typeId = u"7"_s;
    // Comparing the dump also fixes the order of the keys, which are not alphabetical.
    EXPECT_EQ(signCreateBody(draft).dump(),
              R"({"direction":"in","letter_date":"2026-12-19","received_date":"2026-12-19",)"
              R"("subject":"Kontrak","confidentiality":"biasa","signing_mode":"sequential",)"
              R"("summary":"Ditandatangani dari Velto Duz · Kontrak.pdf","body":""})");
    draft.numbered = true;
    draft.subject = u" Surat tugas "_s;
    const Json numbered = signCreateBody(draft);
    EXPECT_EQ(numbered["direction"], "out");
    EXPECT_EQ(numbered["letter_type_id"], "7");
    EXPECT_FALSE(numbered.contains("received_date"));
    EXPECT_EQ(numbered["subject"], "Surat tugas");
}

TEST(SignRulesTest, SignersAreSentInOrderWithRoundedBoxes)
{
    std::vector<SignSigner> signers(3);
    for (int i = 0; i < 3; ++i) {
        signers[static_cast<size_t>(i)].userId = QString::number(i + 1);
        signers[static_cast<size_t>(i)].placement = defaultPlacement(i, 2);
    }
    signers[0].placement = SignPlacement{1, 12.3456, 7.004, 34.999, 9};
    // An emptied label is sent as empty; the default "Penanda tangan" appears only where the label
    // was left untouched, as for the first signer.
    signers[2].roleLabel.clear();
    const Json sequential = signSignersBody(u"sequential"_s, signers);
    // Box numbers are rounded to two decimals, so 12.3456 becomes 12.35 and 34.999 becomes 35.0.
    // The page must stay an integer.
    EXPECT_EQ(sequential["signers"][0].dump(),
              R"({"user_id":"1","role_label":"Penanda tangan","sign_order":1,)"
              R"("placement":{"page":1,"x":12.35,"y":7.0,"w":35.0,"h":9.0}})");
    EXPECT_EQ(sequential["signers"][1]["sign_order"], 2);
    EXPECT_EQ(sequential["signers"][2]["sign_order"], 3);
    EXPECT_EQ(sequential["signers"][2]["role_label"], "");
    EXPECT_TRUE(sequential["signers"][1]["placement"]["page"].is_number_integer());
    // Parallel signing gives everyone order 1, so nobody waits for another signer.
    const Json parallel = signSignersBody(u"parallel"_s, signers);
    EXPECT_EQ(parallel["signing_mode"], "parallel");
    for (const Json &s : parallel["signers"])
        EXPECT_EQ(s["sign_order"], 1);
}

TEST(SignRulesTest, TheLetterTypePickerKeepsActiveOutgoingTypes)
{
    // A missing or empty applies_to counts as outgoing and a missing is_active as active, which
    // keeps ids 1 and 5. Id 2 is dropped for being incoming only, id 3 for being inactive.
    const std::vector<Json> types{
        {{"id", 1}, {"code", "SK"}, {"name", "Surat Keputusan"}},
        {{"id", 2}, {"code", "UND"}, {"applies_to", "in"}},
        {{"id", 3}, {"code", "ST"}, {"applies_to", "both"}, {"is_active", false}},
        {{"id", 4}, {"code", "SP"}, {"applies_to", "both"}, {"is_active", true}},
        {{"id", 5}, {"applies_to", ""}}};
    std::vector<int> ids;
    for (const Json &t : outgoingLetterTypes(types))
        ids.push_back(t["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(letterTypeLabel(types[0]), u"SK · Surat Keputusan"_s);
    EXPECT_EQ(letterTypeLabel(types[4]), u" · "_s);
}

TEST(SignRulesTest, SigningNowIsTheServersWordForTheUser)
{
    // The plain string among the signers must be skipped without failing the lookup. The numeric
    // id 4 has to match the text "4".
    const Json letter{{"signers",
                       {"x",
                        {{"user_id", 4}, {"can_sign_now", true}},
                        {{"user_id", "101"}, {"can_sign_now", "true"}}}}};
    EXPECT_TRUE(canSignNow(letter, u"4"_s));
    EXPECT_FALSE(canSignNow(letter, u"101"_s)); // only the JSON value true counts
    EXPECT_FALSE(canSignNow(letter, u"9"_s));
    EXPECT_FALSE(canSignNow(Json::object(), u"4"_s));
}

TEST(SignRulesTest, TheResultScreensTexts)
{
    const Json signedLetter{{"status", "signed"}};
    const Json review{{"status", "review"}};
    EXPECT_EQ(signResultTitle(signedLetter), u"Dokumen ditandatangani"_s);
    EXPECT_EQ(signResultTitle(review), u"Dokumen dalam proses TTD"_s);
    EXPECT_FALSE(signResultShowsNext(signedLetter, false));
    EXPECT_FALSE(signResultShowsNext(review, true));
    EXPECT_TRUE(signResultShowsNext(review, false));

    // Shown in local time: the day and hour the machine's zone gives the UTC instant.
    const QDateTime local =
        QDateTime::fromString(u"2026-03-02T03:15:00Z"_s, Qt::ISODate).toLocalTime();
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    const Json signedAt{{"status", "signed"},
                        {"signed_at", "2026-03-02T03:15:00Z"},
                        {"verification_code", "VLT-1"}};
    // Day and hour come from the local time, but "Mar 2026" can be fixed: 03:15 UTC on 2 March
    // falls on 1 or 2 March in every time zone.
    EXPECT_EQ(signerEntryLine(signedAt),
              u"Sudah TTD · "_s +
                  indonesian.dayName(local.date().dayOfWeek(), QLocale::ShortFormat) + u", "_s +
                  QString::number(local.date().day()) + u" Mar 2026 · "_s +
                  local.toString(u"HH:mm"_s) + u" · kode VLT-1"_s);
    EXPECT_EQ(signerEntryLine(Json{{"status", "rejected"}}), u"Menolak · kode "_s);
    // A time that can't be parsed is shown as it came, and the code part stays even when there is
    // no code.
    EXPECT_EQ(signerEntryLine(Json{{"status", "pending"}, {"signed_at", "kemarin"}}),
              u"Menunggu · kemarin · kode "_s);
    EXPECT_EQ(signerStatusLabel(u"expired"_s), u"expired"_s);
    EXPECT_EQ(signResultFileName(u"Kontrak: A/B"_s), u"Kontrak_ A_B (TTE VELTO).pdf"_s);
    EXPECT_EQ(signResultUrl(Json{{"verification_url", "https://x.test/verify/A"}}),
              u"https://x.test/verify/A"_s);
    // Without a ready URL the link is built from the code, whose slash is escaped so that it stays
    // a single path segment.
    EXPECT_TRUE(signResultUrl(Json{{"verification_code", "A/B"}}).endsWith(u"/verify/A%2FB"_s));
}

TEST(SignRulesTest, StepLabelsAndTheReviewNotice)
{
    // Both arguments count from zero, while the spoken step number counts from one. Steps before
    // the current one are read as done, later ones get no suffix.
    EXPECT_EQ(stepAccessibleLabel(0, 1), u"Langkah 1 dari 4: Rincian, selesai"_s);
    EXPECT_EQ(stepAccessibleLabel(1, 1), u"Langkah 2 dari 4: Penanda tangan, aktif"_s);
    EXPECT_EQ(stepAccessibleLabel(3, 1), u"Langkah 4 dari 4: Kirim"_s);
    EXPECT_TRUE(
        reviewNotice(true, u"c.test/verify"_s).contains(u"Anda langsung diminta menandatangani"_s));
    EXPECT_TRUE(reviewNotice(false, u"c.test/verify"_s).endsWith(u"dicek di c.test/verify."_s));
    EXPECT_EQ(submitFailureText(u"Gagal."_s, false), u"Gagal."_s);
    EXPECT_EQ(submitFailureText(u"Gagal."_s, true),
              u"Gagal.\n\nDraf surat sudah dibuat; ketuk \"Coba lagi\" untuk melanjutkan atau "
              u"buka di Persuratan."_s);
}

} // namespace
