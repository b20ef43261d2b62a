import QtQuick
import QtQuick.Controls
import Velto.Core

// A round icon button with an outline and a tooltip.
AbstractButton {
    id: root

    property string glyph
    property string tooltip
    property color fill: VeltoColors.surface
    property real iconSize: 22

    implicitWidth: 48
    implicitHeight: 48
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    ToolTip.visible: root.hovered && root.tooltip.length > 0
    ToolTip.text: root.tooltip
    ToolTip.delay: Theme.motionTooltipDelay

    background: Rectangle {
        radius: width / 2
        color: root.fill
        border.width: 1
        border.color: VeltoColors.lineSoft
    }
    contentItem: KitIcon {
        glyph: root.glyph
        size: root.iconSize
        tone: VeltoColors.text
    }
}
