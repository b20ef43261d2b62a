/*
 * Registers the QML file behind the view name "socialRoute", so install() has to run before that
 * view is wanted.
 */
#include "features/social/social_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {

void install()
{
    core::RouteTable::registerView(u"socialRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Social/SocialRoutes.qml"_s));
}

} // namespace velto::social
