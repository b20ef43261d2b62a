#pragma once

#include <QPointF>

namespace velto::page_editor {

// The grid's cells: how far apart columns and rows are, and how many columns there are.
struct SlideGrid
{
    int columns = 2;
    double colStep = 0;
    double rowStep = 0;
};

// The top-left corner of the cell at a position, relative to the first cell.
[[nodiscard]] QPointF cellOrigin(int position, const SlideGrid &grid);

// Where a tile that moved from one position to another starts its slide back to its new cell,
// as an offset from that cell; zero for no slide. drawn is the tile's displacement at the moment
// of the move (zero when no slide runs), so that a tile caught mid-slide goes on from where it is
// drawn. A change of the column count draws every tile in its new cell at once, and a jump longer
// than four rows becomes a half-row slide in from below or above.
[[nodiscard]] QPointF slideStart(int from, int to, int columnsBefore, const SlideGrid &grid,
                                 QPointF drawn);

} // namespace velto::page_editor
