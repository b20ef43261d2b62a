#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::ai {

// The widest a table cell is; wider text wraps inside it.
inline constexpr qreal kMaxTableCellWidth = 220;

// The width of each column of a table whose cells are rich text: the widest cell of the column
// (the header in bold) with padding on both sides, at most maxWidth, so that every cell of a
// column is one width and the header stands over its body.
[[nodiscard]] QList<qreal> tableColumnWidths(const QStringList &header,
                                             const std::vector<QStringList> &rows,
                                             const QFont &font, qreal padding,
                                             qreal maxWidth = kMaxTableCellWidth);

// The column widths of one table of an AI answer, measured again when its cells change; a
// table that grows while the answer streams measures only its new cells.
// Not final: the QML type registration derives from it.
class AiTableMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The header's cells and the rows of cells, as rich text.
    Q_PROPERTY(QStringList header READ header WRITE setHeader NOTIFY cellsChanged)
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY cellsChanged)
    // The body's font; the header's is its bold form.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY cellsChanged)
    // The space inside a cell on each side.
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY cellsChanged)
    // The width of every cell of each column, in column order.
    Q_PROPERTY(QList<qreal> columnWidths READ columnWidths NOTIFY columnWidthsChanged)
public:
    explicit AiTableMetrics(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const QStringList &header() const { return m_header; }
    void setHeader(const QStringList &header);
    [[nodiscard]] const QVariantList &rows() const { return m_rows; }
    void setRows(const QVariantList &rows);
    [[nodiscard]] const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] qreal padding() const { return m_padding; }
    void setPadding(qreal padding);
    [[nodiscard]] const QList<qreal> &columnWidths() const { return m_widths; }

Q_SIGNALS:
    void cellsChanged();
    void columnWidthsChanged();

private:
    void measure();
    qreal natural(const QString &html, bool head);

    QStringList m_header;
    QVariantList m_rows;
    QFont m_font;
    qreal m_padding = 0;
    QList<qreal> m_widths;
    // Natural widths of cells already measured with the current font, by text (head first).
    QHash<QString, qreal> m_known[2];
};

} // namespace velto::ai
