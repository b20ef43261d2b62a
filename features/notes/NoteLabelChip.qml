// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A label filter of the notes screen: a choice chip without a check mark.
AbstractButton {
    id: root

    property string label
    property string glyph
    property bool selected: false

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 2 * Theme.spaceM
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        radius: height / 2
        color: root.selected ? VeltoColors.ink : Theme.transparent
        border.width: 1
        border.color: root.selected ? VeltoColors.ink : VeltoColors.line
    }
    contentItem: Item {}

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spaceXs

        KitIcon {
            visible: root.glyph !== ""
            glyph: root.glyph
            size: 15
            tone: root.selected ? Theme.lightInk : VeltoColors.muted
        }
        Label {
            text: root.label
            textFormat: Text.PlainText
            color: root.selected ? Theme.lightInk : VeltoColors.text
            font: Theme.chip
        }
    }
}
