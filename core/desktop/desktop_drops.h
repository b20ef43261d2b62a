#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace velto::core {

// Files dragged onto the window: the registry of the drop zones that screens mount, the drag
// in progress with the zone under the pointer, and where dropped files go (the zone under the
// pointer, or the launch intake as a share).
class DesktopDrops final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Files are being dragged over the window.
    Q_PROPERTY(bool dragging READ isDragging NOTIFY dragChanged)
    // The zone under the pointer while dragging, or null.
    Q_PROPERTY(QQuickItem *activeZone READ activeZone NOTIFY dragChanged)

public:
    static DesktopDrops &instance();
    static DesktopDrops *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] QQuickItem *activeZone() const;

    // A zone mounts and unmounts itself; a zone item has a bool property "active" and a signal
    // "files(var paths)".
    Q_INVOKABLE void addZone(QQuickItem *zone);
    Q_INVOKABLE void removeZone(QQuickItem *zone);
    // The zone that takes files at windowPos: the most recently mounted one that is active, laid
    // out, on screen (its page not covered) and contains the position.
    [[nodiscard]] QQuickItem *zoneAt(QPointF windowPos) const;

    // Drag events of the window, at positions in window coordinates.
    Q_INVOKABLE void dragAt(QPointF windowPos);
    Q_INVOKABLE void dragLeft();
    Q_INVOKABLE void drop(const QList<QUrl> &urls, QPointF windowPos);

    // The local paths of urls that name existing regular files.
    [[nodiscard]] static QStringList existingFiles(const QList<QUrl> &urls);

Q_SIGNALS:
    void dragChanged();

private:
    void setDrag(bool dragging, QQuickItem *zone);

    // Items are held as objects, so that this header needs no Qt Quick.
    QList<QPointer<QObject>> m_zones;
    bool m_dragging = false;
    QPointer<QObject> m_activeZone;
};

} // namespace velto::core
