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
                "trip": trip,
                "prices": prices,
                "access-log": accessLog,
                "vehicle": vehicle,
                "vehicle-new": vehicle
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
        id: prices

        FuelPricesScreen {
        }
    }
    Component {
        id: accessLog

        AccessLogScreen {
        }
    }
    Component {
        id: vehicle

        VehicleFormScreen {
            vehicleId: root.match.screen === "vehicle" ? String(root.match.id ?? "") : ""
            presetOwnership: String(root.match.ownership ?? "")
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
        }
    }
}
