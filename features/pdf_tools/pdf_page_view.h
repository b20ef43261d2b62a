#pragma once

#include "features/editor/pdf_engine.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::pdf_tools {

// A screen that holds an open document its page views draw from.
class PdfPageProvider
{
public:
    virtual ~PdfPageProvider() = default;
    [[nodiscard]] virtual editor::PdfDocPtr pageDocument() const = 0;
};

// One page of a screen's open document drawn over white to fill the item, at no more than
// 300 dots per inch; drawn again when the page, the size or the document changes. A page of a
// file is drawn in a render child (core/pdf/pdf_render.h), a page made on the device on the PDF
// engine thread: the window never waits for a drawing, and a page that draws too long is refused
// (status Error) while the item stays white.
class PdfPageView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The screen state that holds the document (a PdfPageProvider).
    Q_PROPERTY(QObject *provider READ provider WRITE setProvider NOTIFY changed)
    // 0-based page index.
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY changed)
    // Bumped by the provider when it opened another document.
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY changed)
    // As an Image's: Image.Null, Image.Ready, Image.Loading or Image.Error.
    Q_PROPERTY(int status READ status NOTIFY statusChanged)

public:
    enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };
    Q_ENUM(Status)

    explicit PdfPageView(QQuickItem *parent = nullptr);
    ~PdfPageView() override;

    void paint(QPainter *painter) override;

    [[nodiscard]] QObject *provider() const { return m_provider; }
    void setProvider(QObject *provider);
    [[nodiscard]] int pageIndex() const { return m_page; }
    void setPageIndex(int index);
    [[nodiscard]] int revision() const { return m_revision; }
    void setRevision(int revision);
    [[nodiscard]] int status() const { return m_status; }

    // The pixel size a page of size points is drawn at to fill side pixels: never above
    // 300 dots per inch.
    [[nodiscard]] static QSize renderSize(QSizeF pagePoints, QSizeF itemPixels);

Q_SIGNALS:
    void changed();
    void statusChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    void invalidate();
    void setStatus(Status status);
    QCoro::Task<> draw(editor::PdfDocPtr doc, int page, QSize pixels, quint64 asked);

    QPointer<QObject> m_provider;
    int m_page = 0;
    int m_revision = 0;
    QImage m_image;
    Status m_status = Null;
    // The drawing asked last (document, page, pixels) and its number: an older one that ends
    // later is dropped.
    editor::PdfDocPtr m_drawnDoc;
    int m_drawnPage = -1;
    QSize m_drawnPixels;
    quint64 m_asked = 0;
};

} // namespace velto::pdf_tools
