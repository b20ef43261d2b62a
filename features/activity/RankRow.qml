import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One place of a ranking: the rank badge (the user's own in the accent colour), the name, an
// optional line under it and the figure at the end.
RowLayout {
    id: root

    property string rank
    property string name
    property string line
    property string value
    property bool me: false

    spacing: Theme.spaceSM

    Rectangle {
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        radius: 16
        color: root.me ? Theme.accent : VeltoColors.surface2

        Label {
            anchors.centerIn: parent
            font.bold: true
            textFormat: Text.PlainText
            color: root.me ? "white" : VeltoColors.text
            text: root.rank
        }
    }
    Column {
        Layout.fillWidth: true

        Label {
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: VeltoColors.text
            text: root.name
        }
        Label {
            visible: root.line.length > 0
            width: parent.width
            font: Theme.bodySmall
            textFormat: Text.PlainText
            color: VeltoColors.muted
            text: root.line
        }
    }
    Label {
        font.bold: true
        textFormat: Text.PlainText
        color: VeltoColors.text
        text: root.value
    }
}
