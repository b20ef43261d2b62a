#pragma once

#include <QCoroTask>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::editor {

// One page of a local PDF file, drawn in a render child process (core/pdf/pdf_render.h), which
// keeps the file open for the further pages shown of it: an item that goes away while its page
// is drawn leaves nothing behind that the drawing still needs, and a page that draws too long or
// too large is killed with its child and shows as failed (status Error).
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
    Q_ENUM(Status)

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
    QCoro::Task<> render(QString path, int page, int width, QString key);

    QString m_path;
    int m_page = 0;
    int m_drawnWidth = 0;
    Status m_status = Null;
    QImage m_image;
    // The picture asked last: path, page and width.
    QString m_key;
};

// Ends the render children that keep the files of the pages shown open (in tests).
void closePdfFilePages();

} // namespace velto::editor
