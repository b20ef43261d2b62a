/*
 * Builds the cell arrangements offered for a photo count and turns fractional cells into pixels.
 * Row patterns become cells directly and, transposed, as columns; one arrangement with a large
 * left cell follows. The signature of each candidate drops arrangements that look the same as an
 * earlier one. Cells stay in canvas fractions until collageCellRect applies a size and a gap, so
 * one layout serves a thumbnail and an export alike.
 */
#include "features/studio/collage_layouts.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// Entry count - 2 holds the patterns for that count, so count must be within 2 to 9. Each number
// is the cells in one row, and a pattern's numbers add up to the count.
const std::vector<std::vector<int>> &collagePatterns(int count)
{
    static const std::vector<std::vector<std::vector<int>>> table{
        {{2}, {1, 1}},
        {{3}, {1, 2}, {2, 1}, {1, 1, 1}},
        {{2, 2}, {1, 3}, {3, 1}, {4}},
        {{2, 3}, {3, 2}, {1, 4}, {2, 1, 2}},
        {{3, 3}, {2, 2, 2}, {2, 4}, {1, 2, 3}},
        {{3, 4}, {4, 3}, {2, 3, 2}, {1, 3, 3}},
        {{4, 4}, {2, 3, 3}, {3, 2, 3}, {2, 2, 2, 2}},
        {{3, 3, 3}, {4, 1, 4}, {2, 3, 4}, {3, 3, 3}},
    };
    return table[static_cast<size_t>(count - 2)];
}

// Rows share the height equally and the cells of a row share its width. {1, 2} gives one cell 1
// wide and 0.5 high above two of 0.5 by 0.5; transposed, a full-height left half beside two
// stacked cells.
std::vector<QRectF> collageRows(const std::vector<int> &counts, bool transpose)
{
    std::vector<QRectF> cells;
    const double n = static_cast<double>(counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        const double k = counts[i];
        for (int j = 0; j < counts[i]; ++j) {
            const QRectF cell(j / k, i / n, 1 / k, 1 / n);
            cells.push_back(transpose ? QRectF(cell.y(), cell.x(), cell.height(), cell.width())
                                      : cell);
        }
    }
    return cells;
}

// Photo 0 takes the left half and the rest fill the right half, in two columns once more than
// three remain. For 6, five small cells need three rows, holding 2, 2 and 1, and the last one
// spans the whole right half.
std::vector<QRectF> collageBigLeft(int count)
{
    const int small = count - 1;
    const int columns = small > 3 ? 2 : 1;
    const int rows = (small + columns - 1) / columns;
    std::vector<QRectF> cells{QRectF(0, 0, 0.5, 1)};
    int left = small;
    for (int j = 0; j < rows; ++j) {
        const int m = std::min(columns, left);
        for (int k = 0; k < m; ++k)
            cells.emplace_back(0.5 + k * 0.5 / m, static_cast<double>(j) / rows, 0.5 / m,
                               1.0 / rows);
        left -= m;
    }
    return cells;
}

QString digitsOf(const std::vector<int> &pattern)
{
    QString out;
    for (const int d : pattern)
        out += QString::number(d);
    return out;
}

} // namespace

// Three decimals make thirds reached by different arithmetic compare equal.
QString collageSignature(const std::vector<QRectF> &cells)
{
    QStringList parts;
    for (const QRectF &c : cells) {
        parts << QString::number(c.left(), 'f', 3) + u","_s + QString::number(c.top(), 'f', 3) +
                     u","_s + QString::number(c.width(), 'f', 3) + u","_s +
                     QString::number(c.height(), 'f', 3);
    }
    return parts.join(u'|');
}

std::vector<CollageLayout> collageLayouts(int count)
{
    const int n = std::clamp(count, 2, 9);
    std::vector<CollageLayout> layouts;
    QSet<QString> seen;
    auto offer = [&](QString id, std::vector<QRectF> cells) {
        if (static_cast<int>(cells.size()) != n)
            return;
        // For 2 photos, r11 repeats c2, while c11 and big2 repeat r2, so just r2 and c2 remain.
        // The first id offered wins.
        const QString signature = collageSignature(cells);
        if (seen.contains(signature))
            return;
        seen.insert(signature);
        layouts.push_back({std::move(id), std::move(cells)});
    };
    for (const auto &pattern : collagePatterns(n)) {
        offer(u"r"_s + digitsOf(pattern), collageRows(pattern, false));
        offer(u"c"_s + digitsOf(pattern), collageRows(pattern, true));
    }
    offer(u"big"_s + QString::number(n), collageBigLeft(n));
    return layouts;
}

QRectF collageCellRect(const QRectF &cell, const QSizeF &size, double gap)
{
    const double half = gap / 2;
    // An edge on the canvas border gets the whole gap, an inner edge half, as its neighbour adds
    // the other half. With width 1000 and gap 20, cells split at 0.5 run from 20 to 490 and from
    // 510 to 980. The tolerance catches sums of thirds that miss 1 slightly.
    auto edgeGap = [&](double fraction) {
        return fraction <= 0.0005 || fraction >= 0.9995 ? gap : half;
    };
    const double left = cell.left() * size.width() + edgeGap(cell.left());
    const double top = cell.top() * size.height() + edgeGap(cell.top());
    const double right = std::max(cell.right() * size.width() - edgeGap(cell.right()), left + 1);
    const double bottom = std::max(cell.bottom() * size.height() - edgeGap(cell.bottom()), top + 1);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace velto::studio
