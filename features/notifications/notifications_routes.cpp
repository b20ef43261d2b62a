#include "features/notifications/notifications_routes.h"

#include "core/notifications/notification_center.h"
#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::notifications {

void install()
{
    // Made now, so that its session reset is registered before the first sign-in.
    (void)core::NotificationCenter::instance();
    using core::RouteTable;
    RouteTable::registerView(u"NotificationsScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationsScreen.qml"_s));
    RouteTable::registerView(
        u"NotificationPrefsScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationPrefsScreen.qml"_s));
}

} // namespace velto::notifications
