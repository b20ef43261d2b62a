import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The mobility pages under "/mobility" (and "/vare", "/mobilisasi"). Until the hub has its own
// page the bare location opens the start of a trip, which leads into the running trip.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/mobility")
    readonly property var match: MobilityRoute.match(root.location)

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                "hub": start,
                "start": start,
                "trip": trip
            })[root.match.screen] ?? unavailable
    }
    Component {
        id: start

        StartTripScreen {
        }
    }
    Component {
        id: trip

        TripScreen {
            tripId: String(root.match.id ?? "")
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
        }
    }
}
