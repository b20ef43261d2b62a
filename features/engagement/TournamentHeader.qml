import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the page's map.
// qmllint disable

// The tournament's gradient card: game, format and state, the name, players and dates, the
// champion, and joining or leaving while sign-up is open.
HeroCard {
    id: root

    required property var page
    property bool busy: false
    readonly property var header: root.page.header

    signal join

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Badge2 {
                text: root.header.gameName
                tone: VeltoColors.kraft
            }
            Badge2 {
                text: root.header.format
                tone: Theme.textOnDark
            }
            Badge2 {
                objectName: "tournamentStatus"
                text: root.header.status
                tone: Theme.textOnDark
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.header.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.headlineSmall
            color: Theme.textOnDark
        }
        Label {
            objectName: "tournamentLine"
            Layout.fillWidth: true
            text: root.header.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: Theme.textOnDark
            opacity: 0.75
        }
        RowLayout {
            visible: root.header.champion !== null && root.header.champion !== undefined
            spacing: Theme.spaceS

            KitIcon {
                glyph: "emoji_events"
                tone: GameTones.gold
                Accessible.ignored: true
            }
            PersonAvatar {
                person: root.header.champion ?? ({})
                size: 34
            }
            Label {
                text: "Juara: " + (root.header.champion?.name ?? "")
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: Theme.textOnDark
            }
        }
        Button {
            objectName: "tournamentLeave"
            visible: root.page.signup && root.page.joined
            enabled: !root.busy
            text: "Batal ikut"
            icon.source: ""
            flat: true
            palette.buttonText: Theme.textOnDark
            contentItem: RowLayout {
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "logout"
                    tone: Theme.textOnDark
                    Accessible.ignored: true
                }
                Label {
                    text: "Batal ikut"
                    font: Theme.labelLarge
                    color: Theme.textOnDark
                }
            }
            background: Rectangle {
                radius: Theme.radiusControl
                color: Theme.transparent
                border.width: 1
                border.color: Qt.alpha(Theme.textOnDark, 0.35)
            }
            onClicked: root.join()
        }
        AccentButton {
            objectName: "tournamentJoin"
            Layout.fillWidth: true
            visible: root.page.signup && !root.page.joined
            enabled: !root.busy
            text: "Ikut turnamen"
            glyph: "how_to_reg"
            onClicked: root.join()
        }
    }
}
