#pragma once

#include "features/editor/pdf_mark.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace velto::editor {

// Draws the marks in list order on a page drawn at size pixels.
void paintMarks(QPainter &painter, const QSizeF &size, const std::vector<PdfMarkPtr> &marks);
void paintMark(QPainter &painter, const QSizeF &size, const PdfMark &mark);
// The same over a page shown on screen: the marks are drawn into a transparent layer of size
// that is then laid over what the painter holds, so highlights darken one another but not the
// page beneath (flattening draws straight onto the page instead).
void paintMarksInLayer(QPainter &painter, const QSizeF &size, const std::vector<PdfMarkPtr> &marks);

// The mark's hit rectangle in pixels on a page drawn at size; empty for a stroke without points.
[[nodiscard]] QRectF markBounds(const PdfMark &mark, const QSizeF &size);

} // namespace velto::editor
