#pragma once

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

class ClockTimer;
class VovOda;

// One entry of the user's notification history. Only the read flag changes after it is made;
// every holder of the same record sees the change.
struct AppNotification
{
    QString id;
    QString kind;
    QString title;
    QString body;
    QString createdAt; // exactly as the server sent it
    int count = 1;
    std::shared_ptr<const Json> data; // a private copy of the server's map; never null
    bool read = false;

    [[nodiscard]] static std::shared_ptr<AppNotification> fromJson(const Json &map);
    // createdAt as local time; nothing when it does not parse.
    [[nodiscard]] std::optional<QDateTime> at() const;
};

using NotificationPtr = std::shared_ptr<AppNotification>;

// How a kind of notification is shown; colours follow the palette in force.
struct NotifKind
{
    QString label;
    QString icon; // a glyph name of the icon font
    QColor color;

    [[nodiscard]] static NotifKind of(const QString &kind);
};

// The in-app page a notification opens, or nothing when it cannot be opened. Values from the
// notification's data go in as one path segment or one query value.
[[nodiscard]] std::optional<QString> routeForNotification(const AppNotification &notification);

// The in-memory copy of the user's server-side notification history and the one unread counter
// that the bell, the tray and the navigation badge show.
class NotificationCenter final : public QObject
{
    Q_OBJECT
public:
    explicit NotificationCenter(VovOda &api, QObject *parent = nullptr);
    ~NotificationCenter() override;

    static NotificationCenter &instance();

    [[nodiscard]] const std::vector<NotificationPtr> &items() const { return m_items; }
    [[nodiscard]] int unread() const { return m_unread; }
    // Sets the counter (the live stream's count); negative counts as 0.
    void setUnread(int unread);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }

    // Reloads the first page; reconcileChat also marks read the chat entries whose conversation
    // has been read. A failure of the API keeps the list and sets error(); others propagate.
    QCoro::Task<> load(bool reconcileChat);
    // Appends the next page; at most one at a time; failures are swallowed.
    QCoro::Task<> loadMore();
    QCoro::Task<> markRead(QStringList ids);
    QCoro::Task<> markAllRead();
    // Takes the record out of the list and deletes it on the server after the undo window.
    void remove(const NotificationPtr &notification);
    // Puts a pending deletion back; true when it did.
    bool undoRemove(const NotificationPtr &notification);
    QCoro::Task<> refreshCount();

    // Forgets the signed-in user's history: list, counter and pending deletions.
    void reset();

    static constexpr int kPageSize = 40;
    static constexpr std::chrono::milliseconds kUndoWindow{5000};

Q_SIGNALS:
    void changed();
    void unreadChanged();

private:
    QCoro::Task<> reconcileChat();
    void deleteNow(const QString &id);
    void setUnreadQuiet(int unread);

    VovOda &m_api;
    std::vector<NotificationPtr> m_items;
    int m_unread = 0;
    bool m_loading = false;
    bool m_hasMore = false;
    bool m_loadingMore = false;
    std::optional<QString> m_error;
    QHash<QString, ClockTimer *> m_pending; // children of this object
    QHash<QString, int> m_removedAt;
    // Bumped by reset(): answers to requests of an earlier session are dropped.
    quint64 m_session = 0;
};

} // namespace velto::core
