/*
 * Checks how JSON answers are decoded into an OrgView and an HrSummary, and how hrSummaryBody
 * turns a summary into maps and lists of display text. Much of the input is sparse or oddly typed:
 * absent fields take defaults, while a list or count of the wrong type in the org answer raises
 * OrgTypeError. The summary is more lenient and leaves out an attendance or leave block of the
 * wrong type. Labels are compared literally, so rewording one in the code means changing it here.
 */
#include "features/org/hr_summary_state.h"
#include "features/org/org_models.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::org::HrSummary;
using velto::org::OrgTypeError;
using velto::org::OrgView;

namespace {

TEST(OrgViewTest, EmptyAnswerGivesAnEmptyView)
{
    const OrgView view = OrgView::fromJson(Json::object());
    EXPECT_TRUE(view.units.empty());
    EXPECT_TRUE(view.positions.empty());
    EXPECT_TRUE(view.mine.empty());
    EXPECT_FALSE(view.manager);
    EXPECT_FALSE(view.managerTitle);
    EXPECT_FALSE(view.canSeeHrSummary);
}

TEST(OrgViewTest, DecodesKindsIdsFlagsAndCounts)
{
    // Ids come as numbers and as strings on purpose: both forms have to end up as the same text,
    // or units and parents would not be matched.
    const OrgView view = OrgView::fromJson(Json::parse(R"({
        "units": [{"id": 7, "name": "A"}, {"id": "7", "name": "B"}],
        "positions": [{"id": 1, "title": "Kepala", "parentId": "   ",
                       "holders": [1, "x", {"kind": "plt"}], "isHead": "true"},
                      {"id": "2"}],
        "projects": [{"name": "P", "count": 2.9}, {"name": "Q", "count": -1.5}, {"name": "R"}],
        "me": {"positions": [{"positionId": 2}], "managerTitle": "  "},
        "canSeeHrSummary": 1
    })"));
    // 7 and "7" are one key, and the later unit wins.
    EXPECT_EQ(view.unitName(u"7"_s), u"B"_s);
    EXPECT_EQ(view.unitName(u""_s), u""_s);
    ASSERT_EQ(view.positions.size(), 2u);
    EXPECT_EQ(view.positions[0].id, u"1"_s);
    // A parentId of blanks counts as none, which makes the position a root. The text "true" is not
    // a boolean, so isHead stays false.
    EXPECT_FALSE(view.positions[0].parentId);
    EXPECT_FALSE(view.positions[0].isHead);
    // The holders 1 and "x" are not objects and are dropped; the third is kept even without a
    // card.
    ASSERT_EQ(view.positions[0].holders.size(), 1u);
    EXPECT_EQ(view.positions[0].holders[0].kind, u"plt"_s);
    EXPECT_FALSE(view.positions[0].holders[0].card);
    EXPECT_EQ(view.positions[1].unitId, u""_s);
    EXPECT_TRUE(view.positions[1].vacant());
    // Fractions are cut towards zero, not rounded: 2.9 gives 2 and -1.5 gives -1. A missing count
    // is 0.
    EXPECT_EQ(view.projects[0].count, 2);
    EXPECT_EQ(view.projects[1].count, -1);
    EXPECT_EQ(view.projects[2].count, 0);
    EXPECT_EQ(view.mine[0].kind, u"definitif"_s);
    EXPECT_FALSE(view.managerTitle);
    EXPECT_FALSE(view.canSeeHrSummary);
    // Unlike the odd flags and holders above, these are refused: an object or a number where a
    // list belongs, and a count sent as text.
    for (const char *bad : {R"({"positions": [{"holders": {}}]})", R"({"units": 5})",
                            R"({"projects": [{"count": "2"}]})"})
        EXPECT_THROW((void)OrgView::fromJson(Json::parse(bad)), OrgTypeError) << bad;
}

TEST(OrgCardTest, InitialsOfTheFirstTwoWords)
{
    const auto card = [](const char *name) {
        return velto::org::OrgCard::fromJson(Json{{"name", name}}).initials();
    };
    // Runs of blanks do not make empty words, the letters are raised to capitals, and the third
    // word is ignored.
    EXPECT_EQ(card("  ayu   dewi  lestari "), u"AD"_s);
    EXPECT_EQ(card("budi"), u"B"_s);
    EXPECT_EQ(card("   "), u""_s);
}

TEST(HrSummaryTest, EmptyAnswerShowsZerosDashesAndBothNotes)
{
    const QVariantMap body = velto::org::hrSummaryBody(HrSummary(Json::object()));
    QStringList values;
    for (const QVariant &tile : body[u"tiles"_s].toList())
        values.append(tile.toMap()[u"value"_s].toString());
    // Attendance shows a dash because there is no total to measure against, whereas the plain
    // counts fall back to 0.
    EXPECT_EQ(values, (QStringList{u"0"_s, u"—"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(body[u"composition"_s].toList().isEmpty());
    EXPECT_TRUE(body[u"divisions"_s].toList().isEmpty());
    // The keys themselves are absent, so a reader can tell "no data" from a block of zeros.
    EXPECT_FALSE(body.contains(u"attendance"_s));
    EXPECT_FALSE(body.contains(u"leave"_s));
    // With no date in the answer the sentence closes right after "Per ".
    EXPECT_TRUE(body[u"footnote"_s].toString().endsWith(u"Per ."_s));
}

TEST(HrSummaryTest, FullAnswerFillsEveryBlock)
{
    const QVariantMap body = velto::org::hrSummaryBody(HrSummary(Json::parse(R"({
        "today": "2 Mar 2026", "headcount": {"active": 1234, "byType": [
            {"name": "internal", "count": 10}, {"name": "borongan", "count": 5},
            {"name": "magang", "count": 0}]},
        "exits": {"d30": 3.7},
        "projectStaffByProject": [{"name": "A", "count": 1}, {"name": "B", "count": 1},
            {"name": "C"}, {"name": "D"}, {"name": "E"}, {"name": "F"}, {"name": "G"},
            {"name": "H"}, {"name": "I"}, {"name": "J"}, {"name": "K"}, {"name": "L"}],
        "projectEnding": [{"days": 30, "projects": 2, "people": 9}],
        "attendance": {"total": {"hadir": 30, "terlambat": 7, "total": 40}},
        "leave": {"queue": {"awaitingSupervisor": 2, "awaitingHR": 1},
                  "kinds": [7, {"kind": "dinas_luar", "approved": 3, "pending": 1}]}
    })")));
    const QVariantList tiles = body[u"tiles"_s].toList();
    EXPECT_EQ(tiles[0].toMap()[u"value"_s], u"1234"_s);
    // Late arrivals count as present: 30 + 7 = 37 of 40.
    EXPECT_EQ(tiles[1].toMap()[u"value"_s], u"37/40"_s);
    EXPECT_EQ(tiles[3].toMap()[u"value"_s], u"3"_s);
    const QVariantList composition = body[u"composition"_s].toList();
    // A known type gets its label; an unknown one such as "borongan" keeps its raw name.
    EXPECT_EQ(composition[0].toMap()[u"name"_s], u"Internal"_s);
    EXPECT_EQ(composition[1].toMap()[u"name"_s], u"borongan"_s);
    // Fractions are relative to the largest group, not to the sum: 5 of 10 gives 0.5, where 5 of
    // 15 would give a third.
    EXPECT_DOUBLE_EQ(composition[0].toMap()[u"fraction"_s].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(composition[1].toMap()[u"fraction"_s].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(composition[2].toMap()[u"fraction"_s].toDouble(), 0.0);
    // Twelve projects come in and the list is cut to ten.
    EXPECT_EQ(body[u"projects"_s].toList().size(), 10);
    EXPECT_EQ(body[u"ending"_s].toList()[0].toMap()[u"right"_s], u"2 projek · 9 orang"_s);
    QStringList figures;
    for (const QVariant &f : body[u"attendance"_s].toList())
        figures.append(f.toMap()[u"value"_s].toString());
    // The last two figures are not in the answer and show as 0.
    EXPECT_EQ(figures, (QStringList{u"30"_s, u"7"_s, u"0"_s, u"0"_s}));
    const QVariantMap leave = body[u"leave"_s].toMap();
    EXPECT_EQ(leave[u"queue"_s],
              u"Menunggu: 2 tahap 1 · 1 tahap 2 · 0 orang cuti/dinas/WFH hari ini"_s);
    const QVariantList rows = leave[u"rows"_s].toList();
    // The stray 7 among the kinds is skipped, leaving one row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap()[u"left"_s], u"Dinas luar"_s);
    EXPECT_EQ(rows[0].toMap()[u"right"_s], u"3 disetujui · 1 menunggu"_s);
    EXPECT_TRUE(body[u"footnote"_s].toString().endsWith(u"Per 2 Mar 2026."_s));

    // A total that is a number and a leave that is a list are treated as absent, with no
    // exception: the tile goes back to its dash and both blocks are left out.
    const QVariantMap odd = velto::org::hrSummaryBody(
        HrSummary(Json::parse(R"({"attendance": {"total": 5}, "leave": []})")));
    EXPECT_EQ(odd[u"tiles"_s].toList()[1].toMap()[u"value"_s], u"—"_s);
    EXPECT_FALSE(odd.contains(u"attendance"_s));
    EXPECT_FALSE(odd.contains(u"leave"_s));
}

} // namespace
