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
    tappable: true
    accessibleLabel: root.row.name + ". " + root.row.line + ". Kode " + root.row.code
    // The room's join screen decides whether to play, watch or say why not.
    onTapped: VeltoOneAppState.router.push("/games/join?room=" + encodeURIComponent(root.row.code))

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
                // The row itself reads name, state and code as one.
                Accessible.ignored: true
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Label {
                width: parent.width
                text: root.row.line
                textFormat: Text.PlainText
                Accessible.ignored: true
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
        Pill {
            id: code

            anchors.verticalCenter: parent.verticalCenter
            text: root.row.code
            Accessible.ignored: true
        }
    }
}
