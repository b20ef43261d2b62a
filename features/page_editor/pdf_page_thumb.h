#pragma once

#include "features/editor/pdf_engine.h"
#include "features/page_editor/pdf_metatypes.h"

#include <QImage>
#include <QQuickItem>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::page_editor {

class ThumbMarks;

// A page's thumbnail drawn from the shared thumbnail cache, turned by extra quarter turns and
// with marks over it; asked for only while the item is shown, at no more than 72 dots per inch.
// The picture goes to the screen as a texture the window keeps once per picture: a tile that
// comes to show another page (a reorder, a dropped block) switches to that page's texture
// instead of drawing and uploading its picture again, and a turn only turns it.
class PdfPageThumb : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The open document (as the editors' models hand it out) and the page's index in it.
    Q_PROPERTY(QVariant document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY documentChanged)
    // Extra clockwise quarter turns.
    Q_PROPERTY(int turns READ turns WRITE setTurns NOTIFY turnsChanged)
    // Marks painted over the page (a list the PDF editor hands out), or nothing.
    Q_PROPERTY(QVariant marks READ marks WRITE setMarks NOTIFY marksChanged)
    // The image arrived.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit PdfPageThumb(QQuickItem *parent = nullptr);
    ~PdfPageThumb() override;

    [[nodiscard]] QVariant document() const { return QVariant::fromValue(m_doc); }
    void setDocument(const QVariant &document);
    [[nodiscard]] int pageIndex() const { return m_page; }
    void setPageIndex(int index);
    [[nodiscard]] int turns() const { return m_turns; }
    void setTurns(int turns);
    [[nodiscard]] QVariant marks() const { return m_marks; }
    void setMarks(const QVariant &marks);
    [[nodiscard]] bool ready() const { return !m_image.isNull(); }

    // The pixel width asked of the cache for a page of size points shown at side pixels:
    // never more than the page at 72 dots per inch.
    [[nodiscard]] static int requestWidth(QSizeF pagePoints, double side, double pixelRatio);
    // Where a picture of that size is shown in a box, turned by quarter turns: the turned
    // picture fitted and centred.
    [[nodiscard]] static QRectF shownRect(QSizeF picture, int turns, QRectF box);

Q_SIGNALS:
    void documentChanged();
    void turnsChanged();
    void marksChanged();
    void readyChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void request();
    void setImage(const QImage &image);
    // Places the marks' layer over the page as shown.
    void placeMarks();

    editor::PdfDocPtr m_doc;
    int m_page = 0;
    int m_turns = 0;
    QVariant m_marks;
    QImage m_image;
    QString m_key;
    int m_generation = 0;
    ThumbMarks *m_marksLayer = nullptr;
};

} // namespace velto::page_editor
