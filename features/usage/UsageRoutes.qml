import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Usage

// qmllint disable unqualified

// The usage pages: "/screen-time", "/usage-stats" and "/usage-stats/users/<sub>?days=<n>".
Loader {
    id: root

    required property var route
    readonly property var place: UsageUi.placeOf(String(root.route.location ?? ""))

    sourceComponent: root.place.page === "user" ? user : (root.place.page === "stats" ? stats : (root.place.page === "time" ? time : unavailable))

    Component {
        id: time

        ScreenTimeScreen {
        }
    }
    Component {
        id: stats

        UsageStatsScreen {
        }
    }
    Component {
        id: user

        UsageUserScreen {
            sub: root.place.sub
            days: root.place.days
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
