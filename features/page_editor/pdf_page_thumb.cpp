#include "features/page_editor/pdf_page_thumb.h"

#include "features/editor/mark_paint.h"
#include "features/page_editor/page_editor_model.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QTransform>

namespace velto::page_editor {

PdfPageThumb::PdfPageThumb(QQuickItem *parent) : QQuickPaintedItem(parent) {}

int PdfPageThumb::requestWidth(QSizeF pagePoints, double side, double pixelRatio)
{
    const int wanted = pdf_tools::PdfThumbCache::thumbWidth(side, pixelRatio);
    // 72 dots per inch is one pixel per point.
    const int cap = std::max(64, static_cast<int>(pagePoints.width()));
    return std::min(wanted, cap);
}

void PdfPageThumb::setDocument(const QVariant &document)
{
    const auto doc = document.value<editor::PdfDocPtr>();
    if (doc == m_doc)
        return;
    m_doc = doc;
    Q_EMIT documentChanged();
    request();
}

void PdfPageThumb::setPageIndex(int index)
{
    if (index == m_page)
        return;
    m_page = index;
    Q_EMIT documentChanged();
    request();
}

void PdfPageThumb::setTurns(int turns)
{
    if (turns == m_turns)
        return;
    m_turns = turns;
    Q_EMIT turnsChanged();
    update();
}

void PdfPageThumb::setMarks(const QVariant &marks)
{
    m_marks = marks;
    Q_EMIT marksChanged();
    update();
}

void PdfPageThumb::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        request();
}

void PdfPageThumb::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        request();
}

void PdfPageThumb::request()
{
    if (!m_doc || !isVisible() || !window() || width() < 2 || height() < 2 || m_page < 0 ||
        m_page >= m_doc->pageCount())
        return;
    const bool sideways = m_turns % 2 != 0;
    const double side = sideways ? height() : width();
    const int pixels = requestWidth(m_doc->pageSize(m_page), side, window()->devicePixelRatio());
    auto &cache = pdf_tools::PdfThumbCache::instance();
    const QString key = cache.keyOf(m_doc, m_page, pixels);
    if (key == m_key && !m_image.isNull())
        return;
    m_key = key;
    if (auto image = cache.peek(key)) {
        m_image = *image;
        Q_EMIT readyChanged();
        update();
        return;
    }
    // Another page (a tile taken over by another page, a document replaced): its old picture
    // must not stand in for the new one while that one is drawn.
    if (!m_image.isNull()) {
        m_image = QImage();
        Q_EMIT readyChanged();
        update();
    }
    const int generation = ++m_generation;
    QPointer<PdfPageThumb> self(this);
    [](QPointer<PdfPageThumb> self, editor::PdfDocPtr doc, int page, int width,
       int generation) -> QCoro::Task<> {
        pdf_tools::PdfThumbCache::Wanted wanted = [self, generation] {
            return self && self->m_generation == generation && self->isVisible();
        };
        std::optional<QImage> image =
            co_await pdf_tools::PdfThumbCache::instance().get(doc, page, width, wanted);
        if (!self || self->m_generation != generation || !image)
            co_return;
        self->m_image = *image;
        Q_EMIT self->readyChanged();
        self->update();
    }(self, m_doc, m_page, pixels, generation);
}

void PdfPageThumb::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull())
        return;
    // The page as shown: turned, then fitted and centred.
    QTransform turn;
    turn.rotate(90.0 * (m_turns % 4));
    const QImage shown = m_turns % 4 == 0 ? m_image : m_image.transformed(turn);
    const QSizeF fitted = QSizeF(shown.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter->fillRect(target, Qt::white);
    painter->drawImage(target, shown);
    const auto marks = m_marks.value<std::vector<editor::PdfMarkPtr>>();
    if (!marks.empty()) {
        painter->save();
        painter->translate(target.topLeft());
        editor::paintMarks(*painter, target.size(), marks);
        painter->restore();
    }
}

} // namespace velto::page_editor
