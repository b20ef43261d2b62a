/*
 * Holds the state of a brush tool that records strokes in picture-relative coordinates and replays
 * them on demand. start() loads a reduced preview and a blurred copy of it on the work pool; until
 * they arrive no stroke can begin and apply() does nothing. One pointer extends the last stroke, a
 * second one turns the gesture into zoom and pan, and paintInto() composes the strokes over the
 * preview. apply() replays the same strokes on the full-size source. Changes to the stroke list go
 * through strokesChanged(), which drops the cached layer when needed and asks for a repaint.
 */
#include "features/studio/retouch_tool_state.h"

#include "core/async.h"
#include "core/work_pool.h"
#include "features/studio/photo_ops.h"
#include "features/studio/studio_log.h"
#include "features/studio/studio_tool_render.h"

#include <QFuture>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

struct RetouchPictures
{
    QImage preview;
    QImage blurred;
};

// The 8-pixel checkerboard that shows through erased parts on screen.
void paintRetouchChecker(QPainter &painter, const QSizeF &size)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor(0xFF, 0xFF, 0xFF));
    const QColor dark(0xCC, 0xCC, 0xCC);
    // Odd rows start one cell further right, and cells at the edge are trimmed. A 20 by 10 area
    // gets dark cells at x = 0 and 16 in row 0, the second cut to 4 wide, and one at x = 8 in row
    // 1, cut to 2 high.
    for (int y = 0; y * 8 < size.height(); ++y)
        for (int x = (y % 2); x * 8 < size.width(); x += 2)
            painter.fillRect(QRectF(x * 8, y * 8, 8, 8).intersected(QRectF(QPointF(0, 0), size)),
                             dark);
}

} // namespace

RetouchToolState::RetouchToolState(QObject *parent) : StudioPaintSource(parent) {}

void RetouchToolState::start(QImage source)
{
    core::detach(load(std::move(source)), lcStudio(), "load retouch");
}

QCoro::Task<> RetouchToolState::load(QImage source)
{
    // The tool may be destroyed while the worker runs, so this guard is checked after the co_await
    // and again in the catch before a member is touched.
    QPointer<RetouchToolState> self(this);
    try {
        // Even a failure answers later: the page that opens the tool connects to it only after
        // it was created.
        QFuture<RetouchPictures> work = QtConcurrent::run(&core::workPool(), [source] {
            if (source.isNull())
                throw PhotoCodecError(u"Foto tidak dapat dibuka."_s);
            const QSize size = fitMaxSide(QSizeF(source.size()), 1600).toSize();
            RetouchPictures out;
            out.preview = (size == source.size() ? source
                                                 : source.scaled(size, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            out.blurred = blurredCopy(out.preview, retouchSigma(out.preview.size()));
            return out;
        });
        RetouchPictures pictures = co_await work;
        if (!self)
            co_return;
        // The three pictures are in place before the signals go out, because loading() goes by
        // m_preview and paintInto() reads the preview and the blurred copy together.
        m_source = std::move(source);
        m_preview = std::move(pictures.preview);
        m_blurred = std::move(pictures.blurred);
        Q_EMIT changed();
        Q_EMIT repaint();
    } catch (const std::exception &e) {
        // An unreadable photo simply closes the tool; the studio keeps its picture.
        qCWarning(lcStudio) << "retouch could not load:" << e.what();
        if (self)
            Q_EMIT closed(false);
    }
}

QString RetouchToolState::modeName() const
{
    switch (m_mode) {
    case RetouchMode::Erase:
        return u"erase"_s;
    case RetouchMode::Restore:
        return u"restore"_s;
    case RetouchMode::Blur:
        break;
    }
    return u"blur"_s;
}

// An unknown name leaves the mode as it was and emits nothing.
void RetouchToolState::setModeName(const QString &mode)
{
    if (mode == u"erase")
        m_mode = RetouchMode::Erase;
    else if (mode == u"restore")
        m_mode = RetouchMode::Restore;
    else if (mode == u"blur")
        m_mode = RetouchMode::Blur;
    else
        return;
    Q_EMIT changed();
}

void RetouchToolState::setBrushSize(double size)
{
    m_brushSize = std::clamp(size, 0.01, 0.2);
    Q_EMIT changed();
}

void RetouchToolState::setSoftness(double softness)
{
    m_softness = std::clamp(softness, 0.0, 1.0);
    Q_EMIT changed();
}

void RetouchToolState::layout(double width, double height)
{
    // The 24 pixels leave a margin of 12 on each side. A 1600 by 1200 preview in a 424 by 624 area
    // is fitted into 400 by 600, giving 400 by 300 at (0, 150), then moved to (12, 162). While the
    // preview is missing the rectangle stays empty, so layout() has to run again once it is
    // loaded.
    const QRectF rect = containRect(QSizeF(m_preview.size()), QSizeF(width - 24, height - 24));
    const QRectF moved =
        m_preview.isNull() || width <= 24 || height <= 24 ? QRectF() : rect.translated(12, 12);
    if (moved == m_rect)
        return;
    m_rect = moved;
    Q_EMIT viewChanged();
}

// Undoes the view: pan first, then the zoom about the centre of m_rect. With m_rect at (12, 162)
// sized 400 by 300, zoom 2 and pan (20, 0), the point (332, 312) goes back to (262, 312) and
// yields (0.625, 0.5). Results are not clamped, so points beside the picture fall outside 0 to 1.
std::optional<QPointF> RetouchToolState::toImage(const QPointF &p) const
{
    if (m_rect.isEmpty())
        return std::nullopt;
    const QPointF centre = m_rect.center();
    const QPointF q = ((p - m_pan) - centre) / m_zoom + centre;
    return QPointF((q.x() - m_rect.left()) / m_rect.width(),
                   (q.y() - m_rect.top()) / m_rect.height());
}

void RetouchToolState::gestureStart(int pointers, QPointF focal)
{
    if (m_busy || loading())
        return;
    m_pinching = pointers > 1;
    if (m_pinching) {
        m_startZoom = m_zoom;
        m_startPan = m_pan;
        m_startFocal = focal;
        return;
    }
    const std::optional<QPointF> at = toImage(focal);
    if (!at)
        return;
    RetouchStroke stroke;
    stroke.mode = m_mode;
    // Divided by the zoom so that the brush keeps its width on screen: 0.06 at zoom 2 is recorded
    // as 0.03.
    stroke.size = m_brushSize / m_zoom;
    stroke.softness = m_softness;
    stroke.points.append(*at);
    m_strokes.append(std::move(stroke));
    // A new stroke ends the redo chain; otherwise redo() would put undone strokes on top of it.
    m_redo.clear();
    m_drawing = true;
    m_ring = focal;
    strokesChanged();
    Q_EMIT viewChanged();
}

void RetouchToolState::gestureUpdate(int pointers, QPointF focal, double scale)
{
    if (m_busy || loading())
        return;
    // A single finger left over from a pinch does not come in here; it goes on moving the view
    // until gestureEnd() reports no pointers left.
    if (pointers <= 1 && !m_pinching) {
        const std::optional<QPointF> at = toImage(focal);
        if (at && m_drawing && !m_strokes.isEmpty()) {
            m_strokes.last().points.append(*at);
            m_ring = focal;
            strokesChanged(true);
            Q_EMIT viewChanged();
        }
        return;
    }
    if (!m_pinching) {
        // A second finger right after the first: its dab was not meant as a stroke.
        if (m_drawing && !m_strokes.isEmpty() && m_strokes.last().points.size() < 4) {
            // Up to three points count as an accidental dab; a stroke of four or more stays.
            m_strokes.removeLast();
            strokesChanged();
        }
        m_drawing = false;
        m_ring.reset();
        m_pinching = true;
        m_startZoom = m_zoom;
        m_startPan = m_pan;
        m_startFocal = focal;
    }
    // Worked out from the values at the start of the pinch, not from the last move, because scale
    // counts from there: a start zoom of 2 and a scale of 1.5 give 3.
    m_zoom = std::clamp(m_startZoom * scale, 1.0, 6.0);
    m_pan = m_startPan + (focal - m_startFocal);
    // Back at the fitted size the picture returns to its centred place.
    if (m_zoom <= 1.001)
        m_pan = QPointF();
    Q_EMIT viewChanged();
    Q_EMIT changed();
}

void RetouchToolState::gestureEnd(int pointersLeft)
{
    m_drawing = false;
    if (pointersLeft <= 0)
        m_pinching = false;
    m_ring.reset();
    Q_EMIT viewChanged();
}

void RetouchToolState::fitToScreen()
{
    m_zoom = 1;
    m_pan = QPointF();
    Q_EMIT viewChanged();
    Q_EMIT changed();
}

void RetouchToolState::undo()
{
    if (m_busy || m_strokes.isEmpty())
        return;
    m_redo.append(m_strokes.takeLast());
    // The finger may still be down; without this its next move would extend the stroke before the
    // one just undone.
    m_drawing = false;
    strokesChanged();
}

void RetouchToolState::redo()
{
    if (m_busy || m_redo.isEmpty())
        return;
    // m_redo is empty while a stroke is being drawn, since gestureStart() clears it and undo()
    // ends the drawing, so this stroke is not mistaken for the one under the finger.
    m_strokes.append(m_redo.takeLast());
    strokesChanged();
}

void RetouchToolState::strokesChanged(bool onlyLastGrew)
{
    // The count alone cannot tell that the layer is stale: an undo followed by a new stroke gives
    // the same count with different strokes. No stroke count equals -1, so the next use composes
    // afresh.
    if (!onlyLastGrew) {
        m_settled = QImage();
        m_settledCount = -1;
    }
    Q_EMIT changed();
    Q_EMIT repaint();
}

void RetouchToolState::apply()
{
    if (m_busy || loading())
        return;
    if (m_strokes.isEmpty()) {
        Q_EMIT closed(false);
        return;
    }
    core::detach(render(), lcStudio(), "apply retouch");
}

// Not a coroutine itself, it only passes on the task, so the work lambda must own its copies;
// references to these locals would dangle after the return. The copies share their data until one
// is changed.
QCoro::Task<> RetouchToolState::render()
{
    m_drawing = false;
    const bool erased = retouchErases(m_strokes);
    const QImage source = m_source;
    const QList<RetouchStroke> strokes = m_strokes;
    return renderToolAtFullSize(
        this, m_busy, m_result,
        [source, strokes] {
            // The full-size copies live only inside this call, whatever happens.
            const QImage full = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage blurred = blurredCopy(full, retouchSigma(full.size()));
            return renderImage(full.width(), full.height(), [&](QPainter &p, const QSizeF &size) {
                paintRetouch(p, size, full, blurred, strokes);
            });
        },
        [this, erased] { m_erased = erased; });
}

QSizeF RetouchToolState::paintSize(int) const
{
    return QSizeF(m_preview.size());
}

void RetouchToolState::paintInto(QPainter &painter, const QSizeF &size, int) const
{
    if (m_preview.isNull())
        return;
    paintRetouchChecker(painter, size);
    if (!m_drawing || m_strokes.size() < 2) {
        paintRetouch(painter, size, m_preview, m_blurred, m_strokes);
        return;
    }
    const QSize pixels = retouchPixels(painter, size);
    const qsizetype settled = m_strokes.size() - 1;
    // Rebuilt for another stroke count or another pixel size, such as after the canvas was
    // resized. With five strokes the first four are composed once, and each move lays only the
    // fifth over them.
    if (m_settledCount != settled || m_settled.size() != pixels) {
        m_settled = retouchLayer(pixels, size, m_preview, m_blurred, m_strokes.first(settled));
        m_settledCount = settled;
    }
    const QImage layer =
        retouchLayer(pixels, size, m_preview, m_blurred, m_strokes.sliced(settled), m_settled);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), layer, QRectF(layer.rect()));
    painter.restore();
}

} // namespace velto::studio
