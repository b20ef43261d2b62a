#pragma once

#include <QCoroTask>
#include <QObject>

namespace velto::core {

class VovOda;

// The signed-in user's notification centre as far as the window needs it: the unread count
// that the navigation badge and the tray show.
class NotificationCenter final : public QObject
{
    Q_OBJECT
    // Unread notifications of the signed-in user.
    Q_PROPERTY(int unread READ unread NOTIFY unreadChanged)

public:
    explicit NotificationCenter(VovOda &api, QObject *parent = nullptr);

    // The process centre; the session scope sets its count back to 0 at sign-out.
    static NotificationCenter &instance();

    [[nodiscard]] int unread() const { return m_unread; }
    void setUnread(int count);
    // Reloads the count from "/notifications/unread-count"; never throws (a failure keeps it).
    QCoro::Task<> refreshCount();

Q_SIGNALS:
    void unreadChanged();

private:
    VovOda &m_api;
    int m_unread = 0;
};

} // namespace velto::core
