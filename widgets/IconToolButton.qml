import QtQuick
import QtQuick.Controls
import Velto.Core

// A flat icon button of a bar or a row, named by its tooltip. A press hides the tooltip until
// the pointer leaves, so a menu, sheet or dialog the button opens is not covered by it.
ToolButton {
    id: root

    property string glyph
    property string tooltip
    property real iconSize: Theme.sizeIcon
    property color tone: VeltoColors.text
    // Pressed since the pointer came over the button.
    property bool tipDismissed: false

    hoverEnabled: true
    Accessible.name: root.tooltip
    onPressed: root.tipDismissed = true
    onHoveredChanged: {
        if (!root.hovered)
            root.tipDismissed = false;
    }
    ToolTip.visible: root.hovered && !root.tipDismissed && root.tooltip.length > 0
    ToolTip.text: root.tooltip
    ToolTip.delay: Theme.motionTooltipDelay

    contentItem: KitIcon {
        glyph: root.glyph
        size: root.iconSize
        tone: root.tone
    }
}
