/*
 * Ties the name usageRoutes to the QML file that holds the usage pages, through the route table.
 */
#include "features/usage/usage_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::usage {

void install()
{
    core::RouteTable::registerView(u"usageRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Usage/UsageRoutes.qml"_s));
}

} // namespace velto::usage
