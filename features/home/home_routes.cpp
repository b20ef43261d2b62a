#include "features/home/home_routes.h"

#include "core/router/route_table.h"
#include "features/home/home_screen_state.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::home {

void install()
{
    // Made now, so that its session reset is registered before the first sign-in.
    (void)HomeWorkCount::instance();
    using core::RouteTable;
    RouteTable::registerView(u"HomeScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Home/HomeScreen.qml"_s));
    RouteTable::registerView(u"AppsScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Home/AppsScreen.qml"_s));
}

} // namespace velto::home
