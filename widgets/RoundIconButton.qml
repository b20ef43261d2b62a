import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A round icon button with an outline and a tooltip; a smaller corner radius makes it a rounded
// square, and the outline's colour and width can be set (0 draws none).
AbstractButton {
    id: root

    property string glyph
    property string tooltip
    property color fill: VeltoColors.surface
    property color ink: VeltoColors.text
    property real iconSize: 22
    property real cornerRadius: width / 2
    property color outline: VeltoColors.lineSoft
    property real outlineWidth: 1

    implicitWidth: 48
    implicitHeight: 48
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    // A press hides the tooltip until the pointer leaves: a menu or sheet the button opens is not
    // covered by it.
    property bool tipDismissed: false
    onPressed: root.tipDismissed = true
    onHoveredChanged: if (!root.hovered)
        root.tipDismissed = false
    ToolTip.visible: root.hovered && !root.tipDismissed && root.tooltip.length > 0
    ToolTip.text: root.tooltip
    ToolTip.delay: Theme.motionTooltipDelay

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: root.cornerRadius
        color: root.fill
        // A filled button switched off must not look pressable: its fill fades as the kit's
        // other switched-off grounds do.
        opacity: root.enabled ? 1 : Theme.disabledOpacity
        border.width: root.outlineWidth
        border.color: root.enabled ? root.outline : VeltoColors.lineSoft

        // The theme's hover and press fills over the button's own colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent
        }
    }
    contentItem: KitIcon {
        objectName: "roundIconGlyph"
        glyph: root.glyph
        size: root.iconSize
        tone: root.enabled ? root.ink : Theme.disabledInk
    }
}
