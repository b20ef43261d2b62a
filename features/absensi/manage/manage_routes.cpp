/*
 * Registers the QML file of the management screen with the route table under "ManageScreen"; a
 * static flag makes repeated calls do nothing.
 */
#include "features/absensi/manage/manage_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi::manage {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"ManageScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Absensi/Manage/ManageScreen.qml"_s));
}

} // namespace velto::absensi::manage
