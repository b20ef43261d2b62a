#pragma once

#include "features/editor/pdf_engine.h"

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
// 300 dots per inch; drawn again when the page, the size or the document changes.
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

public:
    explicit PdfPageView(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QObject *provider() const { return m_provider; }
    void setProvider(QObject *provider);
    [[nodiscard]] int pageIndex() const { return m_page; }
    void setPageIndex(int index);
    [[nodiscard]] int revision() const { return m_revision; }
    void setRevision(int revision);

    // The pixel size a page of size points is drawn at to fill side pixels: never above
    // 300 dots per inch.
    [[nodiscard]] static QSize renderSize(QSizeF pagePoints, QSizeF itemPixels);

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void invalidate();

    QPointer<QObject> m_provider;
    int m_page = 0;
    int m_revision = 0;
    QImage m_image;
};

} // namespace velto::pdf_tools
