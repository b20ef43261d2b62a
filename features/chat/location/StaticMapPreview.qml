import QtQuick
import Velto.Widgets
import Velto.Chat

// The map picture of one point: the composed tiles with the map data's attribution, and the pin
// whose tip marks the point.
Item {
    id: root

    property real latitude
    property real longitude
    property int zoom: 16
    property bool live: false
    property real radius: 0

    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: root.live ? "Peta lokasi terkini" : "Peta lokasi"

    StaticMapImage {
        id: map

        anchors.fill: parent
        latitude: root.latitude
        longitude: root.longitude
        zoom: root.zoom
        radius: root.radius
    }
    KitIcon {
        x: root.width / 2 - 18
        y: root.height / 2 - 36
        glyph: "place"
        size: 36
        tone: map.pinColour(root.live)
    }
}
