import QtQuick
import Velto.Core

// qmllint disable

// A thin rounded progress bar filled to value (0..1) in a colour.
Rectangle {
    id: root

    property real value: 0
    property color tone: VeltoColors.text
    property real barHeight: 6
    property color ground: VeltoColors.paper2

    implicitHeight: root.barHeight
    radius: root.barHeight / 2
    color: root.ground
    clip: true

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, root.value))
        height: parent.height
        radius: parent.radius
        color: root.tone
    }
}
