/*
 * Maps positions to cell corners, row by row, and derives from two such corners the offset at
 * which a moved tile's slide begins.
 */
#include "features/page_editor/page_slide.h"

#include <cmath>

namespace velto::page_editor {

QPointF cellOrigin(int position, const SlideGrid &grid)
{
    const int columns = std::max(1, grid.columns);
    return {(position % columns) * grid.colStep, (position / columns) * grid.rowStep};
}

QPointF slideStart(int from, int to, int columnsBefore, const SlideGrid &grid, QPointF drawn)
{
    if (from == to || from < 0 || to < 0 || columnsBefore != grid.columns)
        return {};
    const QPointF start = cellOrigin(from, grid) - cellOrigin(to, grid) + drawn;
    // With rows 100 apart, an offset of 900 down becomes 50 down, with no sideways part.
    if (std::hypot(start.x(), start.y()) > 4 * grid.rowStep) {
        const double sign = start.y() > 0 ? 1.0 : (start.y() < 0 ? -1.0 : 0.0);
        return {0, sign * 0.5 * grid.rowStep};
    }
    return start;
}

} // namespace velto::page_editor
