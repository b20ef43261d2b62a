import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// One challenge: its name, its end and participants, the user's progress or the join button.
SoftCard {
    id: root

    required property var card
    property var state: null
    property bool opensPage: true

    innerPadding: Theme.spaceL
    tappable: root.opensPage
    accessibleLabel: root.card.title
    onTapped: VeltoOneAppState.router.push("/activity/challenges/" + encodeURIComponent(root.card.id))

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceSM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            KitIcon {
                glyph: root.card.icon
                tone: root.card.done ? Theme.activityDone : Theme.activityAccent
            }
            Label {
                Layout.fillWidth: true
                font.bold: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: VeltoColors.text
                text: root.card.title
            }
            Pill {
                visible: root.card.ended
                text: "Selesai"
            }
        }
        Label {
            Layout.fillWidth: true
            font: Theme.bodySmall
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: VeltoColors.muted
            text: root.card.line
        }
        Rectangle {
            visible: root.card.joined
            Layout.fillWidth: true
            height: 8
            radius: 4
            color: VeltoColors.lineSoft

            Rectangle {
                width: parent.width * root.card.progress
                height: parent.height
                radius: 4
                color: Theme.activityAccent
            }
        }
        Label {
            visible: root.card.joined
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
            color: VeltoColors.text
            text: root.card.progressText
        }
        KitButton {
            objectName: "activityJoin_" + root.card.id
            visible: !root.card.joined && !root.card.ended
            fill: VeltoColors.tabSoft
            text: "Ikut tantangan"
            onClicked: if (root.state)
                root.state.join(root.card.id, true)
        }
    }
}
