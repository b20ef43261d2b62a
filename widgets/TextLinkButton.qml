import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A text button of the theme: bold label in the tab ink colour, an optional icon before it, no
// ground until hovered. Its label is drawn as written ("&" included).
Button {
    id: root

    property string glyph
    property color ink: VeltoColors.tabDark

    hoverEnabled: true
    implicitHeight: Theme.sizeTap
    // Material keeps room for a shadow above and below its buttons; these have none.
    topInset: 0
    bottomInset: 0
    leftPadding: Theme.spaceM
    rightPadding: Theme.spaceM
    readonly property color shownInk: root.enabled ? root.ink : Theme.disabledInk

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusControl
        color: !root.enabled ? Theme.transparent : root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: Row { // qmllint disable
        spacing: Theme.spaceS

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.glyph.length > 0
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: root.shownInk
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: root.shownInk
            font: Theme.textButton
        }
    }
}
