/*
 * Turns a drag between two points into the selected text of one PDF page and the outlines to draw
 * over it. The setters of the points lead to select, which fetches the page's text and character
 * boxes when they are missing and is called again by fetch once they are there. Boxes and text
 * share one index per character, so the two characters nearest the drag's ends give both the
 * substring and the line rectangles. A change of page or source goes through readText, which drops
 * the old text and outdates a fetch under way.
 */
#include "features/editor/pdf_text_selection.h"

#include "core/async.h"
#include "core/pdf/pdf_check.h"
#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_file_document.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace velto::editor {
namespace {

Q_LOGGING_CATEGORY(lcPdfSelection, "velto.editor.pdf")

// How far from a character, in points, a drag's end still reaches it.
constexpr double kReach = 24;

} // namespace

PdfTextSelection::PdfTextSelection(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
}

void PdfTextSelection::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT pageChanged();
    readText();
}

void PdfTextSelection::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    readText();
}

void PdfTextSelection::setRenderScale(double scale)
{
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives; select divides
    // by this value.
    if (scale == m_scale || !(scale > 0))
        return;
    m_scale = scale;
    Q_EMIT pointsChanged();
}

void PdfTextSelection::setFrom(QPointF from)
{
    if (from == m_from)
        return;
    m_from = from;
    Q_EMIT pointsChanged();
    select();
}

void PdfTextSelection::setTo(QPointF to)
{
    if (to == m_to)
        return;
    m_to = to;
    Q_EMIT pointsChanged();
    select();
}

void PdfTextSelection::setHold(bool hold)
{
    if (hold == m_hold)
        return;
    m_hold = hold;
    Q_EMIT pointsChanged();
    // While held, select returns at once and the selection stays; letting go applies the points as
    // they stand by then.
    select();
}

void PdfTextSelection::clear()
{
    setSelection({}, {});
}

void PdfTextSelection::copyToClipboard() const
{
    // With nothing selected the clipboard keeps what it had.
    if (!m_text.isEmpty())
        QGuiApplication::clipboard()->setText(m_text);
}

void PdfTextSelection::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void PdfTextSelection::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // startFetch refuses while the item is hidden or has no window, so a drag set in that state
    // gets its chance here.
    if ((change == ItemVisibleHasChanged || change == ItemSceneChange) && !m_hold)
        select();
}

void PdfTextSelection::readText()
{
    const QString path = localPdfPath(m_source);
    const QString key = path + u'\n' + QString::number(m_page);
    if (key == m_readKey)
        return;
    m_pageText.clear();
    m_boxes.clear();
    m_fetched = false;
    // Outdates a fetch still waiting for the previous page, whose boxes would otherwise land on
    // this one.
    ++m_asked;
    clear();
    m_readKey = path.isEmpty() || m_page < 0 ? QString() : key;
}

void PdfTextSelection::startFetch()
{
    // Read at the first drag over the page only: pages scrolled past are never asked.
    if (m_fetched || m_readKey.isEmpty() || !isVisible() || !window())
        return;
    // Stays set after a failed or empty read, until readText resets it. Without it, a page with no
    // characters would loop: fetch ends in select, which finds no boxes and would fetch again.
    m_fetched = true;
    core::detach(fetch(localPdfPath(m_source), m_page, m_asked), lcPdfSelection(), "PDF page text");
}

QCoro::Task<> PdfTextSelection::fetch(QString path, int page, quint64 asked)
{
    QPointer<PdfTextSelection> self(this);
    // Named before the waits: GCC 12 may destroy temporaries of a co_await twice.
    QCoro::Task<core::pdf::PdfPageText> reading = core::pdf::readPdfPageText(path, page);
    core::pdf::PdfPageText read = co_await std::move(reading);
    // The page's height turns the boxes' upward y back to the page's own; the checker's verdict
    // holds it, kept from when the file was checked.
    QCoro::Task<core::pdf::PdfCheck> checking = core::pdf::checkPdf(path);
    const core::pdf::PdfCheck check = co_await std::move(checking);
    // self comes first, since m_asked belongs to an item that may have been destroyed during the
    // waits.
    if (!self || asked != m_asked)
        co_return;
    if (!read.read || page >= check.pageSizes.size()) {
        qCWarning(lcPdfSelection) << "page" << page << "text not read:" << read.failure;
        co_return;
    }
    const double height = check.pageSizes.at(page).height();
    m_pageText = std::move(read.text);
    m_boxes.clear();
    m_boxes.reserve(read.boxes.size());
    // On a page 792 high, a box from 690 to 700 upward becomes 92 to 102 downward, and normalized
    // puts the edges in order. Null boxes are kept as empty entries, because dropping them would
    // shift the indexes against the text.
    for (const QRectF &box : read.boxes)
        m_boxes.push_back(box.isNull() ? QRectF()
                                       : QRectF(QPointF(box.left(), height - box.top()),
                                                QPointF(box.right(), height - box.bottom()))
                                             .normalized());
    select();
}

int PdfTextSelection::charNear(const std::vector<QRectF> &boxes, QPointF point)
{
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const QRectF &r = boxes[static_cast<std::size_t>(i)];
        if (r.isNull())
            continue;
        // The distance is zero inside the box's span and otherwise runs to the nearer edge.
        const double dx = point.x() < r.left()    ? r.left() - point.x()
                          : point.x() > r.right() ? point.x() - r.right()
                                                  : 0;
        const double dy = point.y() < r.top()      ? r.top() - point.y()
                          : point.y() > r.bottom() ? point.y() - r.bottom()
                                                   : 0;
        // Another line is further than as far along this one.
        const double score = dx * dx + 4 * dy * dy;
        // The strict comparison gives a tie to the earlier character.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    // The score is a squared distance, so it is held against 24 squared, 576. As vertical distance
    // counts double, the reach is 24 points sideways but 12 up or down: 4 * 12 * 12 is 576 too.
    return best >= 0 && bestScore <= kReach * kReach ? best : -1;
}

QList<QPolygonF> PdfTextSelection::lineRects(const std::vector<QRectF> &boxes, int first, int last)
{
    QList<QPolygonF> lines;
    QRectF line;
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(boxes.size()); ++i) {
        const QRectF &r = boxes[static_cast<std::size_t>(i)];
        if (r.isNull())
            continue;
        // The same line while the boxes overlap by half the lower one's height.
        const double overlap = std::min(line.bottom(), r.bottom()) - std::max(line.top(), r.top());
        // A line from 100 to 112 and a box from 106 to 116 overlap by 6, at least half of the
        // smaller height 10, so the box joins the line.
        if (!line.isNull() && overlap >= 0.5 * std::min(line.height(), r.height())) {
            line = line.united(r);
            continue;
        }
        if (!line.isNull())
            lines.push_back(QPolygonF(line));
        line = r;
    }
    // The loop stores a line only when the next one begins, so the last is added here.
    if (!line.isNull())
        lines.push_back(QPolygonF(line));
    return lines;
}

void PdfTextSelection::select()
{
    if (m_hold)
        return;
    if (m_from == m_to) {
        clear();
        return;
    }
    if (m_boxes.empty()) {
        startFetch();
        return;
    }
    // The drag's points are scaled and the boxes are in page points: at scale 1.5, (150, 300)
    // looks near (100, 200).
    const int a = charNear(m_boxes, m_from / m_scale);
    const int b = charNear(m_boxes, m_to / m_scale);
    if (a < 0 || b < 0) {
        clear();
        return;
    }
    // A drag may run backwards: ends at characters 7 and 3 give first 3 and last 7, five
    // characters with both ends included.
    const int first = std::min(a, b);
    const int last = std::max(a, b);
    setSelection(m_pageText.mid(first, last - first + 1), lineRects(m_boxes, first, last));
}

void PdfTextSelection::setSelection(QString text, QList<QPolygonF> geometry)
{
    // A drag moving within the same characters changes nothing and sends no signal.
    if (text == m_text && geometry == m_geometry)
        return;
    m_text = std::move(text);
    m_geometry = std::move(geometry);
    Q_EMIT textChanged();
}

} // namespace velto::editor
