#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::pdf_editor {

class PdfAnnotateState;

// The annotator's page: the page drawn on white (at most 300 dots per inch, redrawn when the
// page or its turns change) with its marks, the selection preview and the mark being drawn.
class AnnotateCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *annotator READ annotator WRITE setAnnotator NOTIFY annotatorChanged)

public:
    explicit AnnotateCanvas(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QObject *annotator() const;
    void setAnnotator(QObject *annotator);

Q_SIGNALS:
    void annotatorChanged();

private:
    QPointer<PdfAnnotateState> m_state;
    QImage m_page;
    QString m_pageKey;
};

} // namespace velto::pdf_editor
