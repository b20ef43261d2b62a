/*
 * install() ties two QML screens to the route table and puts the same temp-file removal on two
 * triggers.
 */
#include "features/personal/personal_routes.h"

#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/personal/personal_api.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

void install()
{
    // The screen name is also the QML file name, so PersonalHrScreen loads PersonalHrScreen.qml;
    // renaming one alone breaks the route.
    for (const QString &screen : {u"PersonalDataScreen"_s, u"PersonalHrScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/Personal/"_s + screen + u".qml"_s));
    removePersonalTempFiles();
    core::SessionScope::instance().add(u"personal data files"_s, [] { removePersonalTempFiles(); });
}

} // namespace velto::personal
