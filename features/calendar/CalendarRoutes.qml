import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// The calendar's pages under "/calendar": the calendar itself, its feed links at
// "/calendar/subscribe" and the holiday administration at "/calendar/holidays".
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/calendar")
    readonly property string page: CalendarRoute.page(root.location)

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                "calendar": calendar,
                "subscribe": subscribe,
                "holidays": holidays
            })[root.page] ?? unavailable
    }
    Component {
        id: calendar

        CalendarScreen {
            date: CalendarRoute.query(root.location, "date")
            view: CalendarRoute.query(root.location, "view")
            google: CalendarRoute.has(root.location, "google") ? CalendarRoute.query(root.location, "google") : null
            onTop: VeltoOneAppState.router.topLocation === root.location
            onBackRequested: VeltoOneAppState.router.pop()
        }
    }
    Component {
        id: holidays

        HolidayAdminScreen {
            onBackRequested: VeltoOneAppState.router.pop()
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
    Component {
        id: subscribe

        CalendarSubscribeScreen {
            onBackRequested: VeltoOneAppState.router.pop()
        }
    }
}
