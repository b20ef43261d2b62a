/*
 * Registers the console's QML route view with the router's route table under the name
 * "superadminRoutes".
 */
#include "features/superadmin/superadmin_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::superadmin {

void install()
{
    core::RouteTable::registerView(u"superadminRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Superadmin/SuperadminRoutes.qml"_s));
}

} // namespace velto::superadmin
