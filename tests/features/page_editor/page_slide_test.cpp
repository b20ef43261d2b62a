/*
 * Checks the offset from its new cell at which a moved tile starts its slide, given both indexes,
 * the columns before the move and the grid.
 */
#include "features/page_editor/page_slide.h"

#include <gtest/gtest.h>

using velto::page_editor::SlideGrid;
using velto::page_editor::slideStart;

namespace {

TEST(PageSlide, MovedTilesSlideFromTheirOldCellOrNotAtAll)
{
    const SlideGrid six{6, 164, 230};
    // Eight narrow columns: one row is longer than four row heights.
    const SlideGrid eight{8, 164, 100};
    struct Case
    {
        const char *what;
        int from;
        int to;
        int columnsBefore;
        SlideGrid grid;
        // How far from its old cell the tile is drawn at the moment it moves.
        QPointF drawn;
        QPointF start;
    };
    // In six columns, 7 is row 1, column 1 and 1 is row 0, column 1, so the start is 230 below; 0
    // to 5 is five cells of 164, hence -820.
    const Case cases[] = {
        {"one row up", 7, 1, 6, six, {}, {0, 230}},
        {"along its row", 0, 5, 6, six, {}, {-820, 0}},
        {"from the end to the front: half a row from below", 499, 0, 6, six, {}, {0, 115}},
        {"from the front to the end: half a row from above", 0, 499, 6, six, {}, {0, -115}},
        {"a long way along one row: no slide", 0, 7, 8, eight, {}, {0, 0}},
        {"the column count changed: drawn in its cell", 7, 1, 5, six, {}, {0, 0}},
        {"not moved", 3, 3, 6, six, {40, 0}, {0, 0}},
        {"caught mid-slide: goes on from where it is drawn", 0, 6, 6, six, {82, 0}, {82, -230}},
    };
    for (const Case &c : cases) {
        const QPointF start = slideStart(c.from, c.to, c.columnsBefore, c.grid, c.drawn);
        EXPECT_DOUBLE_EQ(start.x(), c.start.x()) << c.what;
        EXPECT_DOUBLE_EQ(start.y(), c.start.y()) << c.what;
    }
}

} // namespace
