#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::editor {

// The text selected on one page of a local PDF file between two points, as a reader expects: from
// the character nearest where the drag began to the one nearest where it is now. The page's text
// and its characters' boxes are read once, at the first drag over the page, in a render child
// (core/pdf/pdf_render.h), so neither the window nor the program's PDF thread reads a page whose
// text might never end; until they are there nothing is selected. Ctrl+C copies the selection.
class PdfTextSelection : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The file's "file:" address (or its local path) and the page's index in it.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY pageChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // Pixels a point of the page as shown.
    Q_PROPERTY(double renderScale READ renderScale WRITE setRenderScale NOTIFY pointsChanged)
    // The drag's ends in the item's pixels.
    Q_PROPERTY(QPointF from READ from WRITE setFrom NOTIFY pointsChanged)
    Q_PROPERTY(QPointF to READ to WRITE setTo NOTIFY pointsChanged)
    // While held, moving the ends keeps the selection as it is.
    Q_PROPERTY(bool hold READ hold WRITE setHold NOTIFY pointsChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // One rectangle a selected line, in points of the page from its top left corner.
    Q_PROPERTY(QList<QPolygonF> geometry READ geometry NOTIFY textChanged)

public:
    explicit PdfTextSelection(QQuickItem *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] int page() const { return m_page; }
    void setPage(int page);
    [[nodiscard]] double renderScale() const { return m_scale; }
    void setRenderScale(double scale);
    [[nodiscard]] QPointF from() const { return m_from; }
    void setFrom(QPointF from);
    [[nodiscard]] QPointF to() const { return m_to; }
    void setTo(QPointF to);
    [[nodiscard]] bool hold() const { return m_hold; }
    void setHold(bool hold);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QList<QPolygonF> geometry() const { return m_geometry; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void copyToClipboard() const;

    // The characters first..last (by index) of a page's text with their boxes (top-down points,
    // null where nothing is drawn) as one rectangle a line.
    [[nodiscard]] static QList<QPolygonF> lineRects(const std::vector<QRectF> &boxes, int first,
                                                    int last);
    // The character nearest the point within reach, or -1.
    [[nodiscard]] static int charNear(const std::vector<QRectF> &boxes, QPointF point);

Q_SIGNALS:
    void pageChanged();
    void pointsChanged();
    void textChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void readText();
    void startFetch();
    QCoro::Task<> fetch(QString path, int page, quint64 asked);
    void select();
    void setSelection(QString text, QList<QPolygonF> geometry);

    QUrl m_source;
    int m_page = 0;
    double m_scale = 1;
    QPointF m_from;
    QPointF m_to;
    bool m_hold = false;
    QString m_text;
    QList<QPolygonF> m_geometry;
    // The page's text and boxes once read; which source and page they are of.
    QString m_pageText;
    std::vector<QRectF> m_boxes;
    QString m_readKey;
    bool m_fetched = false;
    quint64 m_asked = 0;
};

} // namespace velto::editor
