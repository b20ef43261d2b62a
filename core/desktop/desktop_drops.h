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
    // The pointer is over a sheet, dialog or menu that takes no files: a drop there is refused.
    Q_PROPERTY(bool refused READ isRefused NOTIFY dragChanged)

public:
    static DesktopDrops &instance();
    static DesktopDrops *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] QQuickItem *activeZone() const;
    [[nodiscard]] bool isRefused() const { return m_refused; }

    // A zone mounts and unmounts itself; a zone item has a bool property "active" and a signal
    // "files(var paths)".
    Q_INVOKABLE void addZone(QQuickItem *zone);
    Q_INVOKABLE void removeZone(QQuickItem *zone);
    // The zone that takes files at windowPos: the most recently mounted one that is active, laid
    // out, on screen (its page not covered), on the top surface (not under an open sheet or
    // dialog) and contains the position.
    [[nodiscard]] QQuickItem *zoneAt(QPointF windowPos) const;

    // Drag events of the window, at positions in window coordinates; host is an item of that
    // window (the drop host), which tells whether a sheet or dialog stands over the page.
    Q_INVOKABLE void dragAt(QPointF windowPos, QQuickItem *host = nullptr);
    Q_INVOKABLE void dragLeft();
    // Whether the drop was taken (false when a sheet over the page refused it).
    Q_INVOKABLE bool drop(const QList<QUrl> &urls, QPointF windowPos, QQuickItem *host = nullptr);

    // The local paths of urls that name existing regular files.
    [[nodiscard]] static QStringList existingFiles(const QList<QUrl> &urls);

Q_SIGNALS:
    void dragChanged();

private:
    void setDrag(bool dragging, QQuickItem *zone, bool refused = false);
    // Whether the pointer is over an open popup of host's window (or of the zones' window).
    [[nodiscard]] bool coveredAt(QPointF windowPos, QQuickItem *host) const;

    // Items are held as objects, so that this header needs no Qt Quick.
    QList<QPointer<QObject>> m_zones;
    bool m_dragging = false;
    QPointer<QObject> m_activeZone;
    bool m_refused = false;
};

} // namespace velto::core
