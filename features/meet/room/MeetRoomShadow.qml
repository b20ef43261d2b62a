import QtQuick
import Velto.Meet

// A soft shadow under a rounded shape: rings that grow by the blur and fade out, each one darker
// where they overlap, so the edge blurs without a graphics effect. Placed as the shape's sibling
// below it, filling the shape.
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
            required property int index
            readonly property real spread: root.blur * (index + 1) / 4

            x: -spread / 2
            y: root.offsetY - spread / 2
            width: root.width + spread
            height: root.height + spread
            radius: root.radius + spread / 2
            color: Qt.alpha(MeetRoomColors.shade, root.strength / 4)
        }
    }
}
