/*
 * The string "ProfileScreen" is the view's key in the route table; its QML comes from the qrc
 * resources.
 */
#include "features/profile/profile_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::profile {

void install()
{
    core::RouteTable::registerView(u"ProfileScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s));
}

} // namespace velto::profile
