/*
 * Checks the chart's geometry and search without opening a window. Positions go into an OrgTree,
 * whose layout() gives card offsets, a total size and the edges to draw; ChartView takes a
 * viewport and a content size and keeps a zoom and a translation for them. The tree helper builds
 * its positions through OrgPosition::fromJson, so the layout cases go through the JSON decoding
 * too. The layout and edge numbers rest on one card of 208 by 118 and rows 174 apart, so a change
 * to those measures touches both groups.
 */
#include "features/org/chart_view.h"
#include "features/org/org_edges.h"
#include "features/org/org_layout.h"

#include <nlohmann/json.hpp>

#include <QPen>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::org::ChartView;
using velto::org::OrgLayout;
using velto::org::OrgPosition;
using velto::org::OrgTree;

namespace {

// Positions from "id<parent" words: "b<a" is b under a; "a" is a root.
std::vector<OrgPosition> tree(std::initializer_list<const char *> specs)
{
    std::vector<OrgPosition> list;
    for (const char *spec : specs) {
        const QString text = QString::fromUtf8(spec);
        const QStringList parts = text.split(u'<');
        Json json = {{"id", parts[0].toStdString()}, {"title", "T " + parts[0].toStdString()}};
        // Without a '<' the parentId key is left out altogether, not sent empty.
        if (parts.size() > 1)
            json["parentId"] = parts[1].toStdString();
        list.push_back(OrgPosition::fromJson(json));
    }
    return list;
}

struct LayoutCase
{
    const char *name;
    std::vector<OrgPosition> positions;
    QSet<QString> collapsed;
    // Top left corner of each placed card. An id missing here must be missing from the layout as
    // well.
    std::map<QString, QPointF> offsets;
    QSizeF size;
    // Counts parent-to-child lines, so a root adds none.
    int edges;
};

TEST(OrgTreeTest, LaysOutLeavesAtAPitchAndParentsOverTheirChildren)
{
    // Leaves stand 228 apart from the left and a parent is centred over its children: r is at (0 +
    // 456) / 2 = 228. Neighbouring roots stand 248 apart. The size reaches the far edge of the
    // last card: 456 + 208 = 664 wide, and 174 + 118 = 292 high for two rows. With no positions
    // the width is 0, but the height of one row stays. A collapsed position keeps its card and
    // takes a slot like a leaf.
    const std::vector<LayoutCase> cases = {
        {"three leaves",
         tree({"r", "a<r", "b<r", "c<r"}),
         {},
         {{u"a"_s, {0, 174}}, {u"b"_s, {228, 174}}, {u"c"_s, {456, 174}}, {u"r"_s, {228, 0}}},
         {664, 292},
         3},
        {"two roots", tree({"a", "b"}), {}, {{u"a"_s, {0, 0}}, {u"b"_s, {248, 0}}}, {456, 118}, 0},
        {"nothing", {}, {}, {}, {0, 118}, 0},
        {"a chain",
         tree({"r", "c<r", "x<c", "y<c"}),
         {},
         {{u"x"_s, {0, 348}}, {u"y"_s, {228, 348}}, {u"c"_s, {114, 174}}, {u"r"_s, {114, 0}}},
         {436, 466},
         3},
        {"the chain collapsed",
         tree({"r", "c<r", "x<c", "y<c"}),
         {u"c"_s},
         {{u"c"_s, {0, 174}}, {u"r"_s, {0, 0}}},
         {208, 292},
         1},
        {"a collapsed root",
         tree({"r", "c<r", "x<c"}),
         {u"r"_s},
         {{u"r"_s, {0, 0}}},
         {208, 118},
         0},
        // Own parent and a missing parent make roots; a cycle is placed nowhere.
        {"loops",
         tree({"s<s", "m<nobody", "p<q", "q<p"}),
         {},
         {{u"s"_s, {0, 0}}, {u"m"_s, {248, 0}}},
         {456, 118},
         0},
        // A repeated id is placed once, where it is first reached.
        {"repeated id",
         tree({"r", "a<r", "a<a", "b<r"}),
         {},
         {{u"a"_s, {0, 174}}, {u"b"_s, {228, 174}}, {u"r"_s, {114, 0}}},
         {436, 292},
         2},
        // Repeated under its own descendant: the walk does not come round again, draws no line
        // back up, and the descendant left without children keeps a slot of its own.
        {"repeated under a descendant",
         tree({"r", "a<r", "b<a", "a<b", "c<r"}),
         {},
         {{u"b"_s, {0, 348}}, {u"a"_s, {0, 174}}, {u"c"_s, {228, 174}}, {u"r"_s, {114, 0}}},
         {436, 466},
         3},
    };
    for (const LayoutCase &c : cases) {
        const OrgTree t(c.positions);
        const OrgLayout layout = t.layout(c.collapsed);
        // Copied into the type of c.offsets, so the comparison covers the exact set of placed ids
        // and not just their points.
        std::map<QString, QPointF> offsets(layout.offsets.begin(), layout.offsets.end());
        EXPECT_EQ(offsets, c.offsets) << c.name;
        EXPECT_EQ(layout.size, c.size) << c.name;
        EXPECT_EQ(static_cast<int>(layout.edges.size()), c.edges) << c.name;
    }
}

TEST(OrgTreeTest, EdgesCarryTheChildsDottedFlagAndCountsIgnoreCollapse)
{
    auto positions = tree({"r", "c<r", "x<c", "y<c"});
    // tree() keeps the order of its words, so index 1 is c. The flag sits on the child and has to
    // turn up on the edge leading into it.
    positions[1].dotted = true;
    positions[0].dotted = false;
    const OrgTree t(std::move(positions));
    const OrgLayout layout = t.layout({});
    ASSERT_EQ(layout.edges.size(), 3u);
    // The edges from c to x and y come before the one from r to c, which is therefore last.
    EXPECT_EQ(layout.edges.back().to, u"c"_s);
    EXPECT_TRUE(layout.edges.back().dotted);
    EXPECT_EQ(t.descendantCount(u"c"_s), 2);
    EXPECT_EQ(t.descendantCount(u"r"_s), 3);
    // Nearest ancestor first. An unknown id gives an empty list, just as a root does.
    EXPECT_EQ(t.ancestorsOf(u"x"_s), (QStringList{u"c"_s, u"r"_s}));
    EXPECT_TRUE(t.ancestorsOf(u"r"_s).isEmpty());
    EXPECT_TRUE(t.ancestorsOf(u"none"_s).isEmpty());
    // In a loop the walk upwards ends before it reaches p again, so only q is listed; the
    // descendant count is 2, the number of positions in the loop.
    const OrgTree loop(tree({"p<q", "q<p"}));
    EXPECT_EQ(loop.ancestorsOf(u"p"_s), QStringList{u"q"_s});
    EXPECT_EQ(loop.descendantCount(u"p"_s), 2);
}

TEST(OrgTreeTest, SearchNeedsEveryWordInTitleUnitOrHolders)
{
    std::vector<OrgPosition> positions;
    // The second holder has a kind but no card, so the search meets a holder without a name.
    positions.push_back(OrgPosition::fromJson(Json::parse(
        R"({"id": "1", "title": "Kepala Gudang", "unitId": "u1",
            "holders": [{"card": {"name": "Ayu Lestari"}}, {"kind": "plt"}]})")));
    positions.push_back(OrgPosition::fromJson(
        Json::parse(R"({"id": "2", "title": "Staf Gudang", "unitId": "u2"})")));
    const OrgTree t(std::move(positions));
    const auto unit = [](const QString &id) {
        return id == u"u1"_s ? u"Operasi"_s : u"Keuangan"_s;
    };
    // A blank query finds nothing rather than everything. Case is ignored and the words may match
    // in different fields: "gudang" is in both titles, "operasi" only in the unit name of position
    // 1.
    EXPECT_TRUE(t.search(u"   "_s, unit).isEmpty());
    EXPECT_EQ(t.search(u"GUDANG operasi"_s, unit), QStringList{u"1"_s});
    EXPECT_EQ(t.search(u"gudang"_s, unit), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(t.search(u"ayu"_s, unit), QStringList{u"1"_s});
    // Each word matches a position, but not the same one: Ayu's unit is Operasi.
    EXPECT_TRUE(t.search(u"ayu keuangan"_s, unit).isEmpty());
}

TEST(ChartViewTest, ZoomStaysInItsLimitsAndPanStops400PastTheEdges)
{
    ChartView view;
    view.setViewport({800, 600});
    view.setContent({2000, 1000});
    // zoomAt multiplies the current zoom, so 40 steps of 1.2 would come to about 1470 without the
    // limit.
    for (int i = 0; i < 40; ++i)
        view.zoomAt(1.2, 400, 300);
    EXPECT_DOUBLE_EQ(view.zoom(), ChartView::kMaxZoom);
    for (int i = 0; i < 40; ++i)
        view.zoomAt(0.8, 400, 300);
    EXPECT_DOUBLE_EQ(view.zoom(), ChartView::kMinZoom);
    // The zoom stands at its minimum, 0.3, and this factor brings it back to 1, the scale the pan
    // figures below count on. A different kMinZoom needs a different factor here.
    view.zoomAt(1 / 0.3, 0, 0);
    EXPECT_DOUBLE_EQ(view.zoom(), 1.0);
    view.pan(5000, 5000);
    EXPECT_DOUBLE_EQ(view.tx(), 400);
    EXPECT_DOUBLE_EQ(view.ty(), 400);
    view.pan(-10000, -10000);
    // At zoom 1 the content is 2000 by 1000, so tx runs from -1600 to 400 and ty from -800 to 400.
    EXPECT_DOUBLE_EQ(view.tx(), 800 - 2000 - 400);
    EXPECT_DOUBLE_EQ(view.ty(), 600 - 1000 - 400);
}

TEST(ChartViewTest, FocusCentresTheCardAtAClampedZoom)
{
    struct Case
    {
        double zoom;
        double expected;
    };
    // Focusing pulls the zoom into 0.6 to 1.4 and leaves 1.0 alone. The card's centre lands at
    // half the viewport's width, 450, and a third of its height, 200. At zoom 1 that gives tx =
    // 322 and ty = 117, below the pan limit of 400, so the limit does not alter the result.
    for (const Case &c : {Case{2.0, 1.4}, Case{0.3, 0.6}, Case{1.0, 1.0}}) {
        ChartView view;
        view.setViewport({900, 600});
        view.setContent({5000, 5000});
        view.zoomAt(c.zoom, 0, 0);
        view.focusCard(0, 0);
        EXPECT_DOUBLE_EQ(view.zoom(), c.expected);
        EXPECT_DOUBLE_EQ(view.tx(), 450 - 128 * c.expected);
        EXPECT_DOUBLE_EQ(view.ty(), 200 - 83 * c.expected);
    }
    // With no viewport size there is nothing to centre in, and tx stays where it was.
    ChartView unmeasured;
    unmeasured.focusCard(100, 100);
    EXPECT_DOUBLE_EQ(unmeasured.tx(), 0);
}

TEST(OrgEdgesTest, ElbowThroughTheRailAndDashesInPenWidths)
{
    // The line leaves the parent at its bottom centre (104, 118), turns at y = 146, halfway across
    // the gap between the rows, and enters the child at its top centre, x = 228 + 104 = 332.
    const QPainterPath path = velto::org::edgePath({0, 0}, {228, 174});
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(104, 118));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(104, 146));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(332, 146));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(332, 174));
    const QPen dotted = velto::org::edgePen(Qt::black, true);
    ASSERT_EQ(dotted.dashPattern().size(), 2);
    // QPen measures dashes in pen widths, so multiplying by the width gives back the drawn lengths
    // of 5 and 4.
    EXPECT_NEAR(dotted.dashPattern()[0] * dotted.widthF(), 5, 1e-9);
    EXPECT_NEAR(dotted.dashPattern()[1] * dotted.widthF(), 4, 1e-9);
    EXPECT_EQ(velto::org::edgePen(Qt::black, false).style(), Qt::SolidLine);
}

} // namespace
