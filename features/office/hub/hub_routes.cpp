/*
 * Registers the hub's QML file in the route table under the view name OfficeHubScreen.
 */
#include "features/office/hub/hub_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::office::hub {

void install()
{
    core::RouteTable::registerView(u"OfficeHubScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Office/Hub/OfficeHubScreen.qml"_s));
}

} // namespace velto::office::hub
