#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

class QDate;
class QDateTime;

namespace velto::core {
class NotificationCenter;
struct AppNotification;
} // namespace velto::core

namespace velto::notifications {

// The group header of a notification dated at (local time) seen on today.
[[nodiscard]] QString dayBucket(const std::optional<QDateTime> &at, const QDate &today);
// Whether a notification of kind passes the filter of this chip index.
[[nodiscard]] bool passesFilter(int filter, const core::AppNotification &notification);

// The notifications screen: filter chips over the notification centre's list, day groups,
// opening, marking read, deleting with undo and the detail of the selected entry on wide windows.
class NotificationsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(int unread READ unread NOTIFY changed)
    // "skeleton", "error", "list" or "empty".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // [{header, index, tiles: [tile, ...]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    // {glyph, title, message, hasAction, ok}
    Q_PROPERTY(QVariantMap emptyPanel READ emptyPanel NOTIFY changed)
    // The tile of the selected notification, or empty.
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY changed)
    // The side-by-side layout is active (set by the view).
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY changed)
public:
    explicit NotificationsScreenState(QObject *parent = nullptr);
    NotificationsScreenState(core::NotificationCenter &center, QObject *parent);

    [[nodiscard]] int filter() const { return m_filter; }
    void setFilter(int filter);
    [[nodiscard]] QStringList chips() const;
    [[nodiscard]] int unread() const;
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] QVariantMap emptyPanel() const;
    [[nodiscard]] QVariantMap selected() const;
    [[nodiscard]] bool wide() const { return m_wide; }
    void setWide(bool wide);

    static const QStringList &filterLabels();
    // The centre that screens made by QML use (tests); nullptr restores the process centre.
    static void useCenter(core::NotificationCenter *center);

    Q_INVOKABLE void load();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void open(const QString &id);
    Q_INVOKABLE void go(const QString &id);
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE void markAllRead();
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void undoRemove(const QString &id);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();
    // A toast; with an undo id the toast offers "Urungkan" for that notification.
    void toast(const QString &message, const QString &undoId);

private:
    [[nodiscard]] QVariantMap tile(const core::AppNotification &notification, bool last) const;

    core::NotificationCenter &m_center;
    int m_filter = 0;
    bool m_wide = false;
    QString m_selectedId;
    QHash<QString, std::shared_ptr<core::AppNotification>> m_removed;
};

} // namespace velto::notifications
