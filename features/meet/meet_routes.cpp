/*
 * Registers the room client, the meeting screens and the demo room hook in a single start-up call.
 */
#include "features/meet/meet_routes.h"

#include "features/meet/room/meet_demo_room.h"

#include "core/router/route_table.h"
#include "features/meet/sfu/engine_room.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {

void install()
{
    sfu::registerRoomClient();
    // The screen name doubles as the QML file name, so "MeetScreen" maps to "MeetScreen.qml" and
    // both must be renamed together.
    for (const QString &screen : {u"MeetScreen"_s, u"MeetJoinScreen"_s, u"MeetInstantScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/Meet/"_s + screen + u".qml"_s));
    installDemoRoomIfAsked();
}

} // namespace velto::meet
