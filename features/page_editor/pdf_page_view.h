#pragma once

#include "features/editor/pdf_engine.h"
#include "features/page_editor/pdf_metatypes.h"

#include <QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::page_editor {

// One page drawn straight by the PDF library, sharp at the size it is shown and zoomed to, but
// never finer than the given dots per inch; turned by extra quarter turns, centred on white.
class PdfPageView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The open document (as the editors' models hand it out) and the page's index in it.
    Q_PROPERTY(QVariant document READ document WRITE setDocument NOTIFY pageChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageChanged)
    // Extra clockwise quarter turns.
    Q_PROPERTY(int turns READ turns WRITE setTurns NOTIFY pageChanged)
    // How far the page is zoomed in beyond its size on screen (1: not at all).
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    // The finest resolution drawn, in dots per inch.
    Q_PROPERTY(double maxDpi READ maxDpi WRITE setMaxDpi NOTIFY zoomChanged)
    // Width over height of the page as shown (turns included); 0.7 while there is no page.
    Q_PROPERTY(double ratio READ ratio NOTIFY pageChanged)
    // The size in pixels of the picture drawn last.
    Q_PROPERTY(QSize pixels READ pixels NOTIFY pixelsChanged)
    // The page took too long or too much memory to draw, and is refused.
    Q_PROPERTY(bool refused READ refused NOTIFY pixelsChanged)

public:
    explicit PdfPageView(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QVariant document() const { return QVariant::fromValue(m_doc); }
    void setDocument(const QVariant &document);
    [[nodiscard]] int pageIndex() const { return m_page; }
    void setPageIndex(int index);
    [[nodiscard]] int turns() const { return m_turns; }
    void setTurns(int turns);
    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] double maxDpi() const { return m_maxDpi; }
    void setMaxDpi(double dpi);
    [[nodiscard]] double ratio() const;
    [[nodiscard]] QSize pixels() const { return m_image.size(); }
    [[nodiscard]] bool refused() const { return m_refused; }

    // The pixel size drawn for a page of size points (as shown) in a box of side pixels wide,
    // zoomed: the box's size, but no more than the page at the given dots per inch.
    [[nodiscard]] static QSize drawnSize(QSizeF pagePoints, double boxWidth, double zoom,
                                         double maxDpi);

Q_SIGNALS:
    void pageChanged();
    void zoomChanged();
    void pixelsChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    [[nodiscard]] QSizeF shownPoints() const;

    QCoro::Task<> render(editor::PdfDocPtr doc, int page, QSize pixels, int turns, QString key);

    editor::PdfDocPtr m_doc;
    int m_page = 0;
    int m_turns = 0;
    double m_zoom = 1;
    double m_maxDpi = 220;
    QImage m_image;
    bool m_refused = false;
    QString m_key;
};

} // namespace velto::page_editor
