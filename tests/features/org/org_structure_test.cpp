#include "features/org/chart_view.h"
#include "features/org/org_api.h"
#include "features/org/org_card_model.h"
#include "features/org/org_structure_state.h"
#include "tests/core/api/api_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::org {
namespace {

// A board, two directors, a head under one and a deep chain down to the user's own position.
const char *const kOrg = R"({
    "units": [{"id": "u", "name": "Gudang"}],
    "positions": [
        {"id": "ceo", "title": "Direktur Utama", "unitId": "u"},
        {"id": "d1", "title": "Direktur Operasi", "parentId": "ceo", "unitId": "u"},
        {"id": "d2", "title": "Direktur Keuangan", "parentId": "ceo", "unitId": "u"},
        {"id": "h1", "title": "Kepala Gudang", "parentId": "d1", "unitId": "u", "isHead": true,
         "holders": [{"kind": "rangkap", "card": {"name": "Rina W", "position": "Manajer"}}]},
        {"id": "s1", "title": "Supervisor Gudang", "parentId": "h1", "unitId": "u"},
        {"id": "me", "title": "Admin Gudang", "parentId": "s1", "unitId": "u",
         "holders": [{"kind": "plt", "card": {"name": "Dewi"}}]},
        {"id": "x", "title": "Staf Gudang", "parentId": "me", "unitId": "u"},
        {"id": "h2", "title": "Kepala Pajak", "parentId": "d2", "unitId": "u"},
        {"id": "t1", "title": "Staf Gudang Pajak", "parentId": "h2", "unitId": "u"}],
    "projects": [{"name": "Gedung", "count": 4, "leaders": [{"name": "Bagus"}]},
                 {"name": "Pabrik", "count": 3}],
    "me": {"positions": [{"positionId": "me", "title": "Admin Gudang", "kind": "plt"}],
           "manager": {"kind": "rangkap", "card": {"name": "Rina W", "position": "Manajer"}},
           "managerTitle": "Kepala Gudang"},
    "canSeeHrSummary": true
})";

class OrgStructureTest : public velto::test::ApiTest
{
protected:
    OrgStructureTest()
    {
        signIn();
        OrgApi::setInstance(&api);
        orgView().reset();
    }
    ~OrgStructureTest() override
    {
        orgView().reset();
        OrgApi::setInstance(nullptr);
    }

    OrgApi api{*client};
};

TEST_F(OrgStructureTest, StartsWithTheOwnPathOpenAndDeeperBranchesClosed)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(kOrg));
    OrgStructureState state;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Ready; }));
    // h1 and s1 lead to the user's position; "me" itself and h2 have children and start closed.
    EXPECT_EQ(state.collapsed(), (QSet<QString>{u"me"_s, u"h2"_s}));
    const QVariantMap mine = state.mine();
    EXPECT_EQ(mine[u"title"_s], u"Plt. Admin Gudang"_s);
    EXPECT_EQ(mine[u"manager"_s].toMap()[u"line"_s], u"Kepala Gudang"_s);
    const QVariantMap manager = state.managerProfile();
    EXPECT_EQ(manager[u"role"_s], u"Manajer"_s);
    EXPECT_EQ(manager[u"rangkap"_s], u"Rangkap: Kepala Gudang"_s);
    EXPECT_EQ(state.projectNote(), u"7 karyawan projek di 2 projek — lihat tampilan daftar"_s);
    EXPECT_EQ(state.leaderProfile(0, 0)[u"role"_s], u"Project Leader"_s);
    EXPECT_EQ(state.profile(u"me"_s, 0)[u"role"_s], u"Plt. Admin Gudang"_s);
    EXPECT_EQ(backend.count("GET", u"/org"_s), 1);
}

// Enter goes to the shallowest hit, "Hasil berikutnya" steps and wraps; each opens the path.
TEST_F(OrgStructureTest, SearchStepsThroughHitsAndOpensTheirAncestors)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(kOrg));
    OrgStructureState state;
    state.chart()->setViewport({900, 600});
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Ready; }));
    state.setQuery(u"  staf gudang "_s);
    EXPECT_EQ(state.hitText(), u"2 cocok"_s);
    EXPECT_TRUE(state.canStep());
    state.submit();
    // x (depth 5, under "me") and t1 (depth 4, under h2): t1 first.
    EXPECT_FALSE(state.collapsed().contains(u"h2"_s));
    EXPECT_TRUE(state.collapsed().contains(u"me"_s));
    state.next();
    EXPECT_FALSE(state.collapsed().contains(u"me"_s));
    EXPECT_EQ(state.hitIndex(), 1);
    state.next();
    EXPECT_EQ(state.hitIndex(), 0);
    state.setQuery(u"staf gudang x"_s);
    EXPECT_EQ(state.hitIndex(), 0);
    EXPECT_EQ(state.hitText(), u"Tidak ada"_s);
    state.setQuery(u"   "_s);
    EXPECT_EQ(state.hitText(), u""_s);

    // The list shows the hits and their paths only.
    state.setAsList(true);
    state.setQuery(u"pajak"_s);
    QStringList ids;
    for (const QVariant &row : state.rows())
        ids.append(row.toMap()[u"id"_s].toString());
    EXPECT_EQ(ids, (QStringList{u"ceo"_s, u"d2"_s, u"h2"_s, u"t1"_s}));
}

// A malformed tree with a repeated id and a loop still lists every reachable position once.
TEST_F(OrgStructureTest, MalformedTreesListEachPositionOnce)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(R"({"positions": [
        {"id": "r"}, {"id": "a", "parentId": "r"}, {"id": "a", "parentId": "a"},
        {"id": "b", "parentId": "a"}, {"id": "p", "parentId": "q"}, {"id": "q", "parentId": "p"}]})"));
    OrgStructureState state;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Ready; }));
    state.setAsList(true);
    QStringList ids;
    for (const QVariant &row : state.rows())
        ids.append(row.toMap()[u"id"_s].toString());
    EXPECT_EQ(ids, (QStringList{u"r"_s, u"a"_s, u"b"_s}));
    state.setQuery(u"zzz"_s);
    EXPECT_TRUE(state.rows().isEmpty());
}

// Only the cards near the viewport are made: a pan adds those that come near and drops those
// left behind, without remaking the rest; before the viewport has a size, all of them.
TEST_F(OrgStructureTest, ChartMakesTheCardsNearTheViewportOnly)
{
    Json positions = Json::array({{{"id", "r"}, {"title", "Direktur"}}});
    for (int i = 0; i < 40; ++i)
        positions.push_back(
            {{"id", "c" + std::to_string(i)}, {"title", "Staf"}, {"parentId", "r"}});
    backend.onJson("GET", u"/org"_s, 200, Json{{"positions", positions}});
    OrgStructureState state;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Ready; }));
    EXPECT_EQ(state.cards()->rowCount(), 41);

    // 900 px wide at zoom 1: the leaves stand 228 px apart, the root above the middle ones.
    state.chart()->setViewport({900, 600});
    QStringList shown = state.cards()->shownIds();
    for (const QString &id : {u"c0"_s, u"c1"_s, u"c2"_s, u"c3"_s})
        EXPECT_TRUE(shown.contains(id)) << id.toStdString();
    for (const QString &id : {u"c10"_s, u"c39"_s, u"r"_s})
        EXPECT_FALSE(shown.contains(id)) << id.toStdString();
    EXPECT_LT(shown.size(), 10);

    QSignalSpy reset(state.cards(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(state.cards(), &QAbstractItemModel::rowsRemoved);
    state.chart()->pan(-2280, 0);
    shown = state.cards()->shownIds();
    for (const QString &id : {u"c10"_s, u"c11"_s, u"c12"_s, u"c13"_s})
        EXPECT_TRUE(shown.contains(id)) << id.toStdString();
    for (const QString &id : {u"c0"_s, u"c5"_s, u"c30"_s})
        EXPECT_FALSE(shown.contains(id)) << id.toStdString();
    EXPECT_EQ(reset.count(), 0);
    EXPECT_GT(removed.count(), 0);
    // The links are painted for the same part of the chart, inside its box.
    EXPECT_TRUE(state.paintWindow().contains(QRectF(2280, 0, 876, 250)));
    EXPECT_GE(state.paintWindow().left(), 0);

    // Zoomed out to the least, the whole width is in view.
    state.chart()->zoomAt(0.01, 0, 0);
    EXPECT_TRUE(state.cards()->shownIds().contains(u"c5"_s));
}

TEST_F(OrgStructureTest, RefusedLoadIsAnErrorAndRetryLoadsAgain)
{
    backend.onJson("GET", u"/org"_s, 403, {{"error", "Tidak diizinkan"}});
    OrgStructureState state;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Failed; }));
    EXPECT_EQ(state.failure()[u"message"_s], u"Tidak diizinkan"_s);
    backend.onJson("GET", u"/org"_s, 200, Json::object());
    state.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == OrgStructureState::Phase::Ready; }));
    EXPECT_TRUE(state.isEmpty());
    EXPECT_EQ(state.mine()[u"managerNote"_s], u"Hubungi HR untuk mencatat jabatan Anda."_s);
}

} // namespace
} // namespace velto::org
