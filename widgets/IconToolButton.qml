import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A flat icon button of a bar or a row, named by its tooltip. A press hides the tooltip until
// the pointer leaves, so a menu, sheet or dialog the button opens is not covered by it.
//
// Its ground is drawn here rather than by the style's ripple: the ripple's hover circle is not
// clipped by the software renderer and spreads far beyond the button. Hovered and pressed it takes
// the theme's hover and press fills in its own ink; switched off, its icon takes the faint ink.
ToolButton {
    id: root

    property string glyph
    property string tooltip
    property real iconSize: Theme.sizeIcon
    property color tone: VeltoColors.text
    // Pressed since the pointer came over the button.
    property bool tipDismissed: false
    // The colour the icon is drawn in now.
    readonly property color shownTone: root.enabled ? root.tone : Theme.fade(Theme.disabledInk, Theme.disabledOpacity)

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

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "iconToolGround"
        implicitWidth: Theme.sizeTap
        implicitHeight: Theme.sizeTap
        radius: Math.min(width, height) / 2
        color: !root.enabled ? Theme.transparent : root.down || root.hovered ? Theme.hoverFill(root.tone, root.down) : Theme.transparent
    }
    contentItem: KitIcon {
        objectName: "iconToolGlyph"
        glyph: root.glyph
        size: root.iconSize
        tone: root.shownTone
    }
}
