import QtQuick
import QtQuick.Controls
import Velto.Widgets

// A flat button of a bar or a row, written as the style's tool button is (its text or icon), its
// hover and press fills drawn inside its own bounds in the theme's colours. The style's ripple
// hangs its fills under a node of its own that the software renderer places at the window's
// corner.
ToolButton {
    id: root

    hoverEnabled: true

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "kitToolGround"
        implicitWidth: Theme.sizeTap
        implicitHeight: Theme.sizeTap
        radius: Math.min(width, height) / 2
        color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent
    }
}
