import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Widgets

// A row's background as the style draws an item delegate's (its height and highlight), with the
// hover and press fills drawn inside the row in the theme's colours. The style's ripple hangs its
// fills under a node of its own that the software renderer places at the window's corner, and at
// rest still holds a clear circle as wide as the row's diagonal that the software renderer paints
// into a pixmap for every row it syncs.
Rectangle {
    id: root

    required property ItemDelegate control

    objectName: "rowGround"
    implicitHeight: root.control.Material.delegateHeight
    color: root.control.highlighted ? root.control.Material.listHighlightColor : Theme.transparent

    Rectangle {
        anchors.fill: parent
        color: !root.control.enabled ? Theme.transparent : root.control.down ? Theme.pressed : root.control.hovered || root.control.visualFocus ? Theme.hover : Theme.transparent
    }
}
