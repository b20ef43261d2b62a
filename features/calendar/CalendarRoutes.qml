import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// The calendar's pages under "/calendar".
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/calendar")

    CalendarScreen {
        anchors.fill: parent
        date: CalendarRoute.query(root.location, "date")
        view: CalendarRoute.query(root.location, "view")
        onBackRequested: VeltoOneAppState.router.pop()
    }
}
