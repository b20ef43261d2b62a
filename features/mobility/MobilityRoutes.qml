import QtQuick
import Velto.Widgets
import Velto.Mobility

// The mobility pages under "/mobility" (and "/vare", "/mobilisasi"): the hub and the pages it
// opens, each built from what the location hands it.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string location: String(root.route.location ?? "/mobility")
    readonly property var match: MobilityRoute.match(root.location)

    Loader {
        anchors.fill: parent
        sourceComponent: ({
                "hub": hub,
                "start": start,
                "trip": trip,
                "claim-new": claimNew,
                "claim": claim,
                "prices": prices,
                "access-log": accessLog,
                "vehicle": vehicle,
                "vehicle-new": vehicle
            })[root.match.screen] ?? unavailable
    }
    Component {
        id: hub

        MobilityScreen {
            tab: String(root.match.tab ?? "")
        }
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
        id: claimNew

        ClaimNewScreen {
            trip: String(root.match.trip ?? "")
        }
    }
    Component {
        id: claim

        ClaimDetailScreen {
            claimId: String(root.match.id ?? "")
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
