import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// The calendar's pages under "/calendar": the calendar itself, and its feed links at
// "/calendar/subscribe".
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/calendar")

    Loader {
        anchors.fill: parent
        sourceComponent: root.location.startsWith("/calendar/subscribe") ? subscribe : calendar
    }
    Component {
        id: calendar

        CalendarScreen {
            date: CalendarRoute.query(root.location, "date")
            view: CalendarRoute.query(root.location, "view")
            onBackRequested: VeltoOneAppState.router.pop()
        }
    }
    Component {
        id: subscribe

        CalendarSubscribeScreen {
            onBackRequested: VeltoOneAppState.router.pop()
        }
    }
}
