/*
 * Registers the QML map screen under the view name "MapScreen"; a function-local flag turns
 * repeated calls into no-ops.
 */
#include "features/maps/maps_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::maps {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"MapScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Maps/MapScreen.qml"_s));
}

} // namespace velto::maps
