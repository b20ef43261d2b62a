pragma ComponentBehavior: Bound
import QtQuick

// A soft shadow under a rounded shape: rings that grow by the blur and fade out, each one darker
// where they overlap, so the edge blurs without a graphics effect. Placed below the shape,
// filling it.
Item {
    id: root

    // One of the theme's shadows (VeltoTheme.soft(alpha), VeltoTheme.floating()) to draw, or null
    // for the values below.
    property var shadow: null
    property real radius: 0
    property real blur: root.shadow ? root.shadow.blurRadius : 8
    property real offsetY: root.shadow ? root.shadow.offsetY : 0
    // The shadow's darkness where all rings overlap, and its colour.
    property real strength: root.shadow ? root.shadow.color.a : 0.4
    property color color: root.shadow ? Qt.alpha(root.shadow.color, 1) : Theme.shadowInk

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
            color: Qt.alpha(root.color, root.strength / 4)
        }
    }
}
