/*
 * Holds the zoom and translation that place the chart: a content point p appears at translation +
 * p * zoom. pan() and zoomAt() change them and finish in clampAndEmit(), which limits the
 * translation on each axis.
 */
#include "features/org/chart_view.h"

#include "features/org/org_layout.h"

#include <algorithm>

namespace velto::org {

namespace {

// The translation range that keeps the content within kOverscroll of the viewport's edges.
double clampAxis(double t, double view, double content)
{
    const double low = view - content - ChartView::kOverscroll;
    const double high = ChartView::kOverscroll;
    // Content over 800 px smaller than the view makes low exceed high, which std::clamp doesn't
    // allow; high is used then. View 1000 and content 100 give 500 and 400, so 400.
    return low > high ? high : std::clamp(t, low, high);
}

} // namespace

ChartView::ChartView(QObject *parent) : QObject(parent) {}

void ChartView::setViewport(const QSizeF &size)
{
    if (size == m_viewport)
        return;
    m_viewport = size;
    Q_EMIT changed();
}

void ChartView::setContent(const QSizeF &size)
{
    if (size == m_content)
        return;
    m_content = size;
    Q_EMIT changed();
}

void ChartView::clampAndEmit()
{
    if (m_viewport.isValid() && !m_viewport.isEmpty()) {
        m_tx = clampAxis(m_tx, m_viewport.width(), m_content.width() * m_zoom);
        m_ty = clampAxis(m_ty, m_viewport.height(), m_content.height() * m_zoom);
    }
    Q_EMIT changed();
}

void ChartView::pan(double dx, double dy)
{
    m_tx += dx;
    m_ty += dy;
    clampAndEmit();
}

void ChartView::zoomAt(double factor, double x, double y)
{
    const double next = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    // The content point under (x, y) stays under it.
    const double cx = (x - m_tx) / m_zoom;
    // Needs the old zoom, so m_zoom changes only afterwards. From zoom 1 and m_ty 0, factor 2 at y
    // 100 gives m_ty -100 before clamping.
    const double cy = (y - m_ty) / m_zoom;
    m_zoom = next;
    m_tx = x - cx * next;
    m_ty = y - cy * next;
    clampAndEmit();
}

void ChartView::focusCard(double x, double y)
{
    if (!m_viewport.isValid() || m_viewport.isEmpty())
        return;
    const double s = std::clamp(m_zoom, 0.6, 1.4);
    m_zoom = s;
    // kMargin is added because x counts from the chart, which starts one margin inside the
    // content.
    m_tx = m_viewport.width() / 2 - (x + OrgLayout::kCardWidth / 2 + kMargin) * s;
    m_ty = m_viewport.height() / 3 - (y + OrgLayout::kCardHeight / 2 + kMargin) * s;
    Q_EMIT changed();
}

} // namespace velto::org
