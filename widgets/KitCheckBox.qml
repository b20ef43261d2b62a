import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// The style's check box as it is (its box, tick and text), its hover and press disc drawn around
// the box inside the control in the theme's colours. The style's ripple hangs its disc under a
// node of its own that the software renderer places at the window's corner.
CheckBox {
    id: root


    indicator: CheckIndicator {
        x: root.text ? (root.mirrored ? root.width - width - root.rightPadding : root.leftPadding) : root.leftPadding + (root.availableWidth - width) / 2
        y: root.topPadding + (root.availableHeight - height) / 2
        control: root

        Rectangle {
            objectName: "kitCheckBoxDisc"
            anchors.centerIn: parent
            width: 28
            height: 28
            radius: 14
            z: -1
            color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered || root.visualFocus ? Theme.hover : Theme.transparent
        }
    }
}
