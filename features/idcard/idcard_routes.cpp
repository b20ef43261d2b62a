/*
 * Ties two view names to the QML pages in the program's resources, so the route table can find
 * each page by its name.
 */
#include "features/idcard/idcard_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {

void install()
{
    core::RouteTable::registerView(u"IdCardScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/IdCard/IdCardScreen.qml"_s));
    core::RouteTable::registerView(u"IdCardScanScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/IdCard/IdCardScanScreen.qml"_s));
}

} // namespace velto::idcard
