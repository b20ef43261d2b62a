/*
 * Computes table column widths by laying out the rich text of each non-empty cell and taking the
 * widest per column, plus padding, up to a cap. The free function lays out every such cell on each
 * call, while AiTableMetrics runs the same column arithmetic with a cache in front of the layout.
 * A setter that sees a change stores it, emits cellsChanged and then measures, so a directly
 * connected handler of cellsChanged still reads the old widths. columnWidthsChanged follows only
 * if the result differs.
 */
#include "features/ai/ai_table_metrics.h"

#include <QJSValue>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velto::ai {
namespace {

// The width a cell's text takes on one line, without wrapping.
qreal cellNaturalWidth(const QString &html, const QFont &font)
{
    QTextDocument document;
    // Laid out as the view lays text out: with the font's design metrics, not hinted ones.
    document.setUseDesignMetrics(true);
    document.setDefaultFont(font);
    // The document's own margin would count into the ideal width, on top of the padding added per
    // column later.
    document.setDocumentMargin(0);
    document.setHtml(html);
    // Rounded up, so that the text laid out in the cell never wraps a line that fits.
    return std::ceil(document.idealWidth());
}

// The cells of one row as QML hands it over: a list, or a script array inside a QJSValue.
QStringList cellsOf(const QVariant &row)
{
    const QVariant list =
        row.metaType() == QMetaType::fromType<QJSValue>() ? row.value<QJSValue>().toVariant() : row;
    QStringList cells;
    // A row that doesn't convert to a list gives no cells and so widens no column.
    for (const QVariant &cell : list.toList())
        cells.append(cell.toString());
    return cells;
}

QFont cellHeadFont(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

QList<qreal> widthsOfColumns(const QStringList &header, const std::vector<QStringList> &rows,
                             qreal padding, qreal maxWidth,
                             const std::function<qreal(const QString &, bool)> &natural)
{
    // The longest row sets the count, so a header of 2 cells over a row of 3 gives 3 columns, and
    // every index used below stays in range.
    qsizetype columns = header.size();
    for (const QStringList &row : rows)
        columns = std::max(columns, row.size());
    QList<qreal> widest(columns, 0);
    auto take = [&](const QStringList &cells, bool head) {
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                widest[c] = std::max(widest[c], natural(cells[c], head));
    };
    take(header, true);
    for (const QStringList &row : rows)
        take(row, false);
    QList<qreal> out;
    out.reserve(columns);
    // The cap includes the padding: with padding 8 and maxWidth 220, a text of 100 gives 116, and
    // one of 210 gives 220, not 226. A column of empty cells keeps just its padding.
    for (const qreal text : widest)
        out.append(std::min(maxWidth, text + 2 * padding));
    return out;
}

} // namespace

QList<qreal> tableColumnWidths(const QStringList &header, const std::vector<QStringList> &rows,
                               const QFont &font, qreal padding, qreal maxWidth)
{
    const QFont bold = cellHeadFont(font);
    return widthsOfColumns(header, rows, padding, maxWidth, [&](const QString &html, bool head) {
        return cellNaturalWidth(html, head ? bold : font);
    });
}

void AiTableMetrics::setHeader(const QStringList &header)
{
    if (header == m_header)
        return;
    m_header = header;
    Q_EMIT cellsChanged();
    measure();
}

void AiTableMetrics::setRows(const QVariantList &rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    Q_EMIT cellsChanged();
    measure();
}

void AiTableMetrics::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    // The cache is keyed by text alone, so widths of the old font must go before measure() runs.
    m_known[0].clear();
    m_known[1].clear();
    Q_EMIT cellsChanged();
    measure();
}

void AiTableMetrics::setPadding(qreal padding)
{
    if (qFuzzyCompare(padding, m_padding))
        return;
    // Cached widths exclude padding, so they stay valid here.
    m_padding = padding;
    Q_EMIT cellsChanged();
    measure();
}

qreal AiTableMetrics::natural(const QString &html, bool head)
{
    QHash<QString, qreal> &known = m_known[head ? 0 : 1];
    if (const auto found = known.constFind(html); found != known.constEnd())
        return *found;
    const qreal width = cellNaturalWidth(html, head ? cellHeadFont(m_font) : m_font);
    known.insert(html, width);
    return width;
}

void AiTableMetrics::measure()
{
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(m_rows.size()));
    for (const QVariant &row : m_rows)
        rows.push_back(cellsOf(row));
    QList<qreal> widths =
        widthsOfColumns(m_header, rows, m_padding, kMaxTableCellWidth,
                        [this](const QString &html, bool head) { return natural(html, head); });
    if (widths == m_widths)
        return;
    m_widths = std::move(widths);
    Q_EMIT columnWidthsChanged();
}

} // namespace velto::ai

#include "moc_ai_table_metrics.cpp"
