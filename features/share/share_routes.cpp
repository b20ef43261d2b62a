/*
 * Connects the share feature to the program: a route name is tied to its QML page, and the shell's
 * feature-key function is passed on to the single ShareIntake.
 */
#include "features/share/share_routes.h"

#include "core/desktop/desktop_intake.h"
#include "core/router/route_table.h"
#include "features/share/share_intake.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

void install()
{
    core::RouteTable::registerView(u"shareRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Share/ShareRoute.qml"_s));
    core::DesktopIntake::setShareListener(
        [](std::function<QSet<QString>()> keys) { return ShareIntake::instance().listen(keys); });
}

} // namespace velto::share
