import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One listed meeting: status pill and start, title, details, and its buttons.
SoftCard {
    id: root

    required property var tile

    signal openMeeting
    signal invite
    signal results
    signal menu

    innerPadding: Theme.spaceL
    tappable: true
    longPressable: true
    accessibleLabel: root.tile.title
    onTapped: root.tile.upcoming ? root.openMeeting() : root.results()
    // The card's right button and menu key do what its long press does.
    onLongPressed: root.menu()

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            Pill {
                objectName: "tilePill"
                text: root.tile.pill
                tone: root.tile.tone === "bad" ? UiKit.Bad : root.tile.tone === "info" ? UiKit.Info : UiKit.Neutral
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                text: root.tile.startText
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        Label {
            objectName: "tileTitle"
            Layout.fillWidth: true
            text: root.tile.title
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            objectName: "tileDetails"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.tile.details
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                objectName: "tileJoin"
                visible: root.tile.upcoming
                text: root.tile.joinLabel
                glyph: "videocam"
                // Filled either way: in the accent while the meeting runs, else the theme's own.
                fill: root.tile.live ? Theme.accent : Theme.primary
                ink: root.tile.live ? Theme.textOnDark : Theme.textOnPrimary
                buttonHeight: 44
                onClicked: root.openMeeting()
            }
            KitButton {
                objectName: "tileInvite"
                visible: root.tile.upcoming
                text: "Undang"
                glyph: "person_add"
                buttonHeight: 44
                onClicked: root.invite()
            }
            KitButton {
                objectName: "tileResults"
                visible: !root.tile.upcoming
                text: "Rekaman & notulen"
                glyph: "auto_awesome"
                buttonHeight: 44
                onClicked: root.results()
            }
            Item {
                Layout.fillWidth: true
            }
            RoundIconButton {
                objectName: "tileMore"
                glyph: "more_vert"
                tooltip: "Lainnya"
                fill: Theme.transparent
                onClicked: root.menu()
            }
        }
    }
}
