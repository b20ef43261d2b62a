import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// Joining a room by its code: looking it up, then the game itself, the offer to watch, or why
// the room cannot be joined.
Rectangle {
    id: root

    property string room

    objectName: "gameJoinScreen"
    color: VeltoColors.paper
    Component.onCompleted: join.load()

    GameJoinScreenState {
        id: join

        objectName: "gameJoinState"
        room: root.room
    }
    Loader {
        anchors.fill: parent
        active: join.view === "play"
        sourceComponent: GamePlayerScreen {
            gameId: join.playGame
            room: join.playRoom
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        visible: join.view !== "play"
        title: "Gabung room"
        canGoBack: true
        onBack: {
            if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/games");
        }
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXxl
        visible: join.view !== "play"
        contentHeight: Math.max(height, content.implicitHeight)
        clip: true

        ColumnLayout {
            id: content

            width: Math.min(parent.width, 420)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(0, (parent.height - implicitHeight) / 2)
            spacing: Theme.spaceL

            // Looking the room up.
            ColumnLayout {
                Layout.fillWidth: true
                visible: join.view === "loading"
                spacing: Theme.spaceM
                // Read out when it appears: the lookup is under way.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: "Mencari room " + join.code + "…"

                ArcSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    running: parent.visible
                }
                Label {
                    Layout.fillWidth: true
                    text: "Mencari room " + join.code + "…"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: VeltoColors.muted
                }
            }
            // The offer to watch.
            ColumnLayout {
                Layout.fillWidth: true
                visible: join.view === "watch"
                spacing: Theme.spaceM

                KitIcon {
                    Layout.alignment: Qt.AlignHCenter
                    glyph: join.watchPlaying ? "sports_esports" : "group"
                    size: 44
                    tone: Theme.gameAccent
                }
                Label {
                    Layout.fillWidth: true
                    text: join.watchPlaying ? "Permainan sedang berjalan" : "Room sudah penuh"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font: Theme.titleLarge
                    color: VeltoColors.text
                }
                GameRoomVisibilityPill {
                    Layout.alignment: Qt.AlignHCenter
                    isPrivate: join.watchPrivate
                }
                Label {
                    Layout.fillWidth: true
                    text: join.watchLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: VeltoColors.muted
                }
                KitButton {
                    Layout.fillWidth: true
                    text: "Tonton"
                    glyph: "visibility"
                    fill: Theme.gameAccent
                    ink: Theme.gameOnAccent
                    onClicked: join.watch()
                }
                KitButton {
                    Layout.fillWidth: true
                    text: "Kembali"
                    onClicked: VeltoOneAppState.router.go("/games")
                }
            }
            // Why the room cannot be joined.
            EmptyState {
                Layout.fillWidth: true
                visible: join.view === "error"
                glyph: join.errorIcon
                title: join.errorTitle
                message: join.errorMessage
                tone: VeltoColors.warn
                hasAction: join.canRetry
                actionLabel: "Coba lagi"
                actionGlyph: "refresh"
                onAction: join.load()
            }
            TextLinkButton {
                Layout.alignment: Qt.AlignHCenter
                visible: join.view === "error"
                text: "Ke Game & Hiburan"
                onClicked: VeltoOneAppState.router.go("/games")
            }
        }
    }
}
