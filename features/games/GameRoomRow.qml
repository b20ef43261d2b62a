import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A room to resume or join: the game's icon, its name, its state and players, and its code.
SoftCard {
    id: root

    required property var row

    innerPadding: Theme.spaceM
    accessibleLabel: root.row.name

    Row {
        width: parent.width
        spacing: Theme.spaceM

        GameIcon {
            size: 44
            source: root.row.icon
        }
        Column {
            width: parent.width - 44 - code.width - 2 * Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter

            Label {
                width: parent.width
                text: root.row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Label {
                width: parent.width
                text: root.row.line
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
        Pill {
            id: code

            anchors.verticalCenter: parent.verticalCenter
            text: root.row.code
        }
    }
}
