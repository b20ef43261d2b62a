#pragma once

#include "features/editor/pdf_engine_async.h"

#include <QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::editor {

// One page of a local PDF file, drawn on the PDF engine thread, where the file stays open for
// every page shown of it and is closed again: an item that goes away while its page is drawn
// leaves nothing behind that the drawing still needs.
class PdfFilePage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The file's local path (or its "file:" address) and the page's index in it.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pageChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    // The width in pixels the page is drawn at; 0: the item's width on screen.
    Q_PROPERTY(int drawnWidth READ drawnWidth WRITE setDrawnWidth NOTIFY pageChanged)
    // As an Image's: Image.Null, Image.Ready, Image.Loading or Image.Error.
    Q_PROPERTY(int status READ status NOTIFY statusChanged)

public:
    enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };

    explicit PdfFilePage(QQuickItem *parent = nullptr);
    ~PdfFilePage() override;

    void paint(QPainter *painter) override;

    [[nodiscard]] QString path() const { return m_path; }
    void setPath(const QString &path);
    [[nodiscard]] int page() const { return m_page; }
    void setPage(int page);
    [[nodiscard]] int drawnWidth() const { return m_drawnWidth; }
    void setDrawnWidth(int width);
    [[nodiscard]] int status() const { return m_status; }

Q_SIGNALS:
    void pageChanged();
    void statusChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    void setStatus(Status status);
    QCoro::Task<> render(QString path, int page, int width, QString key, PdfCancel cancel);

    QString m_path;
    int m_page = 0;
    int m_drawnWidth = 0;
    Status m_status = Null;
    QImage m_image;
    QString m_key;
    // Raised when the picture asked last is no longer wanted: a queued drawing is skipped.
    PdfCancel m_cancel;
};

// Closes the files the engine thread keeps open for the pages shown (at exit, and in tests).
void closePdfFilePages();

} // namespace velto::editor
