/*
 * Ties the view name OrgStructureScreen to its QML file in the Qt resources, through the core
 * route table.
 */
#include "features/org/org_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

void install()
{
    core::RouteTable::registerView(u"OrgStructureScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s));
}

} // namespace velto::org
