/*
 * Maps the view name LoginScreen to its QML file in the shared route table and creates no screen
 * itself.
 */
#include "features/auth/auth_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::auth {

void install()
{
    core::RouteTable::registerView(u"LoginScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Auth/LoginScreen.qml"_s));
}

} // namespace velto::auth
