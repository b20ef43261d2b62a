/*
 * Registers each screen name with the route table, paired with a resource URL built from that same
 * name, so a name and its QML file must match exactly.
 */
#include "features/center/operational/operational_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::operational {

void install()
{
    for (const QString &screen :
         {u"ProjectsScreen"_s, u"ProjectDetailScreen"_s, u"ProjectLocationsScreen"_s,
          u"ProjectLocationDetailScreen"_s, u"TrackerScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Center/Operational/"_s + screen + u".qml"_s));
}

} // namespace velto::center::operational
