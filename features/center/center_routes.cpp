/*
 * Ties the Center into the app in one start-up call: it registers what must be cleared when a
 * user's session ends, creates the API client, and maps view names to the QML files that show
 * them.
 */
#include "features/center/center_routes.h"

#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/center/core/center_api.h"
#include "features/center/departments/department_cache.h"
#include "features/center/hub/hub_registry.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

void install()
{
    // The Center's per-user state is dropped with the user's session.
    HubRegistry::registerSessionReset();
    // The lambda looks the cache up when it runs, so it captures nothing whose lifetime would
    // matter.
    core::SessionScope::instance().add(u"center departments"_s,
                                       [] { DepartmentCache::instance().reset(); });
    (void)CenterApi::instance();
    using core::RouteTable;
    RouteTable::registerView(u"CenterHubScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/CenterHubScreen.qml"_s));
    RouteTable::registerView(u"CenterNotificationsScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/CenterNotificationsScreen.qml"_s));
    RouteTable::registerView(u"DepartmentsScreen"_s,
                             QUrl(u"qrc:/qt/qml/Velto/Center/DepartmentsScreen.qml"_s));
    // Three names lead to one QML file, so a change to OverviewScreen.qml reaches all three
    // dashboards.
    for (const QString &screen :
         {u"OperationalOverviewScreen"_s, u"HrisOverviewScreen"_s, u"MarketingOverviewScreen"_s})
        RouteTable::registerView(screen, QUrl(u"qrc:/qt/qml/Velto/Center/OverviewScreen.qml"_s));
}

} // namespace velto::center
