#include "core/desktop/desktop_drops.h"

#include "core/desktop/desktop_intake.h"
#include "core/qml_singleton.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Left and top edges belong to the zone, right and bottom edges do not.
bool containsHalfOpen(const QRectF &rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() &&
           point.y() >= rect.top() && point.y() < rect.top() + rect.height();
}

QQuickItem *overlayOf(const QQuickWindow &window)
{
    for (QQuickItem *child : window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The surface over the page at windowPos: the top-most open popup (a sheet, a dialog, a menu)
// that blocks the whole window (modal) or lies under the pointer; null while the page is on top.
// A popup's own item is owned by its popup; dimmers and the toasts beside them belong to none,
// and a tooltip only names what the pointer rests on.
QQuickItem *surfaceAt(const QQuickWindow &window, QPointF windowPos)
{
    QQuickItem *overlay = overlayOf(window);
    if (!overlay || !overlay->isVisible())
        return nullptr;
    QList<QQuickItem *> layers = overlay->childItems();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        QQuickItem *item = *it;
        QObject *popup = item->parent();
        if (!popup || !popup->inherits("QQuickPopup") || popup->inherits("QQuickToolTip") ||
            !item->isVisible() || !popup->property("visible").toBool())
            continue;
        if (popup->property("modal").toBool())
            return item;
        const QRectF rect(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
        if (rect.contains(windowPos))
            return item;
    }
    return nullptr;
}

QQuickWindow *windowOf(QQuickItem *host)
{
    if (host && host->window())
        return host->window();
    return qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
}

bool takesFiles(const QQuickItem &zone, QPointF windowPos)
{
    if (!zone.property("active").toBool())
        return false;
    // Laid out and attached to the window.
    if (!zone.window() || zone.width() <= 0 || zone.height() <= 0)
        return false;
    // A page covered by another route is hidden by its stack: its zones stop counting.
    if (!zone.isVisible())
        return false;
    const QRectF rect(zone.mapToScene(QPointF(0, 0)), QSizeF(zone.width(), zone.height()));
    if (!containsHalfOpen(rect, windowPos))
        return false;
    // Only the top surface takes files: a page's zone under an open sheet or dialog does not.
    const QQuickItem *surface = surfaceAt(*zone.window(), windowPos);
    return !surface || within(&zone, surface);
}

QList<QQuickItem *> pathFromRoot(QQuickItem *item)
{
    QList<QQuickItem *> path;
    for (; item; item = item->parentItem())
        path.prepend(item);
    return path;
}

// Whether a is drawn above b: a descendant lies above its ancestor, and of two branches the one
// with the higher z, or the later sibling at equal z.
bool drawnAbove(QQuickItem *a, QQuickItem *b)
{
    const QList<QQuickItem *> pathA = pathFromRoot(a);
    const QList<QQuickItem *> pathB = pathFromRoot(b);
    qsizetype i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i])
        ++i;
    if (i == 0)
        return false; // not in one tree: the registry's order decides
    if (i == pathB.size())
        return true; // b is an ancestor of a
    if (i == pathA.size())
        return false;
    QQuickItem *branchA = pathA[i];
    QQuickItem *branchB = pathB[i];
    if (branchA->z() != branchB->z())
        return branchA->z() > branchB->z();
    const QList<QQuickItem *> siblings = pathA[i - 1]->childItems();
    return siblings.indexOf(branchA) > siblings.indexOf(branchB);
}

} // namespace

DesktopDrops &DesktopDrops::instance()
{
    static DesktopDrops drops;
    return drops;
}

DesktopDrops *DesktopDrops::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<DesktopDrops>();
}

QQuickItem *DesktopDrops::activeZone() const
{
    return qobject_cast<QQuickItem *>(m_activeZone.data());
}

void DesktopDrops::addZone(QQuickItem *zone)
{
    if (zone && !m_zones.contains(zone))
        m_zones.append(zone);
}

void DesktopDrops::removeZone(QQuickItem *zone)
{
    m_zones.removeAll(zone);
    m_zones.removeAll(QPointer<QObject>());
    if (m_activeZone == zone)
        setDrag(m_dragging, nullptr);
}

QQuickItem *DesktopDrops::zoneAt(QPointF windowPos) const
{
    // The most recently mounted zone wins; zones that one view creates together complete in no
    // fixed order, so of two zones the one drawn above the other counts as the later one.
    QQuickItem *found = nullptr;
    for (auto it = m_zones.crbegin(); it != m_zones.crend(); ++it) {
        auto *zone = qobject_cast<QQuickItem *>(it->data());
        if (zone && takesFiles(*zone, windowPos) && (!found || drawnAbove(zone, found)))
            found = zone;
    }
    return found;
}

bool DesktopDrops::coveredAt(QPointF windowPos, QQuickItem *host) const
{
    QQuickWindow *window = windowOf(host);
    for (auto it = m_zones.crbegin(); !window && it != m_zones.crend(); ++it) {
        if (auto *zone = qobject_cast<QQuickItem *>(it->data()))
            window = zone->window();
    }
    return window && surfaceAt(*window, windowPos);
}

void DesktopDrops::dragAt(QPointF windowPos, QQuickItem *host)
{
    QQuickItem *zone = zoneAt(windowPos);
    setDrag(true, zone, !zone && coveredAt(windowPos, host));
}

void DesktopDrops::dragLeft()
{
    setDrag(false, nullptr);
}

bool DesktopDrops::drop(const QList<QUrl> &urls, QPointF windowPos, QQuickItem *host)
{
    setDrag(false, nullptr);
    const QStringList paths = existingFiles(urls);
    if (paths.isEmpty())
        return true;
    if (QQuickItem *zone = zoneAt(windowPos)) {
        QMetaObject::invokeMethod(zone, "files", Q_ARG(QVariant, QVariant(paths)));
        return true;
    }
    // A sheet or dialog over the page that takes no files refuses them: nothing goes to the page
    // behind it, nor out to be shared while the person is busy with it.
    if (coveredAt(windowPos, host))
        return false;
    DesktopIntake::instance().receive(QStringList{u"--action=share"_s} + paths, std::nullopt);
    return true;
}

QStringList DesktopDrops::existingFiles(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            paths.append(path);
    }
    return paths;
}

void DesktopDrops::setDrag(bool dragging, QQuickItem *zone, bool refused)
{
    if (dragging == m_dragging && zone == activeZone() && refused == m_refused)
        return;
    m_dragging = dragging;
    m_activeZone = zone;
    m_refused = refused;
    Q_EMIT dragChanged();
}

} // namespace velto::core

#include "moc_desktop_drops.cpp"
