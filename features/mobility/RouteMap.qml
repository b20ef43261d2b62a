import QtQuick
import Velto.Maps
import Velto.Mobility

// The route of a trip or an activity: on this desktop program the map card at its first point.
Item {
    id: root

    // Each a list of [longitude, latitude] pairs; current one pair or undefined.
    property var track: []
    property var matched: []
    property var current: undefined
    property var stops: []
    property var pauses: []

    implicitHeight: 220

    RouteMapState {
        id: route

        track: root.track
        matched: root.matched
        current: root.current
        stops: root.stops
        pauses: root.pauses
    }
    DesktopMapFallback {
        objectName: "routeMapCard"
        anchors.fill: parent
        lat: route.cardLat
        lng: route.cardLng
        title: "Rute perjalanan"
        message: "Peta rute tersedia di aplikasi ponsel."
    }
}
