/*
 * Shows the annotated page as a picture with its marks painted over it. A change of the annotator
 * or of the size leads to updatePolish(), which works out the pixel size and starts draw() when
 * that page, rotation and width were not the last asked for. draw() waits for the picture without
 * blocking and keeps it only if its key is still the one asked, and paint() puts the marks on top.
 */
#include "features/pdf_editor/annotate_canvas.h"

#include "features/editor/mark_paint.h"
#include "features/pdf_editor/pdf_annotate_state.h"

#include "core/async.h"
#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_engine_async.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>

#include <algorithm>

namespace velto::pdf_editor {

namespace {

Q_LOGGING_CATEGORY(lcCanvas, "velto.pdf_editor.canvas")

} // namespace

AnnotateCanvas::AnnotateCanvas(QQuickItem *parent) : QQuickPaintedItem(parent) {}

QObject *AnnotateCanvas::annotator() const
{
    return m_state;
}

void AnnotateCanvas::setAnnotator(QObject *annotator)
{
    // An object of another type casts to null and detaches the canvas, like passing null.
    auto *state = qobject_cast<PdfAnnotateState *>(annotator);
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    // The signal covers mark edits as well as page changes, so both are asked for; when the page
    // is the same, updatePolish() stops at the key.
    if (m_state)
        connect(m_state, &PdfAnnotateState::changed, this, [this] {
            update();
            polish();
        });
    Q_EMIT annotatorChanged();
    update();
    polish();
}

void AnnotateCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void AnnotateCanvas::updatePolish()
{
    const QSizeF area = boundingRect().size();
    const editor::PageRef *ref = m_state ? m_state->page() : nullptr;
    if (!ref || area.isEmpty() || !window())
        return;
    const double ratio = window()->devicePixelRatio();
    // At most 300 dots per inch: 300 / 72 pixels per point.
    const QSizeF points = ref->size();
    // Item units times the device ratio give pixels. A page 600 points wide in an 800 unit area at
    // ratio 2 gets 1600 / 600 = 2.67 pixels per point, under the cap of 4.17.
    const double scale = std::min(area.width() * ratio / std::max(points.width(), 1.0), 300.0 / 72);
    const QSize pixels = (points * scale).toSize();
    const QString shown = ref->key + QString::number(ref->rotation());
    const QString key = shown + QLatin1Char('@') + QString::number(pixels.width());
    if (key == m_askedKey || pixels.isEmpty())
        return;
    // Set before draw() starts, because draw() compares its own key with this one to know whether
    // it is still wanted.
    m_askedKey = key;
    core::detach(draw(key, shown, ref->document, ref->pageIndex, ref->quarterTurns, pixels),
                 lcCanvas(), "annotator page");
}

// The arguments are taken by value since the coroutine outlives the call that started it.
QCoro::Task<> AnnotateCanvas::draw(QString key, QString shown, editor::PdfDocPtr doc, int index,
                                   int turns, QSize pixels)
{
    QPointer<AnnotateCanvas> self(this);
    QImage image;
    const QString path = doc->filePath();
    bool here = path.isEmpty();
    if (!here) {
        core::pdf::PdfPageWanted wanted = [self, key] { return self && self->m_askedKey == key; };
        // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
        QCoro::Task<core::pdf::PdfPageImage> drawing =
            core::pdf::renderPdfPage(path, index, pixels.width(), pixels.height() + 1,
                                     doc->filePassword(), std::move(wanted), turns);
        core::pdf::PdfPageImage drawn = co_await std::move(drawing);
        if (!drawn.drawn())
            qCWarning(lcCanvas) << "page" << index << "not drawn:" << drawn.failure;
        image = std::move(drawn.image);
        // The file went away after the editor opened it: its open copy is drawn.
        here = drawn.unreadable;
    }
    if (here && self) {
        try {
            QCoro::Task<QImage> drawing = editor::runOnPdfEngine(
                [doc, index, pixels, turns] { return doc->render(index, pixels, turns); });
            image = co_await std::move(drawing);
        } catch (const std::exception &error) {
            qCWarning(lcCanvas) << "page" << index << "not drawn:" << error.what();
        }
    }
    // After a resize from 800 to 1000 pixels the key ends in @1000, so a late picture for @800 is
    // dropped here.
    if (!self || key != m_askedKey)
        co_return;
    // The picture and its label change together. The label leaves out the size, which lets paint()
    // stretch this picture until a sharper one arrives.
    m_page = std::move(image);
    m_pageShown = shown;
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
    // The page as drawn last, while a new drawing of it (at another size) is on its way; another
    // page, or the same turned, waits on white.
    const bool current = m_pageShown == ref->key + QString::number(ref->rotation());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (current && !m_page.isNull())
        painter->drawImage(boundingRect(), m_page);
    editor::paintMarksInLayer(*painter, area, m_state->shownMarks());
}

} // namespace velto::pdf_editor
