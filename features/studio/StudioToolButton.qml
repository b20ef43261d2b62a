import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A tool of a studio bar: icon over label, the accent when selected, a dot when it changed
// something.
AbstractButton {
    id: root

    property string glyph
    property string label
    property bool selected: false
    property bool marked: false

    readonly property color tone: !root.enabled ? Theme.studioInkOff : root.selected ? Theme.studioAccent : Theme.studioInk

    implicitWidth: Math.max(64, column.implicitWidth + 12)
    implicitHeight: Math.max(48, column.implicitHeight + 12)
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        radius: 14
        color: root.down ? Theme.studioPress : root.hovered ? Theme.studioHover : "transparent"
        // Reached with Tab: the ring says where the keys act.
        border.width: root.visualFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
    }
    contentItem: Item {
        Column {
            id: column

            anchors.centerIn: parent
            spacing: 2

            // A box of the icon's size, whatever the name's text would measure where the icon
            // font is missing.
            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 24
                height: 24
                glyph: root.glyph
                size: 24
                tone: root.tone

                Rectangle {
                    visible: root.marked
                    width: 7
                    height: 7
                    radius: 3.5
                    color: Theme.studioAccent
                    x: parent.width - 3
                    y: -2
                }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.label
                textFormat: Text.PlainText
                color: root.tone
                font: root.selected ? Theme.studioToolSelected : Theme.studioTool
            }
        }
    }
}
