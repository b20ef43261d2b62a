/*
 * Registers three QML screens with the router's table, building each address from the screen's
 * name, so "PersonScreen" loads PersonScreen.qml from Velto/People.
 */
#include "features/people/people_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

void install()
{
    for (const QString &screen : {u"PeopleScreen"_s, u"PersonScreen"_s, u"OrgChartScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/People/"_s + screen + u".qml"_s));
}

} // namespace velto::people
