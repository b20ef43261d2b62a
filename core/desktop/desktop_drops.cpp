#include "core/desktop/desktop_drops.h"

#include "core/desktop/desktop_intake.h"
#include "core/qml_singleton.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QRectF>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Left and top edges belong to the zone, right and bottom edges do not.
bool containsHalfOpen(const QRectF &rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() &&
           point.y() >= rect.top() && point.y() < rect.top() + rect.height();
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
    return containsHalfOpen(rect, windowPos);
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

void DesktopDrops::dragAt(QPointF windowPos)
{
    setDrag(true, zoneAt(windowPos));
}

void DesktopDrops::dragLeft()
{
    setDrag(false, nullptr);
}

void DesktopDrops::drop(const QList<QUrl> &urls, QPointF windowPos)
{
    setDrag(false, nullptr);
    const QStringList paths = existingFiles(urls);
    if (paths.isEmpty())
        return;
    if (QQuickItem *zone = zoneAt(windowPos)) {
        QMetaObject::invokeMethod(zone, "files", Q_ARG(QVariant, QVariant(paths)));
        return;
    }
    DesktopIntake::instance().receive(QStringList{u"--action=share"_s} + paths, std::nullopt);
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

void DesktopDrops::setDrag(bool dragging, QQuickItem *zone)
{
    if (dragging == m_dragging && zone == activeZone())
        return;
    m_dragging = dragging;
    m_activeZone = zone;
    Q_EMIT dragChanged();
}

} // namespace velto::core

#include "moc_desktop_drops.cpp"
