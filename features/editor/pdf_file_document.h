#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::editor {

// What a view of a local PDF file needs before its pages: their count and sizes. They come from
// the PDF checker's verdict on the file (core/pdf/pdf_check.h), which a road has asked for
// before showing it and which is kept, so the window neither loads the file nor waits for the
// rendering library's lock; a file the checker refuses shows as failed.
class PdfFileDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The file's "file:" address (or its local path).
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY statusChanged)
    // The widest page's width in points.
    Q_PROPERTY(double maxPageWidth READ maxPageWidth NOTIFY statusChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit PdfFileDocument(QObject *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_sizes.size()); }
    [[nodiscard]] double maxPageWidth() const;
    // The page's size in points; empty for no such page.
    Q_INVOKABLE QSizeF pagePointSize(int page) const;

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();

private:
    QCoro::Task<> load(QString path, quint64 asked);
    void setStatus(Status status);

    QUrl m_source;
    Status m_status = Null;
    QList<QSizeF> m_sizes;
    quint64 m_asked = 0;
};

// The local path a view's source names: a "file:" address or a path; empty for anything else.
[[nodiscard]] QString localPdfPath(const QUrl &source);

} // namespace velto::editor
