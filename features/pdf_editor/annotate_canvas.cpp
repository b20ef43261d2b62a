#include "features/pdf_editor/annotate_canvas.h"

#include "features/editor/mark_paint.h"
#include "features/pdf_editor/pdf_annotate_state.h"

#include <QPainter>
#include <QQuickWindow>

namespace velto::pdf_editor {

AnnotateCanvas::AnnotateCanvas(QQuickItem *parent) : QQuickPaintedItem(parent) {}

QObject *AnnotateCanvas::annotator() const
{
    return m_state;
}

void AnnotateCanvas::setAnnotator(QObject *annotator)
{
    auto *state = qobject_cast<PdfAnnotateState *>(annotator);
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &PdfAnnotateState::changed, this, [this] { update(); });
    Q_EMIT annotatorChanged();
    update();
}

void AnnotateCanvas::paint(QPainter *painter)
{
    const QSizeF area = boundingRect().size();
    painter->fillRect(boundingRect(), Qt::white);
    if (!m_state || area.isEmpty())
        return;
    const editor::PageRef *ref = m_state->page();
    if (!ref)
        return;
    const double ratio = window() ? window()->devicePixelRatio() : 1.0;
    // At most 300 dots per inch: 300 / 72 pixels per point.
    const QSizeF points = ref->size();
    const double scale = std::min(area.width() * ratio / std::max(points.width(), 1.0), 300.0 / 72);
    const QSize pixels = (points * scale).toSize();
    const QString key = ref->key + QString::number(ref->rotation()) + QLatin1Char('@') +
                        QString::number(pixels.width());
    if (key != m_pageKey) {
        m_page = ref->document->render(ref->pageIndex, pixels, ref->quarterTurns);
        m_pageKey = key;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_page.isNull())
        painter->drawImage(boundingRect(), m_page);
    editor::paintMarks(*painter, area, m_state->shownMarks());
}

} // namespace velto::pdf_editor
