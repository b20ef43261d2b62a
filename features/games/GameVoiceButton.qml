import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A round button of the voice pill: a white icon on a filled circle, its text both the tooltip
// and the name read out.
AbstractButton {
    id: root

    property string glyph
    property string label
    property color fill: Theme.gameVoiceIdle

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    ToolTip.visible: root.hovered && root.label.length > 0
    ToolTip.text: root.label
    ToolTip.delay: Theme.motionTooltipDelay
    // Enter presses it as Space does, as on every button of the kit.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: width / 2
        color: root.down ? Qt.darker(root.fill, 1.15) : root.fill
    }
    contentItem: KitIcon {
        glyph: root.glyph
        size: 22
        tone: Theme.gameVoiceInk
    }
}
