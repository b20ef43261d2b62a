import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The style's spin box as it is (its number between a minus and a plus, its underline), the
// buttons' hover and press fills drawn inside each button in the theme's colours. The style's
// ripple hangs its fills under a node of its own that the software renderer places at the
// window's corner.
SpinBox {
    id: root

    // The Qt 6.4 linter does not see the spin box from inside its inline component.
    // qmllint disable unqualified
    component Sign: Item {
        id: sign

        required property bool pressed
        required property bool hovered
        required property bool plus

        implicitWidth: root.Material.touchTarget
        implicitHeight: root.Material.touchTarget
        height: root.height
        width: height

        Rectangle {
            x: root.spacing
            y: root.spacing
            width: parent.width - 2 * root.spacing
            height: parent.height - 2 * root.spacing
            radius: 2
            color: !root.enabled ? Theme.transparent : sign.pressed ? Theme.pressed : sign.hovered || root.visualFocus ? Theme.hover : Theme.transparent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width / 3, parent.height / 3)
            height: 2
            color: sign.enabled ? root.Material.foreground : root.Material.spinBoxDisabledIconColor
        }
        Rectangle {
            anchors.centerIn: parent
            visible: sign.plus
            width: 2
            height: Math.min(parent.width / 3, parent.height / 3)
            color: sign.enabled ? root.Material.foreground : root.Material.spinBoxDisabledIconColor
        }
    }

    // qmllint enable unqualified

    up.indicator: Sign {
        objectName: "kitSpinUp"
        x: root.mirrored ? 0 : root.width - width
        pressed: root.up.pressed
        hovered: root.up.hovered
        plus: true
    }
    down.indicator: Sign {
        objectName: "kitSpinDown"
        x: root.mirrored ? root.width - width : 0
        pressed: root.down.pressed
        hovered: root.down.hovered
        plus: false
    }
}
