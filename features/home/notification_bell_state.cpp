/*
 * Turns the notification centre's unread count into the bell's texts. Nothing is cached here: the
 * getters read the centre on demand, and its unreadChanged signal is passed on as changed so that
 * QML reads them again.
 */
#include "features/home/notification_bell_state.h"

#include "core/notifications/notification_center.h"
#include "features/home/feature_kit.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::home {

NotificationBellState::NotificationBellState(QObject *parent) : QObject(parent)
{
    connect(&core::NotificationCenter::instance(), &core::NotificationCenter::unreadChanged, this,
            &NotificationBellState::changed);
}

int NotificationBellState::unread() const
{
    return core::NotificationCenter::instance().unread();
}

QString NotificationBellState::label() const
{
    const int n = unread();
    return n < 1 ? u"Notifikasi"_s : u"Notifikasi, "_s + QString::number(n) + u" belum dibaca"_s;
}

QString NotificationBellState::badge() const
{
    const int n = unread();
    if (n < 1)
        return {};
    // 99 gives "99" and 100 gives "99+", while label() still tells the exact number.
    return n > 99 ? u"99+"_s : QString::number(n);
}

void NotificationBellState::open()
{
    FeatureKit::instance().push(u"/notifications"_s);
}

} // namespace velto::home

#include "moc_notification_bell_state.cpp"
