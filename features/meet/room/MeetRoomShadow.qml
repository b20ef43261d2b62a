pragma ComponentBehavior: Bound
import QtQuick
import Velto.Meet

// A soft shadow under a rounded shape: rings that grow by the blur and fade out, each one darker
// where they overlap, so the edge blurs without a graphics effect. Placed below the shape,
// filling it.
Item {
    id: root

    property real radius: 0
    property real blur: 8
    property real offsetY: 0
    // The shadow's darkness where all rings overlap.
    property real strength: 0.4

    Repeater {
        model: 4

        delegate: Rectangle {
            id: ring

            required property int index
            readonly property real spread: root.blur * (ring.index + 1) / 4

            x: -ring.spread / 2
            y: root.offsetY - ring.spread / 2
            width: root.width + ring.spread
            height: root.height + ring.spread
            radius: root.radius + ring.spread / 2
            color: Qt.alpha(MeetRoomColors.shade, root.strength / 4)
        }
    }
}
