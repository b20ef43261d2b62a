#pragma once

#include "features/editor/pdf_engine.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::pdf_editor {

class PdfAnnotateState;

// The annotator's page: the page drawn on white (at most 300 dots per inch, redrawn when the
// page or its turns change) with its marks, the selection preview and the mark being drawn. A
// page of a file is drawn in a render child (core/pdf/pdf_render.h), a page made on the device on
// the PDF engine thread, so the window never waits for a drawing; a page refused for drawing too
// long stays white under its marks.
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

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QCoro::Task<> draw(QString key, QString shown, editor::PdfDocPtr doc, int index, int turns,
                       QSize pixels);

    QPointer<PdfAnnotateState> m_state;
    QImage m_page;
    // What m_page shows (the page and its turns) and the drawing asked last (with its size).
    QString m_pageShown;
    QString m_askedKey;
};

} // namespace velto::pdf_editor
