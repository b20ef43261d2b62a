import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A tool of the crop screen: a white icon above a white label.
AbstractButton {
    id: root

    property string glyph
    property string label

    width: Math.max(72, column.implicitWidth + 2 * Theme.spaceS)
    height: 56
    Accessible.name: root.label

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.hovered ? Theme.darkFill : Theme.transparent
        border.width: root.visualFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
    }
    contentItem: Column {
        id: column

        spacing: Theme.spaceXxs
        opacity: root.enabled ? 1 : 0.5

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: root.glyph
            tone: Theme.cropInk
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            textFormat: Text.PlainText
            font: Theme.labelMedium
            color: Theme.cropInk
        }
    }
}
