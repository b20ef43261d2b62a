import QtQuick
import Velto.Maps

// The small map of a destination: on this desktop program the map card, 180 high, that the
// user can tap.
Item {
    id: root

    required property real lat
    required property real lng
    // The destination's name.
    property string label
    // Radius around the destination and extra points: drawn where a map view exists.
    property var radiusMeters: undefined
    property var markers: []

    signal tapped

    implicitHeight: 180

    DesktopMapFallback {
        anchors.fill: parent
        lat: root.lat
        lng: root.lng
        title: root.label
        message: "Peta interaktif tersedia di aplikasi ponsel."
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
