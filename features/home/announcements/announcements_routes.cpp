/*
 * Registers the announcements screen's QML file under a view name; install must run before the
 * router looks that name up.
 */
#include "features/home/announcements/announcements_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::announcements {

void install()
{
    core::RouteTable::registerView(
        u"AnnouncementsScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Home/Announcements/AnnouncementsScreen.qml"_s));
}

} // namespace velto::home::announcements
