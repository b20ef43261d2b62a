import QtQuick
import QtQuick.Controls
import Velto.Widgets

// A row of a list that can be pressed, its hover, press and chosen fills drawn inside its own
// bounds in the theme's colours. The style's ripple hangs its fills under a node of its own that
// the software renderer places at the window's corner: a hovered row lit a disc over the sidebar.
ItemDelegate {
    id: root

    hoverEnabled: true
    // With the focus, Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "kitDelegateGround"
        implicitHeight: Theme.sizeTap
        color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.highlighted ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent
    }
}
