import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velto.Core
import Velto.Widgets

// The style's button as it is (flat, raised or highlighted; its label, icon, insets and
// colours), its hover and press fills drawn inside its own ground in the theme's colours. The
// style's ripple hangs its fills under a node of its own that the software renderer places at the
// window's corner. A raised one keeps its shadow where shaders draw it, at one height: the style
// lifts a pressed button's shadow beyond the button. The software renderer has no shaders, and a
// layered ground would not be drawn at all there.
Button {
    id: root

    Material.elevation: root.flat ? 0 : 2

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "kitTextButtonGround"
        implicitWidth: 64
        implicitHeight: root.Material.buttonHeight
        radius: 2
        color: !root.enabled ? root.Material.buttonDisabledColor : root.highlighted ? (root.checked ? root.Material.highlightedCheckedButtonColor : root.Material.highlightedButtonColor) : root.Material.buttonColor
        layer.enabled: root.enabled && root.Material.buttonColor.a > 0 && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect {
            elevation: root.Material.elevation // qmllint disable unqualified
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            // A flat button has no ground of its own: its fill follows its label's ink.
            color: !root.enabled ? Theme.transparent : root.down || root.hovered || root.visualFocus ? Theme.hoverFill(root.flat ? root.Material.foreground : VeltoColors.text, root.down) : Theme.transparent
        }
    }
}
