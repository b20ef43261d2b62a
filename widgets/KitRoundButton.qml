import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velto.Widgets

// The style's round button as it is (its disc in the style's or a caller's colour, its label or
// icon, its insets), hovered and pressed darkened inside its disc. Its shadow keeps one height:
// the style lifts a pressed button's shadow well beyond the button. The shadow is drawn by a
// shader layer, which the software renderer has not: there the layer is off, or the disc would
// not be drawn at all.
RoundButton {
    id: root

    Material.elevation: root.flat ? 0 : 6

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "kitRoundGround"
        implicitWidth: root.Material.buttonHeight
        implicitHeight: root.Material.buttonHeight
        radius: root.radius
        color: !root.enabled ? root.Material.buttonDisabledColor : root.checked || root.highlighted ? root.Material.highlightedButtonColor : root.Material.buttonColor
        layer.enabled: root.enabled && root.Material.buttonColor.a > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: root.Material.elevation // qmllint disable unqualified
        }

        // The style's fills: one while hovered or focused, a second over it while pressed.
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            visible: root.enabled && (root.hovered || root.visualFocus)
            color: root.Material.rippleColor
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            visible: root.down
            color: root.Material.rippleColor
        }
    }
}
