// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A value of the reminder editor that opens its picker: an icon and the value in a bordered
// block; one button reading its label and value.
AbstractButton {
    id: root

    property string glyph
    property string value
    property string label

    implicitHeight: row.implicitHeight + 28
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.label + ": " + root.value + ", ketuk untuk mengubah"

    background: Rectangle {
        radius: 14
        color: VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.line
    }
    contentItem: Item {}

    RowLayout {
        id: row

        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        KitIcon {
            glyph: root.glyph
            size: 18
            tone: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.text
            font.pointSize: Theme.listTitle.pointSize
            font.family: Theme.bodyMedium.family
            font.weight: Font.DemiBold
        }
    }
}
