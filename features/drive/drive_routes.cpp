/*
 * Registers the QML pages of the storage browser and its gallery with the shared route table,
 * under the view names that routes refer to.
 */
#include "features/drive/drive_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

void install()
{
    core::RouteTable::registerView(u"DriveScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Drive/DriveScreen.qml"_s));
    core::RouteTable::registerView(u"DriveGalleryScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Drive/DriveGalleryScreen.qml"_s));
}

} // namespace velto::drive
