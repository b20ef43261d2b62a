import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The style's choice row of a list as it is (its text and ring), its hover, press and chosen
// fills drawn inside its own bounds in the theme's colours. The style's ripple hangs its fills
// under a node of its own that the software renderer places at the window's corner.
RadioDelegate {
    id: root


    background: Rectangle {
        objectName: "kitRadioDelegateGround"
        implicitHeight: root.Material.delegateHeight
        color: root.highlighted ? root.Material.listHighlightColor : Theme.transparent

        Rectangle {
            anchors.fill: parent
            color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered || root.visualFocus ? Theme.hover : Theme.transparent
        }
    }
}
